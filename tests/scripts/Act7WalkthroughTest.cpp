// Act 7 walked through by the built program: from act 4's conversation that
// hands over to it, a quick save taken there and loaded through the load
// screen, the act played to the tour map and on to act 4; and the act's
// four dead ends, left by a click or by Escape. Written as replays by the
// walkthrough builder, checked in beside the act's scripts, run headless on
// the placeholder install and judged by the state dump and the error log.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/scripts/StateDumpReads.h"
#include "tests/support/QuickSaveWalkthrough.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScenarioAct7.h"
#include "tests/support/WalkthroughRun.h"

namespace {

using Json = nlohmann::json;

constexpr std::int32_t kAct7Talith = 70043, kGoldCross = 70044, kAct7PrayerMat = 70045;

class Act7Walkthrough : public QuickSaveWalkthrough {
protected:
    Act7Walkthrough()
        : QuickSaveWalkthrough("tests/scripts/Act7WalkthroughTest.cpp", "A quick save taken where act 4 hands over") {}
    // Act 4 as its partner's conversation finds it (no walkthrough of act 4
    // reaches it yet): the act entered by its first start point, the
    // partner's close-up 41210 open; a quick save taken there and loaded
    // in-process as the program loads it.
    void SaveOnThePartnersCloseUpAndLoad() {
        app->SetEpizode(4, 0);
        for (int k = 0; k < 4 && app->GetMode() == 4; ++k) app->LoadGame(app->GetSpace(), app->GetJumpCode());
        app->PuzSetAct(41210, 1, 1);
        ASSERT_EQ(app->GetSpace(), 4);
        ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
        ASSERT_EQ(app->GetActPuzId(), 41210);
        Take();
    }
};

}  // namespace

// The main way, on each program.
class Act7MainWalkthrough : public Act7Walkthrough, public ::testing::WithParamInterface<const char*> {};

TEST_P(Act7MainWalkthrough, FromActFourThroughThePuzzleToTheTourMapAndOnToActFour) {
    ASSERT_NO_FATAL_FAILURE(SaveOnThePartnersCloseUpAndLoad());
    Scenario s(*app);
    Act7FromActFour(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 7);
    EXPECT_EQ(app->GetActRotId(), 7070201);
    Act7Stick(s);
    EXPECT_EQ(app->VarGetByte(72001), 1);
    EXPECT_EQ(app->VarGetByte(72006), 0);
    Act7Tools(s);
    EXPECT_EQ(app->VarGetByte(99808), 1);
    Act7Nozzle(s);
    EXPECT_TRUE(app->BagIsIn(70051));
    Act7ToTheLocks(s);
    Act7CrossKey(s);
    Act7ToTheCrescentKey(s);
    Act7CrescentKey(s);
    EXPECT_EQ(app->VarGetByte(72002), 2);
    EXPECT_EQ(app->VarGetByte(72003), 1);
    EXPECT_EQ(app->VarGetByte(72009), 3);
    Act7Closing(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetActPuzId(), 99912);
    EXPECT_EQ(app->VarGetByte(99802), 1);
    s.Click(90214, 0);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 4);
    EXPECT_EQ(app->GetActRotId(), 4040101);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    {
        const WalkthroughResult r = RunFromTheSave(
            "A07FromActFour", "Act 7 from act 4's hand-over through its puzzle to the tour map, then act 4.", s,
            GetParam());
        ASSERT_TRUE(r.Usable());
        // Start point (5, 3): act 4 at node 4040101.
        EXPECT_EQ(r.dump["episode"], 5);
        EXPECT_EQ(r.dump["space"], 4);
        EXPECT_TRUE(r.dump["closeup"].is_null());
        EXPECT_EQ(r.dump["node"]["id"], 4040101);
        const Json& bytes = r.dump["variables"]["byte"];
        EXPECT_EQ(bytes["99802"], 1);
        EXPECT_EQ(bytes["99808"], 1);
        EXPECT_EQ(bytes["99809"], 1);
        EXPECT_EQ(bytes["72001"], 1);
        EXPECT_EQ(bytes["72002"], 2);
        EXPECT_EQ(bytes["72003"], 1);
        EXPECT_EQ(bytes["72004"], 3);
        EXPECT_EQ(bytes["72006"], 1);
        EXPECT_EQ(bytes["72007"], 1 | 2 | 4);
        EXPECT_EQ(bytes["72008"], 3);
        EXPECT_EQ(bytes["72009"], 3);
        // The three items stay; the keys, the bellows, the chisel and the
        // oil lamp are gone.
        for (const std::int32_t item : {kAct7Talith, kGoldCross, kAct7PrayerMat}) EXPECT_TRUE(InBag(r.dump, item)) << item;
        for (const std::int32_t item : {70003, 70007, 70008, 70009, 70010, 70032, 70036, 70037, 70050, 70051})
            EXPECT_FALSE(InBag(r.dump, item)) << item;
        // The act's end left the map offering 90214 (taken), 90215 and
        // 90216, not 90217 (the dump leaves out what shows nothing and has
        // nothing on).
        int offered = 0;
        for (const Json& o : r.dump["objects"]) {
            if (o["id"] == 90214 || o["id"] == 90215 || o["id"] == 90216) {
                ++offered;
                EXPECT_EQ(o["areas"], Json::array({0})) << o;
            }
            if (o["id"] == 90217) EXPECT_EQ(o["areas"], Json::array()) << o;
        }
        EXPECT_EQ(offered, 3);
        EXPECT_EQ(r.dump["cinemas"],
                  Json::array({"A07S02S03_AN062", "A04S01_AN067", "A07S02S03_AN064", "A07S02S03_AN065",
                               "A07S02S03_AN068", "A07S02S03_AN069", "A07S02S03_AN070a", "A07S02S03_AN071",
                               "A07S02S03_AN073", "A07S02S03_AN072"}));
        EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(EachProgram, Act7MainWalkthrough, ::testing::Values("Kestrin", "Kestrin32"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// ---- the losses ----

namespace {

constexpr std::int32_t kAct7MainMenu = 90000;
constexpr std::int32_t kDeadEnd = 71115;

// The way to a dead end, the dead end's close-up and cinema, and how it is
// left: a click on its full-screen hot spot or Escape, which is keyed to
// the same spot.
struct Loss {
    const char* replay;
    const char* title;
    void (*way)(Scenario&);
    std::int32_t closeUp;
    const char* cinema;
    std::int32_t area;  // of 71115 on that close-up
    bool escape;
};
// A loss is named by its replay in a test's output.
void PrintTo(const Loss& loss, std::ostream* out) { *out << loss.replay; }

// 70004 clicked before any stick was used in act 4.
void BeforeTheStick(Scenario& s) {
    s.Exit(0);  // 7070202
    s.Exit(1);  // 7070203
    s.Exit(1);  // 7070204
    s.Click(70004, 0);
}
// The chisel on 70035 before the modified bellows.
void ChiselOnTheCrossKeysGuard(Scenario& s) {
    Act7Stick(s);
    Act7Tools(s);
    Act7ToTheLocks(s);
    s.Use(70008, 70035, 0);
}
// The chisel on 70005 before any bellows.
void ChiselOnTheCrescentKeysGuard(Scenario& s) {
    Act7Stick(s);
    Act7Tools(s);
    s.Exit(0);  // 7070202
    s.Exit(1);  // 7070203
    Act7ToTheCrescentKey(s);
    s.Use(70008, 70005, 0);
}
// The chisel on 70005 after the poisonous bellows, before the modified one.
void ChiselAfterThePoisonousBellows(Scenario& s) {
    Act7Stick(s);
    Act7Tools(s);
    Act7Nozzle(s);
    Act7ToTheLocks(s);
    s.Use(70051, 70035, 0);
    s.Exit(0);  // 7070203
    Act7ToTheCrescentKey(s);
    s.Use(70037, 70005, 0);
    s.Use(70008, 70005, 0);
}

}  // namespace

class Act7DeadEndWalkthrough : public Act7Walkthrough, public ::testing::WithParamInterface<Loss> {};

TEST_P(Act7DeadEndWalkthrough, LeadsToTheMainMenu) {
    const Loss& loss = GetParam();
    ASSERT_NO_FATAL_FAILURE(SaveOnThePartnersCloseUpAndLoad());
    Scenario s(*app);
    Act7FromActFour(s);
    loss.way(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetActPuzId(), loss.closeUp);
    EXPECT_EQ(app->GetStartedCinemas().back(), loss.cinema);
    if (loss.escape)
        s.EscapeOn(kDeadEnd, loss.area);
    else
        s.Click(kDeadEnd, loss.area);
    s.Wait(1000);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetActPuzId(), kAct7MainMenu);
    Take();

    const WalkthroughResult r = RunFromTheSave(loss.replay, loss.title, s);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["space"], 100);
    EXPECT_EQ(r.dump["closeup"], kAct7MainMenu);
    const std::vector<std::string> cinemas = r.dump["cinemas"];
    ASSERT_FALSE(cinemas.empty());
    EXPECT_EQ(cinemas.back(), loss.cinema);
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Each dead end its own test, named after its replay.
INSTANTIATE_TEST_SUITE_P(
    Each, Act7DeadEndWalkthrough,
    ::testing::Values(
        Loss{"A07LossBeforeTheStick", "Act 7 lost: the way to the last node tried before the stick was used in act 4.",
             BeforeTheStick, 71009, "A07S02S03_AN063", 0, false},
        Loss{"A07LossChiselOnTheCrossKey", "Act 7 lost: the chisel on the cross key's guard before the bellows.",
             ChiselOnTheCrossKeysGuard, 71010, "A07S02S03_AN066", 1, true},
        Loss{"A07LossChiselOnTheCrescentKey", "Act 7 lost: the chisel on the crescent key's guard before any bellows.",
             ChiselOnTheCrescentKeysGuard, 71014, "A07S02S03_AN070", 2, false},
        Loss{"A07LossChiselAfterThePoison",
             "Act 7 lost: the chisel on the crescent key's guard after the poisonous bellows alone.",
             ChiselAfterThePoisonousBellows, 71018, "A07S02S03_AN072", 3, true}),
    [](const ::testing::TestParamInfo<Loss>& info) { return std::string(info.param.replay).substr(3); });
