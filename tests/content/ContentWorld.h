// An application started on the generated install tree, with the call trace
// at hand, for tests of the start-up's run of the world definitions.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sound/Noice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestWorld.h"
#include "world/app/aApplication.h"
#include "world/tools/aTrace.h"

using Lines = std::vector<std::string>;

class ContentWorld : public ::testing::Test {
protected:
    // Init and the spaces, episodes and cursors, as start-up runs them
    // before the definitions.
    bool Start() {
        world.WriteGood();
        if (!app->Init(p.window)) return false;
        app->InitSpacesAndCursors();
        errors.Clear();
        return true;
    }
    void TearDown() override {
        app.reset();
        NoiceRemoveAll();
    }

    TestPlatform p;
    TestWorld world{p};
    LogCapture errors;
    std::unique_ptr<aApplication> app = std::make_unique<aApplication>();
    aTrace trace;
};
