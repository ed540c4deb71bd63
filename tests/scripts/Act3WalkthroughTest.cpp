// Act 3 walked through by the built programs: each way written as a replay
// by the walkthrough builder from the player's steps, checked in beside the
// act's scripts, run headless on the placeholder install and judged by the
// state dump and the error log.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/scripts/Act1Scenarios.h"
#include "tests/scripts/StateDumpReads.h"
#include "tests/support/QuickSaveWalkthrough.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScenarioAct2.h"
#include "tests/support/ScenarioAct3.h"
#include "tests/support/StartPointInstall.h"
#include "tests/support/WalkthroughRun.h"
#include "world/app/aApplication.h"

namespace {

using Json = nlohmann::json;

class Act3Walkthrough : public QuickSaveWalkthrough, public ::testing::WithParamInterface<const char*> {
protected:
    Act3Walkthrough()
        : QuickSaveWalkthrough("tests/scripts/Act3WalkthroughTest.cpp", "A quick save taken at scene 5's welcome") {}

    // Act 1's happy path and act 2's main keyword into act 3's first start
    // point, then act 3's scenes 2 and 3 and scene 5's welcome, played on
    // the builder's game into `s`.
    void ToSceneFive(Scenario& s) {
        Act1Walk(s, Act1Way{});
        Act2FirstScene(s, Act2Talk::Escape);
        Act2MainKeyword(s, Act2Talk::Escape);
        EXPECT_EQ(app->GetSpace(), 3) << "act 2 did not hand over";
        Act3SceneTwoOpening(s);
        EXPECT_EQ(app->GetActPuzId(), 33004);
        Act3SceneThreeOpening(s);
        EXPECT_EQ(app->GetActPuzId(), 35100);
        Act3SceneFiveOpening(s);
        EXPECT_EQ(app->GetActPuzId(), 35120);
    }
};

// Whether `names` appear in the run's cinemas in this order (others may lie
// between them).
bool InOrder(const Json& dump, const std::vector<std::string>& names) {
    std::size_t next = 0;
    for (const Json& c : dump["cinemas"])
        if (next < names.size() && c == names[next]) ++next;
    return next == names.size();
}

}  // namespace

// The main way: from the main menu through acts 1 and 2 into act 3's first
// start point, the scene 2 keyword that leads to scene 3, and scene 3's
// conversation to scene 5's welcome, on each program.
TEST_P(Act3Walkthrough, TheMainWayFromTheMainMenuToSceneFive) {
    Scenario s(*app);
    s.Note("Act 3 from the main menu: scenes 2 and 3 to scene 5's welcome.");
    s.Note("Written by the walkthrough builder: act 1's happy path (tests/scripts/Act1Scenarios.cpp),");
    s.Note("act 2's main keyword (tests/support/ScenarioAct2.cpp), then act 3's steps");
    s.Note("(tests/support/ScenarioAct3.cpp, tests/scripts/Act3WalkthroughTest.cpp).");
    ToSceneFive(s);
    ASSERT_FALSE(s.Failed());
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Take(), std::vector<std::string>{});
    const std::string replay = CheckedInReplay("A03MainWaySceneFive", s.Text());
    const WalkthroughResult r = Run(replay, static_cast<std::uint32_t>(s.Duration()) + 2000, GetParam());
    ASSERT_TRUE(r.Usable());
    const Json& d = r.dump;
    EXPECT_EQ(d["space"], 3);
    EXPECT_EQ(d["episode"], 3);
    EXPECT_EQ(d["closeup"], 35120);
    EXPECT_EQ(d["dialogue"], nullptr);
    EXPECT_EQ(d["bag"]["items"], Json::array());
    // Scene 2's cinemas before the jump, then scene 5's: the fix-up's and
    // the two of the welcome.
    EXPECT_TRUE(InOrder(d, {"A03S02_AN022", "A03S02_AN023a", "A03S04S05_AN024", "A03S04S05_AN025",
                            "A03S04S05_AN026"}))
        << d["cinemas"];
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// The main way on from scene 5's welcome (the way above, taken by the
// builder's game and saved there) to the end of act 3's part of the story:
// scene 5's tasks open the door, scene 8's scholar and his three counter
// questions, scene 2's alphabet table and glasses, scene 5's parchment and
// marks, scene 3's and scene 1's last conversations, whose end opens the
// tour map, on each program.
TEST_P(Act3Walkthrough, TheMainWayFromSceneFiveToTheTourMap) {
    {
        Scenario before(*app);
        ToSceneFive(before);
        ASSERT_FALSE(before.Failed());
    }
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
    ASSERT_EQ(app->GetActPuzId(), 35120);
    Take();
    Scenario s(*app);
    s.Note("scene 5's tasks");
    Act3SceneFiveTasks(s);
    EXPECT_EQ(app->GetActRotId(), 3030403);
    s.Note("scene 8's scholar and the counter questions");
    Act3SceneEightScholar(s);
    EXPECT_EQ(app->GetActPuzId(), 38307);
    Act3CounterQuestions(s);
    EXPECT_EQ(app->GetActRotId(), 3030803);
    s.Note("scene 2's alphabet table and glasses");
    Act3SceneTwoGlasses(s);
    EXPECT_EQ(app->GetActRotId(), 3030501);
    s.Note("scene 5's parchment");
    Act3SceneFiveParchment(s);
    EXPECT_EQ(app->GetActPuzId(), 33012);
    s.Note("scenes 3 and 1 to the tour map");
    Act3ToTheTourMap(s);
    ASSERT_FALSE(s.Failed());
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetActPuzId(), 99912);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r =
        RunFromTheSave("A03MainWayFromSceneFive", "Act 3 from scene 5's welcome to the tour map.", s, GetParam());
    ASSERT_TRUE(r.Usable());
    const Json& d = r.dump;
    EXPECT_EQ(d["space"], 100);
    EXPECT_EQ(d["closeup"], 99912);
    EXPECT_EQ(d["dialogue"], nullptr);
    // What the way kept, the latest first: the tour's two items that the
    // last line adds, the forked stick, the alphabet table and the scroll
    // (the glasses and the parchment were given).
    EXPECT_EQ(d["bag"]["items"], Json::array({900001, 942120, 32001, 32003, 38000}));
    // The five marks of scene 5, the scholar's two questions, the three
    // explanations with 32830 last, the glasses shown, the parchment's line
    // heard and the three marks of the writing.
    for (const auto& [id, value] : {std::pair{"35002", 31}, {"38000", 2}, {"38001", 2}, {"38002", 2},
                                    {"39998", 3}, {"39999", 1}, {"39996", 1}, {"39994", 1}, {"39997", 3}})
        EXPECT_EQ(Byte(d, id), value) << id;
    EXPECT_TRUE(InOrder(d, {"A03S08_AN027", "A03S08_AN028", "A03S08_AN029", "A03S08_AN030", "A03S08_AN030",
                            "A03S02_AN031", "A03S02_AN031b", "A03S04S05_AN033", "A03S04S05_AN032",
                            "A03S04S05_AN035", "A03S03_AN037", "A03S03_AN038", "A03S01_AN039"}))
        << d["cinemas"];
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EachProgram, Act3Walkthrough, ::testing::Values("Kestrin", "Kestrin32"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
