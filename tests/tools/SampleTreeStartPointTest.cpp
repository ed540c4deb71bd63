// The start points of acts 1 and 2 run on the placeholder tree without a
// line: their close-ups, sounds, dialogue lyrics and cinemas are all there,
// and every cinema they play is in the generator's manifest.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/GameWorldDefinitions.h"
#include "engine/sound/Noice.h"
#include "scripts/GameHandlerTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealImageReaders.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/SampleSpaces.h"
#include "tools/lib/SampleTree.h"
#include "world/app/aApplication.h"

namespace {

using Lines = std::vector<std::string>;

TEST(SampleTreeStartPoint, ActsOneAndTwoStartWithoutALine) {
    TestPlatform p;
    RealImageReaders readers;
    NoiceInit(&p.window);
    {
        SampleWriteStats stats;
        std::string error;
        ASSERT_TRUE(WriteSampleTree(p.Dir(), SampleOptions{}, stats, error)) << error;
        std::set<std::string> manifest;
        for (const SampleSpace& space : sample_spaces::kSpaces)
            for (const char* name : space.cinemas) manifest.insert(name);

        LogCapture errors;
        auto app = std::make_unique<aApplication>();
        ASSERT_TRUE(app->Init(p.window));
        app->InitSpacesAndCursors();
        app->SetWorldDefinitions(GameWorldDefinitions());
        app->InitContent();
        app->SetHandlers(GameHandlerTable());
        for (const int start : {0, 1, 2, 3}) {
            SCOPED_TRACE("episode 2, start point " + std::to_string(start));
            app->ClearWorld();
            app->InitContent();
            errors.Clear();
            EXPECT_EQ(app->SetEpizode(2, start), 1);
            EXPECT_NE(app->GetActPuzId(), 0);
            EXPECT_EQ(errors.Lines(), Lines{});
        }
        ASSERT_FALSE(app->GetStartedCinemas().empty());
        for (const std::string& name : app->GetStartedCinemas()) EXPECT_TRUE(manifest.count(name)) << name;
    }
    NoiceRemoveAll();
    NoiceShutdown();
}

}  // namespace
