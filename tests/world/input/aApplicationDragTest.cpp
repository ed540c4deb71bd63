// Drags on the real application: the press that starts one, the moves that
// follow the pointer inside the area or the clip rectangle, the release, and
// what the drag handlers may change on the way.
#include "tests/world/input/InputFixture.h"

namespace {

struct Seen {
    std::int32_t mode;
    std::int32_t prevX, prevY, curX, curY;
    std::uint32_t dragMode;
};

class Drags : public InputTest {
public:
    // Every drag event with the drag state as the handler saw it; `react`
    // runs after it is noted.
    void Watch(std::function<void(aApplication&, std::int32_t mode)> react = nullptr) {
        handlers.onCall = [this, react](aApplication& a, const HandlerCall& c) {
            if (c.kind != "objDrag") return;
            const aDragControl& d = *c.drag;
            seen.push_back({c.args[4], d.prevX, d.prevY, d.curX, d.curY, d.mode});
            if (react) react(a, c.args[4]);
        };
    }
    bool DragCursors() { return HasCursor(3) || HasCursor(4); }
    void ExpectReset() {
        EXPECT_EQ(Drag().active, 0);
        EXPECT_EQ(Drag().mode, aDragControl::kInArea);
        EXPECT_FALSE(DragCursors());
        const aHotSpot& clip = *Drag().GetClip();
        EXPECT_EQ((std::vector<std::int32_t>{clip.GetLeft(), clip.GetTop(), clip.GetRight(), clip.GetBottom()}),
                  (std::vector<std::int32_t>{0, 16, 640, 464}));
    }

    std::vector<Seen> seen;
};

}  // namespace

TEST_F(Drags, PressMovesInsideTheAreaOnlyAndAReleaseInAreaModeGoesOnToTheClick) {
    ShowDesk();
    Watch();
    MoveTo(50, 250);
    Take();
    Press();
    ASSERT_EQ(Of("objDrag"), (Calls{{1, "objDrag", {IW::kDragger, 3, IW::kDesk, 1, 1}, "", &Drag()}}));
    EXPECT_EQ(Drag().active, 1);
    EXPECT_TRUE(DragCursors());

    MoveTo(60, 262);
    MoveTo(300, 350);  // outside the area: the drag waits at the border
    MoveTo(70, 270);
    // The drag's hover shows 4 over its own area, 3 elsewhere.
    EXPECT_EQ(Cursor(), 4);
    MoveTo(50, 50);  // over the clicker: another accessibility
    EXPECT_EQ(Cursor(), 3);
    Take();
    Release();
    EXPECT_EQ(Take(), (Calls{{1, "objDrag", {IW::kDragger, 3, IW::kDesk, 1, 2}, "", &Drag()},
                             {1, "objClick", {IW::kClicker, 0, IW::kDesk, 1, 50, 50}},
                             {1, "objOver", {IW::kClicker, 0, IW::kDesk, 1, 50, 50}}}));
    const std::vector<std::int32_t> modes = [&] {
        std::vector<std::int32_t> m;
        for (const Seen& s : seen) m.push_back(s.mode);
        return m;
    }();
    EXPECT_EQ(modes, (std::vector<std::int32_t>{1, 3, 3, 2}));
    EXPECT_EQ((std::vector<std::int32_t>{seen[1].prevX, seen[1].prevY, seen[1].curX, seen[1].curY}),
              (std::vector<std::int32_t>{50, 250, 60, 262}));
    EXPECT_EQ((std::vector<std::int32_t>{seen[2].prevX, seen[2].prevY, seen[2].curX, seen[2].curY}),
              (std::vector<std::int32_t>{60, 262, 70, 270}));
    ExpectReset();
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Drags, ClipModeFromTheDragHandlersHoldsUntilTheRelease) {
    // Mode 2 and a clip set by the press's drag handler, or by a move's.
    for (std::int32_t setBy : {1, 3}) {
        SCOPED_TRACE(setBy);
        ShowDesk();
        seen.clear();
        Watch([setBy](aApplication& a, std::int32_t mode) {
            if (mode != setBy) return;
            a.DraSetMod(2);
            a.DraSetCli(0, 150, 400, 350);
        });
        MoveTo(50, 250);
        Press();
        MoveTo(60, 260);
        MoveTo(300, 300);  // outside the area, inside the clip
        const std::size_t moves = seen.size();
        EXPECT_EQ(Drag().mode, aDragControl::kInClip);
        EXPECT_EQ(Drag().curX, 300);
        EXPECT_EQ(Cursor(), 4);
        MoveTo(500, 300);  // outside the clip
        EXPECT_EQ(seen.size(), moves);
        EXPECT_EQ(Cursor(), 3);
        MoveTo(50, 50);  // over the clicker, outside the clip
        Take();
        Release();
        // A clip-mode release ends there: no click.
        EXPECT_EQ(Take("objClick"), Calls{});
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().mode, 2);
        ExpectReset();
        EXPECT_EQ(Cursor(), 50);
    }
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Drags, StartUndoesAModeSetBeforeItAndDraStoInThePressEndsTheDrag) {
    ShowDesk();
    // A visual object that takes nothing but sets mode 2 and a clip before
    // the press: the start undoes the mode, not the clip.
    RecordingVisualObject& v = AddVisual(IW::kDesk, 9, "v");
    v.onInput = [this](const std::string& slot) {
        if (slot != "press") return;
        app->DraSetMod(2);
        app->DraSetCli(5, 150, 300, 400);
    };
    Watch();
    MoveTo(50, 250);
    Press();
    EXPECT_EQ(Drag().mode, aDragControl::kInArea);
    EXPECT_EQ(Drag().active, 1);
    EXPECT_EQ(Drag().GetClip()->GetLeft(), 5);
    MoveTo(60, 260);
    EXPECT_EQ(Drag().GetClip()->GetLeft(), 5);
    Release();
    EXPECT_EQ(Drag().GetClip()->GetLeft(), 0);

    seen.clear();
    Watch([](aApplication& a, std::int32_t mode) {
        if (mode == 1) a.DraSto();
    });
    Take();
    Press();
    EXPECT_EQ(Drag().active, 0);
    EXPECT_EQ(app->GetDragContinues(), 1);
    MoveTo(60, 260);
    Release();
    EXPECT_EQ(seen.size(), 1u);  // the press alone
    ExpectReset();
}

TEST_F(Drags, DraStoInAMoveEndsTheDragAndAClipHoldsUntilTheNextReset) {
    ShowDesk();
    Watch([](aApplication& a, std::int32_t mode) {
        if (mode == 1) a.DraSetCli(5, 6, 7, 8);
        if (mode == 3) a.DraSto();
    });
    MoveTo(50, 250);
    Press();
    MoveTo(40, 240);
    EXPECT_EQ(Drag().GetClip()->GetLeft(), 0);  // the move's reset
    EXPECT_EQ(Drag().active, 0);
    MoveTo(30, 230);
    Release();
    EXPECT_EQ(seen.size(), 2u);
}

// A press reaches nothing while the bag bar is open, nor below a box that
// holds the overlay when it falls beside the box's button; once both are
// gone the same press starts the drag.
TEST_F(Drags, NoPressGetsPastTheOpenBarOrAModalBoxAwayFromItsButton) {
    ShowDesk();
    MoveTo(50, 250);
    Take();
    Bag().Open();
    ASSERT_TRUE(Bag().IsOpen());
    app->MouseLeftDownEvent(50, 250, 50, 250);
    EXPECT_EQ(Of("objPress"), Calls{});
    EXPECT_EQ(Of("objDrag"), Calls{});
    EXPECT_EQ(Drag().active, 0);
    Bag().Close();
    Take();

    ASSERT_TRUE(app->ObjSetAccOn(IW::kModal));
    ASSERT_TRUE(app->PuzSetMod(IW::kOverlay, 2, IW::kModal));
    app->MouseLeftDownEvent(50, 250, 50, 250);
    EXPECT_EQ(Of("objPress"), Calls{});
    EXPECT_EQ(Of("objDrag"), Calls{});
    EXPECT_EQ(Drag().active, 0);
    Take();

    ASSERT_TRUE(app->PuzSetMod(IW::kOverlay, 1, 0));
    ASSERT_TRUE(app->ObjSetAccOff(IW::kModal));
    app->MouseLeftDownEvent(50, 250, 50, 250);
    EXPECT_EQ(Of("objDrag"), (Calls{{1, "objDrag", {IW::kDragger, 3, IW::kDesk, 1, 1}, "", &Drag()}}));
    EXPECT_EQ(Drag().active, 1);
    app->MouseLeftUpEvent(50, 250, 50, 250);
}
