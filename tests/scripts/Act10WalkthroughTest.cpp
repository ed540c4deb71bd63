// Act 10 walked through by the built program: from the tour map as acts 6
// and 7 leave it (a quick save taken there, loaded through the load
// screen), the partner's conversation with the year on the counter, the
// slide show and the farewell, back to the tour map. Written as a replay by
// the walkthrough builder, checked in beside the act's scripts, run
// headless on the placeholder install and judged by the state dump and the
// error log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/scripts/StateDumpReads.h"
#include "tests/support/QuickSaveWalkthrough.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScenarioAct10.h"
#include "tests/support/WalkthroughRun.h"

namespace {

using Json = nlohmann::json;

constexpr std::int32_t kTalith = 70043;
constexpr std::int32_t kSlides = 104014;

class Act10Walkthrough : public QuickSaveWalkthrough {
protected:
    Act10Walkthrough()
        : QuickSaveWalkthrough("tests/scripts/Act10WalkthroughTest.cpp",
                               "A quick save taken on the tour map as acts 6 and 7 leave it") {}
    // Act 7 done, Talith in the bag, act 6's partner has offered act 10's
    // place on the map.
    void SaveAtTheTourMapAndLoad() {
        app->BagAdd(kTalith);
        app->VarSetByte(99802, 1);
        app->VarSetByte(99803, 1);
        app->ObjSetAccOn(90217);
        app->SetSpaceSoft(100);
        app->SysCom(0);
        ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
        ASSERT_EQ(app->GetActPuzId(), 99912);
    }
};

}  // namespace

TEST_F(Act10Walkthrough, FromTheTourMapThroughTheCounterAndTheSlideShowBackToTheMap) {
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTourMapAndLoad());
    Scenario s(*app);
    s.Click(90217, 0);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 10);
    EXPECT_EQ(app->GetActRotId(), 10100102);
    Act10FirstMeeting(s);
    EXPECT_EQ(app->GetActPuzId(), 104012);
    Act10Ask(s, 103003);
    Act10Through(s, {103003, 103004, 103005, 103006, 103007, 103008});
    EXPECT_FALSE(app->BagIsIn(kTalith));
    EXPECT_EQ(app->VarGetByte(99803), 1 | 2);
    // The counter, its wheels at 0: 1493 first (the 9 a digit up from 0),
    // then the last wheel a digit up, to 1492.
    Act10Ask(s, 103009);
    Act10Through(s, {103009, 103010, 103011, 103012, 103013});
    EXPECT_EQ(app->GetSpace(), 100);
    Act10Counter(s, {4, 16, -4, 12});
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->VarGetWord(98004), 1493);
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->VarGetByte(98006), 0);
    Act10Counter(s, {0, 0, 0, -4});
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 10);
    EXPECT_EQ(app->GetActPuzId(), 104001);
    Act10Through(s, {103014, 103015, 103016, 103017, 103018, 103019});
    // The slide show: the 17 slides, one a tick, the timer stopped at the
    // 18th.
    Act10Ask(s, 103026);
    Act10Through(s, {103026});
    const std::uint64_t started = s.Duration();
    Act10Through(s, {103027});
    EXPECT_EQ(app->GetActPuzId(), 104013);
    s.WaitSound(103028);
    Act10SlideShow(s, started, 18);
    EXPECT_EQ(app->VarGetByte(105002), 17);
    // The farewell, and the way out at node 10100101.
    Act10Ask(s, 103029);
    Act10Through(s, {103029, 103030, 103031, 103032});
    EXPECT_EQ(app->GetActRotId(), 10100103);
    s.Exit(0);  // 10100101
    s.Click(101019, 0);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetActPuzId(), 99912);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    // The main way on both programs.
    for (const char* program : {"Kestrin", "Kestrin32"}) {
        SCOPED_TRACE(program);
        const WalkthroughResult r = RunFromTheSave(
            "A10FromTheTourMap",
            "Act 10 from the tour map: the partner, the year (a wrong one first), the slide show, the farewell.", s,
            program);
        ASSERT_TRUE(r.Usable());
        EXPECT_EQ(r.dump["space"], 100);
        EXPECT_EQ(r.dump["closeup"], 99912);
        const Json& bytes = r.dump["variables"]["byte"];
        EXPECT_EQ(bytes["105002"], 17);
        EXPECT_EQ(bytes["105003"], 1);
        EXPECT_EQ(bytes["99803"], 1 | 2);
        EXPECT_EQ(bytes["98006"], 0);
        EXPECT_EQ(r.dump["variables"]["word"]["98004"], 1492);
        const Json& bag = r.dump["bag"]["items"];
        EXPECT_EQ(std::find(bag.begin(), bag.end(), Json(kTalith)), bag.end());
        // The slide show's timer stopped, its seventeen slides left shown.
        const std::vector<std::int32_t> timers = TimerIds(r.dump);
        EXPECT_EQ(std::count(timers.begin(), timers.end(), 1), 0);
        Json slides = Json::array();
        for (int k = 0; k < 17; ++k) slides.push_back(k);
        EXPECT_EQ(ObjectOf(r.dump, kSlides)["shown"], slides);
        // The farewell's end: the partner's spot off, the way out on; the
        // map's destination 90216 on.
        EXPECT_TRUE(ObjectOf(r.dump, 101016).is_null() || ObjectOf(r.dump, 101016)["areas"] == Json::array());
        EXPECT_EQ(ObjectOf(r.dump, 101019)["areas"], Json::array({0, 1, 2}));
        EXPECT_EQ(ObjectOf(r.dump, 90216)["areas"], Json::array({0}));
        EXPECT_EQ(r.dump["cinemas"], Json::array());
        EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
    }
}
