// The application's world lists: lookups by id, the active screens,
// freezing the node behind a restricted close-up, resuming, what nodes ask
// of the world, and the teardown of a world whose parts point at each other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/aAnimationImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingVideoDevice.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/model/aAccesibility.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"

namespace {

using Access = aApplicationTestAccess;

// Every test starts with a new application whose world lists are set up but empty. The Add helpers
// allocate elements with new, put them into those lists and return plain pointers for the checks;
// the fixture itself never deletes them.
class WorldLists : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT, as a constructor cannot return early from a failed ASSERT; a test
    // body still runs after a failure here.
    WorldLists() { EXPECT_TRUE(Access::InitWorldLists(*app)); }
    // Goes straight into the list through the test access, with no check of the id, so a test can
    // add the same id twice.
    aPuzzle* AddPuz(std::int32_t id) {
        auto* p = new aPuzzle(id);
        Access::PuzLis(*app)->Add(p);
        return p;
    }
    // Nodes go in through the application's own AppendRot. Level indexes count from 0, so the
    // default of 2 allows levels 0 and 1.
    aRotation* AddRot(std::uint32_t id, std::int32_t levels = 2) {
        auto* r = new aRotation(id, "room", aRotation::kLive, 2, levels, 1);
        EXPECT_TRUE(app->AppendRot(r));
        return r;
    }
    aObject* AddObj(std::uint32_t id) {
        auto* o = new aObject(id, "thing", "thing", aObject::kClick);
        Access::ObjLis(*app)->Add(o);
        return o;
    }

    // Order matters: members are destroyed in reverse, so the application goes first, while the
    // log capture and the platform still exist.
    TestPlatform p;
    LogCapture errors;
    std::unique_ptr<aApplication> app = std::make_unique<aApplication>();
};

}  // namespace

TEST_F(WorldLists, LookupsTakeTheFirstMatch) {
    aPuzzle* first = AddPuz(5);
    AddPuz(5);
    aRotation* node = AddRot(9);
    aObject* obj = AddObj(3);
    AddObj(3);
    EXPECT_EQ(app->GetPuz(5), first);
    EXPECT_EQ(app->GetRot(9), node);
    EXPECT_EQ(app->GetObj(3), obj);
    // 6 is no element's id, 5 belongs only to close-ups and 9 only to a node: an id is found among
    // its own kind alone.
    EXPECT_EQ(app->GetPuz(6), nullptr);
    EXPECT_EQ(app->GetRot(5), nullptr);
    EXPECT_EQ(app->GetObj(9), nullptr);
    // Adding elements makes none of them active; without an active node the id reads 0.
    EXPECT_FALSE(app->IsPuzAct());
    EXPECT_EQ(app->GetActRotId(), 0);
    Access::ActPuz(*app) = first;
    Access::ActRot(*app) = node;
    EXPECT_EQ(app->GetActPuzId(), 5);
    EXPECT_EQ(app->GetActRotId(), 9);
    // The shell sees the same close-up through its own interface.
    aShellClient& shell = *app;
    EXPECT_EQ(shell.GetPuz(5), first);

    aApplication bare;  // no lists before Init
    EXPECT_EQ(bare.GetPuz(5), nullptr);
    EXPECT_EQ(bare.GetRot(9), nullptr);
    EXPECT_EQ(bare.GetObj(3), nullptr);
}

TEST_F(WorldLists, RestrictedCloseUpFreezesTheNodeBehindItUntilFreedAgain) {
    aPuzzle* overlay = AddPuz(1);
    aRotation* node = AddRot(9);
    Access::ActRot(*app) = node;
    // The node has to be active before this call: mode 2 freezes whichever node is active at that
    // moment, and the application remembers it.
    overlay->SetMode(2, 7);
    EXPECT_EQ(node->Camera().freeze, 1);
    EXPECT_EQ(Access::FrozenRot(*app), node);
    EXPECT_EQ(overlay->GetModeObject(), 7u);
    // Another node becomes active meanwhile: the one frozen is the one freed.
    aRotation* other = AddRot(10);
    Access::ActRot(*app) = other;
    overlay->SetMode(1, 0);
    // This is the telling check: had the unfreeze gone to the active node 10, node 9 would still
    // read 1.
    EXPECT_EQ(node->Camera().freeze, 0);
    EXPECT_EQ(other->Camera().freeze, 0);
    EXPECT_EQ(overlay->GetMode(), 1u);

    // Without an active node nothing is frozen and nothing remembered.
    Access::ActRot(*app) = nullptr;
    app->FreezeRot();
    EXPECT_EQ(Access::FrozenRot(*app), nullptr);
    // With no node remembered this must simply return; there is no result to check.
    app->UnfreezeRot();
}

TEST_F(WorldLists, ResumeGameClearsPauseFreezeAndHold) {
    aPuzzle* puzzle = AddPuz(4);
    aRotation* node = AddRot(9);
    Access::ActPuz(*app) = puzzle;
    Access::ActRot(*app) = node;
    // All three flags are raised first, so that the zeros below can only come from ResumeGame.
    Access::TimersPaused(*app) = 1;
    node->SetFreeze(1);
    puzzle->SetHold(1);
    app->ResumeGame();
    EXPECT_EQ(Access::TimersPaused(*app), 0);
    EXPECT_EQ(node->Camera().freeze, 0);
    EXPECT_EQ(puzzle->GetHold(), 0);
}

TEST_F(WorldLists, NodesStepTheirPresentationsAndDrawTheOverlay) {
    aRotation* node = AddRot(9);
    aObject* obj = AddObj(3);
    obj->addPresentation();
    // The presentation has to exist before parts are added to it by index 0. This part animates
    // level 0 of the node, the level read back below.
    obj->addAnimationToRot(0, node, 0, 5, 10.0f, 4);
    obj->ShowPresentation(0);
    aAnimation* level = node->GetLevelAnimation(0);
    // Time moves only by these advances, so the frame reached does not depend on how fast the test
    // runs.
    p.clock.Advance(50);
    node->FrameStep();  // the first step only reports the frame
    p.clock.Advance(101);
    node->FrameStep();
    EXPECT_EQ(level->GetActiveFrame(), 1);

    RecordingVideoDevice device;
    aPuzzle* overlay = AddPuz(1);
    app->DrawOverlay();
    EXPECT_TRUE(device.Take().empty());  // nothing on it yet, and nothing breaks
    EXPECT_NE(overlay, nullptr);
}

TEST_F(WorldLists, TeardownOfAWorldThatPointsAtItself) {
    aPuzzle* puzzle = AddPuz(4);
    // Three levels, as the objects below use levels 1 and 2.
    aRotation* node = AddRot(9, 3);
    // Each object ties itself to both screens: an accessibility on each, and one presentation with
    // parts on each.
    for (std::uint32_t id : {3u, 4u}) {
        aObject* obj = AddObj(id);
        obj->addPresentation();
        obj->addAccesibility(puzzle, 0, 0, 10, 10, 1, 60, 0);
        obj->addAccesibility(node, 0, 0, 100, 100, 1, 60, 0);
        obj->addObjectImageToPuz(0, puzzle, "a.tga", 0, 0, 1, 1, 0, 0, 2);
        obj->addAnimationToPuz(0, puzzle, "walk", 1, 0, 0, 1, 0, 3, 10.0f, 16, 2);
        obj->addImageToRot(0, node, 1);
        obj->addAnimationToRot(0, node, 2, 3, 10.0f, 4);
        obj->ObjPreAddTxtToPuz(0, puzzle, "hello", 1, 1, 1, 200, 200, 200, -1, -1, -1);
        obj->ShowPresentation(0);
    }
    // 4 is the id of the close-up added above, so the exit joins the two screens as well.
    auto* exit = new aMovability(node, 4, "walk_in", aMovability::kNodeToPuzzle);
    exit->SetHotSpot(0, 0, 10, 10, 1, 53, 0);
    node->addMovability(exit);
    // Both screens are left active, so the teardown also meets these two pointers still set.
    Access::ActPuz(*app) = puzzle;
    Access::ActRot(*app) = node;
    // Two objects with one shown presentation each give 2 on either screen, which proves the links
    // are in place before the teardown.
    EXPECT_EQ(puzzle->AnimatedPresentations().count, 2);
    EXPECT_EQ(node->GetPresentations().count, 2);
    // The pointers held above must not be used after this.
    app.reset();  // the sanitizers judge the rest
}
