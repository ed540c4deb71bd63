// Act 5 walked through by the built program: the main menu's visit entry
// for the act walked with its sounds, and the act played from act 3's
// scene 8 ending, each written as a replay by the walkthrough builder,
// checked in beside the act's scripts, run headless on the placeholder
// install and judged by the state dump and the error log.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/QuickSaveWalkthrough.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScenarioAct5.h"
#include "tests/support/WalkthroughRun.h"
#include "world/tools/StateDump.h"

namespace {

using Json = nlohmann::json;

class Act5Walkthrough : public QuickSaveWalkthrough {
protected:
    Act5Walkthrough()
        : QuickSaveWalkthrough("tests/scripts/Act5WalkthroughTest.cpp",
                               "A quick save taken while act 3's scene 8 ends") {}
    static bool Has(const Json& list, std::int32_t id) {
        for (const Json& v : list)
            if (v == id) return true;
        return false;
    }
};

}  // namespace

TEST_F(Act5Walkthrough, TheMainMenusVisitEntryIsWalkedWithItsStepsAndRemark) {
    // The builder's game where the program starts: on the main menu.
    app->SetSpaceSoft(100);
    app->PuzSetAct(90000, 1, 1);
    Scenario s(*app);
    s.Note("Act 5 visited from the main menu: the visit entry, then act 5's, and two steps.");
    s.Note("Written by the walkthrough builder (tests/scripts/Act5WalkthroughTest.cpp).");
    s.Wait(4200);
    s.Click(90200, 0);
    s.Click(90203, 0);
    EXPECT_EQ(app->GetSpace(), 5);
    EXPECT_EQ(app->GetActRotId(), 5950201);
    // Leaving draws 0 (step 50000), arriving 32767 (step 50007).
    s.Rand({0, 32767});
    s.Exit(1);  // 5950103
    EXPECT_EQ(app->GetActRotId(), 5950103);
    s.Rand({32767, 0});
    s.Exit(3);  // back to 5950201, with the remark
    ASSERT_FALSE(s.Failed());
    const Json d = Json::parse(StateDumpText(app.get()));
    EXPECT_EQ(d["dialogue"], 38320);
    EXPECT_EQ(app->GetActRotId(), 5950201);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r =
        Run(CheckedInReplay("A05Visit", s.Text()), static_cast<std::uint32_t>(s.Duration()) + 500);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["space"], 5);
    EXPECT_EQ(r.dump["episode"], 6);
    EXPECT_TRUE(r.dump["closeup"].is_null());
    EXPECT_EQ(r.dump["node"]["id"], 5950201);
    EXPECT_EQ(r.dump["variables"]["byte"]["99806"], 1);
    EXPECT_EQ(r.dump["dialogue"], 38320);
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

TEST_F(Act5Walkthrough, FromActThreesSceneEightBothPuzzlesAndTheKeywordLeadBackToActThree) {
    // Act 3's scene 8 ending: its last line playing, whose end goes on to
    // start point (3, 16).
    app->LoadSave(3, 4);
    app->PuzSetAct(38307, 1, 1);
    app->SouPla(38307, 1);
    ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
    Scenario s(*app);
    s.Escape(38307);
    EXPECT_EQ(app->GetSpace(), 5);
    EXPECT_EQ(app->GetActPuzId(), 50001);
    Act5BothPuzzles(s);
    EXPECT_EQ(app->GetActRotId(), 5050101);
    Act5LeaveByTheKeyword(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 3);
    EXPECT_EQ(app->GetActPuzId(), 38382);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    for (const char* program : {"Kestrin", "Kestrin32"}) {
        SCOPED_TRACE(program);
        const WalkthroughResult r = RunFromTheSave(
            "A05BothPuzzles", "Act 5 from act 3's scene 8: both puzzles, a wrong piece in each, keyword 99999.", s,
            program);
        ASSERT_TRUE(r.Usable());
        EXPECT_EQ(r.dump["space"], 3);
        EXPECT_EQ(r.dump["episode"], 3);
        // Start point (3, 14)'s line, 38324 on close-up 38382, is short on
        // the placeholder tree: it ends inside the run's last two seconds,
        // and act 3's chain goes on to close-up 38383.
        EXPECT_EQ(r.dump["closeup"], 38383);
        EXPECT_EQ(r.dump["cinemas"],
                  Json::array({"A03S08_AN092", "A05S01S03_AN093a", "A05S01S03_AN093b", "A03S08_AN094"}));
        // Every piece laid: the bag holds none of either puzzle.
        for (std::int32_t piece = 50002; piece <= 50012; ++piece) EXPECT_FALSE(Has(r.dump["bag"]["items"], piece));
        EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
    }
}
