// Feeds arbitrary bytes to the aString record reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/file/aFileIo.h"
#include "engine/core/aString.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"

// Copies the input to a scratch file and reads records from it into a single aString until one
// fails. Since the object is reused, each read starts with the text of the record before it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("astring");
    FuzzQuietLog();
    FuzzWriteFile(path, data, size);
    aFileIo io;
    if (!io.Open(path.c_str(), GENERIC_READ)) return 0;
    aString s;
    while (s.LoadSave(&io, 1)) {
    }
    io.Close();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto record = [](std::vector<const char*> texts) {
        return FuzzRecordBytes("astring", [&](aFileIo* io) {
            for (const char* t : texts) {
                aString s(t);
                // Records go out back to back, as the read loop takes them; the three-record seed
                // starts with an empty string.
                s.LoadSave(io, 0);
            }
        });
    };
    return {{"one", record({"Gate"})}, {"three", record({"", "a", "The gate opens"})}};
}
