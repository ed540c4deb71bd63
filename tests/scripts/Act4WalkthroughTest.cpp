// Act 4 walked through by the built program: the main menu's visit entry
// for the act, and the ways from the tour map, each written as a replay by
// the walkthrough builder, checked in beside the act's scripts, run
// headless on the placeholder install and judged by the state dump and the
// error log.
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
