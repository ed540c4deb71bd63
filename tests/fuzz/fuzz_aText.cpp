// Feeds arbitrary bytes to the aText record reader, and writes back what it
// read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/file/aFileIo.h"
#include "engine/video/aText.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"

// Reads records from a scratch copy of the input into one reused aText, and saves the object after
// each successful read. The saved file is not read back or compared.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("atext");
    static const std::string out = path + "-out";
    FuzzQuietLog();
    FuzzWriteFile(path, data, size);
    aFileIo io;
    if (!io.Open(path.c_str(), GENERIC_READ)) return 0;
    aText t;
    while (t.LoadSave(&io, 1)) {
        // The writer lives for one pass, so the output is opened anew for each record.
        aFileIo w;
        if (w.Open(out.c_str(), GENERIC_WRITE)) t.LoadSave(&w, 0);
    }
    io.Close();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto record = [](int count) {
        return FuzzRecordBytes("atext", [&](aFileIo* io) {
            for (int i = 0; i < count; ++i) {
                aText t;
                // Record 0 is Gate at 0 with 0, 0, 9 as its last values; record 1 has 10 first and
                // ends in three -1s.
                t.Init(i ? "The gate opens" : "Gate", 10 * i, 20, 1, 255, 128, i, i ? -1 : 0, i ? -1 : 0, i ? -1 : 9);
                t.LoadSave(io, 0);
            }
        });
    };
    return {{"one", record(1)}, {"two", record(2)}};
}
