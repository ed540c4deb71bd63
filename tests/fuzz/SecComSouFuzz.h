// Shared body of the compressed sound fuzz targets: the first three bytes
// pick a rewind and the request size, the rest is the sound file, decoded in
// requests of that size with a rewind part way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/compression/aSecCom.h"
#include "tests/fuzz/FuzzFile.h"

template <class Decoder>
int FuzzSecComSou(const std::uint8_t* data, std::size_t size, const char* name) {
    static const std::string path = FuzzPath(name);
    FuzzQuietLog();
    if (size < 3) return 0;
    FuzzWriteFile(path, data + 3, size - 3);
    auto d = std::make_unique<Decoder>();
    if (!d->Init(path.c_str())) return 0;
    const std::int32_t step = 1 + ((data[1] | (data[2] << 8)) & 0x3FFF);
    for (int i = 0; i < 64; ++i) {
        aSecComResult r = d->Decompress(step);
        if (!r.ok || (r.last && r.data.empty())) break;
        if (i == 3 && (data[0] & 2)) d->Rewind();
    }
    return 0;
}
