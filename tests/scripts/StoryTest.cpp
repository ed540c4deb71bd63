// The whole story played by the built program as a player plays it: from
// the main menu's new game through every act to the game's end, in
// stretches. Each stretch is a test of its own (the build chains them in
// order) and ends with the game's F4 quick save; the next stretch copies
// that save into a fresh install and loads it through the main menu's load
// screen, so that every state the story hands on was made by the program
// and every act is also saved and loaded. The builder's game, from which
// each stretch's replay is written, loads the same save in-process.
// At each hand-over the state dump is held against what the next act
// reads: the cross-act bytes, the story list, the bag, the tour map's
// destinations and where the act begins.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/scripts/Act1Scenarios.h"
#include "tests/scripts/StateDumpReads.h"
#include "tests/support/QuickSaveWalkthrough.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScenarioAct2.h"
#include "tests/support/ScenarioAct3.h"
#include "tests/support/ScenarioAct4.h"
#include "tests/support/ScenarioAct5.h"
#include "tests/support/ScenarioAct6.h"
#include "tests/support/ScenarioAct7.h"
#include "tests/support/ScenarioAct8.h"
#include "tests/support/ScenarioAct9.h"
#include "tests/support/ScenarioAct10.h"
#include "tests/support/WalkthroughRun.h"
#include "engine/sound/aDialogHandler.h"
#include "world/app/aApplication.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr std::int32_t kQuickSaveKey = 115;  // F4

// What the next act reads of the state a stretch hands on: where the game
// stands, the cross-act bytes (the sand clock's two left out: they move
// every second; those at 0 left out), the story list, the bag and the tour
// map's destinations that are on.
Json HandOver(const Json& dump) {
    Json out = Json::object();
    out["space"] = dump["space"];
    out["episode"] = dump["episode"];
    out["closeup"] = dump["closeup"];
    out["node"] = dump["node"].is_object() ? dump["node"]["id"] : Json(nullptr);
    out["dialogue"] = dump["dialogue"];
    Json bytes = Json::object();
    for (const auto& [key, value] : dump["variables"]["byte"].items()) {
        const long id = std::stol(key);
        const bool crossAct = (id >= 99800 && id <= 99813 && id != 99804 && id != 99805) ||
                              (id >= 98000 && id <= 98018);
        if (crossAct && value != 0) bytes[key] = value;
    }
    out["bytes"] = std::move(bytes);
    out["story"] = Story(dump);
    out["bag"] = dump["bag"]["items"];
    Json map = Json::object();
    for (const Json& o : dump["objects"]) {
        const std::int32_t id = o["id"];
        if (id >= 90214 && id <= 90219 && !o["areas"].empty()) map[std::to_string(id)] = o["areas"];
    }
    out["map"] = std::move(map);
    return out;
}

// Every line of the conversation that plays, cut in turn, until none
// plays: the chain goes on as it would.
void CutTheTalk(Scenario& s) {
    for (int k = 0; k < 60 && !s.Failed(); ++k) {
        aDialogHandler* dialogues = s.App().GetDiaHan();
        if (!dialogues || !dialogues->Get(0)) return;
        s.Escape();
    }
}

// Each line of a conversation cut short, in turn.
void CutLines(Scenario& s, std::initializer_list<std::int32_t> lines) {
    for (const std::int32_t line : lines) s.Escape(line);
}

class Story : public QuickSaveWalkthrough {
protected:
    Story() : QuickSaveWalkthrough("tests/scripts/StoryTest.cpp", "The quick save the stretch before wrote") {}

    void SetUp() override {
        const char* root = std::getenv("KESTRIN_STORY_DIR");
        if (!root || !*root) GTEST_SKIP() << "the story's stretches run as the build chains them (KESTRIN_STORY_DIR)";
        root_ = root;
        QuickSaveWalkthrough::SetUp();
    }

    fs::path StretchDir(int n) const {
        return root_ / ((n < 10 ? "0" : "") + std::to_string(n));
    }

    // The save the program wrote at the end of stretch `n`, copied into
    // `dir`'s save folder.
    void CopySaveOf(int n, const fs::path& dir) {
        const fs::path from = StretchDir(n) / "DATA" / "SAVE";
        ASSERT_TRUE(fs::exists(from / "QuickSave.ors")) << "stretch " << n << " left no quick save in " << from;
        fs::create_directories(dir / "DATA" / "SAVE");
        for (const fs::directory_entry& e : fs::directory_iterator(from))
            fs::copy_file(e.path(), dir / "DATA" / "SAVE" / e.path().filename(), fs::copy_options::overwrite_existing);
    }

    // The builder's game loads the quick save that stretch `n` left, as
    // the program's load screen will.
    void LoadTheSaveOf(int n) {
        ASSERT_NO_FATAL_FAILURE(CopySaveOf(n, p.Dir()));
        ASSERT_NO_FATAL_FAILURE(LoadTheSave());
        Take();
    }

    // How a stretch ends: with the quick save, or (the last) on the main
    // menu after the game's end.
    enum class End { QuickSave, MainMenu };

    // Stretch `n`: its steps, then the quick save (unless the game has
    // ended), written as the replay `name` (after the load screen's lines
    // from stretch 2 on) and run by the program on a fresh install holding
    // stretch n-1's save.
    WalkthroughResult Play(int n, const char* name, const std::string& title, const std::function<void(Scenario&)>& steps,
                           End end = End::QuickSave) {
        Scenario s(*app);
        steps(s);
        if (end == End::QuickSave) {
            s.Key(kQuickSaveKey);
            s.Wait(500);
        }
        EXPECT_FALSE(s.Failed());
        std::string text = "# " + title + "\n# The story's stretch " + std::to_string(n) +
                           (n == 1 ? std::string(", from the main menu's new game")
                                   : ": stretch " + std::to_string(n - 1) +
                                         "'s quick save loaded through the load screen") +
                           (end == End::QuickSave ? "; ends with the quick save" : "; ends on the main menu") +
                           ".\n# Written by the walkthrough builder (tests/scripts/StoryTest.cpp).\n";
        std::uint32_t ms = static_cast<std::uint32_t>(s.Duration()) + 1000;
        if (n > 1) {
            text += LoadScreenLines();
            ms += kLoadScreenMs;
        }
        text += s.Text();
        const std::string replay = CheckedInReplay(name, text);
        const fs::path dir = StretchDir(n);
        std::error_code ec;
        fs::remove_all(dir, ec);
        std::string error;
        EXPECT_TRUE(CopySampleTree(dir, options, error)) << error;
        if (n > 1) CopySaveOf(n - 1, dir);
        WalkthroughResult r = RunWalkthrough("Kestrin", dir, replay, ms);
        EXPECT_TRUE(r.Usable()) << r.Why();
        if (end == End::QuickSave) {
            // The install holds the quick save it loaded: the stretch's own
            // replaced it.
            const fs::path save = dir / "DATA" / "SAVE" / "QuickSave.ors";
            EXPECT_TRUE(fs::exists(save)) << "no quick save written";
            if (n > 1)
                EXPECT_NE(ReadWholeFile(save), ReadWholeFile(StretchDir(n - 1) / "DATA" / "SAVE" / "QuickSave.ors"))
                    << "the quick save is the one loaded";
        }
        return r;
    }

    fs::path root_;
};

}  // namespace

// The new game and act 1 to its hand-over: act 2's first line plays.
TEST_F(Story, Stretch01ActOne) {
    const WalkthroughResult r = Play(1, "S01ActOne", "The story: the new game and act 1, into act 2.",
                                     [](Scenario& s) { Act1Walk(s, Act1Way{}); });
    ASSERT_TRUE(r.Usable());
    // Act 2's start point, its first line playing; the tour map's three
    // first places as registered, the bag empty.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 2, "episode": 2, "closeup": 21002, "node": null,
        "dialogue": 21001, "bytes": {"98016": 3, "98017": 3}, "story": [0, 3, 1, 6], "bag": [],
        "map": {"90214": [0], "90215": [0], "90216": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 2: the first scene and the main keyword, into act 3's first start
// point.
TEST_F(Story, Stretch02ActTwo) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(1));
    const WalkthroughResult r = Play(2, "S02ActTwo", "The story: act 2, into act 3.", [](Scenario& s) {
        Act2FirstScene(s, Act2Talk::Escape);
        Act2MainKeyword(s, Act2Talk::Escape);
    });
    ASSERT_TRUE(r.Usable());
    // Act 3's first start point, its first line playing, one entry more in
    // the story list.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 3, "episode": 3, "closeup": 32100, "node": null,
        "dialogue": 32001, "bytes": {"98016": 4, "98017": 4}, "story": [0, 3, 1, 6, 7], "bag": [],
        "map": {"90214": [0], "90215": [0], "90216": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 3's main way: scenes 2, 3, 5 and 8, the glasses, the parchment, to
// the tour map.
TEST_F(Story, Stretch03ActThree) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(2));
    const WalkthroughResult r = Play(3, "S03ActThree", "The story: act 3's main way, to the tour map.", [](Scenario& s) {
        Act3SceneTwoOpening(s);
        Act3SceneThreeOpening(s);
        Act3SceneFiveOpening(s);
        Act3SceneFiveTasks(s);
        Act3SceneEightScholar(s);
        Act3CounterQuestions(s);
        Act3SceneTwoGlasses(s);
        Act3SceneFiveParchment(s);
        Act3ToTheTourMap(s);
    });
    ASSERT_TRUE(r.Usable());
    // The tour map, its three first places offered; the tour's two items,
    // the forked stick, the alphabet table and the scroll kept; the
    // counter and travel state the act wrote.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 100, "episode": 3, "closeup": 99912, "node": null,
        "dialogue": null, "bytes": {"98000": 28, "98001": 32, "98002": 8, "98003": 8, "98006": 2, "98007": 3,
        "98011": 3, "98016": 7, "98017": 7}, "story": [0, 3, 1, 6, 7, 10, 11, 12],
        "bag": [900001, 942120, 32001, 32003, 38000], "map": {"90214": [0], "90215": [0], "90216": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 6 first of the map's three places: the wind trap route, whose end
// marks the act done, then the way out at node 6060106 back to the map.
TEST_F(Story, Stretch04ActSix) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(3));
    const WalkthroughResult r = Play(4, "S04ActSix", "The story: act 6 from the tour map, finished first, back to the map.",
                                     [](Scenario& s) {
                                         s.Click(90215, 0);
                                         Act6WindTrapRoute(s);
                                         s.Exit(2);  // node 6060106
                                         s.Click(61030, 1);
                                     });
    ASSERT_TRUE(r.Usable());
    // The map again, act 6's mark (32) beside the one its place set (4).
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 100, "episode": 4, "closeup": 99912, "node": null,
        "dialogue": null, "bytes": {"98000": 28, "98001": 32, "98002": 8, "98003": 8, "98006": 2, "98007": 3,
        "98011": 3, "98016": 9, "98017": 9, "99800": 36}, "story": [0, 3, 1, 6, 7, 10, 11, 12, 26, 27],
        "bag": [900001, 942120, 32001, 32003, 38000], "map": {"90214": [0], "90215": [0], "90216": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 8 second: the rags and the stick, the partner's keyword into scene
// 2, scene 2's conversations and its close, the way back, to the map.
TEST_F(Story, Stretch05ActEight) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(4));
    const WalkthroughResult r = Play(5, "S05ActEight", "The story: act 8 from the tour map, finished second, back to the map.",
                                     [](Scenario& s) {
                                         s.Click(90216, 0);
                                         Act8RagsAndStick(s);
                                         Act8IntoSceneTwo(s);
                                         Act8SceneTwo(s);
                                         Act8WayBack(s);
                                         Act8ToTheTourMap(s);
                                     });
    ASSERT_TRUE(r.Usable());
    // The map again, act 8's marks (2 and 16) beside act 6's; the items of
    // the rags' scene spent. Scene 2 was opened with its noises running:
    // walking to its entrance starts them again, which their timers refuse.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 100, "episode": 4, "closeup": 99912, "node": null,
        "dialogue": null, "bytes": {"98000": 28, "98001": 32, "98002": 8, "98003": 8, "98006": 2, "98007": 3,
        "98011": 3, "98016": 10, "98017": 10, "99800": 54}, "story": [0, 3, 1, 6, 7, 10, 11, 12, 26, 27, 30],
        "bag": [900001, 942120, 32001, 32003, 38000], "map": {"90214": [0], "90215": [0], "90216": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(WalkthroughLogLines(r.errlog),
              (std::vector<std::string>{"Error 10000: aTimer::StartTimer -> Timer with that ID already started 5",
                                        "Error 10000: aTimer::StartTimer -> Timer with that ID already started 6"}));
}

// Act 4 last: the coin game won, the talk after it, and the last talk,
// which with acts 6 and 8 done opens the finale; its end hands over to act
// 3's start point (3, 9).
TEST_F(Story, Stretch06ActFourAndTheFinale) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(5));
    const WalkthroughResult r = Play(6, "S06ActFourAndTheFinale",
                                     "The story: act 4 from the tour map, finished last: the finale, into act 3.",
                                     [](Scenario& s) {
                                         s.Click(90214, 0);
                                         Act4ToTheCoinGame(s);
                                         Act4Throws(s, {kAct4Gold3, kAct4Gold5, kAct4Gold10, kAct4Misses[0],
                                                        kAct4Misses[1]});
                                         Act4AfterTheWonGame(s);
                                         Act4TheFinale(s);
                                     });
    ASSERT_TRUE(r.Usable());
    // Act 3's start point (3, 9), its first line short enough to have led
    // on to close-up 31707: all three acts marked, the finale seen with
    // both its topics, the coin game won; the Date Fruit in the bag.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 3, "episode": 3, "closeup": 31707, "node": null,
        "dialogue": null, "bytes": {"98000": 28, "98001": 32, "98002": 8, "98003": 8, "98006": 2, "98007": 3,
        "98011": 3, "98016": 12, "98017": 12, "99800": 63, "99801": 1, "99807": 1, "99813": 3},
        "story": [0, 3, 1, 6, 7, 10, 11, 12, 26, 27, 30, 23, 32], "bag": [30102, 942120, 32001, 32003, 38000],
        "map": {"90214": [0], "90215": [0], "90216": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 3 after the finale: the welcome and the two keywords of scene 1, the
// knife held on the Date Fruit in scene 3, back on the map; scene 8's two
// keywords that open the way to the writing, and the writing itself, whose
// knife's talk hands over to act 4's start point (5, 2).
TEST_F(Story, Stretch07ActThreeToTheWriting) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(6));
    const WalkthroughResult r = Play(7, "S07ActThreeToTheWriting",
                                     "The story: act 3 after the finale, the date and the writing, into act 4.",
                                     [](Scenario& s) {
                                         s.Note("the welcome, then keyword 30211 and its conversation");
                                         CutTheTalk(s);
                                         s.Click(30101, 0);
                                         s.Keyword(30211);
                                         CutTheTalk(s);
                                         s.Note("keyword 30227, which leads to scene 3");
                                         s.Click(30101, 1);
                                         s.Keyword(30227);
                                         CutTheTalk(s);
                                         s.Note("the knife, held on the Date Fruit");
                                         s.Exit(0);  // node 3030302
                                         s.Exit(0);  // node 3030301
                                         s.Click(33001, 0);
                                         s.Click(33000, 0);
                                         s.UseOnItem(33000, 30102);
                                         CutTheTalk(s);
                                         // The talk's end fades to the map,
                                         // which takes clicks after the fade.
                                         s.Wait(2000);
                                         s.Note("scene 8: keywords 38005 and 38007");
                                         s.Click(39996, 2);
                                         s.Exit(1);  // node 3030803
                                         s.Click(39995, 0);  // close-up 38398
                                         s.Click(39995, 1);
                                         s.Keyword(38005);
                                         CutTheTalk(s);
                                         s.Click(39995, 1);
                                         s.Keyword(38007);
                                         CutTheTalk(s);
                                         s.Note("by the map to the writing");
                                         s.Exit(0);  // node 3030803
                                         s.Exit(0);  // node 3030801
                                         s.Click(39996, 8);  // the map
                                         s.Click(39996, 18);
                                         Act3TheWriting(s);
                                     });
    ASSERT_TRUE(r.Usable());
    // Act 4's start point (5, 2), node 4040101; the Date Fruit eaten, the
    // knife given, the writing's materials spent.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 4, "episode": 5, "closeup": null, "node": 4040101,
        "dialogue": null, "bytes": {"98000": 28, "98001": 32, "98002": 8, "98003": 8, "98006": 2, "98007": 3,
        "98011": 3, "98016": 12, "98017": 12, "99800": 63, "99801": 1, "99807": 1, "99813": 3},
        "story": [0, 3, 1, 6, 7, 10, 11, 12, 26, 27, 30, 23, 32], "bag": [942120, 32001, 32003, 38000],
        "map": {"90214": [0], "90215": [0], "90216": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 4's figure on node 4040102, whose keyword 41287 leads into act 7;
// act 7's puzzle to its closing conversation, whose end marks it done and
// opens the tour map.
TEST_F(Story, Stretch08ActSeven) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(7));
    const WalkthroughResult r = Play(8, "S08ActSeven", "The story: act 4's figure, act 7, to the tour map.",
                                     [](Scenario& s) {
                                         Act4TheFigureOnNode4040102(s);
                                         Act7FromActFour(s);
                                         Act7Stick(s);
                                         Act7Tools(s);
                                         Act7Nozzle(s);
                                         Act7ToTheLocks(s);
                                         Act7CrossKey(s);
                                         Act7ToTheCrescentKey(s);
                                         Act7CrescentKey(s);
                                         Act7Closing(s);
                                     });
    ASSERT_TRUE(r.Usable());
    // The tour map after act 7: the act done (99802) with its two steps act
    // 4 reads (99808, 99809); Talith, the Gold Cross and the Prayer Mat in
    // the bag; the three places offered again.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 100, "episode": 5, "closeup": 99912, "node": null,
        "dialogue": null, "bytes": {"98000": 28, "98001": 32, "98002": 8, "98003": 8, "98006": 2, "98007": 3,
        "98011": 3, "98016": 15, "98017": 15, "99800": 63, "99801": 1, "99802": 1, "99807": 1, "99808": 1,
        "99809": 1, "99813": 3}, "story": [0, 3, 1, 6, 7, 10, 11, 12, 26, 27, 30, 23, 32, 38, 39, 41],
        "bag": [70045, 70044, 70043, 942120, 32001, 32003, 38000],
        "map": {"90214": [0], "90215": [0], "90216": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 4 after act 7 (start point (5, 3)): to the partner at node 4040401,
// the Gold Cross given on close-up 44105 and its talk, back by node 4040106
// to the way out, to the tour map.
TEST_F(Story, Stretch09ActFourTheGoldCross) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(8));
    const WalkthroughResult r = Play(9, "S09ActFourTheGoldCross",
                                     "The story: act 4 after act 7, the Gold Cross given, back to the tour map.",
                                     [](Scenario& s) {
                                         s.Click(90214, 0);
                                         s.Note("to the partner at node 4040401");
                                         s.Exit(0);  // node 4040102
                                         s.Exit(2);  // node 4040104
                                         s.Exit(1);  // node 4040105
                                         s.Exit(1);  // node 4040106
                                         s.Click(41001, 5);  // node 4040401
                                         s.Click(41001, 6);  // close-up 44105
                                         s.Note("the Gold Cross given, and its talk");
                                         s.Use(70044, 41001, 7);
                                         CutTheTalk(s);
                                         s.Note("back to the tour map");
                                         s.Click(41001, 9);  // node 4040401
                                         s.Click(41006, 99);  // node 4040106
                                         Act4BackToTheMap(s);
                                     });
    ASSERT_TRUE(r.Usable());
    // The Gold Cross given: its mark in 99803, its entry in the story list.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 100, "episode": 5, "closeup": 99912, "node": null,
        "dialogue": null, "bytes": {"98000": 28, "98001": 32, "98002": 8, "98003": 8, "98006": 2, "98007": 3,
        "98011": 3, "98016": 16, "98017": 16, "99800": 63, "99801": 1, "99802": 1, "99803": 1, "99807": 1,
        "99808": 1, "99809": 1, "99813": 3}, "story": [0, 3, 1, 6, 7, 10, 11, 12, 26, 27, 30, 23, 32, 38, 39, 41, 45],
        "bag": [70045, 70043, 942120, 32001, 32003, 38000],
        "map": {"90214": [0], "90215": [0], "90216": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 6 after act 7 (start point (5, 8)): Talith given to the partner and
// its three keywords, which offer act 10's place and take act 6's.
TEST_F(Story, Stretch10ActSixTalith) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(9));
    const WalkthroughResult r = Play(10, "S10ActSixTalith",
                                     "The story: act 6 after act 7, Talith given, back to the tour map.",
                                     [](Scenario& s) {
                                         s.Click(90215, 0);
                                         Act6TalithsPartner(s);
                                     });
    ASSERT_TRUE(r.Usable());
    // The map offers act 10's place instead of act 6's; Talith still in the
    // bag for act 10.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 100, "episode": 5, "closeup": 99912, "node": null,
        "dialogue": null, "bytes": {"98000": 28, "98001": 32, "98002": 8, "98003": 8, "98006": 2, "98007": 3,
        "98011": 3, "98016": 17, "98017": 17, "99800": 63, "99801": 1, "99802": 1, "99803": 1, "99807": 1,
        "99808": 1, "99809": 1, "99813": 3},
        "story": [0, 3, 1, 6, 7, 10, 11, 12, 26, 27, 30, 23, 32, 38, 39, 41, 45, 42],
        "bag": [70045, 70043, 942120, 32001, 32003, 38000],
        "map": {"90214": [0], "90216": [0], "90217": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 10 from the tour map: the partner, the year on the counter (a wrong
// one first), the slide show and the farewell, back to the map, which then
// offers act 8's place for its last visit.
TEST_F(Story, Stretch11ActTen) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(10));
    const WalkthroughResult r = Play(11, "S11ActTen", "The story: act 10, back to the tour map.", [](Scenario& s) {
        s.Click(90217, 0);
        Act10FirstMeeting(s);
        Act10Ask(s, 103003);
        Act10Through(s, {103003, 103004, 103005, 103006, 103007, 103008});
        Act10Ask(s, 103009);
        Act10Through(s, {103009, 103010, 103011, 103012, 103013});
        Act10Counter(s, {4, 16, -4, 12});
        Act10Counter(s, {0, 0, 0, -4});
        Act10Through(s, {103014, 103015, 103016, 103017, 103018, 103019});
        Act10Ask(s, 103026);
        Act10Through(s, {103026});
        const std::uint64_t started = s.Duration();
        Act10Through(s, {103027});
        s.WaitSound(103028);
        Act10SlideShow(s, started, 18);
        Act10Ask(s, 103029);
        Act10Through(s, {103029, 103030, 103031, 103032});
        s.Exit(0);  // node 10100101
        s.Click(101019, 0);
    });
    ASSERT_TRUE(r.Usable());
    // Talith given: act 10's mark beside the Gold Cross's in 99803, which act
    // 8 reads; the counter's and the slide show's state in 98000-98007.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 100, "episode": 5, "closeup": 99912, "node": null,
        "dialogue": null, "bytes": {"98000": 32, "98001": 20, "98003": 28, "98007": 10, "98011": 3, "98016": 18,
        "98017": 18, "99800": 63, "99801": 1, "99802": 1, "99803": 3, "99807": 1, "99808": 1, "99809": 1,
        "99813": 3}, "story": [0, 3, 1, 6, 7, 10, 11, 12, 26, 27, 30, 23, 32, 38, 39, 41, 45, 42, 43],
        "bag": [70045, 942120, 32001, 32003, 38000], "map": {"90214": [0], "90216": [0], "90217": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 8 after act 7 (start point (5, 9), both marks in 99803): the partner
// takes the Prayer Mat, and its last keyword leaves the map offering its
// last two places.
TEST_F(Story, Stretch12ActEightThePrayerMat) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(11));
    const WalkthroughResult r = Play(12, "S12ActEightThePrayerMat",
                                     "The story: act 8 after act 7, the Prayer Mat given, back to the tour map.",
                                     [](Scenario& s) {
                                         s.Click(90216, 0);
                                         Act8PartnerAndPrayerMat(s);
                                         Act8ToTheTourMap(s);
                                     });
    ASSERT_TRUE(r.Usable());
    // The Prayer Mat given; the map offers its last two places alone.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 100, "episode": 5, "closeup": 99912, "node": null,
        "dialogue": null, "bytes": {"98000": 32, "98001": 20, "98003": 28, "98007": 10, "98011": 3, "98016": 19,
        "98017": 19, "99800": 63, "99801": 1, "99802": 1, "99803": 3, "99807": 1, "99808": 1, "99809": 1,
        "99813": 3}, "story": [0, 3, 1, 6, 7, 10, 11, 12, 26, 27, 30, 23, 32, 38, 39, 41, 45, 42, 43, 44],
        "bag": [942120, 32001, 32003, 38000], "map": {"90218": [0], "90219": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// The map's last two places: act 3's two lines (start point (3, 17)), then
// act 4's last visit (start point (5, 4)): the talk on close-up 41309 and
// the handle used in time, whose talk hands over to act 3's (3, 10).
TEST_F(Story, Stretch13ActFourTheHandle) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(12));
    const WalkthroughResult r = Play(13, "S13ActFourTheHandle",
                                     "The story: the map's last places, act 4's handle, into act 3.",
                                     [](Scenario& s) {
                                         s.Click(90219, 0);
                                         s.Note("act 3's two lines of scene 1");
                                         CutLines(s, {33322, 33323});
                                         s.Click(90218, 0);
                                         s.Note("act 4's last talk and the handle");
                                         s.Click(41011, 1);
                                         Act4Through(s, {41300, 41301, 41302, 41303, 41304, 41305, 41306, 41307,
                                                         41308});
                                         s.Escape(41309);
                                         Act4TheHandleInTime(s);
                                     });
    ASSERT_TRUE(r.Usable());
    // Act 3's start point (3, 10): its first line short enough to have led
    // on; the map offering 90218 alone, the handle kept.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 3, "episode": 3, "closeup": 33318, "node": null,
        "dialogue": 33301, "bytes": {"98000": 32, "98001": 20, "98003": 28, "98007": 10, "98011": 3, "98016": 20,
        "98017": 20, "99800": 63, "99801": 1, "99802": 1, "99803": 3, "99807": 1, "99808": 1, "99809": 1,
        "99813": 3}, "story": [0, 3, 1, 6, 7, 10, 11, 12, 26, 27, 30, 23, 32, 38, 39, 41, 45, 42, 43, 44, 46],
        "bag": [41012, 942120, 32001, 32003, 38000], "map": {"90218": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 3 after the handle: the conversation to the map close-up 39998, scene
// 8's scholar and his three topics, whose answer opens the map's way to the
// crossing (start point (3, 13)); the partner's keyword there, and the
// crossing of the footholds won, into scene 7 (start point (3, 11)).
TEST_F(Story, Stretch14ActThreeTheCrossing) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(13));
    const WalkthroughResult r = Play(14, "S14ActThreeTheCrossing",
                                     "The story: act 3 after the handle, the scholar's topics, the crossing won.",
                                     [](Scenario& s) {
                                         Act3AfterTheHandle(s);
                                         Act3TheScholarsTopics(s);
                                         s.Click(39996, 17);
                                         Act3ToTheFootholds(s);
                                         Act3CrossingWon(s);
                                     });
    ASSERT_TRUE(r.Usable());
    // Scene 7's first node; the scholar's answer (48) and the crossing (49)
    // in the story list; the handle still kept.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 3, "episode": 3, "closeup": null, "node": 3030701,
        "dialogue": null, "bytes": {"98000": 32, "98001": 20, "98003": 28, "98007": 10, "98011": 3, "98016": 23,
        "98017": 23, "99800": 63, "99801": 1, "99802": 1, "99803": 3, "99807": 1, "99808": 1, "99809": 1,
        "99813": 3}, "story": [0, 3, 1, 6, 7, 10, 11, 12, 26, 27, 30, 23, 32, 38, 39, 41, 45, 42, 43, 44, 46, 47, 48, 49],
        "bag": [41012, 942120, 32001, 32003, 38000], "map": {"90218": [0]}})"))
        << HandOver(r.dump).dump();
    // Every click on the footholds logs where the figure goes and where it
    // stood.
    EXPECT_EQ(WalkthroughLogLines(r.errlog),
              (std::vector<std::string>{"Error 3: polozaj", "Error 0: progress", "Error 6: polozaj", "Error 3: progress",
                                        "Error 9: polozaj", "Error 6: progress", "Error 10: polozaj",
                                        "Error 9: progress"}));
}

// Scene 7 the first time (start point (3, 11)): the slider, the lock, the
// chain of items to the bent needle, the casket opened and its letters
// taken; back to the node where the travel object's way back is offered.
TEST_F(Story, Stretch15ActThreeSceneSeven) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(14));
    const WalkthroughResult r = Play(15, "S15ActThreeSceneSeven",
                                     "The story: act 3's scene 7, the casket opened.",
                                     [](Scenario& s) { Act3SceneSeven(s); });
    ASSERT_TRUE(r.Usable());
    // The three letters, the opened casket and the syrup's leftover in the
    // bag, the letters' entry (51) in the story list.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 3, "episode": 3, "closeup": null, "node": 3030701,
        "dialogue": null, "bytes": {"98000": 32, "98001": 20, "98003": 28, "98007": 10, "98011": 3, "98016": 24,
        "98017": 24, "99800": 63, "99801": 1, "99802": 1, "99803": 3, "99807": 1, "99808": 1, "99809": 1,
        "99813": 3}, "story": [0, 3, 1, 6, 7, 10, 11, 12, 26, 27, 30, 23, 32, 38, 39, 41, 45, 42, 43, 44, 46, 47, 48,
        49, 51], "bag": [30025, 30024, 30023, 30017, 30018, 41012, 942120, 32001, 32003, 38000], "map": {"90218": [0]}})"))
        << HandOver(r.dump).dump();
    // The opened casket offers the travel object's ways on: back over the
    // footholds (11), the map's hot spot 12, scenes 2 (0) and 8 (8).
    EXPECT_EQ(ObjectOf(r.dump, 39996)["areas"], Json::array({0, 8, 11, 12}));
    // The slider's marker stays shown; the lock stays open on its casket's
    // way (hot spot 2).
    EXPECT_EQ(ObjectOf(r.dump, 30003)["shown"], Json::array({0}));
    EXPECT_EQ(ObjectOf(r.dump, 30000)["areas"], Json::array({2}));
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Back over the footholds, the map's hot spot 12, the last letter given,
// and scene 8's node 3030813, whose talk hands over to act 5's start point
// (3, 16).
TEST_F(Story, Stretch16ActThreeIntoActFive) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(15));
    const WalkthroughResult r = Play(16, "S16ActThreeIntoActFive",
                                     "The story: act 3 back over the footholds, the letter, the scholar, into act 5.",
                                     [](Scenario& s) {
                                         Act3CrossingBack(s);
                                         Act3TheLetterAndTheScholar(s);
                                     });
    ASSERT_TRUE(r.Usable());
    // Act 5's start point (3, 16): its own bag, act 3's left behind; the
    // cross-act bytes and the map as act 3 leaves them.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 5, "episode": 3, "closeup": 50001, "node": null,
        "dialogue": null, "bytes": {"98000": 32, "98001": 20, "98003": 28, "98007": 10, "98011": 3, "98016": 24,
        "98017": 24, "99800": 63, "99801": 1, "99802": 1, "99803": 3, "99807": 1, "99808": 1, "99809": 1,
        "99813": 3}, "story": [0, 3, 1, 6, 7, 10, 11, 12, 26, 27, 30, 23, 32, 38, 39, 41, 45, 42, 43, 44, 46, 47, 48,
        49, 51], "bag": [50008, 50009, 50010, 50012, 50011], "map": {"90218": [0]}})"))
        << HandOver(r.dump).dump();
    // The clicks on the footholds, down from 9 to the leave.
    EXPECT_EQ(WalkthroughLogLines(r.errlog),
              (std::vector<std::string>{"Error 6: polozaj", "Error 9: progress", "Error 3: polozaj", "Error 6: progress",
                                        "Error 0: polozaj", "Error 3: progress", "Error 12: polozaj",
                                        "Error 0: progress"}));
}

// Act 5 from its start point (3, 16): both puzzles, a wrong piece tried in
// each, and keyword 99999, which hands over to act 3's (3, 14).
TEST_F(Story, Stretch17ActFive) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(16));
    const WalkthroughResult r = Play(17, "S17ActFive", "The story: act 5, both puzzles and its keyword, into act 3.",
                                     [](Scenario& s) {
                                         Act5BothPuzzles(s);
                                         Act5LeaveByTheKeyword(s);
                                         // The start point's first line is short: cut, the
                                         // save is taken on the next, which is not.
                                         s.Escape(38324);
                                     });
    ASSERT_TRUE(r.Usable());
    // Act 3's start point (3, 14), its conversation under way: every piece
    // of both puzzles laid, nothing left in the bag; the cross-act bytes as
    // act 3 left them.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 3, "episode": 3, "closeup": 38385, "node": null,
        "dialogue": 38326, "bytes": {"98000": 32, "98001": 20, "98003": 28, "98007": 10, "98011": 3, "98016": 24,
        "98017": 24, "99800": 63, "99801": 1, "99802": 1, "99803": 3, "99807": 1, "99808": 1, "99809": 1,
        "99813": 3}, "story": [0, 3, 1, 6, 7, 10, 11, 12, 26, 27, 30, 23, 32, 38, 39, 41, 45, 42, 43, 44, 46, 47, 48,
        49, 51], "bag": [], "map": {"90218": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(r.dump["cinemas"], Json::array({"A05S01S03_AN093a", "A05S01S03_AN093b", "A03S08_AN094"}));
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 3 from (3, 14): the conversation after act 5's keyword, by the map
// to the trial, its three questions; the third's answer hands over to act
// 9's start point (2, 4).
TEST_F(Story, Stretch18ActThreeTheTrial) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(17));
    const WalkthroughResult r = Play(18, "S18ActThreeTheTrial", "The story: act 3's trial, into act 9.",
                                     [](Scenario& s) {
                                         s.Note("the conversation after act 5's keyword");
                                         CutLines(s, {38325, 38326, 38327});
                                         Act3ToTheTrial(s);
                                         Act3TheTrialsQuestions(s);
                                     });
    ASSERT_TRUE(r.Usable());
    // Act 9's start point (2, 4), its opening conversation under way: the
    // trial's end and act 9's start in the story list.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 9, "episode": 2, "closeup": 92004, "node": null,
        "dialogue": 93007, "bytes": {"98000": 32, "98001": 20, "98003": 28, "98007": 10, "98011": 3, "98016": 26,
        "98017": 26, "99800": 63, "99801": 1, "99802": 1, "99803": 3, "99807": 1, "99808": 1, "99809": 1,
        "99813": 3}, "story": [0, 3, 1, 6, 7, 10, 11, 12, 26, 27, 30, 23, 32, 38, 39, 41, 45, 42, 43, 44, 46, 47, 48,
        49, 51, 53, 54], "bag": [], "map": {"90218": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 9 whole, with the bag's menu button used on its first node (the
// automatic save written, the game resumed): the parchment, the questions,
// the crossing, the lights, the sticks and the winning keyword, whose
// cinema hands over to act 3's closing start point (3, 99).
TEST_F(Story, Stretch19ActNine) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(18));
    const WalkthroughResult r = Play(19, "S19ActNine", "The story: act 9, to act 3's closing.", [](Scenario& s) {
        Act9Opening(s);
        s.Note("the bag's menu button: the automatic save, the main menu; then resume");
        s.MenuButton();
        s.Wait(1000);
        s.Click(99002, 0);
        Act9TheRoad(s);
        Act9FinalConversation(s, 93049);
        s.Escape(93049);
    });
    ASSERT_TRUE(r.Usable());
    // Act 3's closing start point (3, 99), its conversation under way, after
    // the winning keyword's cinemas; act 9's items still in the bag; the
    // automatic save the menu button wrote kept beside the quick save.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 3, "episode": 3, "closeup": 32002, "node": null,
        "dialogue": 32901, "bytes": {"98000": 32, "98001": 20, "98003": 28, "98007": 10, "98011": 3, "98016": 27,
        "98017": 27, "99800": 63, "99801": 1, "99802": 1, "99803": 3, "99807": 1, "99808": 1, "99809": 1,
        "99813": 3}, "story": [0, 3, 1, 6, 7, 10, 11, 12, 26, 27, 30, 23, 32, 38, 39, 41, 45, 42, 43, 44, 46, 47, 48,
        49, 51, 53, 54, 60], "bag": [94102, 94105, 94104, 94103, 94106, 94101, 94006, 94060], "map": {"90218": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(r.dump["cinemas"], Json::array({"A09S02_AN096", "A09S02_AN096a", "A09S05_AN104", "a09s05_an106"}));
    EXPECT_TRUE(fs::exists(StretchDir(19) / "DATA" / "SAVE" / "SaveGame.ors"));
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 3's closing conversation, the closing slides and the game's end on
// the main menu, which deletes the automatic save act 9 left.
TEST_F(Story, Stretch20TheGamesEnd) {
    ASSERT_NO_FATAL_FAILURE(LoadTheSaveOf(19));
    const WalkthroughResult r = Play(
        20, "S20TheGamesEnd", "The story: act 3's closing conversation, the slides, the main menu.",
        [](Scenario& s) { Act9Through(s, {32900, 32901, 32902, 32903, 32904, 32905, 32906, 32907, 32908}); },
        End::MainMenu);
    ASSERT_TRUE(r.Usable());
    // The main menu after the closing slides, the world new again; the
    // automatic save the install was given is deleted, so nothing is
    // logged.
    EXPECT_EQ(HandOver(r.dump), Json::parse(R"({"space": 100, "episode": 3, "closeup": 90000, "node": null,
        "dialogue": null, "bytes": {}, "story": [0], "bag": [],
        "map": {"90214": [0], "90215": [0], "90216": [0]}})"))
        << HandOver(r.dump).dump();
    EXPECT_EQ(r.dump["cinemas"], Json::array({"A03S02_AN107"}));
    EXPECT_FALSE(fs::exists(StretchDir(20) / "DATA" / "SAVE" / "SaveGame.ors"));
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}
