// Act 9 walked through by the built program, from act 3's trial as it hands
// over to the act: a quick save taken there in the builder's game, loaded
// through the main menu's load screen, the way written as a replay by the
// walkthrough builder, checked in beside the act's scripts, run headless on
// the placeholder install and judged by the state dump and the error log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/QuickSaveWalkthrough.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScenarioAct9.h"
#include "tests/support/WalkthroughRun.h"
#include "world/app/aApplication.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr std::int32_t kMainMenu = 90000;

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

    // What the run's save folder holds.
    std::vector<std::string> SaveFiles() const {
        std::vector<std::string> names;
        const fs::path dir = runDir() / "DATA" / "SAVE";
        if (!fs::exists(dir)) return names;
        for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        return names;
    }
};

// The one line the end's jump writes when no automatic save was ever taken:
// the delete of its picture, which is not there.
void ExpectOnlyTheMissingSavesDelete(const WalkthroughResult& r) {
    const std::vector<std::string> log = WalkthroughLogLines(r.errlog);
    ASSERT_EQ(log.size(), 1u) << r.errlog;
    EXPECT_NE(log[0].find("aFileDelete::Can not Delete File -> "), std::string::npos) << log[0];
}

}  // namespace

TEST_F(Act9Walkthrough, TheWholeRoadEndsTheGameThroughActThreesClosingAndTheSlides) {
    ASSERT_NO_FATAL_FAILURE(SaveAtTheTrialAndLoad());
    Scenario s(*app);
    ToTheCrossing(s);
    Act9Crossing(s);
    EXPECT_EQ(app->VarGetByte(90006), 1);
    EXPECT_EQ(app->GetActRotId(), 9090204);
    Act9ToTheLights(s);
    EXPECT_EQ(app->GetActPuzId(), 92005);
    Act9RightLight(s);
    EXPECT_EQ(app->GetActRotId(), 9090209);
    Act9Sticks(s);
    EXPECT_EQ(app->VarGetByte(90002), 1);
    EXPECT_EQ(app->GetActRotId(), 9090214);
    Act9FinalConversation(s, 93049);
    EXPECT_EQ(app->GetActPuzId(), 92024);
    Act9TheGamesEnd(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetActPuzId(), kMainMenu);
    Take();

    // The main way on both programs.
    for (const char* program : {"Kestrin", "Kestrin32"}) {
        SCOPED_TRACE(program);
        const WalkthroughResult r = RunFromTheSave(
            "A09TheGamesEnd",
            "Act 9 from act 3's trial to the winning keyword, act 3's closing, the slides and the main menu.", s,
            program);
        ASSERT_TRUE(r.Usable());
        EXPECT_EQ(r.dump["space"], 100);
        EXPECT_EQ(r.dump["closeup"], kMainMenu);
        EXPECT_EQ(r.dump["cinemas"], Json::array({"A09S02_AN096", "A09S02_AN096a", "A09S05_AN104", "a09s05_an106",
                                                  "A03S02_AN107"}));
        ExpectOnlyTheMissingSavesDelete(r);
    }
}
