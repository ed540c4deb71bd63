// Feeds arbitrary bytes to the replay reader; what it accepts must keep its
// limits, and is then played (files left out) on a headless window to its
// end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/headless/HeadlessWindow.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "world/tools/ReplayPlayer.h"
#include "world/tools/ReplayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = ParseReplay(text, "fuzz", error);
    if (!script) {
        if (error.rfind("replay: fuzz:", 0) != 0) __builtin_trap();
        return 0;
    }
    std::uint64_t at = 0;
    std::uint32_t line = 0;
    for (const ReplayCommand& c : script->commands) {
        if (c.at < at || c.line <= line) __builtin_trap();
        if (c.x < 0 || c.x > kReplayMaxX || c.y < 0 || c.y > kReplayMaxY || c.code > kReplayMaxCode) __builtin_trap();
        for (int v : c.values)
            if (v < 0 || v > kReplayMaxRand) __builtin_trap();
        at = c.at;
        line = c.line;
    }
    // Files are not written here.
    std::erase_if(script->commands, [](const ReplayCommand& c) { return c.kind == ReplayKind::SetFile; });
    plat::HeadlessWindow window;
    ReplayPlayer player(std::move(*script), window, 0);
    std::uint32_t now = 0;
    for (std::size_t rounds = 0; !player.Finished(); ++rounds) {
        if (rounds > 2 * size + 4) __builtin_trap();
        now += 0x7FFFFFFF;
        player.Pump(now);
        player.FrameStarted();
        player.PointerPolled();
        player.Pump(now);
    }
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto text = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    return {
        {"walk", text("# a walk\nwait 3000\nclick 320 240\nwait 500\nescape\nkey 32\nchar 65\n")},
        {"drag", text("press 10 20\nwait 16\nmove 30 40\nrelease 50 60\nrclick 1 2\ndclick 3 4\n")},
        {"rand", text("rand 0 32767 5\r\nwait 2147483647\r\nwait 2147483647\r\nkey 255\r\n")},
        {"bad", text("click 640 0\n")},
        // Many keys due at one time: played in n log n, this takes well
        // under a second; scanned for every key it took 15 s.
        {"many keys", text([] {
             std::string keys;
             for (int i = 0; i < 64000; ++i) keys += "key " + std::to_string(32 + i % 90) + "\n";
             return keys;
         }())},
    };
}
