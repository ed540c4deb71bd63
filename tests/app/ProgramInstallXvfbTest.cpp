// Both programs on their real backend, started on the minimal install: the
// game's world comes up without a line in errlog.txt, and an install that
// lost fl.ini says so and still closes when asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestPlatform.h"
#include "tests/support/VirtualXServer.h"
#include "tools/lib/MinimalInstall.h"

namespace {

// The clock is the real one here: the start timers fire at 3000 and 4000 ms,
// and a sanitizer build on a busy machine may take seconds more to register
// the world (under ThreadSanitizer, many seconds), so the run leaves time
// for the main menu to open.
#if defined(__SANITIZE_THREAD__)
constexpr const char* kRunMs = "24000";
#else
constexpr const char* kRunMs = "9000";
#endif

ChildRun RunInstalledOnX(const VirtualXServer& x, const TestPlatform& p, const std::string& program) {
    return x.Run({KESTRIN_APP_DIR "/" + program, "--run-ms", kRunMs, "--dump-state", "dump.json"}, p.Dir());
}

}  // namespace

TEST(ProgramInstallOnX, BothProgramsStartCleanOnTheMinimalInstall) {
    VirtualXServer x;
    ASSERT_NE(x.Display(), "") << "Xvfb did not start (scripts/deps.sh installs it)";
    for (const std::string program : {"Kestrin", "Kestrin32"}) {
        SCOPED_TRACE(program);
        TestPlatform p;
        std::string error;
        ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
        const ChildRun r = RunInstalledOnX(x, p, program);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(p.ReadHostFile("errlog.txt"), "");
        const std::string dump = p.ReadHostFile("dump.json");
        EXPECT_NE(dump.find("\"application\": true"), std::string::npos) << dump;
        EXPECT_NE(dump.find("\"space\": 100"), std::string::npos) << dump;
    }
}

TEST(ProgramInstallOnX, WithoutFlIniTheLineIsLoggedAndTheProgramStillCloses) {
    VirtualXServer x;
    ASSERT_NE(x.Display(), "");
    for (const std::string program : {"Kestrin", "Kestrin32"}) {
        SCOPED_TRACE(program);
        TestPlatform p;
        std::string error;
        ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
        ASSERT_TRUE(std::filesystem::remove(p.HostPath("fl.ini")));
        const ChildRun r = RunInstalledOnX(x, p, program);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string log = p.ReadHostFile("errlog.txt");
        EXPECT_NE(log.find("aApplication::Init(HWINDOW hw) Cannot find file fl.ini"), std::string::npos) << log;
        EXPECT_NE(p.ReadHostFile("dump.json").find("\"application\": false"), std::string::npos);
    }
}
