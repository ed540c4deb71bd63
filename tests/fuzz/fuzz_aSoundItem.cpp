// Feeds arbitrary bytes to the save-record reader of ambient sound items
// (volume, pan, enabled), record after record; what is read must lie in the
// ranges the fades compute with, and is written back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/file/aFileIo.h"
#include "engine/sound/aSoundItem.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("asounditem");
    static const std::string out = path + "-out";
    FuzzQuietLog();
    FuzzWriteFile(path, data, size);
    aFileIo io;
    if (!io.Open(path.c_str(), GENERIC_READ)) return 0;
    aSoundItem item;
    while (item.LoadSave(&io, 1)) {
        if (item.volume < 0 || item.volume > 100 || item.pan < -100 || item.pan > 100) __builtin_trap();
        aFileIo w;
        if (w.Open(out.c_str(), GENERIC_WRITE)) item.LoadSave(&w, 0);
    }
    io.Close();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto record = [](std::int32_t volume, std::int32_t pan, std::uint8_t enabled) {
        return FuzzRecordBytes("asounditem", [&](aFileIo* io) {
            aSoundItem item;
            item.volume = volume;
            item.pan = pan;
            item.enabled = enabled;
            item.LoadSave(io, 0);
        });
    };
    std::vector<std::uint8_t> two = record(100, -100, 1);
    const std::vector<std::uint8_t> second = record(0, 100, 0);
    two.insert(two.end(), second.begin(), second.end());
    return {{"half", record(50, 20, 1)}, {"two", two}};
}
