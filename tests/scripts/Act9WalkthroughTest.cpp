// Act 9 walked through by the built program, from act 3's trial as it hands
// over to the act: a quick save taken there in the builder's game, loaded
// through the main menu's load screen, the way written as a replay by the
// walkthrough builder, checked in beside the act's scripts, run headless on
// the placeholder install and judged by the state dump and the error log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/scripts/StateDumpReads.h"
#include "tests/support/QuickSaveWalkthrough.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScenarioAct9.h"
#include "tests/support/WalkthroughRun.h"
#include "world/app/aApplication.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr std::int32_t kAct9MainMenu = 90000;

class Act9Walkthrough : public QuickSaveWalkthrough {
protected:
    Act9Walkthrough()
        : QuickSaveWalkthrough("tests/scripts/Act9WalkthroughTest.cpp",
                               "A quick save taken where act 3 hands over") {}

    // Act 3's trial as it stands before its last question (no walkthrough
    // of act 3 reaches it yet): episode 3, the partner's close-up 33211, two
    // questions ended; a quick save taken there and loaded in-process as the
    // program loads it.
    void SaveAtTheTrialAndLoad() {
        app->SetEpizodeSoft(3);
        app->SetSpace(3);
        app->VarSetByte(33000, 2);
        app->PuzSetAct(33211, 1, 1);
        ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
        ASSERT_EQ(app->GetSpace(), 3);
        ASSERT_EQ(app->GetActPuzId(), 33211);
        Take();
    }

    // The builder's game from the hand-over to node 9090202 with the way to
    // the crossing open.
    void ToTheCrossing(Scenario& s) {
        Act9HandOver(s);
        EXPECT_EQ(app->GetSpace(), 9);
        EXPECT_EQ(app->GetActPuzId(), 92002);
        Act9Opening(s);
        EXPECT_EQ(app->GetActRotId(), 9090201);
        Act9Parchment(s);
        EXPECT_TRUE(app->BagIsIn(94060));
        EXPECT_EQ(app->VarGetDwrd(90005), 9090202);
        Act9Questions(s);
        EXPECT_EQ(app->VarGetByte(90001), 3);
        EXPECT_EQ(app->GetActRotId(), 9090202);
    }

    // A loss walked to its dead end (at `deadEnd` of the way) and left to
    // the main menu: the dead end's close-up and the cinemas played, then
    // the main menu with the missing automatic save's delete alone in the
    // log.
    void ExpectTheLoss(const char* name, const std::string& title, const Scenario& s, std::uint64_t deadEnd,
                       std::int32_t closeUp, const std::vector<std::string>& cinemas) {
        ASSERT_FALSE(s.Failed());
        EXPECT_EQ(app->GetSpace(), 100);
        EXPECT_EQ(app->GetActPuzId(), kAct9MainMenu);
        Take();
        const WalkthroughResult end = RunFromTheSave(name, title, s);
        ASSERT_TRUE(end.Usable());
        EXPECT_EQ(end.dump["space"], 100);
        EXPECT_EQ(end.dump["closeup"], kAct9MainMenu);
        ExpectOnlyTheMissingSavesDelete(end);
        const WalkthroughResult at = RunFromTheSaveTo(name, deadEnd);
        ASSERT_TRUE(at.Usable());
        EXPECT_EQ(at.dump["space"], 9);
        EXPECT_EQ(at.dump["closeup"], closeUp);
        EXPECT_EQ(at.dump["cinemas"], Json(cinemas));
        EXPECT_EQ(WalkthroughLogLines(at.errlog), std::vector<std::string>{});
    }
    static void ExpectOnlyTheMissingSavesDelete(const WalkthroughResult& r) {
        const std::vector<std::string> log = WalkthroughLogLines(r.errlog);
        ASSERT_EQ(log.size(), 1u) << r.errlog;
        EXPECT_NE(log[0].find("aFileDelete::Can not Delete File -> "), std::string::npos) << log[0];
    }
};

}  // namespace

namespace {

// The whole road, from act 3's trial to the winning keyword, act 3's
// closing, the slides and the main menu, played by the builder; each run
// of the program on it is a test of its own.
class Act9WholeRoadWalkthrough : public Act9Walkthrough {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Act9Walkthrough::SetUp());
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(SaveAtTheTrialAndLoad());
        s.emplace(*app);
        ToTheCrossing(*s);
        Act9Crossing(*s);
        EXPECT_EQ(app->VarGetByte(90006), 1);
        EXPECT_EQ(app->GetActRotId(), 9090204);
        Act9ToTheLights(*s);
        EXPECT_EQ(app->GetActPuzId(), 92005);
        Act9RightLight(*s);
        EXPECT_EQ(app->GetActRotId(), 9090209);
        Act9Sticks(*s);
        EXPECT_EQ(app->VarGetByte(90002), 1);
        EXPECT_EQ(app->GetActRotId(), 9090214);
        lastNode = s->Duration();
        Act9FinalConversation(*s, 93049);
        EXPECT_EQ(app->GetActPuzId(), 92024);
        s->Escape(93049);
        EXPECT_EQ(app->GetSpace(), 3);
        actThree = s->Duration();
        Act9Through(*s, {32900, 32901, 32902, 32903, 32904, 32905, 32906, 32907, 32908});
        ASSERT_FALSE(s->Failed());
        EXPECT_EQ(app->GetSpace(), 100);
        EXPECT_EQ(app->GetActPuzId(), kAct9MainMenu);
        Take();
    }

    // The whole road run by `program`, to the main menu.
    void ExpectTheGamesEnd(const char* program) {
        const WalkthroughResult r = RunFromTheSave(
            "A09TheGamesEnd",
            "Act 9 from act 3's trial to the winning keyword, act 3's closing, the slides and the main menu.", *s,
            program);
        ASSERT_TRUE(r.Usable());
        EXPECT_EQ(r.dump["space"], 100);
        EXPECT_EQ(r.dump["closeup"], kAct9MainMenu);
        EXPECT_EQ(r.dump["cinemas"], Json::array({"A09S02_AN096", "A09S02_AN096a", "A09S05_AN104", "a09s05_an106",
                                                  "A03S02_AN107"}));
        ExpectOnlyTheMissingSavesDelete(r);
    }

    std::optional<Scenario> s;
    std::uint64_t lastNode = 0;
    std::uint64_t actThree = 0;
};

}  // namespace

// The main way on each program.
TEST_F(Act9WholeRoadWalkthrough, EndsTheGameThroughActThreesClosingAndTheSlides) {
    ExpectTheGamesEnd("Kestrin");
}
TEST_F(Act9WholeRoadWalkthrough, EndsTheGameThroughActThreesClosingAndTheSlidesInKestrin32) {
    ExpectTheGamesEnd("Kestrin32");
}

// The end's jump resets the world: the act as the program left it on its
// last node, before the final conversation.
TEST_F(Act9WholeRoadWalkthrough, LeavesTheActOnItsLastNodeBeforeTheFinalConversation) {
    const WalkthroughResult r = RunFromTheSaveTo("A09TheGamesEnd", lastNode);
    ASSERT_TRUE(r.Usable());
    const Json& d = r.dump;
    EXPECT_EQ(d["space"], 9);
    EXPECT_EQ(d["episode"], 2);
    EXPECT_EQ(d["node"]["id"], 9090214);
    const Json& bytes = d["variables"]["byte"];
    EXPECT_EQ(bytes["90001"], 3);
    EXPECT_EQ(bytes["90002"], 1);
    EXPECT_EQ(bytes["90006"], 1);
    EXPECT_EQ(bytes["90008"], 1);
    const Json& dwords = d["variables"]["dword"];
    EXPECT_EQ(dwords["90005"], 9090202);
    EXPECT_EQ(dwords["94107"], 94109);
    // The opened parchment, the bucket and the six sticks not laid; the
    // planks, the long stick, its changed self and the key are spent.
    std::vector<std::int32_t> bag = d["bag"]["items"];
    std::sort(bag.begin(), bag.end());
    EXPECT_EQ(bag, (std::vector<std::int32_t>{94006, 94060, 94101, 94102, 94103, 94104, 94105, 94106}));
    EXPECT_EQ(d["cinemas"], Json::array({"A09S02_AN096", "A09S02_AN096a"}));
    // The sand every 45 seconds since the opening's end.
    bool sand = false;
    for (const Json& t : d["timers"]) sand = sand || (t["id"] == 15 && t["interval"] == 45000);
    EXPECT_TRUE(sand) << d["timers"];
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// The winning keyword's cinema, then episode 3's start point 99: act 3's
// closing conversation under way, the story listing the trial's end and the
// act's.
TEST_F(Act9WholeRoadWalkthrough, HandsOverToActThreesClosingConversation) {
    const WalkthroughResult r = RunFromTheSaveTo("A09TheGamesEnd", actThree);
    ASSERT_TRUE(r.Usable());
    const Json& d = r.dump;
    EXPECT_EQ(d["space"], 3);
    EXPECT_EQ(d["episode"], 3);
    EXPECT_EQ(d["closeup"], 32017);
    EXPECT_EQ(d["dialogue"], 32900);
    EXPECT_EQ(d["timers"], Json::array());
    const std::vector<std::int32_t> story = Story(d);
    ASSERT_GE(story.size(), 2u);
    EXPECT_EQ(std::vector<std::int32_t>(story.end() - 2, story.end()), (std::vector<std::int32_t>{54, 60}));
    EXPECT_EQ(d["cinemas"], Json::array({"A09S02_AN096", "A09S02_AN096a", "A09S05_AN104", "a09s05_an106"}));
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

namespace {

// A draw of 94010's cinema: rand() >> 13 pinned to `value`; the dead end
// left by a click or by Escape, which reaches the same hot spot of 94122.
struct Act9Draw {
    int value;
    const char* replay;
    const char* cinema;
    std::int32_t closeUp;
    std::int32_t area;
    bool escape;
};
void PrintTo(const Act9Draw& draw, std::ostream* out) { *out << draw.replay; }

class Act9DrawWalkthrough : public Act9Walkthrough, public ::testing::WithParamInterface<Act9Draw> {};

}  // namespace

TEST_P(Act9DrawWalkthrough, The94010CinemaEndsOnItsDeadEndAndLeadsToTheMainMenu) {
    const Act9Draw& d = GetParam();
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTrialAndLoad());
    Scenario s(*app);
    Act9HandOver(s);
    Act9Opening(s);
    s.Exit(0);  // 9090202
    s.Rand({d.value << 13});
    s.Click(94010, 0);
    EXPECT_EQ(app->GetActPuzId(), d.closeUp);
    const std::uint64_t deadEnd = s.Duration();
    if (d.escape)
        s.EscapeOn(94122, d.area);
    else
        s.Click(94122, d.area);
    s.Wait(2000);
    ExpectTheLoss(d.replay,
                  "Act 9 lost at 94010's cinema, draw " + std::to_string(d.value) + ", its dead end left by " +
                      (d.escape ? "Escape." : "a click."),
                  s, deadEnd, d.closeUp, {d.cinema});
}

// Each draw its own test, named after its replay.
INSTANTIATE_TEST_SUITE_P(EachDraw, Act9DrawWalkthrough,
                         ::testing::Values(Act9Draw{0, "A09Loss94010Draw0", "A09S02_AN095A", 92010, 0, false},
                                           Act9Draw{1, "A09Loss94010Draw1", "A09S02_AN095B", 92111, 1, true},
                                           Act9Draw{2, "A09Loss94010Draw2", "A09S02_AN095C", 92111, 1, false},
                                           Act9Draw{3, "A09Loss94010Draw3", "A09S02_AN095D", 92010, 0, true}),
                         [](const ::testing::TestParamInfo<Act9Draw>& info) {
                             return std::string(info.param.replay).substr(3);
                         });

TEST_F(Act9Walkthrough, AWrongLightEndsOnItsDeadEndLeftByEscape) {
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTrialAndLoad());
    Scenario s(*app);
    ToTheCrossing(s);
    Act9Crossing(s);
    Act9ToTheLights(s);
    s.Click(94053, 0);
    Act9Fire(s, 0);
    EXPECT_EQ(app->GetActPuzId(), 92006);
    const std::uint64_t deadEnd = s.Duration();
    s.EscapeOn(94122, 3);
    s.Wait(2000);
    ExpectTheLoss("A09LossWrongLight", "Act 9 lost at a wrong light, its dead end left by Escape.", s, deadEnd, 92006,
                  {"A09S02_AN096", "A09S02_AN096c"});
}

TEST_F(Act9Walkthrough, AWrongFinalKeywordEndsOnItsDeadEndLeftByAClick) {
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTrialAndLoad());
    Scenario s(*app);
    ToTheCrossing(s);
    Act9Crossing(s);
    Act9ToTheLights(s);
    Act9RightLight(s);
    Act9Sticks(s);
    Act9FinalConversation(s, 93042);
    Act9Through(s, {93042, 93043});
    // The last line plays out: Escape cutting it would go on to the dead
    // end's own Escape hot spot, as a key does after the dialogues it stops.
    s.WaitSound(93044);
    EXPECT_EQ(app->GetActPuzId(), 92028);
    const std::uint64_t deadEnd = s.Duration();
    s.Click(94122, 2);
    s.Wait(2000);
    ExpectTheLoss("A09LossWrongKeyword", "Act 9 lost at the final conversation's keyword 93042, left by a click.", s,
                  deadEnd, 92028, {"A09S02_AN096", "A09S02_AN096a", "A09S05_AN104", "A09S05_AN105"});
}

TEST_F(Act9Walkthrough, TheGamesEndAfterTheBagsMenuButtonDeletesTheAutomaticSave) {
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTrialAndLoad());
    Scenario s(*app);
    Act9HandOver(s);
    Act9Opening(s);
    s.Note("the bag's menu button: the automatic save, the main menu; then resume");
    s.MenuButton();
    const std::uint64_t menu = s.Duration();
    s.Wait(1000);
    s.Click(99002, 0);
    EXPECT_EQ(app->GetActRotId(), 9090201);
    Act9TheRoad(s);
    Act9FinalConversation(s, 93049);
    Act9TheGamesEnd(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetActPuzId(), kAct9MainMenu);
    Take();

    const WalkthroughResult end = RunFromTheSave(
        "A09TheGamesEndAfterASave", "Act 9's whole road with the bag's menu button used on its first node.", s);
    ASSERT_TRUE(end.Usable());
    EXPECT_EQ(end.dump["closeup"], kAct9MainMenu);
    EXPECT_FALSE(fs::exists(runDir() / "DATA" / "SAVE" / "SaveGame.ors"));
    EXPECT_EQ(end.errlog, "");
    {
        SCOPED_TRACE("the main menu over the saved game");
        const WalkthroughResult r = RunFromTheSaveTo("A09TheGamesEndAfterASave", menu);
        EXPECT_EQ(r.dump["closeup"], kAct9MainMenu);
        EXPECT_TRUE(fs::exists(runDir() / "DATA" / "SAVE" / "SaveGame.ors"));
    }
}

// With the disc check on and act 3's disc in the drive, the hand-over's
// start point lies in episode 2 on the first disc: its request, the disc
// swapped and the retry open the act; the winning keyword's start point in
// episode 3 asks for the second disc again.
namespace {

// What each disc request logs: the message's unformatted second line, with
// the disc asked for as its code.
const std::string kAct9DiscOne = "Error 1: Disc %d";
const std::string kAct9DiscTwo = "Error 2: Disc %d";
constexpr std::int32_t kAct9DiscRequest = 90006;

// Act 9 with the disc check on, the second disc in: the whole road, the
// first disc put in at the hand-over's request and the second at the
// end's, played by the builder; each run of the program on it is a test of
// its own.
class Act9DiscWalkthrough : public Act9Walkthrough {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Act9Walkthrough::SetUp());
        if (IsSkipped()) return;
        options.checkCd = 1;
        options.disc = 2;
        ASSERT_NO_FATAL_FAILURE(StartOnSampleTree(options));
        ASSERT_NO_FATAL_FAILURE(SaveAtTheTrialAndLoad());
        s.emplace(*app);
        Act9HandOver(*s);
        EXPECT_EQ(app->GetActPuzId(), kAct9DiscRequest);
        s->Note("the first disc put in at the request, retried");
        s->SetFile("data\\cd.ini", "1");
        s->Wait(1000);
        s->Click(21, 2);
        EXPECT_EQ(app->GetSpace(), 9);
        EXPECT_EQ(app->GetActPuzId(), 92002);
        Act9Opening(*s);
        Act9TheRoad(*s);
        Act9FinalConversation(*s, 93049);
        s->Escape(93049);
        EXPECT_EQ(app->GetActPuzId(), kAct9DiscRequest);
        second = s->Duration();
        s->Note("the second disc put in at the request, retried");
        s->SetFile("data\\cd.ini", "2");
        s->Wait(1000);
        s->Click(21, 3);
        EXPECT_EQ(app->GetSpace(), 3);
        EXPECT_EQ(app->GetActPuzId(), 32017);
        Act9Through(*s, {32900, 32901, 32902, 32903, 32904, 32905, 32906, 32907, 32908});
        ASSERT_FALSE(s->Failed());
        EXPECT_EQ(app->GetActPuzId(), kAct9MainMenu);
        Take();
    }

    std::optional<Scenario> s;
    std::uint64_t second = 0;  // the second request, in the way
};

}  // namespace

TEST_F(Act9DiscWalkthrough, TheRequestsOfTheHandOverAndOfTheGamesEndLeadToTheMainMenu) {
    const WalkthroughResult end = RunFromTheSave(
        "A09DiscSwapped", "Act 9 with the disc check on: the first disc put in at the hand-over, the second at the end.",
        *s);
    ASSERT_TRUE(end.Usable());
    EXPECT_EQ(end.dump["closeup"], kAct9MainMenu);
    EXPECT_EQ(ReadWholeFile(runDir() / "DATA" / "cd.ini"), "2");
    std::vector<std::string> log = WalkthroughLogLines(end.errlog);
    ASSERT_EQ(log.size(), 3u) << end.errlog;
    EXPECT_EQ(log[0], kAct9DiscOne);
    EXPECT_EQ(log[1], kAct9DiscTwo);
    EXPECT_NE(log[2].find("aFileDelete::Can not Delete File -> "), std::string::npos) << log[2];
}

// The second request, over act 9 as the winning keyword left it.
TEST_F(Act9DiscWalkthrough, TheGamesEndRequestShowsOverTheActInTheSystemsEpisode) {
    const WalkthroughResult r = RunFromTheSaveTo("A09DiscSwapped", second);
    EXPECT_EQ(r.dump["closeup"], kAct9DiscRequest);
    // The request shows in the system's episode.
    EXPECT_EQ(r.dump["episode"], 1);
    EXPECT_EQ(r.dump["space"], 100);
    EXPECT_EQ(r.dump["cinemas"], Json::array({"A09S02_AN096", "A09S02_AN096a", "A09S05_AN104", "a09s05_an106"}));
    EXPECT_EQ(WalkthroughLogLines(r.errlog), (std::vector<std::string>{kAct9DiscOne, kAct9DiscTwo}));
}
