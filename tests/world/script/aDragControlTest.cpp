// The drag state, the scripts' drag questions, and removing an object that
// screens, the drag and the hand still point at.
#include "tests/world/script/ScriptWorldFixture.h"

#include "world/model/aAccesibility.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/script/aDragControl.h"
#include "world/script/aDragCursors.h"
#include "world/screens/aList.h"

namespace {
struct RecordingDragCursors : aDragCursors {
    void SetDragCursors(std::int32_t objectId) override { made.push_back(objectId); }
    void DeleteDragCursors() override { ++deleted; }
    std::vector<std::int32_t> made;
    int deleted = 0;
};

void ExpectClip(const aHotSpot* clip, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetLeft(), l);
    EXPECT_EQ(clip->GetTop(), t);
    EXPECT_EQ(clip->GetRight(), r);
    EXPECT_EQ(clip->GetBottom(), b);
    EXPECT_EQ(clip->GetActive(), 1);
}
}  // namespace

TEST(aDragControl, StartMakesTheCursorsResetDeletesThemAndRestoresModeAndClip) {
    RecordingDragCursors cursors;
    {
        aDragControl drag(&cursors);
        EXPECT_EQ(drag.mode, 1u);
        ExpectClip(drag.GetClip(), 0, 16, 640, 464);
        aHotSpot area(10, 20, 30, 40, 1, 1, 0, 7);
        drag.Start(15, 25, 302, 3, &area, 7, 102, 1);
        EXPECT_EQ(cursors.made, std::vector<std::int32_t>{302});
        EXPECT_EQ(drag.active, 1);
        EXPECT_EQ(drag.startX + drag.prevX + drag.curX, 45);
        EXPECT_EQ(drag.GetArea(), &area);
        EXPECT_EQ(drag.object, nullptr);  // no application, no object
        EXPECT_EQ(drag.ownerId, 102);
        drag.mode = 2;
        drag.SetClip(0, 0, 640, 480);
        ExpectClip(drag.GetClip(), 0, 0, 640, 480);
        drag.Move(16, 40);
        drag.Move(18, 22);
        EXPECT_EQ(drag.moveCount, 2);
        EXPECT_EQ(drag.GetDistY(), 18);
        drag.Reset();
        EXPECT_EQ(cursors.deleted, 1);
        EXPECT_EQ(drag.active, 0);
        EXPECT_EQ(drag.mode, 1u);
        EXPECT_EQ(drag.GetArea(), nullptr);
        EXPECT_EQ(drag.curY + drag.prevY + drag.moveCount + drag.objectId, 0);
        ExpectClip(drag.GetClip(), 0, 16, 640, 464);
    }
    EXPECT_EQ(cursors.deleted, 2);  // the destructor resets too
}

TEST_F(ScriptWorld, DragQuestionsReadTheLastStep) {
    aDragControl* drag = app->GetDragControl();
    ASSERT_NE(drag, nullptr);
    drag->Start(100, 200, W::kKey, 0, nullptr, 0, W::kDrawer, 1);
    EXPECT_EQ(drag->object, app->GetObj(W::kKey));
    const struct {
        std::int32_t x, y;
        bool up, samY, down, left, samX, right;
        std::int32_t dist;
    } steps[] = {
        {100, 180, true, false, false, false, true, false, 20},
        {90, 180, false, true, false, true, false, false, 0},
        {95, 185, false, false, true, false, false, true, 5},
    };
    for (const auto& s : steps) {
        drag->Move(s.x, s.y);
        EXPECT_EQ(app->DraMovUp(), s.up);
        EXPECT_EQ(app->DraMovSamY(), s.samY);
        EXPECT_EQ(app->DraMovDow(), s.down);
        EXPECT_EQ(app->DraMovLef(), s.left);
        EXPECT_EQ(app->DraMovSamX(), s.samX);
        EXPECT_EQ(app->DraMovRig(), s.right);
        EXPECT_EQ(app->DraGetDisY(), s.dist);
    }
    EXPECT_TRUE(app->DraSetMod(2));
    EXPECT_EQ(drag->mode, 2u);
    EXPECT_TRUE(app->DraSetCli(0, 0, 640, 480));
    ExpectClip(drag->GetClip(), 0, 0, 640, 480);
    EXPECT_EQ(app->GetDragContinues(), 1);
    EXPECT_TRUE(app->DraSto());
    EXPECT_EQ(app->GetDragContinues(), 0);
    drag->Reset();
    EXPECT_EQ(drag->mode, 1u);
    ExpectClip(drag->GetClip(), 0, 16, 640, 464);

    aApplication bare;  // no drag state: nothing to set or ask
    EXPECT_FALSE(bare.DraSetCli(0, 0, 1, 1));
    EXPECT_FALSE(bare.DraMovUp());
    EXPECT_EQ(bare.DraGetDisY(), 0);
}

TEST_F(ScriptWorld, RemObjLeavesNoScreenOrDragPointingAtTheObject) {
    const std::int32_t L = W::kLamp;
    // More for the screens to point at: an animation on the desk and a level
    // animation in the hall.
    ASSERT_TRUE(app->ObjPreAddAniToPuz(L, 1, W::kDesk, "flame", 1, 5, 5, 1, 3, 4, 10.0f, 16));
    ASSERT_TRUE(app->ObjPreAddAniToRot(L, 1, W::kHall, 0, 4, 10.0f, 16));
    app->ObjPreSho(L);
    aPuzzle* desk = app->GetPuz(W::kDesk);
    aRotation* hall = app->GetRot(W::kHall);
    aObject* lamp = app->GetObj(L);
    app->GetDragControl()->Start(20, 30, L, 0, lamp->GetAccesibility(0)->GetHotSpot(), 0, W::kDesk, 1);
    EXPECT_EQ(desk->AnimatedPresentations().count, 1);
    EXPECT_EQ(hall->GetPresentations().count, 1);
    aList* bag = Access::Bag(*app);  // made by the start-up once it has one
    if (bag) bag->SetHeld(L);
    Take();

    EXPECT_TRUE(app->RemObj(L));
    // Only the default cursor, which this world lacks, may be missed when
    // the drag and the hand let go.
    for (const std::string& line : Take())
        EXPECT_EQ(line, "Error 10000: aCursorHandler::Set -> ID does not exist ->  50");
    EXPECT_EQ(app->GetObj(L), nullptr);
    EXPECT_EQ(app->GetObj(W::kKey)->Id(), static_cast<std::uint32_t>(W::kKey));  // the map follows the shift
    EXPECT_EQ(desk->GetAccesibility()->count, 0);
    EXPECT_EQ(desk->Images().count, 0);
    EXPECT_EQ(desk->Texts().count, 0);
    EXPECT_EQ(desk->AnimatedPresentations().count, 0);
    EXPECT_EQ(hall->GetAccesibility()->count, 0);
    EXPECT_EQ(hall->GetPresentations().count, 0);
    EXPECT_EQ(hall->LevelAnimationCount(), 1);  // the node's own
    EXPECT_EQ(app->GetDragControl()->active, 0);
    EXPECT_EQ(app->GetDragControl()->GetArea(), nullptr);
    if (bag) EXPECT_EQ(bag->GetHeld(), 0);
    // A hit test and a frame of both screens read nothing freed.
    for (std::int32_t i = 0; i < desk->GetAccesibility()->count; ++i)
        desk->GetAccesibility()->Get<aAccesibility>(i)->GetHotSpot()->IsIn(20, 30);
    desk->Update(nullptr);
    hall->FrameStep();
    Take();  // the desk's background is not on the disc
    EXPECT_FALSE(app->RemObj(L));
    EXPECT_EQ(Take(), Lines{"Error 10000: aApplication::RemObj -> ID does not exist -> 301"});
    // The key's hot spot on the drawer is untouched.
    EXPECT_EQ(app->GetPuz(W::kDrawer)->GetAccesibility()->count, 1);
}
