// Act 8 walked through by the built program: the main menu's visit entry for
// the act; from the tour map as act 3 leaves it, the rags and the stick,
// scene 2 and the way back to the map; after act 7, the partner with the
// Prayer Mat and the last keyword, or the short way back to the map; and the
// same route finished last of the three acts, to the Date Fruit and episode
// 3. Each is written as a replay by the walkthrough builder, checked in
// beside the act's scripts, run headless on the placeholder install and
// judged by the state dump and the error log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/scripts/StateDumpReads.h"
#include "tests/support/QuickSaveWalkthrough.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScenarioAct8.h"
#include "tests/support/StartPointInstall.h"
#include "tests/support/WalkthroughRun.h"
#include "world/tools/StateDump.h"

namespace {

using Json = nlohmann::json;

constexpr std::int32_t kPrayerMat = 70045, kDateFruit = 30102;

class Act8Walkthrough : public QuickSaveWalkthrough {
protected:
    explicit Act8Walkthrough(const char* handOver = "A quick save taken where act 8 is entered")
        : QuickSaveWalkthrough("tests/scripts/Act8WalkthroughTest.cpp", handOver) {}

    // The tour map as act 3 leaves it, with what its way kept in the bag
    // and the Prayer Mat taken in act 7 besides, act 7 not done (so 90216
    // opens start point (4, 6)) and `done` in 99800.
    void SetAtTheTourMapAfterActThree(std::int32_t done) {
        for (const std::int32_t item : {38000, 32003, 32001, 942120, 900001, kPrayerMat}) app->BagAdd(item);
        app->ObjSetAccOn(90216);
        app->VarSetByte(99802, 0);
        app->VarSetByte(99800, static_cast<std::uint8_t>(done));
        app->SetSpaceSoft(100);
        app->SysCom(0);
    }
    void SaveAtTheTourMapAndLoad(std::int32_t done) {
        SetAtTheTourMapAfterActThree(done);
        ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
        ASSERT_EQ(app->GetActPuzId(), 99912);
    }
    // The tour map after act 7 (whose end sends 90216 to start point
    // (5, 9)) with `marks` in 99803; act 8's first part, to the map over
    // 82022, played in-process before it when `sceneTwoDone`.
    void SaveAtTheTourMapAfterActSevenAndLoad(std::int32_t marks, bool sceneTwoDone) {
        SetAtTheTourMapAfterActThree(0);
        if (sceneTwoDone) {
            Scenario first(*app);
            first.Click(90216, 0);
            Act8RagsAndStick(first);
            Act8IntoSceneTwo(first);
            Act8SceneTwo(first);
            Act8WayBack(first);
            Act8ToTheTourMap(first);
            ASSERT_FALSE(first.Failed());
            ASSERT_EQ(app->GetActPuzId(), 99912);
        }
        // Act 7's end: the map's three places offered, act 10's not.
        app->VarSetByte(99802, 1);
        app->VarSetByte(99803, static_cast<std::uint8_t>(marks));
        for (const std::int32_t place : {90214, 90215, 90216}) app->ObjSetAccOn(place);
        app->ObjSetAccOff(90217);
        // The noises' refused second start on the way back, in-process.
        Take();
        ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
        ASSERT_EQ(app->GetActPuzId(), 99912);
    }
};

// The main way's second stretch starts from a save on the partner's keyword
// close-up, where the first stretch ends.
class Act8FromTheKeywords : public Act8Walkthrough {
protected:
    Act8FromTheKeywords() : Act8Walkthrough("A quick save taken on the partner's keyword close-up in act 8") {}
    // The first stretch played in-process from the tour map as act 3
    // leaves it, to close-up 81055 at stage 1; a quick save taken there.
    void SaveOnThePartnersKeywordsAndLoad() {
        SetAtTheTourMapAfterActThree(0);
        Scenario first(*app);
        first.Click(90216, 0);
        Act8RagsAndStick(first);
        ASSERT_FALSE(first.Failed());
        Take();
        ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
        ASSERT_EQ(app->GetActPuzId(), 81055);
        ASSERT_EQ(app->VarGetByte(80001), 1);
        Take();
    }
};

// The object's switched-on hot spots in the dump (none when the dump leaves
// it out: nothing shown, nothing on).
std::vector<std::int32_t> Areas(const Json& dump, std::int32_t object) {
    for (const Json& o : dump["objects"])
        if (o["id"] == object) return o["areas"].get<std::vector<std::int32_t>>();
    return {};
}

bool Running(const Json& dump, std::int32_t timer) {
    for (const Json& t : dump["timers"])
        if (t["id"] == timer) return true;
    return false;
}

// Scene 2 was opened with its noises running: walking to its entrance
// starts them again, which their timers refuse, keeping the first start.
const std::vector<std::string> kNoisesStartedAgain = {
    "Error 10000: aTimer::StartTimer -> Timer with that ID already started 5",
    "Error 10000: aTimer::StartTimer -> Timer with that ID already started 6"};

}  // namespace

TEST_F(Act8Walkthrough, TheMainMenusVisitEntryOpensTheCopyOfSceneTwo) {
    // The builder's game where the program starts: on the main menu.
    app->SetSpaceSoft(100);
    app->PuzSetAct(90000, 1, 1);
    Scenario s(*app);
    s.Note("Act 8 visited from the main menu: the visit entry, then act 8's.");
    s.Note("Written by the walkthrough builder (tests/scripts/Act8WalkthroughTest.cpp).");
    s.Wait(4200);
    s.Click(90200, 0);
    s.Click(90204, 0);
    ASSERT_FALSE(s.Failed());
    // In-process game jump 899 ran start point (6, 18): the visit's copy of
    // 8080201, in visit mode.
    EXPECT_EQ(app->GetSpace(), 8);
    EXPECT_FALSE(app->IsPuzAct());
    EXPECT_EQ(app->GetActRotId(), 8980201);
    EXPECT_EQ(app->VarGetByte(99806), 1);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const std::string replay = CheckedInReplay("A08Visit", s.Text());
    for (const char* program : {"Kestrin", "Kestrin32"}) {
        SCOPED_TRACE(program);
        const WalkthroughResult r = Run(replay, static_cast<std::uint32_t>(s.Duration()) + 2000, program);
        ASSERT_TRUE(r.Usable());
        EXPECT_EQ(r.dump["space"], 8);
        EXPECT_EQ(r.dump["episode"], 6);
        EXPECT_TRUE(r.dump["closeup"].is_null());
        EXPECT_EQ(r.dump["node"]["id"], 8980201);
        EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
    }
}

TEST_F(Act8Walkthrough, FromTheTourMapTheRagsAndTheStickLeadToThePartnersKeywords) {
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTourMapAndLoad(0));
    Scenario s(*app);
    s.Click(90216, 0);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 8);
    EXPECT_EQ(app->GetActPuzId(), 81006);
    Act8RagsAndStick(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetActPuzId(), 81055);
    EXPECT_EQ(app->VarGetByte(80001), 1);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    // The main way on both programs, in two stretches (this one, then
    // from the partner's keyword close-up).
    for (const char* program : {"Kestrin", "Kestrin32"}) {
        SCOPED_TRACE(program);
        const WalkthroughResult r = RunFromTheSave(
            "A08FromTheTourMap",
            "Act 8 from the tour map: the rags' scene, the partner, the wet soaped rag and the stick.", s, program);
        ASSERT_TRUE(r.Usable());
        const Json& d = r.dump;
        EXPECT_EQ(d["space"], 8);
        EXPECT_EQ(d["episode"], 4);
        EXPECT_EQ(d["closeup"], 81055);
        EXPECT_EQ(Byte(d, "99800"), 2);
        EXPECT_EQ(Byte(d, "80001"), 1);
        // The rag made wet and soaped in the bag; the bucket and the soap
        // stay, and the stick used on 82004 too.
        for (const std::int32_t item : {82006, 82003, 82019, 32001, kPrayerMat}) EXPECT_TRUE(InBag(d, item)) << item;
        for (const std::int32_t item : {82001, 82002, 82007, 82008}) EXPECT_FALSE(InBag(d, item)) << item;
        // The stick closed both spots and the partner's keywords are open.
        for (const std::int32_t id : {82004, 82005}) EXPECT_EQ(Areas(d, id), std::vector<std::int32_t>{}) << id;
        EXPECT_EQ(Areas(d, 82115), std::vector<std::int32_t>{0});
        EXPECT_EQ(d["cinemas"], Json::array({"A08S01_AN045", "A08S01_AN048", "A08S01_AN050"}));
        EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
    }
}

TEST_F(Act8FromTheKeywords, SceneTwoOpensAndClosesAndTheWayBackLeadsToTheMap) {
    ASSERT_NO_FATAL_FAILURE(SaveOnThePartnersKeywordsAndLoad());
    Scenario s(*app);
    Act8IntoSceneTwo(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetActRotId(), 8080204);
    EXPECT_EQ(app->VarGetByte(80001), 2);
    Act8SceneTwo(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetActRotId(), 8080204);
    EXPECT_EQ(app->VarGetByte(80002), 1);
    Act8WayBack(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(Take(), kNoisesStartedAgain);
    // Not finished last: 82022 only moves to node 8080103, without a leave,
    // so the noises go on.
    EXPECT_EQ(app->GetActRotId(), 8080103);
    const Json there = Json::parse(StateDumpText(app.get()));
    EXPECT_TRUE(Running(there, 5));
    EXPECT_TRUE(Running(there, 6));
    Act8ToTheTourMap(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetActPuzId(), 99912);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    // The main way on both programs.
    for (const char* program : {"Kestrin", "Kestrin32"}) {
        SCOPED_TRACE(program);
        const WalkthroughResult r = RunFromTheSave(
            "A08SceneTwo",
            "Act 8 from the partner's keywords: scene 2 opened, its two conversations and its close, the way back "
            "to the map.",
            s, program);
        ASSERT_TRUE(r.Usable());
        const Json& d = r.dump;
        EXPECT_EQ(d["space"], 100);
        EXPECT_EQ(d["closeup"], 99912);
        // The map's mark for the act and the act's own; the act at stage 2,
        // one of scene 2's conversations marked.
        EXPECT_EQ(Byte(d, "99800"), 2 | 16);
        EXPECT_EQ(Byte(d, "99801"), 0);
        EXPECT_EQ(Byte(d, "80001"), 2);
        EXPECT_EQ(Byte(d, "80002"), 1);
        // The noises' timers still run.
        EXPECT_TRUE(Running(d, 5));
        EXPECT_TRUE(Running(d, 6));
        // Scene 2's opening took the bucket, the soap and the rag; the
        // Prayer Mat waits for the partner.
        for (const std::int32_t item : {82001, 82002, 82003, 82006, 82007, 82008, 82019})
            EXPECT_FALSE(InBag(d, item)) << item;
        EXPECT_TRUE(InBag(d, kPrayerMat));
        // Scene 2's opening offered act 6's place on the map.
        EXPECT_EQ(Areas(d, 90215), std::vector<std::int32_t>{0});
        EXPECT_EQ(d["cinemas"], Json::array({"A08S01_AN056"}));
        EXPECT_EQ(WalkthroughLogLines(r.errlog), kNoisesStartedAgain);
    }
}

TEST_F(Act8Walkthrough, AfterActSevenThePartnerTakesThePrayerMatAndTheLastKeywordTurnsTheMap) {
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTourMapAfterActSevenAndLoad(3, true));
    Scenario s(*app);
    s.Click(90216, 0);
    ASSERT_FALSE(s.Failed());
    // Start point (5, 9) with 99803 = 3: node 8080104, the partner back.
    EXPECT_EQ(app->GetEpizode(), 5);
    EXPECT_EQ(app->GetActRotId(), 8080104);
    EXPECT_EQ(app->VarGetByte(80003), 1);
    Act8PartnerAndPrayerMat(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetActRotId(), 8080103);
    EXPECT_EQ(app->VarGetByte(80001), 4);
    Act8ToTheTourMap(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetActPuzId(), 99912);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r = RunFromTheSave(
        "A08PartnerAfterActSeven",
        "Act 8 after act 7 with 99803 = 3: the partner, the Prayer Mat, keyword 84075, back to the map.", s);
    ASSERT_TRUE(r.Usable());
    const Json& d = r.dump;
    EXPECT_EQ(d["space"], 100);
    EXPECT_EQ(d["closeup"], 99912);
    EXPECT_EQ(Byte(d, "80001"), 4);
    EXPECT_EQ(Byte(d, "80004"), 1);
    // The start point's long rest for the partner was taken at its
    // animation's first frame change.
    EXPECT_EQ(Byte(d, "80003"), 0);
    // Neither the start point nor the partner's talk plays a cinema.
    EXPECT_EQ(d["cinemas"], Json::array());
    EXPECT_FALSE(InBag(d, kPrayerMat));
    // The map offers the last two places and none of the four before.
    EXPECT_EQ(Areas(d, 90218), std::vector<std::int32_t>{0});
    EXPECT_EQ(Areas(d, 90219), std::vector<std::int32_t>{0});
    for (const std::int32_t id : {90214, 90215, 90216, 90217})
        EXPECT_EQ(Areas(d, id), std::vector<std::int32_t>{}) << id;
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

TEST_F(Act8Walkthrough, AfterActSevenWithoutBothMarksThePartnersLineLeadsBackToTheMap) {
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTourMapAfterActSevenAndLoad(1, false));
    Scenario s(*app);
    s.Click(90216, 0);
    ASSERT_FALSE(s.Failed());
    // Start point (5, 9) with 99803 = 1: close-up 81027 and 84057.
    EXPECT_EQ(app->GetSpace(), 8);
    EXPECT_EQ(app->GetActPuzId(), 81027);
    Act8Through(s, {84057});
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetActPuzId(), 99912);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r = RunFromTheSave(
        "A08WithoutBothMarks", "Act 8 after act 7 with 99803 = 1: the partner's line, back to the map.", s);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["space"], 100);
    EXPECT_EQ(r.dump["closeup"], 99912);
    EXPECT_EQ(r.dump["episode"], 5);
    EXPECT_EQ(Byte(r.dump, "99803"), 1);
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

TEST_F(Act8Walkthrough, FinishedLastTheWayBackPlaysTheClosingChainToTheDateFruitAndEpisodeThree) {
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTourMapAndLoad(8 | 32));
    Scenario s(*app);
    s.Click(90216, 0);
    Act8RagsAndStick(s);
    Act8IntoSceneTwo(s);
    Act8SceneTwo(s);
    Act8WayBack(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(Take(), kNoisesStartedAgain);
    EXPECT_EQ(app->GetActPuzId(), 81022);
    Act8ClosingChain(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetActPuzId(), 81060);
    // Timer 0's two seconds, then its tick.
    s.Wait(2100);
    app->TimerTickEvent(0);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetEpizode(), 3);
    EXPECT_TRUE(app->BagIsIn(kDateFruit));
    Take();

    const WalkthroughResult r = RunFromTheSave(
        "A08FinishedLast",
        "Act 8 finished after acts 4 and 6: the same route, then the closing chain to the Date Fruit and episode 3.",
        s);
    ASSERT_TRUE(r.Usable());
    const Json& d = r.dump;
    EXPECT_EQ(d["episode"], 3);
    EXPECT_EQ(d["space"], 3);
    // The map's mark for the act, the other two acts' and the act's own.
    EXPECT_EQ(Byte(d, "99800"), 2 | 8 | 16 | 32);
    EXPECT_EQ(Byte(d, "99801"), 1);
    EXPECT_EQ(Byte(d, "99813"), 3);
    EXPECT_TRUE(InBag(d, kDateFruit));
    // The closing chain's cinema last: episode 3's start point plays none.
    EXPECT_EQ(d["cinemas"],
              Json::array({"A08S01_AN045", "A08S01_AN048", "A08S01_AN050", "A08S01_AN056", "A08S01_ANMT"}));
    // Start point (3, 9): act 3's close-up 31002 with its line.
    EXPECT_EQ(d["closeup"], 31002);
    EXPECT_EQ(d["dialogue"], 30210);
    EXPECT_EQ(WalkthroughLogLines(r.errlog), kNoisesStartedAgain);
}
