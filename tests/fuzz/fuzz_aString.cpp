// Feeds arbitrary bytes to the aString record reader.
#include <cstddef>
#include <cstdint>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/aErrorLog.h"
#include "engine/aFileIo.h"
#include "engine/aString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/kestrin-fuzz-astring-" + std::to_string(getpid());
    static bool quiet = (ErrorLog.SetCapture([](std::string_view) {}), true);
    (void)quiet;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    aFileIo io;
    if (!io.Open(path.c_str(), GENERIC_READ)) return 0;
    aString s;
    while (s.LoadSave(&io, 1)) {
    }
    io.Close();
    return 0;
}
