// The game as the program starts it on the placeholder tree of the
// sample-data generator: the tree written with its default options, then
// the application up with the game's whole world and scripts, the sound
// system and the screen there while the fixture lives.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/GameWorldDefinitions.h"
#include "engine/shell/Shell.h"
#include "engine/sound/Noice.h"
#include "scripts/GameHandlerTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealImageReaders.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/SampleTree.h"
#include "world/app/aApplication.h"

class SampleTreeGame : public ::testing::Test {
protected:
    SampleTreeGame() { NoiceInit(&p.window); }
    ~SampleTreeGame() override {
        app.reset();
        ReleaseDirectDraw();
        errors.reset();
        NoiceRemoveAll();
        NoiceShutdown();
    }

    // Writes the tree and starts the game on it; errors holds what the log
    // took since the application started.
    void Start() {
        std::string error;
        ASSERT_TRUE(CopySampleTree(p.Dir(), SampleOptions{}, error)) << error;
        // Taken after the generator, which runs a start-up of its own.
        errors.emplace();
        // The program's screen, which a fade copies from.
        ASSERT_TRUE(InitDirectDraw() && InitDisplayMode(640, 480, 16));
        app = std::make_unique<aApplication>();
        ASSERT_TRUE(app->Init(p.window));
        app->InitSpacesAndCursors();
        app->SetWorldDefinitions(GameWorldDefinitions());
        app->InitContent();
        app->SetHandlers(GameHandlerTable());
    }

    TestPlatform p;
    RealImageReaders readers;
    std::optional<LogCapture> errors;
    std::unique_ptr<aApplication> app;
};
