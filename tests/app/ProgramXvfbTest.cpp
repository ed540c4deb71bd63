// The programs on their real backend: SDL2 drawing into a virtual X server
// that the test starts on a display number the server picks itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/VirtualXServer.h"

namespace {

ChildRun RunOnX(const VirtualXServer& x, const TestPlatform& p, const std::string& program,
                const std::vector<std::string>& args) {
    std::vector<std::string> argv{KESTRIN_APP_DIR "/" + program};
    argv.insert(argv.end(), args.begin(), args.end());
    return x.Run(argv, p.Dir());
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

// CPU time, not wall time: more seconds of a window with nothing to draw
// must cost far less than as many seconds of a core. Start-up (the graphics
// driver under the sanitizers) is the same in both runs; both end before
// the start-up timer, which in this folder without a game would end the
// program as a failed start.
TEST(ProgramOnX, AnIdleWindowSleeps) {
    VirtualXServer x;
    ASSERT_NE(x.Display(), "");
    TestPlatform p;
    ChildRun shortRun = RunOnX(x, p, "Kestrin", {"--run-ms", "400"});
    ChildRun longRun = RunOnX(x, p, "Kestrin", {"--run-ms", "2900"});
    ASSERT_EQ(shortRun.status, 0) << shortRun.err;
    ASSERT_EQ(longRun.status, 0) << longRun.err;
    std::printf("CPU time: %.2f s over 0.4 s, %.2f s over 2.9 s\n", shortRun.cpuSeconds, longRun.cpuSeconds);
    EXPECT_LT(longRun.cpuSeconds - shortRun.cpuSeconds, 1.25);
}
