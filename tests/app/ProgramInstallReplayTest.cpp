// A walk replayed on the minimal install, where the game's world is running
// when the input comes: the programs end normally and the dump holds what
// the walk changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/MinimalInstall.h"

namespace {

bool ReplayDumpHas(const nlohmann::json& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

TEST(ProgramInstallReplay, AWalkOnTheRunningWorldIsDumpedAtExit) {
    for (const std::string program : {"Kestrin", "Kestrin32"}) {
        SCOPED_TRACE(program);
        TestPlatform p;
        std::string error;
        ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
        // Input before the start timer changes nothing; at 4000 ms the main
        // menu opens with its music and the pointer on its first entry (the
        // first hover sound); the walk then moves it onto the preferences
        // entry, which plays the next.
        p.WriteHostFile("walk.txt",
                        "wait 3500\n"
                        "click 320 240\n"
                        "rclick 10 20\n"
                        "key 32\n"
                        "escape\n"
                        "wait 700\n"
                        "move 300 260\n");
        const std::vector<std::string> argv{KESTRIN_APP_DIR "/" + program, "--headless", "--replay", "walk.txt",
                                            "--dump-state", "state.json", "--run-ms", "4300"};
        const ChildRun r = RunChild(argv, p.Dir(), {"XDG_CONFIG_HOME=" + p.HostPath("config")});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(p.ReadHostFile("errlog.txt"), "");
        const nlohmann::json dump = nlohmann::json::parse(p.ReadHostFile("state.json"), nullptr, false);
        ASSERT_FALSE(dump.is_discarded());
        EXPECT_EQ(dump["application"], true);
        EXPECT_EQ(dump["space"], 100);
        EXPECT_EQ(dump["mode"], 2);
        EXPECT_EQ(dump["closeup"], 90000);
        EXPECT_EQ(dump["bag"]["open"], false);
        EXPECT_TRUE(ReplayDumpHas(dump["sounds"], 95607)) << dump["sounds"];  // the menu's music
        EXPECT_TRUE(ReplayDumpHas(dump["sounds"], 95601)) << dump["sounds"];
        EXPECT_TRUE(ReplayDumpHas(dump["sounds"], 95602)) << dump["sounds"];
    }
}
