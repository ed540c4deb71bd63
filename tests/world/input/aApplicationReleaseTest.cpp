// Releases of the left button: click before take by the object's flags, the
// take that waits for the screen, the bag's slot clicks, the visual objects
// and a game jump started by any handler on the way.
#include "tests/world/input/InputFixture.h"


namespace {

using Releases = InputTest;

std::vector<std::string> Kinds(const Calls& calls) {
    std::vector<std::string> kinds;
    for (const HandlerCall& c : calls)
        if (c.kind != "objOver" && c.kind != "bagOver") kinds.push_back(c.kind);
    return kinds;
}

}  // namespace

TEST_F(Releases, ClickBeforeTakeByTheFlagsAndTheHandCursorsOfTheTakenItem) {
    struct Case {
        std::int32_t x, y;
        std::int32_t object;
        bool clicks, takes;
    } cases[] = {
        {50, 50, IW::kClicker, true, false},
        {150, 50, IW::kTaker, false, true},
        {250, 50, IW::kClickTaker, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        ShowDesk();
        app->BagRelHel();
        std::vector<std::int32_t> heldAtClick;
        handlers.onCall = [&](aApplication& a, const HandlerCall& call) {
            if (call.kind == "objClick") heldAtClick.push_back(a.BagGetHel());
        };
        Hold(IW::kKeyed);  // held before: the take replaces it
        Click(c.x, c.y);
        const Calls clicks = Of("objClick");
        EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u);
        if (c.clicks) {
            EXPECT_EQ(clicks[0].args, (std::vector<std::int32_t>{c.object, c.object % 10, IW::kDesk, 1, c.x, c.y}));
            EXPECT_EQ(heldAtClick, (std::vector<std::int32_t>{IW::kKeyed}));
        }
        EXPECT_EQ(app->BagGetHel(), c.takes ? c.object : IW::kKeyed);
        // The hover after the release shows the hand over the object.
        EXPECT_EQ(Cursor(), 2);
        EXPECT_TRUE(HasCursor(1));
        handlers.onCall = nullptr;
        Take();
    }
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Releases, TheTakeWaitsForAClickThatLeftTheCloseUp) {
    ShowDesk();
    handlers.onCall = [](aApplication& a, const HandlerCall& call) {
        if (call.kind == "objClick") a.PuzSetAct(IW::kDrawer, 1, 1);
    };
    Click(250, 50);
    EXPECT_EQ(app->BagGetHel(), 0);
    EXPECT_EQ(app->GetActPuzId(), IW::kDrawer);
    // Back on the same close-up, the take goes on.
    handlers.onCall = [](aApplication& a, const HandlerCall& call) {
        if (call.kind == "objClick") a.PuzSetAct(IW::kDesk, 1, 1);
    };
    ShowDesk();
    Click(250, 50);
    EXPECT_EQ(app->BagGetHel(), IW::kClickTaker);
}

TEST_F(Releases, AGameJumpFromAnyHandlerStopsEveryLaterStep) {
    struct Case {
        const char* jumpIn;
        std::function<void(InputTest&)> act;
        std::vector<std::string> kinds;  // the events raised, up to the jump
    } cases[] = {
        {"objClick", [](InputTest& t) { t.Click(250, 50); }, {"objClick"}},
        // The release finds the drag still there and says so; it stops again.
        {"objDrag", [](InputTest& t) { t.Click(50, 250); }, {"objDrag", "objDrag"}},
        {"movLeave", [](InputTest& t) { t.Click(300, 420); }, {"movLeave"}},
        {"movArrive", [](InputTest& t) { t.Click(300, 420); }, {"movLeave", "movArrive"}},
        {"key", [](InputTest& t) { t.Type("k"); }, {"key"}},
        // A visual object's release: neither the click nor the hover after it.
        {"visual object",
         [](InputTest& t) {
             RecordingVisualObject& v = t.AddVisual(IW::kDesk, 9, "v");
             v.onInput = [&t](const std::string& slot) {
                 if (slot == "release") t.app->GamJmp(7);
             };
             t.Click(50, 50);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jumpIn);
        ShowDesk();
        app->SetMode(2);
        Hold(IW::kKeyed);
        const std::string jumpIn = c.jumpIn;
        handlers.onCall = [jumpIn](aApplication& a, const HandlerCall& call) {
            if (call.kind == jumpIn) a.GamJmp(7);
        };
        c.act(*this);
        EXPECT_EQ(Kinds(Take()), c.kinds);
        EXPECT_EQ(app->GetMode(), 4);
        // Nothing after the jump: neither the take, nor the drag's reset,
        // nor the hand emptied by a move.
        EXPECT_EQ(app->BagGetHel(), IW::kKeyed);
        handlers.onCall = nullptr;
        app->SetMode(2);
        if (Drag().active) Drag().Reset();
    }
}

TEST_F(Releases, VisualObjectsTakeTheReleaseFirstAndANonZeroAnswerRefreshesTheHover) {
    ShowDesk();
    RecordingVisualObject& overlay = AddVisual(IW::kOverlay, 7, "overlay");
    RecordingVisualObject& desk = AddVisual(IW::kDesk, 8, "desk");
    MoveTo(50, 50);
    visualLog.clear();
    Take();
    Press();
    Release();
    Lines taken;
    for (const std::string& line : visualLog)
        if (line.find(" move ") == std::string::npos) taken.push_back(line);
    EXPECT_EQ(taken, (Lines{"overlay press 50 50", "desk press 50 50", "overlay release 50 50",
                            "desk release 50 50"}));
    EXPECT_EQ(Kinds(Take()), (std::vector<std::string>{"objClick"}));

    for (RecordingVisualObject* answering : {&desk, &overlay}) {
        answering->press = 2;
        answering->release = 2;
        visualLog.clear();
        Press();
        Release();
        // The hover runs again after each answer: the visual objects see two
        // moves, and no click reaches the scripts.
        std::size_t moves = 0;
        for (const std::string& line : visualLog) moves += line.find(" move ") != std::string::npos;
        EXPECT_GE(moves, 2u);
        EXPECT_EQ(Kinds(Take()), std::vector<std::string>{});
    }
}

TEST_F(Releases, ABagSlotClickRaisesTheBagUseAndChoosesTheCursor) {
    ShowDesk();
    ASSERT_TRUE(app->BagAdd(IW::kTaker));
    ASSERT_TRUE(app->BagAdd(IW::kKeyed));  // slot 0: the newest
    Bag().Open();
    // The first slot spans x 21 to 79, y 35 to 76.
    Click(50, 50);
    EXPECT_EQ(Take("bagUse"), (Calls{{1, "bagUse", {IW::kKeyed, 0}}, {100, "bagUse", {IW::kKeyed, 0}}}));
    EXPECT_EQ(app->BagGetHel(), IW::kKeyed);
    EXPECT_EQ(Cursor(), 2);
    // Another item used on the held one: the hand empties.
    Click(110, 50);
    EXPECT_EQ(Take("bagUse"), (Calls{{1, "bagUse", {IW::kTaker, IW::kKeyed}}, {100, "bagUse", {IW::kTaker, IW::kKeyed}}}));
    EXPECT_EQ(app->BagGetHel(), 0);
    EXPECT_EQ(Cursor(), 57);
    // A click on no slot raises nothing.
    Click(300, 60);
    EXPECT_EQ(Take("bagUse"), Calls{});
}

TEST_F(Releases, AGameJumpFromTheBagUseLeavesTheHandAndTheCursorAlone) {
    ShowDesk();
    ASSERT_TRUE(app->BagAdd(IW::kKeyed));
    Bag().Open();
    app->SetMode(2);
    handlers.onCall = [](aApplication& a, const HandlerCall& call) {
        if (call.kind == "bagUse") a.GamJmp(7);
    };
    MoveTo(50, 50);
    const std::int32_t cursor = Cursor();
    Press();
    Release();
    EXPECT_EQ(app->GetMode(), 4);
    EXPECT_EQ(app->BagGetHel(), IW::kKeyed);  // chosen by the bag itself
    // Neither its hand cursors nor the cursor that follows a use.
    EXPECT_FALSE(HasCursor(1));
    EXPECT_EQ(Cursor(), cursor);
}
