// An application started on the generated install tree with the script test
// world registered, the error log captured and cleared after registration.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sound/Noice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptTestWorld.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestWorld.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"

using Lines = std::vector<std::string>;
using Access = aApplicationTestAccess;
namespace W = ScriptTestWorld;

class ScriptWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.WriteGood();
        W::WriteData(p);
        ASSERT_TRUE(app->Init(p.window));
        W::Run(*app, W::Definitions());
        registrationLines = errors.Lines();
        errors.Clear();
    }
    void TearDown() override {
        app.reset();
        NoiceRemoveAll();
    }
    // The lines since the last call, then forgets them.
    Lines Take() {
        Lines lines = errors.Lines();
        errors.Clear();
        return lines;
    }
    std::int32_t Space() { return app->GetSpace(); }

    TestPlatform p;
    TestWorld world{p};
    LogCapture errors;
    std::unique_ptr<aApplication> app = std::make_unique<aApplication>();
    Lines registrationLines;
};
