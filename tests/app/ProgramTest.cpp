// The two programs: the command line, the profiles they pass to the shell,
// and runs of the built programs on the headless backend.
#include "app/GameMain.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/Profiles.h"
#include "engine/shell/AutorunPolicy.h"
#include "engine/sound/Noice.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestPlatform.h"

namespace {

using Args = std::vector<std::string>;

// Starts a built program as a child process in the test's folder, so relative names such as
// out.bmp can be read back through p. Tests that look into the window or the mixer call RunProgram
// in this process instead.
ChildRun RunProgramChild(const TestPlatform& p, const std::string& program, const Args& args) {
    Args argv{KESTRIN_APP_DIR "/" + program};
    argv.insert(argv.end(), args.begin(), args.end());
    // The registry stand-in goes into the test's folder, not the user's.
    return RunChild(argv, p.Dir(), {"XDG_CONFIG_HOME=" + p.HostPath("config")});
}

}  // namespace

TEST(ProgramOptions, ParsesEveryOptionAndRefusesWhatItDoesNotKnow) {
    std::string error;
    auto o = ParseProgramOptions({"--headless", "--fullscreen", "--dir", "game", "--frames", "12", "--run-ms",
                                  "2500", "--screenshot", "a.bmp"},
                                 error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless && o->fullscreen && !o->help);
    EXPECT_EQ(o->dir, "game");
    EXPECT_EQ(o->frames, 12u);
    EXPECT_EQ(o->runMs, 2500u);
    EXPECT_EQ(o->screenshot, "a.bmp");
    o = ParseProgramOptions({}, error);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless || o->fullscreen || o->help);
    // Zero is what an absent option leaves. A typed --frames 0 is refused below, so zero cannot
    // also be a limit the user asked for.
    EXPECT_EQ(o->frames, 0u);
    EXPECT_EQ(o->runMs, 0u);

    // Numbers must be plain digits from 1 up: a sign, a trailing letter and zero are refused.
    // 4294967296 is 2 to the 32nd, one more than 32 bits hold, and would turn into 0 if it were
    // simply cut down to them.
    struct Case {
        Args args;
        std::string error;
    } bad[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number from 1, not '0'"},
        {{"--frames", "-3"}, "--frames needs a whole number from 1, not '-3'"},
        {{"--frames", "12x"}, "--frames needs a whole number from 1, not '12x'"},
        {{"--run-ms", "4294967296"}, "--run-ms needs a whole number from 1, not '4294967296'"},
        {{"--run-ms", "+5"}, "--run-ms needs a whole number from 1, not '+5'"},
        {{"--dir"}, "--dir needs a value"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
    };
    for (const Case& c : bad) {
        // Cleared so that a refusal without a message shows as an empty string and not as the
        // previous case's text.
        error.clear();
        EXPECT_FALSE(ParseProgramOptions(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(Program, ProfilesGiveTheWindowTitles) {
    struct Case {
        const ShellProfile& profile;
        std::string title;
    } cases[] = {
        {kKestrinProfile, "Zandoriel 16 bit"},
        {kKestrin32Profile, "Zandoriel "},
    };
    for (const Case& c : cases) {
        TestPlatform p;
        ProgramOptions o;
        // 500 ms ends the run before the start-up timer, so status 0 is expected although the
        // folder holds no game; the 4000 ms runs further down get past the timer and end with 1.
        o.runMs = 500;
        o.screenshot = p.HostPath("shot.bmp");
        EXPECT_EQ(RunProgram(c.profile, o, &plat::Current()), 0);
        EXPECT_EQ(p.window.Config().title, c.title);
        EXPECT_FALSE(p.window.Config().fullscreen);
        EXPECT_EQ(BlackScreenshotProblem(p.ReadHostFile("shot.bmp")), "");
    }
}

// The mixer starts with the window and is shut down at exit; a sound device
// that does not open leaves the game running silent.
TEST(Program, TheMixerStartsWithTheWindow) {
    for (const bool deviceFails : {false, true}) {
        TestPlatform p;
        p.sound.SetFailOpen(deviceFails);
        ProgramOptions o;
        o.runMs = 500;
        // Stays empty unless the callback runs. An empty optional equals neither true nor false,
        // so a callback that was not reached fails both passes.
        std::optional<bool> soundDuringRun;
        // Has to be set before RunProgram, which returns only when the run is over; 100 ms lies
        // well inside the 500 ms run.
        p.window.At(p.clock.Now() + 100, [&](plat::HeadlessWindow&) { soundDuringRun = NoiceIsDevice(); });
        EXPECT_EQ(RunProgram(kKestrinProfile, o, &plat::Current()), 0);
        EXPECT_EQ(soundDuringRun, !deviceFails);
        EXPECT_FALSE(NoiceIsDevice());
    }
}

// In a folder without game data the run either ends before the start-up
// timer (status 0) or when the game cannot be built (a failed start, 1);
// either way the autorun value is put back and the screenshot is written.
TEST(Program, HeadlessRunsEndNormallyAndRestoreTheAutorunValue) {
    struct Case {
        std::string program;
        Args args;
        // Empty is an expectation too: after a Kestrin32 run the value must be absent, while a
        // Kestrin run leaves 149.
        std::optional<std::uint32_t> autorun;  // in the registry stand-in after the run
        int status;
    } cases[] = {
        {"Kestrin", {"--headless", "--frames", "5"}, 149u, 0},
        {"Kestrin", {"--headless", "--run-ms", "4000", "--screenshot", "out.bmp"}, 149u, 1},
        {"Kestrin32", {"--headless", "--run-ms", "4000", "--screenshot", "out.bmp"}, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        TestPlatform p;
        ChildRun r = RunProgramChild(p, c.program, c.args);
        EXPECT_EQ(r.status, c.status) << c.program << ": " << r.err;
        if (c.status == 0) {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_NE(r.err.find("start-up failed: Error 10000: aApplication::Init(HWINDOW hw) Cannot find file fl.ini"),
                      std::string::npos)
                << r.err;
            EXPECT_NE(r.err.find("--dir"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("./run"), std::string::npos) << r.err;
        }
        // Opened once the child has ended. The path follows from the XDG_CONFIG_HOME that
        // RunProgramChild sets, with kestrin/registry below it.
        plat::FileRegistry registry(p.HostPath("config/kestrin/registry"));
        EXPECT_EQ(registry.GetDword(kAutorunKey, kAutorunValue), c.autorun) << c.program;
        if (c.args.back() == "out.bmp") {
            EXPECT_EQ(BlackScreenshotProblem(p.ReadHostFile("out.bmp")), "");
        }
    }
}

// One folder serves all five runs, so the registry check at the end covers each of them.
TEST(Program, CommandLineFaultsExitWithTwoAndTheUsage) {
    TestPlatform p;
    for (const std::string program : {"Kestrin", "Kestrin32"}) {
        ChildRun bad = RunProgramChild(p, program, {"--headless", "--bogus"});
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.out, "");
        // The whole stream is compared: the program's own name, the fault, then the usage. Asked
        // for with --help, the same usage goes to standard output with status 0.
        EXPECT_EQ(bad.err, program + ": unknown option '--bogus'\n" + ProgramUsage(program));
        ChildRun help = RunProgramChild(p, program, {"--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out, ProgramUsage(program));
    }
    EXPECT_EQ(RunProgramChild(p, "Kestrin", {"--frames"}).status, 2);
    // Nothing ran, so nothing was touched.
    EXPECT_EQ(p.ReadHostFile("config/kestrin/registry"), "");
}

TEST(Program, InstallDirectoryHoldsTheErrorLogAndScreenshotsStayWithTheCaller) {
    TestPlatform p;
    // Writing the empty file creates the game folder, which has to exist for --dir to accept it.
    p.WriteHostFile("game/placeholder", "");
    ChildRun r = RunProgramChild(p, "Kestrin", {"--headless", "--dir", "game", "--frames", "2", "--screenshot", "s.bmp"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(BlackScreenshotProblem(p.ReadHostFile("s.bmp")), "");
    // The arguments are well formed here, so this is a failed start with status 1 and not a
    // command line fault with status 2.
    ChildRun missing = RunProgramChild(p, "Kestrin", {"--headless", "--dir", "nowhere", "--frames", "2"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot use 'nowhere' as the install directory"), std::string::npos) << missing.err;
}
