// SIGTERM, SIGINT and SIGHUP end the program as its own end does, whatever
// the game is doing: the state dump written, the autorun policy restored,
// status 0. A kill that cannot be handled leaves the player's autorun value
// to the next start.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameMain.h"
#include "app/Profiles.h"
#include "engine/shell/AutorunPolicy.h"
#include "engine/shell/Shell.h"
#include "platform/Registry.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SignalTestRun.h"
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
        {1000, SIGTERM}, {1000, SIGHUP},  {4500, SIGINT},   {4500, SIGHUP},
        {5200, SIGTERM}, {5200, SIGHUP},  {11000, SIGTERM}, {11000, SIGHUP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at) + " ms, signal " + std::to_string(c.signal));
        TestPlatform p;
        std::string error;
        ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
        const ProgramOptions o = SignalTestRun(p, kWalk, 0x95, 100000);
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

namespace {

// The registry stand-in of a program started in `p`'s folder, as the
// program keeps it.
constexpr const char* kSignalRegistry = "config/kestrin/registry";

ChildRun RunKestrinChild(const TestPlatform& p, const std::vector<std::string>& args,
                         const WhileRunning& whileRunning = {}) {
    std::vector<std::string> argv{KESTRIN_APP_DIR "/Kestrin"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunChild(argv, p.Dir(), {"XDG_CONFIG_HOME=" + p.HostPath("config")}, whileRunning);
}

}  // namespace

TEST(ProgramSignal, AKilledProgramExitsWithZeroAndItsDump) {
    for (const char* signal : {"TERM", "HUP"}) {
        SCOPED_TRACE(signal);
        TestPlatform p;
        std::string error;
        ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
        plat::FileRegistry(p.HostPath(kSignalRegistry)).SetDword(kAutorunKey, kAutorunValue, 145);
        // A run far longer than the test: only the signal can end it. The
        // child sends itself nothing; the test's timer does, from a shell.
        const std::vector<std::string> argv{"/bin/sh", "-c",
                                            "\"$0\" --headless --dump-state state.json --run-ms 4000000000 & "
                                            "child=$!; sleep 2; kill -" + std::string(signal) +
                                                " $child; wait $child",
                                            KESTRIN_APP_DIR "/Kestrin"};
        const ChildRun r = RunChild(argv, p.Dir(), {"XDG_CONFIG_HOME=" + p.HostPath("config")});
        EXPECT_EQ(r.status, 0) << r.err;
        const nlohmann::json dump = nlohmann::json::parse(p.ReadHostFile("state.json"), nullptr, false);
        ASSERT_FALSE(dump.is_discarded());
        EXPECT_EQ(dump["application"], true);
        plat::FileRegistry registry(p.HostPath(kSignalRegistry));
        EXPECT_EQ(registry.GetDword(kAutorunKey, kAutorunValue), 145u);
        EXPECT_FALSE(registry.GetDword(kAutorunKeptKey, kAutorunKeptValue));
    }
}

// 145 -> killed -> 255 was the player's value for good: every later end put
// back the 255 that the killed run had left.
TEST(ProgramSignal, AKilledRunLeavesThePlayersAutorunValueToTheNextStart) {
    TestPlatform p;
    std::string error;
    ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
    plat::FileRegistry(p.HostPath(kSignalRegistry)).SetDword(kAutorunKey, kAutorunValue, 145);
    const std::string registryFile = p.HostPath(kSignalRegistry);
    bool switchedOff = false;
    const ChildRun killed =
        RunKestrinChild(p, {"--headless", "--dump-state", "state.json", "--run-ms", "4000000000"},
                        [&](pid_t pid, const std::string&) {
                            // Killed once the policy is off, which is the first thing the program does.
                            for (int i = 0; i < 3000 && !switchedOff; ++i) {
                                switchedOff = plat::FileRegistry(registryFile).GetDword(kAutorunKey, kAutorunValue) ==
                                              std::optional<std::uint32_t>(255);
                                if (!switchedOff) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                            }
                            kill(pid, SIGKILL);
                        });
    ASSERT_TRUE(switchedOff) << killed.err;
    EXPECT_EQ(killed.status, -1);
    EXPECT_FALSE(std::filesystem::exists(p.HostPath("state.json")));
    // One "key<TAB>name<TAB>value" line a value, as older builds read it.
    EXPECT_EQ(p.ReadHostFile(kSignalRegistry),
              "software\\kestrin\tnodrivetypeautoruntorestore\t145\n"
              "software\\microsoft\\windows\\currentversion\\policies\\explorer\tnodrivetypeautorun\t255\n");

    // The 32-bit program leaves both values alone; the next `Kestrin` puts
    // the player's value back, and a run after that keeps it.
    const std::string afterKill = p.ReadHostFile(kSignalRegistry);
    std::vector<std::string> kestrin32{KESTRIN_APP_DIR "/Kestrin32", "--headless", "--frames", "5"};
    EXPECT_EQ(RunChild(kestrin32, p.Dir(), {"XDG_CONFIG_HOME=" + p.HostPath("config")}).status, 0);
    EXPECT_EQ(p.ReadHostFile(kSignalRegistry), afterKill);
    for (int run = 0; run < 2; ++run) {
        const ChildRun next = RunKestrinChild(p, {"--headless", "--frames", "5"});
        EXPECT_EQ(next.status, 0) << next.err;
        plat::FileRegistry registry(registryFile);
        EXPECT_EQ(registry.GetDword(kAutorunKey, kAutorunValue), 145u) << run;
        EXPECT_FALSE(registry.GetDword(kAutorunKeptKey, kAutorunKeptValue)) << run;
    }
}
