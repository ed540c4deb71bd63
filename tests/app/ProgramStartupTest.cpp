// Both programs build the game's application and start it on the minimal
// install without a line in errlog.txt, and reach the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/MinimalInstall.h"

TEST(ProgramStartup, BothProgramsStartCleanOnTheMinimalInstall) {
    for (const char* program : {"Kestrin", "Kestrin32"}) {
        SCOPED_TRACE(program);
        TestPlatform p;
        std::string error;
        ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
        const std::vector<std::string> argv{std::string(KESTRIN_APP_DIR "/") + program, "--headless", "--run-ms",
                                            "4500", "--dump-state", "dump.json"};
        const ChildRun r = RunChild(argv, p.Dir(), {"XDG_CONFIG_HOME=" + p.HostPath("config")});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(std::filesystem::exists(p.HostPath("errlog.txt")) &&
                     std::filesystem::file_size(p.HostPath("errlog.txt")) > 0)
            << p.ReadHostFile("errlog.txt");
        const std::string dump = p.ReadHostFile("dump.json");
        EXPECT_NE(dump.find("\"application\": true"), std::string::npos) << dump;
        EXPECT_NE(dump.find("\"space\": 100"), std::string::npos) << dump;
        // Timer 101 has opened the main menu's close-up.
        EXPECT_NE(dump.find("\"mode\": 2"), std::string::npos) << dump;
        EXPECT_NE(dump.find("\"closeup\": 90000"), std::string::npos) << dump;
    }
}
