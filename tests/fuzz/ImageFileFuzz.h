// Shared body of the image-file reader fuzz targets: the first byte picks the
// display profile (16 or 32 bits), the rest is written to a file with the
// reader's ending and loaded through aImage::Load, as the game loads it.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/fuzz/FuzzFile.h"
#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"
#include "engine/cinema/aImageFileReaders.h"
#include "tools/lib/DisplayProfile.h"

inline int FuzzImageFile(const std::uint8_t* data, std::size_t size, const char* ending) {
    static const std::string path = FuzzPath("image", ending);
    static bool ready = (ErrorLog.SetCapture([](std::string_view) {}), RegisterImageFileReaders(), true);
    (void)ready;
    if (size < 1) return 0;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    }
    SetDisplayProfile(data[0] & 1 ? 32 : 16);
    aImage img;
    img.Load(path.c_str(), 'e', 3, 1, 0);
    // A second load into the same image: the readers that fill an image in
    // place must cope with whatever the first left.
    img.Load(path.c_str(), 'e', 3, 1, 0);
    return 0;
}
