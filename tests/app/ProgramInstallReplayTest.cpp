// A walk replayed on the minimal install, where the game's world is running
// when the input comes: the programs end normally and the dump holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/MinimalInstall.h"

TEST(ProgramInstallReplay, AWalkOnTheRunningWorldIsDumpedAtExit) {
    for (const std::string program : {"Kestrin", "Kestrin32"}) {
        SCOPED_TRACE(program);
        TestPlatform p;
        std::string error;
        ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
        p.WriteHostFile("walk.txt",
                        "wait 3500\n"
                        "click 320 240\n"
                        "rclick 10 20\n"
                        "key 32\n"
                        "escape\n");
        const std::vector<std::string> argv{KESTRIN_APP_DIR "/" + program, "--headless", "--replay", "walk.txt",
                                            "--dump-state", "state.json", "--run-ms", "4500"};
        const ChildRun r = RunChild(argv, p.Dir(), {"XDG_CONFIG_HOME=" + p.HostPath("config")});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(p.ReadHostFile("errlog.txt"), "");
        const std::string dump = p.ReadHostFile("state.json");
        EXPECT_NE(dump.find("\"application\": true"), std::string::npos) << dump;
        EXPECT_NE(dump.find("\"space\": 100"), std::string::npos) << dump;
    }
}
