// Making a close-up or a node the active screen, and leaving both.
#include <gtest/gtest.h>

#include "engine/shell/Shell.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "tests/world/app/AppFixture.h"
#include "tests/world/app/ScreenFixture.h"
#include "tests/world/save/SaveFixture.h"
#include "world/model/aRotation.h"
#include "world/screens/aList.h"
#include "world/app/aZoneHandler.h"

namespace {

// The tests switch between two close-ups, 10 and 11, and a node, 20, and check which screen the
// application then reports as active. Mode 2 stands for a close-up and mode 1 for a node. The
// world lists are set up before anything is added, and the log is cleared last so that each test
// starts from an empty one.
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
    // A screen is made active first, so that a failed call which left it or changed the mode would
    // show.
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
    // Moved away from the middle so that the centring on entering a node, at 320, 240 on a 640 by
    // 480 screen, can be seen.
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
    // The empty slot comes before node 21, so the scan meets it first and gives up. Unlike an
    // unknown id, this writes a log line, with the id asked for.
    Access::RotLis(*app)->Add(nullptr);
    app->AddRot(21, "n21", 0, 0);
    errors.Clear();
    EXPECT_FALSE(app->RotSetAct(21, 1, 1));
    EXPECT_EQ(errors.Lines(), Lines{"Error 0: aApplication::RotSetAct -> Rotation Ptr is NULL ->  21"});
    EXPECT_FALSE(app->IsRotAct());
}

// A node entered while the bag bar is open stays still under the bar, as
// the node the bar was opened over does; with the bar shut it turns.
class ScreensWithTheBag : public SaveWorld {};

TEST_F(ScreensWithTheBag, ANodeEnteredUnderTheOpenBarIsFrozen) {
    app->SetEpizode(2, 0);
    app->SetSpace(1);
    ASSERT_TRUE(app->PuzSetAct(W::kDesk, 1, 1));
    // Opened over a close-up, so the freeze checked below comes from entering the node and not
    // from opening the bar.
    app->GetBagList()->Open();
    ASSERT_TRUE(app->GetBagList()->IsOpen());
    ASSERT_TRUE(app->RotSetAct(W::kHall, 1, 1));
    EXPECT_EQ(app->GetRot(W::kHall)->Camera().freeze, 1);
    EXPECT_EQ(Access::FrozenRot(*app), app->GetRot(W::kHall));

    app->GetBagList()->Close();
    ASSERT_FALSE(app->GetBagList()->IsOpen());
    // A different node, not entered before in this test, so its freeze value owes nothing to the
    // first half.
    ASSERT_TRUE(app->RotSetAct(S::kTower, 1, 1));
    EXPECT_EQ(app->GetRot(S::kTower)->Camera().freeze, 0);
}

}  // namespace
