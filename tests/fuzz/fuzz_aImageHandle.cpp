// Feeds arbitrary bytes to the save-record reader of image handles (x, y and
// the on/off byte), record after record; each record read is written back
// and must read back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/animation/aImageHandle.h"
#include "engine/file/aFileIo.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("aimagehandle");
    static const std::string out = path + "-out";
    FuzzQuietLog();
    FuzzWriteFile(path, data, size);
    aFileIo io;
    if (!io.Open(path.c_str(), GENERIC_READ)) return 0;
    aImageHandle h("fuzz.bma", 10, 20, 1, 3, 2, 16, 'e');
    while (h.LoadSave(&io, 1)) {
        // Only 0 and 1 are ever taken as the on/off byte.
        if (h.GetActive() > 1) __builtin_trap();
        {
            aFileIo w;
            if (!w.Open(out.c_str(), GENERIC_WRITE) || !h.LoadSave(&w, 0)) continue;
        }
        aFileIo r;
        if (!r.Open(out.c_str(), GENERIC_READ)) continue;
        aImageHandle again("fuzz.bma", 0, 0, 0, 3, 2, 16, 'e');
        if (!again.LoadSave(&r, 1) || again.GetX() != h.GetX() || again.GetY() != h.GetY() ||
            again.GetActive() != h.GetActive())
            __builtin_trap();
    }
    io.Close();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto record = [](std::int32_t x, std::int32_t y, std::uint8_t active) {
        return FuzzRecordBytes("aimagehandle", [&](aFileIo* io) {
            aImageHandle h("seed.bma", x, y, active, 3, 2, 16, 'e');
            h.LoadSave(io, 0);
        });
    };
    std::vector<std::uint8_t> two = record(0, 16, 1);
    const std::vector<std::uint8_t> second = record(-40, 500, 0);
    two.insert(two.end(), second.begin(), second.end());
    return {{"on", record(120, 64, 1)}, {"two", two}};
}
