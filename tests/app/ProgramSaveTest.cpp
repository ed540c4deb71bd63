// The automatic save taken by one program and resumed by the other on one
// install: both stamp the install's "Kestrin.exe", so with or without
// CHECKLOADSAVE the other program resumes the game where the first left it,
// as the first would itself.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/MinimalInstall.h"

namespace {

// After the start timer's main menu: a new game, the bag opened in it and
// its menu button, which writes SaveGame.ors and goes back to the menu.
constexpr const char* kLeave =
    "wait 4200\n"
    "click 350 46\n"
    "wait 3000\n"
    "rclick 320 240\n"
    "wait 500\n"
    "click 570 20\n"
    "wait 500\n";
// The main menu's resume button, once the start timer has opened it.
constexpr const char* kAutoSaveResume =
    "wait 4200\n"
    "click 369 82\n"
    "wait 1000\n";

// Runs the program on the install with the replay; the state dump it wrote
// at its end.
nlohmann::json RunToStateDump(TestPlatform& p, const std::string& program, const char* walk, const char* runMs) {
    p.WriteHostFile("walk.txt", walk);
    const std::vector<std::string> argv{KESTRIN_APP_DIR "/" + program, "--headless", "--replay", "walk.txt",
                                        "--dump-state", "state.json", "--run-ms", runMs};
    const ChildRun r = RunChild(argv, p.Dir(), {"XDG_CONFIG_HOME=" + p.HostPath("config")});
    EXPECT_EQ(r.status, 0) << program << r.err;
    return nlohmann::json::parse(p.ReadHostFile("state.json"), nullptr, false);
}

// The save routine's and the game jump's lines in errlog.txt.
std::vector<std::string> LoadLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find("LoadSave") != std::string::npos || line.find("Can not Load game") != std::string::npos)
            lines.push_back(line);
    return lines;
}

}  // namespace

TEST(ProgramSave, TheAutomaticSaveOfEitherProgramResumesInTheOther) {
    const struct {
        const char* writer;
        const char* reader;
        const char* check;
    } cases[] = {
        {"Kestrin", "Kestrin32", "0"},
        {"Kestrin", "Kestrin32", "1"},
        {"Kestrin32", "Kestrin", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.writer) + " to " + c.reader + ", CHECKLOADSAVE " + c.check);
        TestPlatform p;
        std::string error;
        ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
        std::string flIni = p.ReadHostFile("fl.ini");
        const std::string key = "CHECKLOADSAVE: 0";
        ASSERT_NE(flIni.find(key), std::string::npos);
        flIni.replace(flIni.find(key), key.size(), std::string("CHECKLOADSAVE: ") + c.check);
        p.WriteHostFile("fl.ini", flIni);
        p.WriteHostFile("Kestrin.exe", std::string(4096, 'x'));

        const nlohmann::json left = RunToStateDump(p, c.writer, kLeave, "9000");
        ASSERT_FALSE(left.is_discarded());
        EXPECT_EQ(left["closeup"], 90000);
        const std::string save = p.ReadHostFile("DATA/SAVE/SaveGame.ors");
        ASSERT_GT(save.size(), 47u);
        EXPECT_EQ(save.substr(12, 4), std::string("\x00\x10\x00\x00", 4));  // the stand-in's size

        const nlohmann::json other = RunToStateDump(p, c.reader, kAutoSaveResume, "5500");
        EXPECT_EQ(LoadLines(p.ReadHostFile("errlog.txt")), std::vector<std::string>{});
        const nlohmann::json same = RunToStateDump(p, c.writer, kAutoSaveResume, "5500");
        EXPECT_EQ(LoadLines(p.ReadHostFile("errlog.txt")), std::vector<std::string>{});
        ASSERT_FALSE(other.is_discarded());
        // Back in the new game's first act on the screen it was left on, not
        // on the menu nor on the fall-back of a failed load, and in the same
        // world as the writer's own resume.
        EXPECT_EQ(other["space"], 1);
        EXPECT_TRUE(other["closeup"].is_number() || other["node"].is_object()) << other.dump();
        EXPECT_EQ(other, same);
        EXPECT_EQ(p.ReadHostFile("DATA/SAVE/SaveGame.ors"), save);
    }
}
