// A program that cannot start says why on standard error, whether or not
// errlog.txt can be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestPlatform.h"

namespace {

// The window cannot open: SDL is told to use a video driver that does not
// exist, as on a machine without any display.
ChildRun RunWithoutDisplay(const TestPlatform& p) {
    return RunChild({KESTRIN_APP_DIR "/Kestrin", "--frames", "2"}, p.Dir(),
                    {"XDG_CONFIG_HOME=" + p.HostPath("config"), "SDL_VIDEODRIVER=kestrin-none",
                     "LSAN_OPTIONS=suppressions=" KESTRIN_TEST_DIR "/lsan_system_libraries.supp"});
}

constexpr const char* kWindowLine = "Error 0: InitInstance -> Can not create window ->  ";

}  // namespace

TEST(ProgramStartFailure, TheReasonReachesTheTerminalAndTheLog) {
    TestPlatform p;
    ChildRun r = RunWithoutDisplay(p);
    EXPECT_EQ(r.status, 1);
    const std::string log = p.ReadHostFile("errlog.txt");
    ASSERT_EQ(log.rfind(kWindowLine, 0), 0u) << log;
    EXPECT_NE(r.err.find("start-up failed: " + log), std::string::npos) << r.err;
}

TEST(ProgramStartFailure, ALogThatCannotBeWrittenGoesToTheTerminal) {
    TestPlatform p;
    std::filesystem::create_directory(p.HostPath("errlog.txt"));
    ChildRun r = RunWithoutDisplay(p);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(kWindowLine), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("start-up failed (errlog.txt cannot be written)\n"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(p.HostPath("errlog.txt")));
}
