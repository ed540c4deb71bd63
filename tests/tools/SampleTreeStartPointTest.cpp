// The start points of acts 1 and 2 run on the placeholder tree without a
// line: their close-ups, sounds, dialogue lyrics and cinemas are all there,
// and every cinema they play is in the generator's manifest.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/tools/SampleTreeGame.h"
#include "tools/lib/SampleSpaces.h"

namespace {

using Lines = std::vector<std::string>;
using SampleTreeStartPoint = SampleTreeGame;

TEST_F(SampleTreeStartPoint, ActsOneAndTwoStartWithoutALine) {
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
    ASSERT_FALSE(app->GetStartedCinemas().empty());
    for (const std::string& name : app->GetStartedCinemas()) EXPECT_TRUE(manifest.count(name)) << name;
}

}  // namespace
