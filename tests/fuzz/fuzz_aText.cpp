// Feeds arbitrary bytes to the aText record reader, and writes back what it
// read.
#include <cstddef>
#include <cstdint>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/aErrorLog.h"
#include "engine/aFileIo.h"
#include "engine/aText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/kestrin-fuzz-atext-" + std::to_string(getpid());
    static const std::string out = path + "-out";
    static bool quiet = (ErrorLog.SetCapture([](std::string_view) {}), true);
    (void)quiet;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    aFileIo io;
    if (!io.Open(path.c_str(), GENERIC_READ)) return 0;
    aText t;
    while (t.LoadSave(&io, 1)) {
        aFileIo w;
        if (w.Open(out.c_str(), GENERIC_WRITE)) t.LoadSave(&w, 0);
    }
    io.Close();
    return 0;
}
