// The programs on their real backend: SDL2 drawing into a virtual X server
// that the test starts on a display number the server picks itself.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "tests/app/ScreenshotCheck.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestPlatform.h"

namespace {

class VirtualXServer {
public:
    VirtualXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        server_ = std::make_unique<BackgroundChild>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                                     "-nolisten", "tcp", "-ac", "-noreset"},
            fds[1]);
        close(fds[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (server_->Started() && poll(&wait, 1, 30000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (c == '\n' && !number.empty()) display_ = ":" + number;
    }

    // Empty when the server did not start.
    const std::string& Display() const { return display_; }

private:
    std::unique_ptr<BackgroundChild> server_;
    std::string display_;
};

// A program of the build on the virtual screen, with its registry stand-in
// in the test's folder and the system libraries' own leaks set aside.
ChildRun RunOnX(const VirtualXServer& x, const TestPlatform& p, const std::string& program,
                const std::vector<std::string>& args) {
    std::vector<std::string> argv{KESTRIN_APP_DIR "/" + program};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunChild(argv, p.Dir(),
                    {"DISPLAY=" + x.Display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                     "XDG_CONFIG_HOME=" + p.HostPath("config"),
                     "LSAN_OPTIONS=suppressions=" KESTRIN_TEST_DIR "/lsan_system_libraries.supp"});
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
    }
}

// CPU time, not wall time: four more seconds of a window with nothing to
// draw must cost far less than four seconds of a core. Start-up (the
// graphics driver under the sanitizers) is the same in both runs.
TEST(ProgramOnX, AnIdleWindowSleeps) {
    VirtualXServer x;
    ASSERT_NE(x.Display(), "");
    TestPlatform p;
    ChildRun shortRun = RunOnX(x, p, "Kestrin", {"--run-ms", "1000"});
    ChildRun longRun = RunOnX(x, p, "Kestrin", {"--run-ms", "5000"});
    ASSERT_EQ(shortRun.status, 0) << shortRun.err;
    ASSERT_EQ(longRun.status, 0) << longRun.err;
    std::printf("CPU time: %.2f s over 1 s, %.2f s over 5 s\n", shortRun.cpuSeconds, longRun.cpuSeconds);
    EXPECT_LT(longRun.cpuSeconds - shortRun.cpuSeconds, 2.0);
}
