// Feeds arbitrary bytes to the record reader of animations with pictures (the
// sequencer's record, then position and free after show), steps what it read
// over a range of ticks and writes it back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/animation/aAnimationImage.h"
#include "engine/file/aFileIo.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("aanimation");
    static const std::string out = path + "-out";
    FuzzQuietLog();
    FuzzWriteFile(path, data, size);
    aFileIo io;
    if (!io.Open(path.c_str(), GENERIC_READ)) return 0;
    aAnimationImage a;
    if (!a.Init("fuzz", 1, 0, 0, 0, 3, 5, 10, 1, 4, 0, 0, 3, 'e')) return 0;
    std::uint32_t now = 1000;
    while (a.LoadSave(&io, 1, now)) {
        for (int i = 0; i < 64; ++i) {
            now += static_cast<std::uint32_t>(i * i * 37);
            const std::int32_t frame = a.Step(now);
            if (frame < 1 || frame > a.GetFrameCount() || !a.GetFrame(frame - 1)) __builtin_trap();
        }
        aFileIo w;
        if (w.Open(out.c_str(), GENERIC_WRITE)) a.LoadSave(&w, 0, now);
    }
    io.Close();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto record = [](std::uint32_t at, int steps) {
        return FuzzRecordBytes("aanimation", [&](aFileIo* io) {
            aAnimationImage a;
            if (!a.Init("fuzz", 1, 0, 0, 0, 3, 5, 10, 1, 4, 0, 0, 3, 'e')) return;
            std::uint32_t now = at;
            for (int i = 0; i < steps; ++i) a.Step(now += 40);
            a.LoadSave(io, 0, now);
        });
    };
    return {{"fresh", record(1000, 0)}, {"stepped", record(5000, 7)}};
}
