// Act 4 walked through by the built program: the main menu's visit entry
// for the act, the ways from the tour map and from act 3's scene 5, and
// the ways from quick saves taken inside the act (the deadline's start, the
// coin game's hand-over), each written as a replay by the walkthrough
// builder, checked in beside the act's scripts, run headless on the
// placeholder install and judged by the state dump and the error log.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/QuickSaveWalkthrough.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScenarioAct4.h"
#include "tests/support/WalkthroughRun.h"

namespace {

using Json = nlohmann::json;

bool Act4Has(const Json& list, std::int32_t id) {
    for (const Json& v : list)
        if (v == id) return true;
    return false;
}

class Act4Walkthrough : public QuickSaveWalkthrough {
protected:
    Act4Walkthrough()
        : QuickSaveWalkthrough("tests/scripts/Act4WalkthroughTest.cpp", "A quick save taken where act 3 hands over") {}
    // The hand-over as act 3 leaves it: the tour map offering act 4's
    // place, act 7 not done, `done` in 99800; a quick save taken there and
    // loaded in-process as the program loads it.
    void SaveAtTheTourMapAndLoad(std::int32_t done) {
        app->ObjSetAccOn(90214);
        app->VarSetByte(99802, 0);
        app->VarSetByte(99800, static_cast<std::uint8_t>(done));
        app->SetSpaceSoft(100);
        app->SysCom(0);
        ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
        ASSERT_EQ(app->GetActPuzId(), 99912);
    }
    static std::vector<std::int32_t> Areas(const Json& dump, std::int32_t object) {
        for (const Json& o : dump["objects"])
            if (o["id"] == object) return o["areas"].get<std::vector<std::int32_t>>();
        return {};
    }
    static std::vector<std::int32_t> Shown(const Json& dump, std::int32_t object) {
        for (const Json& o : dump["objects"])
            if (o["id"] == object) return o["shown"].get<std::vector<std::int32_t>>();
        return {};
    }
};

}  // namespace

TEST_F(Act4Walkthrough, TheMainMenusVisitEntryOpensTheVisitsNode) {
    // The builder's game where the program starts: on the main menu.
    app->SetSpaceSoft(100);
    app->PuzSetAct(90000, 1, 1);
    Scenario s(*app);
    s.Note("Act 4 visited from the main menu: the visit entry, then act 4's.");
    s.Note("Written by the walkthrough builder (tests/scripts/Act4WalkthroughTest.cpp).");
    s.Wait(4200);
    s.Click(90200, 0);
    s.Click(90201, 0);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 4);
    EXPECT_FALSE(app->IsPuzAct());
    EXPECT_EQ(app->GetActRotId(), 4440401);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r =
        Run(CheckedInReplay("A04Visit", s.Text()), static_cast<std::uint32_t>(s.Duration()) + 2000);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["space"], 4);
    EXPECT_EQ(r.dump["episode"], 6);
    EXPECT_TRUE(r.dump["closeup"].is_null());
    EXPECT_EQ(r.dump["node"]["id"], 4440401);
    // The visit's mark.
    EXPECT_EQ(r.dump["variables"]["byte"]["99806"], 1);
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

TEST_F(Act4Walkthrough, FromTheTourMapTheWonCoinGameAndTheLastTalkLeadBackToTheMap) {
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTourMapAndLoad(0));
    Scenario s(*app);
    s.Click(90214, 0);
    EXPECT_EQ(app->GetSpace(), 4);
    EXPECT_EQ(app->GetActRotId(), 4040101);
    Act4ToTheCoinGame(s);
    EXPECT_EQ(app->GetActPuzId(), 41599);
    Act4Throws(s, {kAct4Gold3, kAct4Gold5, kAct4Gold10, kAct4Misses[0], kAct4Misses[1]});
    EXPECT_EQ(app->VarGetByte(99807), 1);
    Act4AfterTheWonGame(s);
    EXPECT_EQ(app->GetActPuzId(), 44105);
    Act4LastTalk(s);
    EXPECT_EQ(app->GetActRotId(), 4040106);
    Act4BackToTheMap(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetActPuzId(), 99912);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    // The main way on both programs.
    for (const char* program : {"Kestrin", "Kestrin32"}) {
        SCOPED_TRACE(program);
        const WalkthroughResult r = RunFromTheSave(
            "A04WonGame", "Act 4 from the tour map: the coin game won, the last talk, back to the map.", s, program);
        ASSERT_TRUE(r.Usable());
        EXPECT_EQ(r.dump["space"], 100);
        EXPECT_EQ(r.dump["closeup"], 99912);
        EXPECT_EQ(r.dump["cinemas"], Json::array({"A04S01_AN040", "a04s01_an041", "a04s01_an041a"}));
        // The map's mark for the act and the act's own, and the game won.
        EXPECT_EQ(r.dump["variables"]["byte"]["99800"], 1 | 8);
        EXPECT_EQ(r.dump["variables"]["byte"]["99807"], 1);
        EXPECT_EQ(r.dump["variables"]["byte"]["40034"], 3);
        EXPECT_EQ(r.dump["variables"]["byte"]["40000"], 1);
        EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
    }
}

TEST_F(Act4Walkthrough, FromTheTourMapTheLostCoinGameGoesOnToTheTalkAfterIt) {
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTourMapAndLoad(0));
    Scenario s(*app);
    s.Click(90214, 0);
    Act4ToTheCoinGame(s);
    // Two hits only.
    Act4Throws(s, {kAct4Gold3, kAct4Misses[0], kAct4Gold5, kAct4Misses[1], kAct4Misses[2]});
    EXPECT_EQ(app->VarGetByte(99807), 0);
    Act4AfterTheLostGame(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetActPuzId(), 44105);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r =
        RunFromTheSave("A04LostGame", "Act 4 from the tour map: the coin game lost, then start point (4, 4).", s);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["space"], 4);
    EXPECT_EQ(r.dump["closeup"], 44105);
    EXPECT_EQ(r.dump["cinemas"], Json::array({"A04S01_AN040", "a04s01_an041", "a04s01_an041a"}));
    EXPECT_EQ(r.dump["variables"]["byte"]["99807"], 0);
    EXPECT_EQ(r.dump["variables"]["byte"]["40034"], 2);
    EXPECT_EQ(r.dump["variables"]["byte"]["40033"], 5);
    // The way into the game closed for good.
    EXPECT_EQ(Areas(r.dump, 41005), std::vector<std::int32_t>{});
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

TEST_F(Act4Walkthrough, AThrowBetweenAGoldCoinAndALandedCoinKnocksTheGoldOneAway) {
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTourMapAndLoad(0));
    Scenario s(*app);
    s.Click(90214, 0);
    Act4ToTheCoinGame(s);
    // The first coin lands 10 to the right of gold 3, just out of its
    // reach; the second, between the two, finds gold 3 and lands too.
    Act4Throws(s, {{289, 272}, {284, 272}});
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->VarGetByte(40034), 1);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r =
        RunFromTheSave("A04GoldBesideALandedCoin", "Act 4 from the tour map: a throw between gold 3 and a landed coin.", s);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["closeup"], 41599);
    EXPECT_EQ(r.dump["variables"]["byte"]["40033"], 2);
    EXPECT_EQ(r.dump["variables"]["byte"]["40034"], 1);
    EXPECT_EQ(r.dump["variables"]["byte"]["40031"], 3);
    EXPECT_EQ(r.dump["variables"]["byte"]["40032"], 6);
    // Gold 3's pair cleared; the two landed coins' pairs 6 and 7.
    EXPECT_EQ(r.dump["variables"]["word"]["40007"], 0);
    EXPECT_EQ(r.dump["variables"]["word"]["40008"], 0);
    EXPECT_EQ(r.dump["variables"]["word"]["40513"], 289);
    EXPECT_EQ(r.dump["variables"]["word"]["40514"], 272);
    EXPECT_EQ(r.dump["variables"]["word"]["40515"], 284);
    EXPECT_EQ(r.dump["variables"]["word"]["40516"], 272);
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

TEST_F(Act4Walkthrough, KeywordFourFourOneTwoSevenEndsBackOnThePartnersCloseUp) {
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTourMapAndLoad(0));
    Scenario s(*app);
    s.Click(90214, 0);
    Act4ToTheCoinGame(s);
    Act4Throws(s, {kAct4Gold3, kAct4Misses[0], kAct4Gold5, kAct4Misses[1], kAct4Misses[2]});
    Act4AfterTheLostGame(s);
    // The chain 44127-44129, which once stopped on 44100 with no way on.
    s.Click(41001, 4);
    s.Keyword(44127);
    Act4Through(s, {44127, 44128, 44129});
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetActPuzId(), 44105);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r = RunFromTheSave(
        "A04Keyword44127", "Act 4 from the tour map: after the game, keyword 44127's chain to its end.", s);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["closeup"], 44105);
    EXPECT_TRUE(r.dump["dialogue"].is_null());
    // The partner's hot spots answer again.
    EXPECT_FALSE(Areas(r.dump, 41001).empty());
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 3's hand-over at the end of scene 5: its last line, 35314, plays on
// close-up 35106 with the knife 35004 in the bag; its end takes the knife
// and goes on to start point (5, 2), node 4040101 facing 90 degrees, where
// only the figure 41007 of the act's first stage stands.
TEST_F(Act4Walkthrough, FromActThreesSceneFiveTheFirstTalkOnNode4040102) {
    app->LoadSave(3, 5);
    app->BagAdd(35004);
    app->PuzSetAct(35106, 1, 1);
    app->SouPla(35314, 1);
    ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
    ASSERT_EQ(app->GetActPuzId(), 35106);
    Scenario s(*app);
    s.Escape(35314);
    EXPECT_EQ(app->GetSpace(), 4);
    EXPECT_EQ(app->GetActRotId(), 4040101);
    Act4TheFigureOnNode4040102(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetActPuzId(), 41210);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r = RunFromTheSave(
        "A04FromActThree", "Act 4 from act 3's scene 5: start point (5, 2), the figure's talk on node 4040102.", s);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["space"], 4);
    EXPECT_EQ(r.dump["episode"], 5);
    EXPECT_EQ(r.dump["closeup"], 41210);
    EXPECT_TRUE(r.dump["dialogue"].is_null());
    EXPECT_FALSE(Act4Has(r.dump["bag"]["items"], 35004));
    // The figure's close-up answers (its keyword box, the way back), and
    // on the node the figure now opens that close-up again.
    EXPECT_EQ(Areas(r.dump, 41007), (std::vector<std::int32_t>{1, 2, 3}));
    // The partner and the first figure stay away at this stage.
    EXPECT_EQ(Shown(r.dump, 41001), std::vector<std::int32_t>{});
    EXPECT_EQ(Shown(r.dump, 41003), std::vector<std::int32_t>{});
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

namespace {

// The ways that start at the end of 41309, the line that starts the
// deadline: start point (5, 4) as the menus run it, the talk on close-up
// 41309 to its last line, and a quick save taken while that line plays.
class Act4DeadlineWalkthrough : public QuickSaveWalkthrough {
protected:
    Act4DeadlineWalkthrough()
        : QuickSaveWalkthrough("tests/scripts/Act4WalkthroughTest.cpp",
                               "A quick save taken while act 4's line 41309 plays") {}
    void SetUp() override {
        QuickSaveWalkthrough::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app->SetEpizode(5, 4);
        ASSERT_EQ(app->GetActPuzId(), 41309);
        Scenario talk(*app);
        talk.Click(41011, 1);
        Act4Through(talk, {41300, 41301, 41302, 41303, 41304, 41305, 41306, 41307, 41308});
        ASSERT_FALSE(talk.Failed());
        ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
        ASSERT_EQ(app->GetActPuzId(), 41303);
        Take();
    }
    static std::vector<std::int32_t> Timers(const Json& dump) {
        std::vector<std::int32_t> ids;
        for (const Json& t : dump["timers"]) ids.push_back(t["id"]);
        return ids;
    }
    // The way ends on the main menu, in the builder's game and in the
    // program, with an empty log.
    void ExpectTheMainMenu(const char* name, const std::string& title, const Scenario& s) {
        ASSERT_FALSE(s.Failed());
        EXPECT_EQ(app->GetSpace(), 100);
        EXPECT_EQ(app->GetActPuzId(), 90000);
        EXPECT_EQ(Take(), std::vector<std::string>{});
        const WalkthroughResult r = RunFromTheSave(name, title, s);
        ASSERT_TRUE(r.Usable());
        EXPECT_EQ(r.dump["space"], 100);
        EXPECT_EQ(r.dump["closeup"], 90000);
        EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
    }
};

}  // namespace

// The deadline run out: 13 s after 41309 ends, 41310; 30 s after that
// ends, game jump 543 to the main menu.
TEST_F(Act4DeadlineWalkthrough, TheDeadlineRunOutLeadsToTheMainMenu) {
    Scenario s(*app);
    s.Escape(41309);
    EXPECT_EQ(app->GetActRotId(), 4040103);
    constexpr std::uint32_t kLate = 600;
    Act4TimerFires(s, 0, 13000 + kLate);
    s.Escape(41310);
    const std::uint64_t cut = s.Duration();
    Act4TimerFires(s, 1, 30000 + kLate);
    s.Wait(1000);
    ASSERT_NO_FATAL_FAILURE(ExpectTheMainMenu(
        "A04DeadlineRunOut", "Act 4: the deadline after 41309 run out, 41310 cut short, then the jump.", s));

    // The same replay stopped a second after 41310 was cut: timer 0 gone,
    // timer 1 running for the last 30 s, still on node 4040103.
    const WalkthroughResult mid = RunFromTheSaveTo("A04DeadlineRunOut", cut + 1000);
    ASSERT_TRUE(mid.Usable());
    EXPECT_EQ(mid.dump["space"], 4);
    EXPECT_TRUE(mid.dump["closeup"].is_null());
    EXPECT_EQ(mid.dump["node"]["id"], 4040103);
    EXPECT_TRUE(mid.dump["dialogue"].is_null());
    EXPECT_EQ(Timers(mid.dump), std::vector<std::int32_t>{1});
    EXPECT_EQ(WalkthroughLogLines(mid.errlog), std::vector<std::string>{});
}

// Through the way 41308 opened, onto node 4040107, and waiting there: the
// game-over animation 40000 pauses on its frame before the last, close-up
// 41298 opens, and timer 20 jumps with 409 to the main menu.
TEST_F(Act4DeadlineWalkthrough, TheGameOverAnimationOnNode4040107LeadsToTheMainMenu) {
    Scenario s(*app);
    s.Escape(41309);
    s.Exit(1);  // 4040107
    EXPECT_EQ(app->GetActRotId(), 4040107);
    Act4UntilTheGameOver(s);
    EXPECT_EQ(app->GetActPuzId(), 41298);
    const std::uint64_t over = s.Duration();
    Act4TimerFires(s, 20, 4000 + 600);
    s.Wait(1000);
    ASSERT_NO_FATAL_FAILURE(ExpectTheMainMenu(
        "A04GameOverAnimation", "Act 4: onto node 4040107 after 41309, the game-over animation plays out.", s));

    // Stopped on the game-over close-up: the deadline's timer 0 stopped
    // with every other, timer 20 running alone.
    const WalkthroughResult mid = RunFromTheSaveTo("A04GameOverAnimation", over + 1500);
    ASSERT_TRUE(mid.Usable());
    EXPECT_EQ(mid.dump["space"], 4);
    EXPECT_EQ(mid.dump["closeup"], 41298);
    EXPECT_EQ(Timers(mid.dump), std::vector<std::int32_t>{20});
    EXPECT_EQ(WalkthroughLogLines(mid.errlog), std::vector<std::string>{});
}

// The handle taken and used on 41013 before the animation ends and before
// the deadline: the talk after it and its fade to start point (3, 10).
TEST_F(Act4DeadlineWalkthrough, TheHandleInTimeLeadsOnToActThree) {
    Scenario s(*app);
    s.Escape(41309);
    Act4TheHandleInTime(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 3);
    EXPECT_EQ(app->GetActPuzId(), 33312);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r = RunFromTheSave(
        "A04HandleInTime", "Act 4: the handle on 41013 in time after 41309, the talk after it, on to act 3.", s);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["space"], 3);
    EXPECT_EQ(r.dump["episode"], 3);
    // Start point (3, 10)'s line, 33300 on close-up 33312, is short on the
    // placeholder tree: it ends inside the run's last two seconds, and act
    // 3's chain goes on to close-up 33318.
    EXPECT_EQ(r.dump["closeup"], 33318);
    EXPECT_EQ(r.dump["cinemas"], Json::array({"A04S01_AN079", "A04S01_AN080", "A04S01_AN081"}));
    EXPECT_EQ(r.dump["timers"], Json::array());
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

namespace {

// The finale's ways start where the coin game hands over: start point
// (4, 4) with its first line playing, the acts 6 and 8 done (16 and 32 in
// byte 99800 beside act 4's own 1).
class Act4FinaleWalkthrough : public QuickSaveWalkthrough {
protected:
    Act4FinaleWalkthrough()
        : QuickSaveWalkthrough("tests/scripts/Act4WalkthroughTest.cpp",
                               "A quick save taken as act 4's coin game hands over to start point (4, 4)") {}
};

}  // namespace

TEST_F(Act4FinaleWalkthrough, WithActsSixAndEightDoneTheLastTalkOpensTheFinale) {
    app->SetEpizode(4, 4);
    app->VarSetByte(99800, 1 | 16 | 32);
    ASSERT_EQ(app->GetActPuzId(), 44100);
    ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
    Scenario s(*app);
    Act4Through(s, {44100, 44101, 44102, 44103, 44104});
    EXPECT_EQ(app->GetActPuzId(), 44105);
    Act4TheFinale(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 3);
    EXPECT_EQ(app->GetActPuzId(), 31002);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r = RunFromTheSave(
        "A04Finale", "Act 4 with acts 6 and 8 done: the last talk, the finale's three keywords, on to act 3.", s);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["space"], 3);
    EXPECT_EQ(r.dump["episode"], 3);
    // Start point (3, 9)'s line, 30210 on close-up 31002, is short on the
    // placeholder tree: it ends inside the run's last two seconds, and act
    // 3's chain goes on to close-up 31707.
    EXPECT_EQ(r.dump["closeup"], 31707);
    EXPECT_EQ(r.dump["cinemas"], Json::array({"A04S01_ANHS"}));
    // Act 4's mark beside the others, the finale seen, both keywords heard.
    EXPECT_EQ(r.dump["variables"]["byte"]["99800"], 1 | 8 | 16 | 32);
    EXPECT_EQ(r.dump["variables"]["byte"]["99801"], 1);
    EXPECT_EQ(r.dump["variables"]["byte"]["99813"], 3);
    EXPECT_TRUE(Act4Has(r.dump["bag"]["items"], 30102));
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}
