// The start points of acts 1 to 3 run on the placeholder tree without a
// line: their close-ups, nodes, objects, sounds, dialogue lyrics and cinemas
// are all there, and every cinema they play is in the generator's manifest.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "scripts/StartPointOps.h"
#include "tests/tools/SampleTreeGame.h"
#include "tools/lib/SampleSpaces.h"

namespace {

using Lines = std::vector<std::string>;
using SampleTreeStartPoint = SampleTreeGame;

// A start point's act: the space its first opening or space change names;
// 0 for one that only hands over to another start point.
std::int32_t ActOf(aStartPointRows rows) {
    for (const aStartPointRow& r : rows)
        if (r.op == SpOp::Opening || r.op == SpOp::SetSpace) return r.id;
    return 0;
}

TEST_F(SampleTreeStartPoint, ActsOneToThreeStartWithoutALine) {
    ASSERT_NO_FATAL_FAILURE(Start());
    std::set<std::string> manifest;
    for (const SampleSpace& space : sample_spaces::kSpaces)
        for (const char* name : space.cinemas) manifest.insert(name);

    for (const int start : {0, 1, 2, 3}) {
        SCOPED_TRACE("episode 2, start point " + std::to_string(start));
        app->ClearWorld();
        app->InitContent();
        errors->Clear();
        EXPECT_EQ(app->SetEpizode(2, start), 1);
        EXPECT_NE(app->GetActPuzId(), 0);
        EXPECT_EQ(errors->Lines(), Lines{});
    }
    // Every start point that lies in act 3, whichever episode lists it,
    // through the start-point dispatch as SetEpizode calls it once the disc
    // is right.
    std::int32_t actThree = 0;
    for (const std::int32_t e : {12, 2, 3, 4, 5, 6})
        for (const aStartPointEntry& entry : StartPointTable(e)) {
            if (ActOf(entry.rows) != 3) continue;
            SCOPED_TRACE("episode " + std::to_string(e) + ", start point " + std::to_string(entry.index));
            ++actThree;
            app->ClearWorld();
            app->InitContent();
            // The episode's disc in the drive, as SetEpizode would have it,
            // so that a start point that goes on to another episode of the
            // disc goes on rather than asks for it.
            p.WriteHostFile("data/cd.ini", std::to_string(app->GameEpizodeOnCD(e)) + "\n");
            errors->Clear();
            app->LoadSave(e, entry.index);
            EXPECT_TRUE(app->GetActPuzId() != 0 || app->GetActRotId() != 0);
            EXPECT_EQ(errors->Lines(), Lines{});
        }
    EXPECT_GT(actThree, 10);
    ASSERT_FALSE(app->GetStartedCinemas().empty());
    for (const std::string& name : app->GetStartedCinemas()) EXPECT_TRUE(manifest.count(name)) << name;
}

}  // namespace
