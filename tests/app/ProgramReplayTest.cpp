// The programs' --replay and --dump-state: the options, a walk played on
// both programs under --headless, a faulty replay refused before anything
// starts, and the dump written whatever way the run ends.
#include "app/GameMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/VirtualXServer.h"

namespace {

using Args = std::vector<std::string>;

constexpr const char* kNoApplication = "{\n  \"application\": false\n}\n";

ChildRun RunReplayChild(const TestPlatform& p, const std::string& program, const Args& args, Args env = {}) {
    Args argv{KESTRIN_APP_DIR "/" + program};
    argv.insert(argv.end(), args.begin(), args.end());
    env.push_back("XDG_CONFIG_HOME=" + p.HostPath("config"));
    return RunChild(argv, p.Dir(), env);
}

}  // namespace

TEST(ProgramOptions, ReplayAndDumpStateTakeAFileEach) {
    std::string error;
    auto o = ParseProgramOptions({"--replay", "walk.txt", "--dump-state", "state.json"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->replay, "walk.txt");
    EXPECT_EQ(o->dumpState, "state.json");
    struct Case {
        Args args;
        std::string error;
    } bad[] = {
        {{"--replay"}, "--replay needs a value"},
        {{"--replay", ""}, "--replay needs a file name"},
        {{"--dump-state"}, "--dump-state needs a value"},
        {{"--dump-state", ""}, "--dump-state needs a file name"},
    };
    for (const Case& c : bad) {
        error.clear();
        EXPECT_FALSE(ParseProgramOptions(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ProgramReplay, BothProgramsPlayAWalkAndDumpTheStateAtExit) {
    for (const std::string program : {"Kestrin", "Kestrin32"}) {
        TestPlatform p;
        p.WriteHostFile("walk.txt",
                        "# a disc swap before start-up, then some input\n"
                        "wait 100\n"
                        "setfile DATA\\cd.ini 2\n"
                        "wait 3400\n"
                        "click 320 240\n"
                        "escape\n"
                        "key 32\n"
                        "rclick 10 20\n");
        const ChildRun r = RunReplayChild(p, program,
                               {"--headless", "--dir", ".", "--replay", "walk.txt", "--dump-state", "state.json",
                                "--run-ms", "4000"});
        // This folder holds no game: the application never starts, and the
        // program ends as a failed start once the start-up timer finds out.
        EXPECT_EQ(r.status, 1) << program << ": " << r.err;
        EXPECT_EQ(r.err.rfind("start-up failed: Error 10000: aApplication::Init(HWINDOW hw) Cannot find file fl.ini\n", 0),
                  0u)
            << program << ": " << r.err;
        EXPECT_EQ(p.ReadHostFile("DATA/cd.ini"), "2") << program;
        EXPECT_EQ(p.ReadHostFile("state.json"), kNoApplication) << program;
    }
}

TEST(ProgramReplay, AFaultyOrMissingReplayEndsTheProgramBeforeItStarts) {
    TestPlatform p;
    p.WriteHostFile("bad.txt", "wait 10\njump 1 2\n");
    struct Case {
        std::string file;
        std::string err;
    } cases[] = {
        {"bad.txt", "replay: bad.txt:2: unknown command 'jump'\n"},
        {"none.txt", "replay: none.txt:0: cannot open the file: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        for (const std::string program : {"Kestrin", "Kestrin32"}) {
            const ChildRun r = RunReplayChild(p, program, {"--headless", "--replay", c.file, "--dump-state", "s.json"});
            EXPECT_EQ(r.status, 2) << program;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, c.err);
        }
    }
    // Nothing ran: no registry value, no log, no dump.
    EXPECT_FALSE(std::filesystem::exists(p.HostPath("config/kestrin/registry")));
    EXPECT_FALSE(std::filesystem::exists(p.HostPath("errlog.txt")));
    EXPECT_FALSE(std::filesystem::exists(p.HostPath("s.json")));
}

TEST(ProgramReplay, AStartThatFailsStillLeavesItsDump) {
    TestPlatform p;
    // SDL is told to use a video driver that does not exist: the window
    // cannot open.
    const ChildRun r = RunReplayChild(p, "Kestrin", {"--dump-state", "s.json", "--frames", "2"},
                           {"SDL_VIDEODRIVER=kestrin-none",
                            "LSAN_OPTIONS=suppressions=" KESTRIN_TEST_DIR "/lsan_system_libraries.supp"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(p.ReadHostFile("s.json"), kNoApplication);
}

TEST(ProgramReplay, ADumpThatCannotBeWrittenIsLoggedAndChangesNoStatus) {
    TestPlatform p;
    const ChildRun r =
        RunReplayChild(p, "Kestrin", {"--headless", "--dump-state", "no-such-folder/s.json", "--frames", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string line =
        "Error 5: WriteStateDump -> Can not write -> " +
        (std::filesystem::canonical(p.Dir()) / "no-such-folder/s.json").string() + "\n";
    EXPECT_NE(p.ReadHostFile("errlog.txt").find(line), std::string::npos) << p.ReadHostFile("errlog.txt");
}

// The same walk on SDL in a virtual X server: the pointer warped, events
// posted into SDL's window, the clock real.
TEST(ProgramReplay, TheSdlBackendPlaysTheWalkToo) {
    VirtualXServer x;
    ASSERT_NE(x.Display(), "") << "Xvfb did not start (scripts/deps.sh installs it)";
    TestPlatform p;
    // Without a game no frame reads the pointer, so the click comes last:
    // its buttons, and whatever followed it, would wait for a frame.
    p.WriteHostFile("walk.txt", "wait 200\nescape\nkey 32\nwait 100\nsetfile DATA\\cd.ini 1\nclick 320 240\n");
    const ChildRun r = x.Run({KESTRIN_APP_DIR "/Kestrin32", "--replay", "walk.txt", "--dump-state", "state.json",
                              "--run-ms", "1500"},
                             p.Dir());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(p.ReadHostFile("DATA/cd.ini"), "1");
    EXPECT_EQ(p.ReadHostFile("state.json"), kNoApplication);
}
