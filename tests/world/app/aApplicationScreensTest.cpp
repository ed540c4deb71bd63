// Making a close-up or a node the active screen, and leaving both.
#include <gtest/gtest.h>

#include "engine/shell/Shell.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "tests/world/app/AppFixture.h"
#include "tests/world/app/ScreenFixture.h"
#include "world/app/aZoneHandler.h"

namespace {

class Screens : public AppFixture {
protected:
    void SetUp() override {
        EnterActSpace(*app, WorkDir());
        ASSERT_TRUE(Access::InitWorldLists(*app));
        app->AddPuz(10);
        app->AddPuz(11);
        app->AddRot(20, "n20", 0, 0);
        errors.Clear();
    }
};

TEST_F(Screens, AnUnknownIdChangesNothing) {
    ASSERT_TRUE(app->PuzSetAct(10, 1, 1));
    EXPECT_FALSE(app->PuzSetAct(99, 1, 1));
    EXPECT_FALSE(app->RotSetAct(99, 1, 1));
    EXPECT_EQ(app->GetActPuzId(), 10);
    EXPECT_EQ(app->GetMode(), 2);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Screens, EachActivationLeavesTheScreenBefore) {
    ASSERT_TRUE(app->PuzSetAct(10, 1, 1));
    ASSERT_TRUE(app->PuzSetAct(11, 1, 1));
    EXPECT_EQ(app->GetActPuzId(), 11);
    p.window.WarpPointer(5, 5);
    ASSERT_TRUE(app->RotSetAct(20, 1, 1));
    EXPECT_EQ(app->GetMode(), 1);
    EXPECT_EQ(app->GetActRotId(), 20);
    EXPECT_FALSE(app->IsPuzAct());
    EXPECT_EQ(p.window.PointerPosition().x, 320);
    EXPECT_EQ(p.window.PointerPosition().y, 240);
    ASSERT_TRUE(app->PuzSetAct(10, 1, 1));
    EXPECT_FALSE(app->IsRotAct());
    app->LeaveScreens();
    EXPECT_FALSE(app->IsPuzAct());
    EXPECT_FALSE(app->IsRotAct());
}

TEST_F(Screens, AnEmptySlotBeforeTheNodeStopsTheScan) {
    Access::RotLis(*app)->Add(nullptr);
    app->AddRot(21, "n21", 0, 0);
    errors.Clear();
    EXPECT_FALSE(app->RotSetAct(21, 1, 1));
    EXPECT_EQ(errors.Lines(), Lines{"Error 0: aApplication::RotSetAct -> Rotation Ptr is NULL ->  21"});
    EXPECT_FALSE(app->IsRotAct());
}

}  // namespace
