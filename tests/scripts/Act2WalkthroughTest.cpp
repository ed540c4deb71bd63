// Act 2 walked through by the built program: each way is act 1's happy path
// continued, written as a replay by the walkthrough builder from the
// player's steps, checked in beside the act's scripts, run headless on the
// placeholder install, and judged by the state dump and the error log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/scripts/Act1Scenarios.h"
#include "tests/scripts/StateDumpReads.h"
#include "tests/support/QuickSaveWalkthrough.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScenarioAct2.h"
#include "tests/support/StartPointInstall.h"
#include "tests/support/WalkthroughRun.h"
#include "world/model/aHotSpot.h"
#include "world/model/aPuzzle.h"
#include "world/screens/aVisualObjectBox.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class Act2Walkthrough : public StartPointInstall {
protected:
    void SetUp() override {
        if (kProgramWalkthroughsSkipped) GTEST_SKIP() << kProgramWalkthroughsSkippedWhy;
    }
    // The builder's game on the tree the replay will run on.
    void StartOn(bool checkCd) {
        options.checkCd = checkCd ? 1 : 0;
        ASSERT_NO_FATAL_FAILURE(StartOnSampleTree(options));
    }

    // Act 1's happy path, then `act2`, built on the in-process game.
    std::string Build(const std::string& title, const std::function<void(Scenario&)>& act2) {
        Scenario s(*app);
        s.Note(title);
        s.Note("Written by the walkthrough builder: act 1's happy path (tests/scripts/Act1Scenarios.cpp),");
        s.Note("then act 2's steps (tests/support/ScenarioAct2.cpp, tests/scripts/Act2WalkthroughTest.cpp).");
        Act1Walk(s, Act1Way{});
        act2(s);
        EXPECT_FALSE(s.Failed());
        builtMs = static_cast<std::uint32_t>(s.Duration());
        runMs = builtMs + 2000;
        return s.Text();
    }
    // The replay run by the program on a fresh copy of the same tree.
    WalkthroughResult Run(const std::string& replay) {
        std::string error;
        EXPECT_TRUE(CopySampleTree(runDir(), options, error)) << error;
        WalkthroughResult r = RunWalkthrough("Kestrin", runDir(), replay, runMs);
        EXPECT_TRUE(r.Usable()) << r.Why();
        return r;
    }
    fs::path runDir() const { return fs::path(p.Dir()) / "run"; }
    // Keyword box 6 of the in-process game while it is shown.
    aVisualObjectBox* OpenKeywordBox() {
        aPuzzle* overlay = app->GetPuz(1);
        auto* box = dynamic_cast<aVisualObjectBox*>(overlay ? overlay->GetVisualObject(6) : nullptr);
        return box && box->on && box->GetShown() ? box : nullptr;
    }

    void FirstScene(const char* name, Act2Talk talk);
    void ToActThree(const char* name, bool sideFirst);
    // Act 3's start point ran: what it starts, what act 2 added, and the log
    // holding `firstLines` and nothing of act 3.
    // `fromSave`: the run began at the quick save taken during act 2's first
    // dialogue.
    void ExpectActThree(const WalkthroughResult& r, const std::vector<std::string>& firstLines = {},
                        bool fromSave = false);
    // What the disc request logs: the message's unformatted second line,
    // with the disc asked for as its code.
    static constexpr const char* kDiscLine = "Error 2: Disc %d";

    SampleOptions options;
    std::uint32_t builtMs = 0;  // what the last built replay spans, its last step's wait included
    std::uint32_t runMs = 0;
};

// The story list: its entries from the first to the last one written.
std::vector<std::int32_t> Act2Story(const Json& dump) {
    std::vector<std::int32_t> out;
    const std::int32_t last = static_cast<std::int8_t>(Byte(dump, "98017"));
    for (std::int32_t i = 0; i <= last; ++i) out.push_back(Byte(dump, std::to_string(95000 + i).c_str()));
    return out;
}

// An object's shown presentations and switched-on areas; [] for an object
// the dump leaves out (nothing shown, nothing on).
Json Member(const Json& dump, std::int32_t id, const char* member) {
    for (const Json& o : dump["objects"])
        if (o["id"] == id) return o[member];
    return Json::array();
}
Json Act2Shown(const Json& dump, std::int32_t id) { return Member(dump, id, "shown"); }
Json Act2Areas(const Json& dump, std::int32_t id) { return Member(dump, id, "areas"); }

std::vector<std::string> Act2LogLines(const std::string& errlog) { return WalkthroughLogLines(errlog); }

// The story as act 1's happy path leaves it: the opening's end (0), the
// first arrival at the partner (3), the first item picked (1), the water
// bowl's conversation (6); act 2's keywords add 7, once.
const std::vector<std::int32_t> kActOneStory{0, 3, 1, 6};
const std::vector<std::int32_t> kActTwoStory{0, 3, 1, 6, 7};

// Act 1's bytes as its happy path leaves them, carried over: act state 3,
// the three items of the third node picked, the place prepared and the palm
// branch taken; the sand clock stopped at the frame it had reached.
void ExpectActOneCarried(const Json& d) {
    EXPECT_EQ(Byte(d, "10000"), 3);
    EXPECT_EQ(Byte(d, "10001"), 3);
    EXPECT_EQ(Byte(d, "10002"), 1);
    EXPECT_EQ(Byte(d, "10003"), 2);
    EXPECT_EQ(Byte(d, "99804"), 0);
    EXPECT_GE(Byte(d, "99805"), 10);
    EXPECT_LT(Byte(d, "99805"), 60);
}

// Act 1's happy path, as the act-1 walkthrough checks it in, run a moment
// past the hand-over: act 2's first scene plays, with what act 1 left.
TEST_F(Act2Walkthrough, ActOneHandsItsBytesAndStoryOverToActTwo) {
    ASSERT_NO_FATAL_FAILURE(StartOn(false));
    Scenario s(*app);
    Act1Walk(s, Act1Way{});
    ASSERT_FALSE(s.Failed());
    // The act-1 walkthrough's file is what the builder writes, after its
    // two lines of header.
    const std::string replay = ReadWholeFile(ReplayFilePath("A01HappyPath"));
    ASSERT_EQ(replay.substr(replay.find('\n', replay.find('\n') + 1) + 1), s.Text());
    // Just past the settling after act 2's opening cinema: 21000 plays.
    runMs = static_cast<std::uint32_t>(s.Duration()) + 100;
    const WalkthroughResult r = Run(replay);
    const Json& d = r.dump;
    EXPECT_EQ(d["space"], 2);
    EXPECT_EQ(d["episode"], 2);
    EXPECT_EQ(d["closeup"], 21002);
    EXPECT_EQ(d["dialogue"], 21000);
    EXPECT_EQ(d["bag"], (Json{{"open", false}, {"items", Json::array()}, {"held", 0}}));
    EXPECT_EQ(Act2Shown(d, 20000), (Json{0, 1, 2, 3}));
    EXPECT_EQ(Act2Shown(d, 20001), (Json{0}));
    EXPECT_EQ(Act2Shown(d, 20003), (Json{0, 1}));
    EXPECT_EQ(d["cinemas"].back(), "a02s02_an016");
    ExpectActOneCarried(d);
    EXPECT_EQ(Act2Story(d), kActOneStory);
    EXPECT_EQ(Act2LogLines(r.errlog), std::vector<std::string>{});
}

// The first scene runs by itself from 21000 to the cinema that ends it,
// whether each dialogue plays out or is cut short with Escape.
void Act2Walkthrough::FirstScene(const char* name, Act2Talk talk) {
    ASSERT_NO_FATAL_FAILURE(StartOn(false));
    const std::string built = Build(talk == Act2Talk::RunOut ? "Act 2's first scene, every dialogue left to play out."
                                                             : "Act 2's first scene, every dialogue cut short with Escape.",
                                    [&](Scenario& s) { Act2FirstScene(s, talk); });
    ASSERT_FALSE(HasFailure());
    const WalkthroughResult r = Run(CheckedInReplay(name, built));
    const Json& d = r.dump;
    EXPECT_EQ(d["space"], 2);
    EXPECT_EQ(d["closeup"], 22004);
    EXPECT_EQ(d["dialogue"], nullptr);
    EXPECT_EQ(Act2Shown(d, 20004), Json::array()) << "shown during 21002 only";
    EXPECT_EQ(Act2Areas(d, 20001), (Json{0}));
    const std::vector<std::string> cinemas = d["cinemas"];
    ASSERT_GE(cinemas.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(cinemas.end() - 2, cinemas.end()),
              (std::vector<std::string>{"a02s02_an016", "A02S02_AN017"}));
    ExpectActOneCarried(d);
    EXPECT_EQ(Act2Story(d), kActOneStory);
    EXPECT_EQ(Act2LogLines(r.errlog), std::vector<std::string>{});
}

TEST_F(Act2Walkthrough, TheFirstSceneLeftToRun) { FirstScene("A02FirstSceneRunsOut", Act2Talk::RunOut); }
TEST_F(Act2Walkthrough, TheFirstSceneCutShort) { FirstScene("A02FirstSceneEscaped", Act2Talk::Escape); }

// The way to act 3 with the disc check off: every episode takes the disc
// in the drive, and act 3's start point runs at the end of 22004.
void Act2Walkthrough::ToActThree(const char* name, bool sideFirst) {
    ASSERT_NO_FATAL_FAILURE(StartOn(false));
    const std::string built = Build(sideFirst ? "Act 2: the side exchange first, then the main keyword, to act 3."
                                              : "Act 2: the main keyword alone, to act 3.",
                                    [&](Scenario& s) {
                                        Act2FirstScene(s, Act2Talk::Escape);
                                        if (sideFirst) Act2SideExchange(s, Act2Talk::RunOut);
                                        Act2MainKeyword(s, Act2Talk::Escape);
                                    });
    ASSERT_FALSE(HasFailure());
    const WalkthroughResult r = Run(CheckedInReplay(name, built));
    ExpectActThree(r);
}

void Act2Walkthrough::ExpectActThree(const WalkthroughResult& r, const std::vector<std::string>& firstLines,
                                     bool fromSave) {
    const Json& d = r.dump;
    EXPECT_EQ(d["space"], 3);
    EXPECT_EQ(d["episode"], 3);
    // Timers 10 and 11 as act 3's start point sets them, 600 + 1000 k and
    // 1200 + 2000 k ms with k from 0 to 7, or, once they have ticked, as
    // their tick sets them again, 6000 + 2200 k (k 0 to 3) and 7000 + 3000 k
    // (k 0 to 5) ms. No interval belongs to both.
    // A tick stops its timer and starts it again: the list's order follows.
    std::vector<std::int32_t> ids = TimerIds(d);
    std::sort(ids.begin(), ids.end());
    ASSERT_EQ(ids, (std::vector<std::int32_t>{10, 11}));
    struct Formula {
        std::int32_t base, step, picks;
    };
    auto by = [](std::int32_t interval, Formula f) {
        return interval >= f.base && (interval - f.base) % f.step == 0 && (interval - f.base) / f.step < f.picks;
    };
    for (const auto& [timer, start, tick] :
         {std::tuple{10, Formula{600, 1000, 8}, Formula{6000, 2200, 4}},
          std::tuple{11, Formula{1200, 2000, 8}, Formula{7000, 3000, 6}}}) {
        for (const Json& t : d["timers"]) {
            if (t["id"] != timer) continue;
            const std::int32_t interval = t["interval"];
            EXPECT_TRUE(by(interval, start) || by(interval, tick)) << timer << ": " << interval;
        }
    }
    EXPECT_EQ(d["bag"]["items"], Json::array());
    // Act 2's cinemas, the last of those since the program started: all
    // four after act 1, the three after the opening when the run began at a
    // save taken during the first dialogue.
    const std::vector<std::string> cinemas = d["cinemas"];
    const std::vector<std::string> act2{"a02s02_an016", "A02S02_AN017", "A02S02_AN018", "A02S02_AN018B"};
    const std::size_t count = fromSave ? 3 : 4;
    ASSERT_GE(cinemas.size(), count);
    if (fromSave) {
        EXPECT_EQ(cinemas.size(), count);
    }
    EXPECT_EQ(std::vector<std::string>(cinemas.end() - static_cast<std::ptrdiff_t>(count), cinemas.end()),
              std::vector<std::string>(act2.end() - static_cast<std::ptrdiff_t>(count), act2.end()));
    // Story event 7 once, whichever keyword came first.
    ExpectActOneCarried(d);
    EXPECT_EQ(Act2Story(d), kActTwoStory);
    EXPECT_EQ(Act2LogLines(r.errlog), firstLines);
}

TEST_F(Act2Walkthrough, TheSideExchangeThenTheMainKeywordToActThree) { ToActThree("A02SideThenMain", true); }
TEST_F(Act2Walkthrough, TheMainKeywordAloneToActThree) { ToActThree("A02MainKeyword", false); }

// Act 2 alone, from a quick save: the first run plays act 1 and takes an
// F4 quick save while act 2's first dialogue plays; the second, on the same
// install, loads it from the main menu's load screen and plays act 2 to act
// 3. The builder's game takes its own quick save at the same moment and
// loads it as the load screen's OK does.
TEST_F(Act2Walkthrough, ActTwoAloneFromAQuickSaveLoadedThroughTheLoadScreen) {
    ASSERT_NO_FATAL_FAILURE(StartOn(false));
    const std::string saving = Build("Act 1's happy path, then an F4 quick save while act 2's first dialogue plays.",
                                     [](Scenario& s) { s.Key(115); });
    ASSERT_FALSE(HasFailure());
    // Just past the save: 21000 still plays.
    runMs = builtMs + 100;
    const WalkthroughResult first = Run(CheckedInReplay("A02QuickSave", saving));
    EXPECT_EQ(first.dump["closeup"], 21002);
    EXPECT_EQ(first.dump["dialogue"], 21000);
    ASSERT_TRUE(fs::exists(runDir() / "DATA" / "SAVE" / "QuickSave.ors"));
    EXPECT_EQ(Act2LogLines(first.errlog), std::vector<std::string>{});

    // The main menu's load screen, the quick save (the only one listed),
    // its OK.
    const std::string loading =
        "# Act 2 alone: A02QuickSave.replay's quick save loaded through the load screen, then act 2 to act 3.\n"
        "# Written by the walkthrough builder (tests/scripts/Act2WalkthroughTest.cpp, tests/support/ScenarioAct2.cpp).\n" +
        std::string(LoadScreenLines());
    // The second run starts afresh, with nothing playing: here the sounds
    // of the first are stopped without the act hearing of it, so that the
    // load's reset does not lead its chain on.
    app->VarSetByte(99901, 1);
    app->SouStoAll(1024);
    app->VarSetByte(99901, 0);
    app->SetSaveName("(QuickSave)");
    ASSERT_TRUE(app->GamJmp(51));
    app->LoadGame(app->GetSpace(), app->GetJumpCode());
    ASSERT_EQ(app->GetActPuzId(), 21002);
    Scenario s(*app);
    Act2FirstScene(s, Act2Talk::Escape);
    Act2MainKeyword(s, Act2Talk::Escape);
    ASSERT_FALSE(s.Failed());
    runMs = kLoadScreenMs + static_cast<std::uint32_t>(s.Duration()) + 2000;
    const std::string replay = CheckedInReplay("A02FromQuickSave", loading + s.Text());
    const WalkthroughResult r = RunWalkthrough("Kestrin", runDir(), replay, runMs);
    EXPECT_TRUE(r.Usable()) << r.Why();
    ExpectActThree(r, {}, true);
}

// With the disc check on and data\cd.ini saying 1, episode 3 asks for disc
// 2: the request's retry does nothing while the disc is still the first,
// and takes the game to act 3 once the disc is swapped.
TEST_F(Act2Walkthrough, TheDiscRequestRetriedAfterTheSwapGoesToActThree) {
    ASSERT_NO_FATAL_FAILURE(StartOn(true));
    const std::string built = Build("Act 2 to act 3 with the disc check on: the second disc put in at the request.",
                                    [&](Scenario& s) {
                                        Act2FirstScene(s, Act2Talk::Escape);
                                        Act2MainKeyword(s, Act2Talk::Escape);
                                        Act2RetryDisc(s);
                                        if (s.App().GetActPuzId() != 90006) ADD_FAILURE() << "the request went";
                                        Act2SwapDisc(s, 2);
                                        Act2RetryDisc(s);
                                        EXPECT_EQ(s.App().GetSpace(), 3) << "the builder's game stayed at the request";
                                    });
    ASSERT_FALSE(HasFailure());
    const WalkthroughResult r = Run(CheckedInReplay("A02DiscSwapped", built));
    EXPECT_EQ(ReadWholeFile(runDir() / "DATA" / "cd.ini"), "2");
    ExpectActThree(r, {kDiscLine});
}

// The request cancelled: the main menu, with the game neither reset nor
// saved.
TEST_F(Act2Walkthrough, TheDiscRequestCancelledOpensTheMainMenu) {
    ASSERT_NO_FATAL_FAILURE(StartOn(true));
    const std::string built = Build("Act 2 to act 3 with the disc check on: the disc request cancelled.",
                                    [&](Scenario& s) {
                                        Act2FirstScene(s, Act2Talk::Escape);
                                        Act2MainKeyword(s, Act2Talk::Escape);
                                        Act2CancelDisc(s);
                                    });
    ASSERT_FALSE(HasFailure());
    const WalkthroughResult r = Run(CheckedInReplay("A02DiscCancelled", built));
    const Json& d = r.dump;
    EXPECT_EQ(d["space"], 100);
    EXPECT_EQ(d["closeup"], 90000);
    // Act 2's world stands as the request found it.
    EXPECT_EQ(Act2Shown(d, 20000), (Json{0, 1, 2, 3}));
    EXPECT_EQ(Act2Shown(d, 20001), (Json{0}));
    ExpectActOneCarried(d);
    EXPECT_EQ(Act2Story(d), kActTwoStory);
    EXPECT_FALSE(fs::exists(runDir() / "DATA" / "SAVE" / "SaveGame.ors"));
    EXPECT_EQ(Act2LogLines(r.errlog), std::vector<std::string>{kDiscLine});
}

// The keyword box opened on the partner and left by moving the pointer off
// it, then the partner clicked again at the same point, where the box's
// first line lay: had the box stayed open, that click would choose keyword
// 22000 and start its dialogue; closed, it only opens the box again.
TEST_F(Act2Walkthrough, TheKeywordBoxLeftByMovingAway) {
    ASSERT_NO_FATAL_FAILURE(StartOn(false));
    const std::string built = Build("Act 2: the keyword box opened, left by moving away, and opened again.",
                                    [&](Scenario& s) {
                                        Act2FirstScene(s, Act2Talk::Escape);
                                        Act2OpenBox(s);
                                        const aVisualObjectBox* box = OpenKeywordBox();
                                        ASSERT_NE(box, nullptr);
                                        const aHotSpot firstLine = *box->HotSpots().at(0);
                                        s.LeaveKeywordBox();
                                        ASSERT_EQ(OpenKeywordBox(), nullptr);
                                        const std::optional<plat::Point> again = s.PointOf(20001, 0);
                                        ASSERT_TRUE(again.has_value());
                                        EXPECT_TRUE(firstLine.IsIn(again->x, again->y));
                                        Act2OpenBox(s);
                                    });
    ASSERT_FALSE(HasFailure());
    const WalkthroughResult r = Run(CheckedInReplay("A02BoxLeft", built));
    const Json& d = r.dump;
    EXPECT_EQ(d["space"], 2);
    EXPECT_EQ(d["closeup"], 22004);
    EXPECT_EQ(d["dialogue"], nullptr);
    EXPECT_EQ(Act2Story(d), kActOneStory);
    EXPECT_EQ(Act2LogLines(r.errlog), std::vector<std::string>{});
}

}  // namespace
