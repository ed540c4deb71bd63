// The hover of every frame: the cursor chosen over each kind of thing, the
// over events and the point each carries, the open bag, the modal overlay,
// and the visual objects that see the move first.
#include "tests/world/input/InputFixture.h"


namespace {

using Hover = InputTest;

}  // namespace

TEST_F(Hover, CursorAndOverEventByWhatLiesUnderThePointer) {
    struct Case {
        const char* what;
        std::function<void(aApplication&)> setUp;
        std::int32_t x, y;
        std::int32_t cursor;
        Calls calls;  // objOver and bagOver only
    } cases[] = {
        {"an object", nullptr, 50, 50, 60, {{1, "objOver", {IW::kClicker, 0, IW::kDesk, 1, 50, 50}}}},
        {"an object, an item held", [this](aApplication&) { Hold(IW::kKeyed); }, 50, 50, 2,
         {{1, "objOver", {IW::kClicker, 0, IW::kDesk, 1, 50, 50}}}},
        {"nothing", nullptr, 300, 300, 50, {{1, "bagOver", {300, 300}}}},
        {"nothing, an item held", [this](aApplication&) { Hold(IW::kKeyed); }, 300, 300, 1,
         {{1, "bagOver", {300, 300}}}},
        {"an exit", nullptr, 550, 50, 54, {}},
        {"an exit, an item held", [this](aApplication&) { Hold(IW::kKeyed); }, 550, 50, 54, {}},
        {"the overlay's button", nullptr, 20, 8, 51, {{100, "objOver", {IW::kOverlayButton, 0, 1, 1, 20, 8}}}},
        {"a modal overlay's box", [](aApplication& a) {
             a.ObjSetAccOn(IW::kModal);
             a.PuzSetMod(1, 2, IW::kModal);
         }, 120, 220, 55, {{100, "objOver", {IW::kModal, 0, 1, 1, 120, 220}}}},
        // Only the mode object counts on a modal overlay; nothing behind it.
        {"a modal overlay's other button", [](aApplication& a) { a.PuzSetMod(1, 2, IW::kModal); }, 20, 8, 50,
         {{100, "bagOver", {20, 8}}}},
        {"a modal overlay, over the desk's object", [](aApplication& a) { a.PuzSetMod(1, 2, IW::kModal); }, 50, 50,
         50, {{100, "bagOver", {50, 50}}}},
        {"a modal overlay in the system space", [](aApplication& a) {
             a.PuzSetMod(1, 2, IW::kModal);
             a.SetSpaceSoft(100);
         }, 50, 50, 56, {{100, "bagOver", {50, 50}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowDesk();
        app->BagRelHel();
        app->PuzSetMod(1, 1, 0);
        app->SetSpaceSoft(1);
        if (c.setUp) c.setUp(*app);
        MoveTo(c.x, c.y);
        EXPECT_EQ(Cursor(), c.cursor);
        Calls over = Of("objOver");
        for (const HandlerCall& b : Of("bagOver")) over.push_back(b);
        EXPECT_EQ(over, c.calls);
        Take();
    }
    EXPECT_EQ(app->GetLastPointerX(), 50);
    EXPECT_EQ(app->GetLastPointerY(), 50);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Hover, OnANodeTheEventsCarryTheViewPoint) {
    ShowHall();
    app->ObjSetAccOn(IW::kNodeThing);
    MoveTo(330, 250);
    // The view point is what the frame's view update made of the pointer.
    const std::int32_t vx = Shell.viewX, vy = Shell.viewY;
    EXPECT_NE(vy, 250);
    EXPECT_EQ(Take("objOver"), (Calls{{1, "objOver", {IW::kNodeThing, 3, IW::kHall, 0, vx, vy}}}));
    EXPECT_EQ(Cursor(), 60);
    app->ObjSetAccOff(IW::kNodeThing);
    MoveTo(320, 240);
    EXPECT_EQ(Cursor(), 53);  // the exit to the room
    app->RotSetMovOnOrOff(IW::kHall, 0);
    MoveTo(310, 230);
    EXPECT_EQ(Take("bagOver"), (Calls{{1, "bagOver", {Shell.viewX, Shell.viewY}}}));
    EXPECT_EQ(Cursor(), 50);
    EXPECT_EQ(errors.Lines(), Lines{});
}

// The overlay lies over the node's picture but is tested at the screen
// point, on the hover, the press and the release alike.
TEST_F(Hover, OverANodeTheOverlayTakesTheScreenPoint) {
    ShowHall();
    app->ObjSetAccOn(IW::kNodeThing);
    MoveTo(20, 8);
    EXPECT_NE(std::make_pair(Shell.viewX, Shell.viewY), std::make_pair(20, 8));
    EXPECT_EQ(Cursor(), 51);
    EXPECT_EQ(Take("objOver"), (Calls{{100, "objOver", {IW::kOverlayButton, 0, 1, 1, 20, 8}}}));
    Press();
    Release();
    EXPECT_EQ(Take("objClick"), (Calls{{100, "objClick", {IW::kOverlayButton, 0, 1, 1, 20, 8}}}));
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Hover, TheOpenBagHighlightsClosesBelowItsStripAndHidesTheScreen) {
    ShowDesk();
    Bag().Open();
    MoveTo(520, 20);  // the menu button
    EXPECT_EQ(Cursor(), 57);
    EXPECT_EQ(Take("bagOver"), (Calls{{1, "bagOver", {520, 20}}}));
    MoveTo(50, 60);  // over no control, the desk's object below
    EXPECT_EQ(Cursor(), 56);
    EXPECT_EQ(Take(), (Calls{{1, "bagOver", {50, 60}}}));
    Hold(IW::kKeyed);
    MoveTo(520, 20);
    EXPECT_EQ(Cursor(), 2);
    MoveTo(50, 60);
    EXPECT_EQ(Cursor(), 1);
    MoveTo(50, 90);
    EXPECT_TRUE(Bag().IsOpen());
    MoveTo(50, 91);
    EXPECT_FALSE(Bag().IsOpen());
}

TEST_F(Hover, VisualObjectsSeeTheMoveFirstAndANonZeroAnswerEndsIt) {
    ShowDesk();
    RecordingVisualObject& overlay = AddVisual(IW::kOverlay, 7, "overlay");
    RecordingVisualObject& desk = AddVisual(IW::kDesk, 8, "desk");
    MoveTo(50, 50);
    EXPECT_EQ(visualLog, (Lines{"overlay move 50 50", "desk move 50 50"}));
    EXPECT_EQ(Take("objOver").size(), 1u);

    visualLog.clear();
    desk.move = 3;
    MoveTo(51, 50);
    EXPECT_EQ(visualLog, (Lines{"overlay move 51 50", "desk move 51 50"}));
    EXPECT_EQ(Take(), Calls{});

    visualLog.clear();
    overlay.move = 1;
    MoveTo(52, 50);
    EXPECT_EQ(visualLog, (Lines{"overlay move 52 50"}));
    EXPECT_EQ(Take(), Calls{});
}
