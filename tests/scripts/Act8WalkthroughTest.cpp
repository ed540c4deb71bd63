// Act 8 walked through by the built program: the main menu's visit entry for
// the act, written as a replay by the walkthrough builder, checked in beside
// the act's scripts, run headless on the placeholder install and judged by
// the state dump and the error log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/QuickSaveWalkthrough.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/Scenario.h"
#include "tests/support/StartPointInstall.h"
#include "tests/support/WalkthroughRun.h"

namespace {


class Act8Walkthrough : public QuickSaveWalkthrough {
protected:
    Act8Walkthrough()
        : QuickSaveWalkthrough("tests/scripts/Act8WalkthroughTest.cpp", "A quick save taken where act 8 is entered") {}
};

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
