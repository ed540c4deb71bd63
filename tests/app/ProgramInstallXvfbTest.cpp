// Both programs on their real backend, started on the minimal install: the
// game's world comes up without a line in errlog.txt, and an install that
// lost its fl.ini ends as a failed start.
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

// A folder that holds no game (fl.ini lost, or one that stops part-way)
// ends the program as a failed start: the line in errlog.txt and on the
// terminal, with how to start on game data or on the placeholder game,
// instead of a black window that answers nothing.
TEST(ProgramInstallOnX, WithoutItsDataTheProgramEndsAsAFailedStart) {
    VirtualXServer x;
    ASSERT_NE(x.Display(), "");
    struct Case {
        const char* what;
        const char* language;  // null: no fl.ini at all
        const char* line;
    } cases[] = {
        {"no fl.ini", nullptr, "aApplication::Init(HWINDOW hw) Cannot find file fl.ini"},
        {"a language the game does not know", "XYZ", "aApplication::Init -> Can not Set Language ->  XYZ"},
    };
    for (const Case& c : cases) {
        for (const std::string program : {"Kestrin", "Kestrin32"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + program);
            TestPlatform p;
            std::string error;
            ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
            std::string flIni = p.ReadHostFile("fl.ini");
            ASSERT_TRUE(std::filesystem::remove(p.HostPath("fl.ini")));
            if (c.language) {
                const std::size_t at = flIni.find("LANGUAGE: ");
                ASSERT_NE(at, std::string::npos) << flIni;
                flIni.replace(at + 10, 3, c.language);
                p.WriteHostFile("fl.ini", flIni);
            }
            const ChildRun r = RunInstalledOnX(x, p, program);
            EXPECT_EQ(r.status, 1) << r.err;
            const std::string log = p.ReadHostFile("errlog.txt");
            EXPECT_NE(log.find(c.line), std::string::npos) << log;
            EXPECT_NE(r.err.find("start-up failed: "), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("./run"), std::string::npos) << r.err;
            EXPECT_NE(p.ReadHostFile("dump.json").find("\"application\": false"), std::string::npos);
        }
    }
}
