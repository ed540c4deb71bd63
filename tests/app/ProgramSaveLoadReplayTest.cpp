// A player's save and load replayed on the minimal install: a new game, the
// main menu from the bag bar, a name typed on the save screen and saved,
// the game resumed, left again, the save chosen on the load screen and
// loaded. The loaded game is the one that was saved; user.aba lists the
// typed name; the walk adds no kind of line to errlog.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScreenPictures.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/MinimalInstall.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> LineKinds(const std::string& log) {
    std::set<std::string> kinds;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) kinds.insert(line);
    return kinds;
}

// The running timers; their order and intervals follow when each last
// fired.
std::set<int> TimerIds(const nlohmann::json& dump) {
    std::set<int> ids;
    for (const auto& t : dump["timers"]) ids.insert(t["id"].get<int>());
    return ids;
}

// The new game, up to its first screen.
constexpr const char* kToTheGame =
    "wait 4200\n"
    "click 350 45\n"     // new game
    "wait 3000\n";
// From the game: the bag bar's menu button saves the automatic save and
// opens the main menu.
constexpr const char* kToTheMenu =
    "rclick 320 240\n"
    "wait 300\n"
    "click 570 20\n"
    "wait 1000\n";

}  // namespace

TEST(ProgramSaveLoadReplay, ATypedNameIsSavedAndLoadedBack) {
    for (const std::string program : {"Kestrin", "Kestrin32"}) {
        SCOPED_TRACE(program);
        TestPlatform p;
        std::string error;
        ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;
        AddScreenPictures(p.Dir());
        const std::vector<std::string> env{"XDG_CONFIG_HOME=" + p.HostPath("config")};
        auto run = [&](const std::string& walk, const char* runMs) {
            p.WriteHostFile("walk.txt", walk);
            std::filesystem::remove(p.HostPath("errlog.txt"));
            const std::vector<std::string> argv{KESTRIN_APP_DIR "/" + program, "--headless", "--replay", "walk.txt",
                                                "--dump-state", "state.json", "--run-ms", runMs};
            const ChildRun r = RunChild(argv, p.Dir(), env);
            EXPECT_EQ(r.status, 0) << r.err;
            return nlohmann::json::parse(p.ReadHostFile("state.json"), nullptr, false);
        };

        // The game as it stands when it is saved.
        const nlohmann::json game = run(kToTheGame, "7500");
        ASSERT_FALSE(game.is_discarded());
        ASSERT_NE(game["space"], 100) << "a new game is running";
        const std::set<std::string> gameLines = LineKinds(p.ReadHostFile("errlog.txt"));
        std::filesystem::remove_all(p.HostPath("DATA/SAVE"));
        ASSERT_TRUE(minimal_install::Write(p.Dir(), error)) << error;

        const nlohmann::json loaded = run(std::string(kToTheGame) + kToTheMenu +
                                              "click 350 150\n"  // save screen
                                              "wait 500\n"
                                              "char 84\nchar 111\nchar 109\n"  // "Tom"
                                              "wait 200\n"
                                              "click 205 400\n"  // save, and back to the game
                                              "wait 2000\n" +
                                              kToTheMenu +
                                              "click 350 118\n"  // load screen
                                              "wait 1000\n"
                                              "click 460 100\n"  // the first save listed
                                              "wait 300\n"
                                              "click 205 400\n"  // load it
                                              "wait 1500\n",
                                          "19000");
        ASSERT_FALSE(loaded.is_discarded());

        // One record, "Tom", saved as 1_OrSa1 with its picture.
        const std::string userAba = p.ReadHostFile("DATA/SAVE/user.aba");
        EXPECT_EQ(userAba, std::string("\x01\0\0\0"
                                       "\x04\0\0\0Tom\0"
                                       "\x04\0\0\0Tom\0"
                                       "\x08\0\0\0"
                                       "1_OrSa1\0",
                                       32));
        EXPECT_TRUE(std::filesystem::exists(p.HostPath("DATA/SAVE/1_OrSa1.ors")));
        EXPECT_TRUE(std::filesystem::exists(p.HostPath("DATA/SAVE/1_OrSa1.bmp")));

        for (const char* member : {"mode", "space", "episode", "closeup", "node", "overlay", "bag", "variables",
                                   "objects", "exits"})
            EXPECT_EQ(loaded[member], game[member]) << member;
        EXPECT_EQ(TimerIds(loaded), TimerIds(game));

        // Saving and loading add no line of their own to what the game's
        // missing art already logs.
        for (const std::string& line : LineKinds(p.ReadHostFile("errlog.txt")))
            EXPECT_TRUE(gameLines.count(line)) << line;
    }
}
