// Feeds arbitrary bytes to the timer section reader, on a window of its own
// so no real timer is touched. The first byte is the restart flag, the next
// four the load's tick count. The timers a read starts must save and start
// again the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/ByteReader.h"
#include "engine/file/aFileIo.h"
#include "platform/headless/HeadlessWindow.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "world/script/aTimer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("atimer");
    static const std::string again = FuzzPath("atimer", "-again");
    if (size < 5) return 0;
    FuzzQuietLog();
    const std::uint8_t restart = data[0];
    const std::uint32_t now = LoadLE32(data + 1);
    FuzzWriteFile(path, data + 5, size - 5);
    plat::HeadlessWindow window;
    aTimer timers(window);
    // Without the restart flag only running timers take the saved state.
    if (!restart) timers.StartTimer(LoadLE32(data + 1), 1000);
    aFileIo io;
    if (!io.Open(path.c_str(), GENERIC_READ)) return 0;
    timers.LoadSave(&io, 1, now, restart);
    io.Close();
    for (std::size_t i = 0; i < timers.Count(); ++i) timers.TickArrived(timers.At(i).GetId());

    aFileIo out;
    if (!out.Open(again.c_str(), GENERIC_WRITE)) return 0;
    if (!timers.LoadSave(&out, 0, now, 1)) __builtin_trap();
    out.Close();
    aFileIo in;
    if (!in.Open(again.c_str(), GENERIC_READ)) return 0;
    plat::HeadlessWindow window2;
    aTimer back(window2);
    if (!back.LoadSave(&in, 1, now, 1) || back.Count() != timers.Count()) __builtin_trap();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto section = FuzzRecordBytes("atimer", [](aFileIo* io) {
        plat::HeadlessWindow window;
        aTimer t(window);
        t.StartTimer(5, 1000);
        t.StartTimer(100, 40);
        t.LoadSave(io, 0, plat::TickCount() + 300, 1);
    });
    return {{"restart", FuzzFramed({1, 0x10, 0x27, 0, 0}, section)},
            {"running", FuzzFramed({0, 5, 0, 0, 0}, section)}};
}
