// SIGTERM and SIGINT end the program as its own end does, whatever the game
// is doing: the state dump written, the autorun policy restored, status 0.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameMain.h"
#include "app/Profiles.h"
#include "engine/shell/Shell.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/MinimalInstall.h"

TEST(ProgramSignal, EndsTheRunAsANormalEndInEveryState) {
    // Each signal at a time of the walk: the title, the main menu, the new
    // game's opening, and the bag bar open over the game.
    constexpr const char* kWalk =
        "wait 4200\n"
        "click 350 45\n"
        "wait 6000\n"
        "rclick 320 240\n"
        "wait 60000\n";
    const struct {
        std::uint32_t at;
        int signal;
    } cases[] = {
        {1000, SIGTERM}, {4500, SIGINT}, {5200, SIGTERM}, {11000, SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at) + " ms, signal " + std::to_string(c.signal));
        TestPlatform p;
        std::string error;
        ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
        p.WriteHostFile("walk.txt", kWalk);
        p.registry.SetDword(kAutorunKey, kAutorunValue, 0x95);
        ProgramOptions o;
        o.replay = p.HostPath("walk.txt");
        o.dumpState = p.HostPath("state.json");
        o.runMs = 100000;
        const std::uint32_t start = p.clock.Now();
        bool ran = false;
        p.window.At(start + c.at, [&](plat::HeadlessWindow&) {
            ran = true;
            std::raise(c.signal);
        });
        EXPECT_EQ(RunProgram(kKestrinProfile, o, &plat::Current()), 0);
        EXPECT_TRUE(ran);
        // Ended at the signal, not at the end of the run.
        EXPECT_LT(p.clock.Now() - start, c.at + 2000);
        const nlohmann::json dump = nlohmann::json::parse(p.ReadHostFile("state.json"), nullptr, false);
        ASSERT_FALSE(dump.is_discarded());
        // Before the start timer has made the application the dump says so.
        EXPECT_EQ(dump["application"], c.at > 4200);
        EXPECT_EQ(p.registry.GetDword(kAutorunKey, kAutorunValue), 0x95u);
    }
    // The handlers are the caller's again.
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST(ProgramSignal, AKilledProgramExitsWithZeroAndItsDump) {
    TestPlatform p;
    std::string error;
    ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
    // A run far longer than the test: only the signal can end it. The
    // child sends itself nothing; the test's timer does, from a shell.
    const std::vector<std::string> argv{"/bin/sh", "-c",
                                        "\"$0\" --headless --dump-state state.json --run-ms 4000000000 & "
                                        "child=$!; sleep 2; kill -TERM $child; wait $child",
                                        KESTRIN_APP_DIR "/Kestrin"};
    const ChildRun r = RunChild(argv, p.Dir(), {"XDG_CONFIG_HOME=" + p.HostPath("config")});
    EXPECT_EQ(r.status, 0) << r.err;
    const nlohmann::json dump = nlohmann::json::parse(p.ReadHostFile("state.json"), nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["application"], true);
}
