// An application on the headless test platform with a generated install
// tree and the error log captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestWorld.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"

using Lines = std::vector<std::string>;
using Access = aApplicationTestAccess;

class AppFixture : public ::testing::Test {
protected:
    bool Init() {
        errors.Clear();
        return app->Init(p.window);
    }
    std::string WorkDir() const { return p.Dir(); }

    TestPlatform p;
    TestWorld world{p};
    LogCapture errors;
    std::unique_ptr<aApplication> app = std::make_unique<aApplication>();
};
