// The application started on the install tree with the bag's test world
// registered, a recording handler table installed, the mixer open and the
// error log captured and cleared after registration.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/shell/Shell.h"
#include "engine/sound/Noice.h"
#include "tests/support/BagTestWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingHandlerTable.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestWorld.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tests/world/ErrorLine.h"
#include "world/app/aApplication.h"
#include "world/model/aHotSpot.h"
#include "world/screens/aList.h"

namespace bag_test {

using Lines = std::vector<std::string>;
using Access = aApplicationTestAccess;
namespace W = ScriptTestWorld;
namespace B = BagTestWorld;

using ::Line;

class BagWorld : public ::testing::Test {
protected:
    // No screen of an earlier test: the hover tests set one up.
    void SetUp() override {
        ResetShell();
        world.WriteGood();
        B::WriteData(p);
        ASSERT_TRUE(app->Init(p.window));
        NoiceInit(&p.window);
        W::Run(*app, B::Definitions());
        handlers.Install(*app);
        bag = app->GetBagList();
        ASSERT_NE(bag, nullptr);
        registrationLines = errors.Lines();
        errors.Clear();
    }
    void TearDown() override {
        Access::ActRot(*app) = nullptr;
        Access::ActPuz(*app) = nullptr;
        app.reset();
        NoiceRemoveAll();
        NoiceShutdown();
        ResetShell();
    }
    // The lines since the last call, then forgets them.
    Lines Take() {
        Lines lines = errors.Lines();
        errors.Clear();
        return lines;
    }
    // The first control with the code and value.
    const aHotSpot& Control(std::int32_t code, std::int32_t value) const {
        for (const auto& c : bag->GetControls())
            if (c->GetExtra() == code && c->GetCursorId() == value) return *c;
        ADD_FAILURE() << "no control " << code << "/" << value;
        return *bag->GetControls().front();
    }
    // The node or close-up the bar is opened on, as the frame would have it.
    void StandIn(std::int32_t node, std::int32_t closeUp) {
        Access::ActRot(*app) = node ? app->GetRot(node) : nullptr;
        Access::ActPuz(*app) = closeUp ? app->GetPuz(closeUp) : nullptr;
    }

    TestPlatform p;
    TestWorld world{p};
    LogCapture errors;
    RecordingHandlerTable handlers;
    std::unique_ptr<aApplication> app = std::make_unique<aApplication>();
    aList* bag = nullptr;
    Lines registrationLines;
};

}  // namespace bag_test
