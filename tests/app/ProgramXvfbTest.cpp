// The programs on their real backend: SDL2 drawing into a virtual X server
// that the test starts on a display number the server picks itself.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/shell/AutorunPolicy.h"
#include "platform/Registry.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/VirtualXServer.h"
#include "tools/lib/MinimalInstall.h"

namespace {

ChildRun RunOnX(const VirtualXServer& x, const TestPlatform& p, const std::string& program,
                const std::vector<std::string>& args, const WhileRunning& whileRunning = {}) {
    std::vector<std::string> argv{KESTRIN_APP_DIR "/" + program};
    argv.insert(argv.end(), args.begin(), args.end());
    return x.Run(argv, p.Dir(), whileRunning);
}

// A run on the minimal install with the player's autorun value 145, and
// `atMenu` called with the program's id once the main menu is long open:
// its start-up timers run on the program's clock from the moment the
// display is made, which a loaded machine may take seconds to reach.
ChildRun RunToTheMenuOnX(const VirtualXServer& x, const TestPlatform& p, const std::function<void(pid_t)>& atMenu) {
    std::string error;
    EXPECT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
    plat::FileRegistry(p.HostPath("config/kestrin/registry")).SetDword(kAutorunKey, kAutorunValue, 145);
    return RunOnX(x, p, "Kestrin", {"--dump-state", "state.json", "--run-ms", "600000"},
                  [&](pid_t pid, const std::string& errPath) {
                      if (WaitForChildError(pid, errPath, "display: SDL renderer "))
                          std::this_thread::sleep_for(std::chrono::seconds(7));
                      atMenu(pid);
                  });
}

}  // namespace

TEST(ProgramOnX, BothProgramsOpenTheirWindowAndShowABlackFrame) {
    VirtualXServer x;
    ASSERT_NE(x.Display(), "") << "Xvfb did not start (scripts/deps.sh installs it)";
    for (const std::string program : {"Kestrin", "Kestrin32"}) {
        TestPlatform p;
        ChildRun r = RunOnX(x, p, program, {"--run-ms", "2000", "--screenshot", "shot.bmp"});
        EXPECT_EQ(r.status, 0) << program << ":\n" << r.err;
        EXPECT_EQ(BlackScreenshotProblem(p.ReadHostFile("shot.bmp")), "") << program;
        EXPECT_EQ(p.ReadHostFile("errlog.txt"), "") << program;
        // The renderer is named once, for a player reporting a slow game.
        const std::string named = "display: SDL renderer ";
        const std::size_t at = r.err.find(named);
        ASSERT_NE(at, std::string::npos) << program << ":\n" << r.err;
        EXPECT_EQ(r.err.find(named, at + 1), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("vsync", at), std::string::npos) << r.err;
    }
}

// CPU time, not wall time: a stretch of a window with nothing to draw must
// cost far less than a core. The stretch starts after the display is made,
// so the start-up (the graphics driver, slow and uneven under the
// sanitizers on a loaded machine) is not in it, and ends before the
// start-up timer, which in this folder without a game would end the
// program as a failed start.
TEST(ProgramOnX, AnIdleWindowSleeps) {
    VirtualXServer x;
    ASSERT_NE(x.Display(), "");
    TestPlatform p;
    double cpuAtStart = -1, cpuAtEnd = -1, wallSeconds = 0;
    bool displayMade = false;
    ChildRun run = RunOnX(x, p, "Kestrin", {"--run-ms", "2900"}, [&](pid_t pid, const std::string& errPath) {
        using Clock = std::chrono::steady_clock;
        displayMade = WaitForChildError(pid, errPath, "display: SDL renderer ");
        if (!displayMade) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const auto from = Clock::now();
        cpuAtStart = ProcessCpuSeconds(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        cpuAtEnd = ProcessCpuSeconds(pid);
        wallSeconds = std::chrono::duration<double>(Clock::now() - from).count();
    });
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(displayMade) << run.err;
    ASSERT_GE(cpuAtStart, 0);
    ASSERT_GE(cpuAtEnd, 0) << "the program ended before the stretch did";
    std::printf("CPU time: %.2f s over %.2f s idle\n", cpuAtEnd - cpuAtStart, wallSeconds);
    EXPECT_LT((cpuAtEnd - cpuAtStart) / wallSeconds, 0.5);
}


// A closed terminal or an ssh logout ends the windowed game as SIGTERM does.
TEST(ProgramOnX, AHangUpEndsTheRunAsANormalEnd) {
    VirtualXServer x;
    ASSERT_NE(x.Display(), "");
    TestPlatform p;
    const ChildRun run = RunToTheMenuOnX(x, p, [](pid_t pid) { kill(pid, SIGHUP); });
    EXPECT_EQ(run.status, 0) << run.err;
    const nlohmann::json dump = nlohmann::json::parse(p.ReadHostFile("state.json"), nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << run.err;
    // A machine loaded far beyond the usual may still be between the
    // start-up timers when the signal comes: the dump is written either way.
    EXPECT_TRUE(dump.contains("application")) << dump.dump();
    plat::FileRegistry registry(p.HostPath("config/kestrin/registry"));
    EXPECT_EQ(registry.GetDword(kAutorunKey, kAutorunValue), 145u);
    EXPECT_FALSE(registry.GetDword(kAutorunKeptKey, kAutorunKeptValue));
}

// A desktop logout that takes the display away first: the X library ends
// the program on the spot, without its dump; the next start puts the
// player's autorun value back.
TEST(ProgramOnX, ALostDisplayLeavesThePlayersAutorunValueToTheNextStart) {
    VirtualXServer x;
    ASSERT_NE(x.Display(), "");
    TestPlatform p;
    const ChildRun lost = RunToTheMenuOnX(x, p, [&](pid_t) { x.Stop(); });
    EXPECT_NE(lost.status, 0) << lost.err;
    EXPECT_FALSE(std::filesystem::exists(p.HostPath("state.json")));
    {
        plat::FileRegistry registry(p.HostPath("config/kestrin/registry"));
        EXPECT_EQ(registry.GetDword(kAutorunKey, kAutorunValue), 255u);
        EXPECT_EQ(registry.GetDword(kAutorunKeptKey, kAutorunKeptValue), 145u);
    }
    const ChildRun next = RunChild({KESTRIN_APP_DIR "/Kestrin", "--headless", "--frames", "5"}, p.Dir(),
                                   {"XDG_CONFIG_HOME=" + p.HostPath("config")});
    EXPECT_EQ(next.status, 0) << next.err;
    plat::FileRegistry registry(p.HostPath("config/kestrin/registry"));
    EXPECT_EQ(registry.GetDword(kAutorunKey, kAutorunValue), 145u);
    EXPECT_FALSE(registry.GetDword(kAutorunKeptKey, kAutorunKeptValue));
}
