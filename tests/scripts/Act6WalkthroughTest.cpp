// Act 6 walked through by the built program: the main menu's visit entry for
// the act, written as a replay by the walkthrough builder, checked in beside
// the act's scripts, run headless on the placeholder install and judged by
// the state dump and the error log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/SampleTreeCache.h"
#include "tests/support/Scenario.h"
#include "tests/support/StartPointInstall.h"
#include "tests/support/WalkthroughRun.h"

namespace {

namespace fs = std::filesystem;

class Act6Walkthrough : public StartPointInstall {
protected:
    void SetUp() override {
        if (kProgramWalkthroughsSkipped) GTEST_SKIP() << kProgramWalkthroughsSkippedWhy;
        options.checkCd = 0;
        ASSERT_NO_FATAL_FAILURE(StartOnSampleTree(options));
    }
    WalkthroughResult Run(const std::string& replay, std::uint32_t runMs) {
        std::string error;
        EXPECT_TRUE(CopySampleTree(runDir(), options, error)) << error;
        WalkthroughResult r = RunWalkthrough("Kestrin", runDir(), replay, runMs);
        EXPECT_TRUE(r.Usable()) << r.Why();
        return r;
    }
    fs::path runDir() const { return fs::path(p.Dir()) / "run"; }

    SampleOptions options;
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
