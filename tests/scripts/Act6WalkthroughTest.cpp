// Act 6 walked through by the built program: the main menu's visit entry for
// the act, written as a replay by the walkthrough builder, checked in beside
// the act's scripts, run headless on the placeholder install and judged by
// the state dump and the error log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/QuickSaveWalkthrough.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScenarioAct6.h"
#include "tests/support/WalkthroughRun.h"

namespace {

class Act6Walkthrough : public QuickSaveWalkthrough {
protected:
    Act6Walkthrough()
        : QuickSaveWalkthrough("tests/scripts/Act6WalkthroughTest.cpp", "A quick save taken where act 3 hands over") {}
    // The hand-over as act 3 leaves it (no walkthrough of act 3 reaches it
    // yet): the tour map offering act 6's place, act 7 not done, and
    // `done` in 99800; a quick save taken there and loaded in-process as
    // the program loads it.
    void SaveAtTheTourMapAndLoad(std::int32_t done, std::int32_t actSevenDone = 0) {
        app->ObjSetAccOn(90215);
        app->VarSetByte(99802, static_cast<std::uint8_t>(actSevenDone));
        app->VarSetByte(99800, static_cast<std::uint8_t>(done));
        app->SetSpaceSoft(100);
        app->SysCom(0);
        ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
        ASSERT_EQ(app->GetActPuzId(), 99912);
    }
};

}  // namespace

TEST_F(Act6Walkthrough, TheMainMenusVisitEntryOpensSceneTwoWithExitsOnly) {
    // The builder's game where the program starts: on the main menu.
    app->SetSpaceSoft(100);
    app->PuzSetAct(90000, 1, 1);
    Scenario s(*app);
    s.Note("Act 6 visited from the main menu: the visit entry, then act 6's.");
    s.Note("Written by the walkthrough builder (tests/scripts/Act6WalkthroughTest.cpp).");
    s.Wait(4200);
    s.Click(90200, 0);
    s.Click(90202, 0);
    ASSERT_FALSE(s.Failed());
    // In-process the jump's start point ran: the visit's copy of 6060201.
    EXPECT_EQ(app->GetSpace(), 6);
    EXPECT_FALSE(app->IsPuzAct());
    EXPECT_EQ(app->GetActRotId(), 6960201);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r =
        Run(CheckedInReplay("A06Visit", s.Text()), static_cast<std::uint32_t>(s.Duration()) + 2000);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["space"], 6);
    EXPECT_EQ(r.dump["episode"], 6);
    EXPECT_TRUE(r.dump["closeup"].is_null());
    EXPECT_EQ(r.dump["node"]["id"], 6960201);
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

TEST_F(Act6Walkthrough, FromTheTourMapAsActThreeLeavesItTheWayOutLeadsBackToTheMap) {
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTourMapAndLoad(0));
    Scenario s(*app);
    s.Click(90215, 0);
    EXPECT_EQ(app->GetSpace(), 6);
    EXPECT_EQ(app->GetActRotId(), 6060101);
    s.Click(61030, 0);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetActPuzId(), 99912);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r =
        RunFromTheSave("A06TourMapWayOut", "Act 6 from the tour map, and its way out back to the map.", s);
    ASSERT_TRUE(r.Usable());
    // Through act 6, whose start point played its cinema, and back.
    EXPECT_EQ(r.dump["cinemas"], nlohmann::json::array({"A06S01_AN042"}));
    EXPECT_EQ(r.dump["space"], 100);
    EXPECT_EQ(r.dump["closeup"], 99912);
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

TEST_F(Act6Walkthrough, TheWindTrapRouteFinishedFirstEndsBackOnTheThirdNode) {
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTourMapAndLoad(0));
    Scenario s(*app);
    s.Click(90215, 0);
    Act6WindTrapRoute(s);
    ASSERT_FALSE(s.Failed());
    // Bit 32 for the act, beside the mark 4 the tour map set for its place.
    EXPECT_EQ(app->VarGetByte(99800), 32 | 4);
    EXPECT_EQ(app->GetActRotId(), 6060103);
    // In-process no frame passes: the figure's kept frame is still 0 when
    // the arches are taken, below each of its five animations' first.
    EXPECT_EQ(Take(), std::vector<std::string>(
                          5, "Error 10000: aAnimation::SetActiveFrame(INT f) -> frame number is too small 0"));

    // The main way on both programs.
    for (const char* program : {"Kestrin", "Kestrin32"}) {
        SCOPED_TRACE(program);
        const WalkthroughResult r =
            RunFromTheSave("A06WindTrapFirst", "Act 6's wind trap route, finished before acts 4 and 8.", s, program);
        ASSERT_TRUE(r.Usable());
        EXPECT_EQ(r.dump["space"], 6);
        EXPECT_TRUE(r.dump["closeup"].is_null());
        EXPECT_EQ(r.dump["node"]["id"], 6060103);
        EXPECT_EQ(r.dump["variables"]["byte"]["99800"], 32 | 4);
        EXPECT_EQ(r.dump["variables"]["byte"]["63116"], 3);
        EXPECT_EQ(r.dump["cinemas"], nlohmann::json::array({"A06S01_AN042", "A06S01_AN043"}));
        // In the program the figure moves from the act's first frame on, so
        // the frame the arches hand on is one of its own.
        const std::int32_t frame = r.dump["variables"]["byte"]["63115"];
        EXPECT_GE(frame, 1);
        EXPECT_LE(frame, 15);
        EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
    }
}

TEST_F(Act6Walkthrough, TheWindTrapRouteFinishedLastPlaysTheFinaleAndEndsInEpisodeThree) {
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTourMapAndLoad(8 | 16));
    Scenario s(*app);
    s.Click(90215, 0);
    Act6WindTrapRoute(s);
    Act6Finale(s);
    ASSERT_EQ(app->GetActPuzId(), 60041);
    // Timer 1's two seconds, then its tick.
    s.Wait(2100);
    app->TimerTickEvent(1);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetEpizode(), 3);
    Take();

    const WalkthroughResult r = RunFromTheSave(
        "A06WindTrapLast", "Act 6's wind trap route finished after acts 4 and 8: the finale, then episode 3.", s);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["episode"], 3);
    EXPECT_EQ(r.dump["space"], 3);
    EXPECT_EQ(r.dump["variables"]["byte"]["99800"], 8 | 16 | 32 | 4);
    EXPECT_EQ(r.dump["variables"]["byte"]["99801"], 1);
    EXPECT_EQ(r.dump["variables"]["byte"]["99813"], 3);
    const std::vector<std::string> cinemas = r.dump["cinemas"];
    EXPECT_GE(cinemas.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(cinemas.begin(), cinemas.begin() + 3),
              (std::vector<std::string>{"A06S01_AN042", "A06S01_AN043", "A06S01_ANSR"}));
    // Episode 3's start point names act 3's objects, which that act
    // registers; nothing of act 6 is logged.
    for (const std::string& line : WalkthroughLogLines(r.errlog))
        EXPECT_NE(line.find("-> 3"), std::string::npos) << line;
}

TEST_F(Act6Walkthrough, AfterActSevenTalithsPartnerOpensTheMapsDestinationsAndLeadsBackToTheMap) {
    // Act 7 done, its Talith in the bag.
    app->BagAdd(70043);
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTourMapAndLoad(0, 1));
    Scenario s(*app);
    s.Click(90215, 0);
    EXPECT_EQ(app->GetActRotId(), 6060101);
    Act6TalithsPartner(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetActPuzId(), 99912);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r = RunFromTheSave(
        "A06TalithsPartner", "Act 6 after act 7: Talith given to the partner at close-up 60033, three keywords.", s);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["space"], 100);
    EXPECT_EQ(r.dump["closeup"], 99912);
    EXPECT_EQ(r.dump["variables"]["byte"]["63118"], 1);
    // The map offers 90217 and no longer 90215 (the dump leaves out an
    // object with nothing shown and nothing on).
    bool offered = false;
    for (const nlohmann::json& o : r.dump["objects"]) {
        if (o["id"] == 90217) {
            offered = true;
            EXPECT_EQ(o["areas"], nlohmann::json::array({0}));
        }
        if (o["id"] == 90215) {
            EXPECT_EQ(o["areas"], nlohmann::json::array());
        }
    }
    EXPECT_TRUE(offered);
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}
