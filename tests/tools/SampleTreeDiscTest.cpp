// The placeholder tree is disc 1: episode 3, on disc 2, asks for its disc,
// and once data\cd.ini names disc 2 (as a walkthrough's setfile writes it)
// the request's retry goes on to episode 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/SampleTreeGame.h"
#include "world/screens/SysIds.h"

namespace {

using Lines = std::vector<std::string>;
using SampleTreeDisc = SampleTreeGame;

TEST_F(SampleTreeDisc, EpisodeThreeAsksForDiscTwoAndGoesOnOnceItIsIn) {
    ASSERT_NO_FATAL_FAILURE(Start());
    errors->Clear();

    EXPECT_EQ(app->SetEpizode(3, 0), 0);
    EXPECT_EQ(app->GetActPuzId(), sysids::kDiscRequest);
    EXPECT_EQ(app->GetMesLine1(), "Please insert disc");
    EXPECT_EQ(app->GetMesLine2(), "Disc 2");
    // The message's own line, which the game always writes.
    EXPECT_EQ(errors->Lines(), Lines{"Error 2: Disc %d"});

    // The wrong disc is still in: the request's retry leaves it up.
    app->SysObjClick(sysids::kDiscBox, 3, sysids::kDiscRequest, 1, 320, 240);
    EXPECT_EQ(app->GetActPuzId(), sysids::kDiscRequest);
    EXPECT_NE(app->GetEpizode(), 3);

    p.WriteHostFile("data/cd.ini", "2\n");
    app->SysObjClick(sysids::kDiscBox, 3, sysids::kDiscRequest, 1, 320, 240);
    EXPECT_EQ(app->GetEpizode(), 3);
}

}  // namespace
