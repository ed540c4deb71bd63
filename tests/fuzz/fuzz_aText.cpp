// Feeds arbitrary bytes to the aText record reader, and writes back what it
// read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/file/aFileIo.h"
#include "engine/video/aText.h"
#include "tests/fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("atext");
    static const std::string out = path + "-out";
    FuzzQuietLog();
    FuzzWriteFile(path, data, size);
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
