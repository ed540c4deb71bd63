// The program shell against a recording fake application on the headless
// platform and its virtual clock.
#include "engine/shell/Shell.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/shell/AutorunPolicy.h"
#include "platform/VirtualKey.h"
#include "tests/support/FakeShellClient.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"

namespace {

using plat::EventKind;
using Strings = std::vector<std::string>;
using Step = plat::HeadlessDisplay::Step;

// The shell keeps its state in the global Shell, so the fixture resets it on both sides of a test.
// Tests reach it three ways: Send calls the window procedure directly, Dispatch empties the
// window's queue into it, and PollAt runs an idle turn. What the fake application was asked to do
// is read back from log as text lines; log.Take() returns them and empties the list, so a check
// covers only the calls since the last one.
class ShellTest : public ::testing::Test {
protected:
    ShellTest() { ResetShell(); }
    // A destructor's body runs before the members are destroyed, so the reset still finds the
    // platform and the log that the fake application writes to.
    ~ShellTest() override { ResetShell(); }

    // A started shell in its running state: window, display and an active
    // fake application, as after the first timer.
    FakeShellClient& Start(std::int32_t bits = 16) {
        ShellOptions options;
        options.profile.bitsPerPixel = bits;
        Shell.options = options;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so
        // cannot stand in a function that returns a reference.
        EXPECT_TRUE(InitInstance(options));
        Dispatch();
        // The fake goes in after Dispatch, so the events of the opening window meet a shell
        // without an application. Setting it here also skips the start-up timers, which in a full
        // run build the application only at 3000 ms.
        Shell.application = std::make_unique<FakeShellClient>(log);
        log.calls.clear();
        return App();
    }
    // The cast holds only while Shell.application is a FakeShellClient, and the reference dies
    // with it: after Shell.application.reset() neither App() nor a reference kept from Start() may
    // be used.
    FakeShellClient& App() { return *static_cast<FakeShellClient*>(Shell.application.get()); }

    // Hands every queued window event to the window procedure.
    void Dispatch() {
        plat::WindowEvent e;
        while (p.window.PeekEvent(e)) WndProc(e);
    }
    // Goes past the queue: the event is handled before Send returns, while events already queued
    // stay where they are. Only kind and code are filled in, so a test that needs a held key or a
    // pointer position has to set it on the headless window.
    void Send(EventKind kind, std::uint32_t code = 0) {
        plat::WindowEvent e;
        e.kind = kind;
        e.code = code;
        WndProc(e);
    }
    // An idle turn with the pointer at (x, y); the log of the frame dropped.
    void PollAt(std::int32_t x, std::int32_t y) {
        // Moving the pointer alone changes nothing for the shell, since mouse events report the
        // position taken at the last idle turn. Set the screen mode, the node and the bag before
        // calling this, as they decide the view point worked out from that position.
        p.window.MoveTo(x, y);
        IdleTick();
        log.calls.clear();
    }

    TestPlatform p;
    // Lines of the program's error log, kept apart from the application's calls in log. Many tests
    // end by expecting it empty, so a new message on a normal path will show up here.
    LogCapture errors;
    ShellCallLog log;
};

// The limit counts on the virtual clock, so a run of 10000 ms costs no real waiting. Without a
// factory the run still goes to its end, with no application and no frames, and returns 0.
ShellOptions RunFor(std::uint32_t ms, std::function<std::unique_ptr<aShellClient>()> make = nullptr) {
    ShellOptions o;
    o.runMs = ms;
    o.makeApplication = std::move(make);
    return o;
}

}  // namespace

TEST_F(ShellTest, StartUpTimelineBuildsTheApplicationThenOpensTheMenu) {
    // Times are compared as distances from t0, so the test does not depend on where the virtual
    // clock starts. Exact equality works because only the program's own waiting moves that clock.
    const std::uint32_t t0 = p.clock.Now();
    auto make = FakeShellFactory(log, [](FakeShellClient& app) {
        // A fake in mode 0 presents nothing, so switching to mode 2 here makes the frames start
        // with the menu. From 4000 ms to the end at 5000 ms that is 1000 ms, or about 60 frames.
        app.onStartMenu = [](FakeShellClient& a) {
            a.mode = 2;
            a.hasPuzzle = true;
        };
    });
    EXPECT_EQ(WinMain(RunFor(5000, make)), 0);
    // Gives the time of the first call with this text. A call that was not made gives nullopt,
    // which is unequal to any number, so the expectation fails with a readable message.
    auto at = [&](const std::string& text) -> std::optional<std::uint32_t> {
        for (const auto& c : log.calls)
            if (c.text == text) return c.tick - t0;
        return std::nullopt;
    };
    EXPECT_EQ(at("Construct"), 3000u);
    EXPECT_EQ(at("InitContent"), 3000u);
    EXPECT_EQ(at("GoToStartMenu"), 4000u);
    EXPECT_EQ(at("Destroy"), 5000u);
    const Strings expected = {"Construct", "Init", "InitSpacesAndCursors", "InitContent", "Bag.Close", "GoToStartMenu"};
    Strings first;
    // Only the opening calls are compared in order, because those after them depend on how many
    // frames the run drew.
    for (std::size_t i = 0; i < expected.size(); ++i) first.push_back(log.calls[i].text);
    EXPECT_EQ(first, expected);
    // Frames run once the menu shows: about a second at sixty a second.
    EXPECT_GE(p.display.PresentCount(), 55u);
    EXPECT_LE(p.display.PresentCount(), 61u);
    EXPECT_EQ(p.window.Config().title, "Zandoriel 16 bit");
    EXPECT_TRUE(errors.Lines().empty());
}

// The frames of a still screen keep their time, but the picture goes to
// the screen once; the pointer's move is the first change and is sent on
// the frame that polls it.
TEST_F(ShellTest, AStillScreenIsSentOnceAndTheFirstChangeAgain) {
    const std::uint32_t t0 = p.clock.Now();
    auto make = FakeShellFactory(log, [](FakeShellClient& app) {
        app.onStartMenu = [](FakeShellClient& a) {
            a.mode = 2;
            a.hasPuzzle = true;
            a.cursorType = 3;
        };
        // The block stands where the pointer is, so a move of the pointer changes the picture.
        // This is called at all only because cursorType is 3; with type 1 the system draws the
        // cursor and the frame leaves it out.
        app.drawCursor = [](std::int32_t x, std::int32_t y) {
            plat::GameDisplay().Fill(plat::Rect{x, y, x + 8, y + 8}, 0xFFFF);
        };
    });
    std::uint64_t sentBeforeMove = 0, presentsBeforeMove = 0;
    // Runs halfway between the menu at 4000 ms and the end at 6000 ms. The counts are read before
    // the pointer moves, so they belong to the still second alone.
    p.window.At(t0 + 5000, [&](plat::HeadlessWindow& w) {
        sentBeforeMove = p.display.SentCount();
        presentsBeforeMove = p.display.PresentCount();
        w.MoveTo(100, 100);
    });
    EXPECT_EQ(WinMain(RunFor(6000, make)), 0);
    // The menu from 4000 ms on: a second of frames, one picture sent.
    EXPECT_GE(presentsBeforeMove, 55u);
    EXPECT_LE(presentsBeforeMove, 61u);
    EXPECT_EQ(sentBeforeMove, 1u);
    EXPECT_GE(p.display.PresentCount() - presentsBeforeMove, 55u);
    // PresentCount grows with the frames, SentCount only when a changed picture goes out. Two for
    // the whole run means that the second after the move, again 55 frames or more, also sent just
    // one picture.
    EXPECT_EQ(p.display.SentCount(), 2u);
    EXPECT_EQ(p.display.LastFrame().Rgb(100, 100), 0xFFFFFFu);
}

TEST_F(ShellTest, ScriptTimersNeverPassForTheShellTimers) {
    Start();
    Send(EventKind::Timer, 100);  // a script's timer with the id of the shell's first
    Send(EventKind::Timer, 101);
    Send(EventKind::Timer, 7);
    // The ids arrive unchanged and in order. If the shell took 100 for its own start-up timer,
    // that line would be absent and the application would be built a second time or lose its
    // script's timer.
    EXPECT_EQ(log.Take(), (Strings{"TimerEvent 100", "TimerEvent 101", "TimerEvent 7"}));
}

TEST_F(ShellTest, KeyLatchReportsAHeldKeyOnceAndTabRepeatsOnTheMenus) {
    // The rows share one shell, so the latch carries over from row to row and their order matters.
    // Up goes down and is reported; Down is ignored while Up is held; Up's release frees the
    // latch, and Delete gets through. Characters do not pass the latch. A new row must leave the
    // key released, or the key presses after it go unreported.
    FakeShellClient& app = Start();
    struct Case {
        EventKind kind;
        int key;
        Strings expected;
    } cases[] = {
        {EventKind::KeyDown, plat::key::Up, {"KeyEvent 38 key"}},
        {EventKind::KeyDown, plat::key::Up, {}},    // auto-repeat
        {EventKind::KeyDown, plat::key::Down, {}},  // a second key while the first is held
        {EventKind::KeyUp, plat::key::Up, {}},
        {EventKind::KeyDown, plat::key::Delete, {"KeyEvent 46 key"}},
        {EventKind::KeyUp, plat::key::Delete, {}},
        {EventKind::KeyDown, 'A', {}},  // latches, reports nothing
        {EventKind::KeyDown, plat::key::Prior, {}},
        {EventKind::KeyUp, 'A', {}},
        {EventKind::KeyDown, plat::key::Shift, {"SetShiftHeld 1"}},
        {EventKind::KeyUp, plat::key::Shift, {"SetShiftHeld 0"}},
        {EventKind::KeyDown, plat::key::Next, {"KeyEvent 34 key"}},
        {EventKind::KeyUp, plat::key::Next, {}},
        {EventKind::Char, 27, {"KeyEvent 27 char"}},
        // F4 (the quick save) comes as a key press; its code typed as a
        // character ('s') and '.' against Delete stay apart by the tag.
        {EventKind::KeyDown, plat::key::F1 + 3, {"KeyEvent 115 key"}},
        {EventKind::KeyUp, plat::key::F1 + 3, {}},
        {EventKind::Char, 's', {"KeyEvent 115 char"}},
        {EventKind::Char, '.', {"KeyEvent 46 char"}},
        {EventKind::KeyDown, plat::key::F1 + 4, {}},  // F5 latches, reports nothing
        {EventKind::KeyUp, plat::key::F1 + 4, {}},
    };
    for (const Case& c : cases) {
        Send(c.kind, static_cast<std::uint32_t>(c.key));
        EXPECT_EQ(log.Take(), c.expected) << c.key;
    }
    // TAB steps through the menu close-ups on every press, repeats included.
    app.puzAct = true;
    // The second press comes without a release between, which the latch would swallow for another
    // key. Shift is set on the fake itself and turns the step from the next object to the previous
    // one. The release at the end frees the latch for the next menu.
    for (std::int32_t menu : {90000, 90003}) {
        app.puzActId = menu;
        Send(EventKind::KeyDown, plat::key::Tab);
        Send(EventKind::KeyDown, plat::key::Tab);
        app.shiftHeld = 1;
        Send(EventKind::KeyDown, plat::key::Tab);
        app.shiftHeld = 0;
        Send(EventKind::KeyUp, plat::key::Tab);
        EXPECT_EQ(log.Take(), (Strings{"CurToNexObj 0", "CurToNexObj 0", "CurToPreObj 0"})) << menu;
    }
    // Neither press may report: the first has puzAct set but an id that is not one of the two
    // menus above, the second has the id 90000 with puzAct off. Tab needs both conditions.
    app.puzActId = 90001;
    Send(EventKind::KeyDown, plat::key::Tab);
    app.puzAct = false;
    app.puzActId = 90000;
    Send(EventKind::KeyDown, plat::key::Tab);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(ShellTest, DroppedKeyboardInputTakesTheLatchWithIt) {
    Start();
    // A key taken, its release still queued when the game drops the
    // keyboard's events (after a cut dialogue, the title).
    Send(EventKind::KeyDown, plat::key::Up);
    // The release is posted and not sent, so it waits in the queue and is thrown away there. The
    // window procedure never sees it; if dropping the events left the latch set, F4 below and the
    // keys after it would be ignored.
    plat::WindowEvent release;
    release.kind = EventKind::KeyUp;
    release.code = plat::key::Up;
    p.window.PostEvent(release);
    DiscardKeyboardEvents();
    Dispatch();
    EXPECT_EQ(log.Take(), Strings{"KeyEvent 38 key"});
    Send(EventKind::KeyDown, plat::key::F1 + 3);
    EXPECT_EQ(log.Take(), Strings{"KeyEvent 115 key"});
}

// The cinema player drops the keyboard's events straight at the window when
// it ends, below the shell: the latch still lets the next key through.
TEST_F(ShellTest, KeyboardInputDroppedBelowTheShellTakesTheLatchWithIt) {
    Start();
    Send(EventKind::KeyDown, plat::key::Escape);
    plat::WindowEvent release;
    release.kind = EventKind::KeyUp;
    release.code = plat::key::Escape;
    p.window.PostEvent(release);
    // Calls the window and not DiscardKeyboardEvents, so no shell function runs at the moment of
    // the drop. The shell has to find out by itself that the release will not come, at the latest
    // when the next key arrives.
    plat::GameWindow().DiscardEvents(plat::EventClass::Keyboard);
    Dispatch();
    Send(EventKind::KeyDown, plat::key::F1 + 3);
    // This is the first Take of the test, so it covers Escape as well: its key press latches but
    // reports nothing. F4 is not released afterwards, which is why Up below gives an empty list.
    EXPECT_EQ(log.Take(), Strings{"KeyEvent 115 key"});
    // A held key still reports once while nothing is dropped.
    Send(EventKind::KeyDown, plat::key::Up);
    EXPECT_EQ(log.Take(), Strings{});
}

TEST_F(ShellTest, LeftReleaseByControlKeyBagAndTopBand) {
    // The first pair of numbers in an event is the view point, the second the screen point. With
    // the bag closed the band's 16 rows come off: y 10 gives 10 - 16 = -6, y 200 gives 184. Rows 0
    // to 15 add a top bar event after the release, and that one carries the screen point twice; y
    // 16 is the first row without it. An open bag turns off both the shift and the extra event.
    FakeShellClient& app = Start();
    // In a node the view update takes the top band off the view point.
    app.mode = 1;
    app.hasNode = true;
    struct Case {
        bool ctrl, bagOpen;
        std::int32_t y;
        Strings expected;
    } cases[] = {
        {false, false, 10, {"MouseLeftUpEvent 100,-6,100,10", "MouseTopBarEvent 100,10,100,10"}},
        {true, false, 10, {"MouseLeftUpCtrlEvent 100,-6,100,10", "MouseTopBarEvent 100,10,100,10"}},
        {false, true, 10, {"MouseLeftUpEvent 100,10,100,10"}},
        {true, true, 10, {"MouseLeftUpCtrlEvent 100,10,100,10"}},
        {false, false, 200, {"MouseLeftUpEvent 100,184,100,200"}},
        {true, false, 16, {"MouseLeftUpCtrlEvent 100,0,100,16"}},
        {false, true, 200, {"MouseLeftUpEvent 100,200,100,200"}},
    };
    for (const Case& c : cases) {
        app.bag.open = c.bagOpen;
        // The bag is opened or closed first, because the idle turn in PollAt fixes the view point
        // that the release will report.
        PollAt(100, c.y);
        // Ctrl is held on the window because the event made by Send says nothing about it. It must
        // be let go again, or the next row would also run as a Ctrl click.
        if (c.ctrl) p.window.KeyDown(plat::key::Control);
        Send(EventKind::LeftUp);
        if (c.ctrl) p.window.KeyUp(plat::key::Control);
        EXPECT_EQ(log.Take(), c.expected) << c.ctrl << c.bagOpen << c.y;
    }
}

TEST_F(ShellTest, MouseEventsUseThePolledPositionNotTheEvents) {
    FakeShellClient& app = Start();
    app.mode = 2;
    PollAt(50, 60);
    // The pointer moves with no idle turn after it, so the clicks still report 50,60. The next
    // idle turn polls 300,300, and the drag uses that. In mode 2 no band is taken off, so the view
    // point equals the screen point.
    p.window.MoveTo(300, 300);
    p.window.LeftDown();
    p.window.RightDown();
    p.window.RightUp();
    Dispatch();
    EXPECT_EQ(log.Take(), (Strings{"MouseLeftDownEvent 50,60,50,60", "MouseRightEvent 50,60,50,60"}));
    EXPECT_EQ(Shell.leftButtonDown, 1);
    // While the button is down every frame drags, at the newly polled point.
    IdleTick();
    EXPECT_EQ(log.Matching("MouseDragEvent"), (Strings{"MouseDragEvent 300,300,300,300"}));
}

TEST_F(ShellTest, DoubleClickGivesPressReleaseRelease) {
    Start().mode = 2;
    PollAt(200, 200);
    p.window.LeftDown();
    p.window.LeftUp();
    p.window.LeftDown();
    p.window.LeftUp();
    Dispatch();
    // Four button actions give three calls, with one press for two releases. A handler in the
    // application must therefore accept a release that had no press of its own.
    EXPECT_EQ(log.Take(), (Strings{"MouseLeftDownEvent 200,200,200,200", "MouseLeftUpEvent 200,200,200,200",
                                   "MouseLeftUpEvent 200,200,200,200"}));
}

TEST_F(ShellTest, FramesByScreenMode) {
    // A screen that presents goes through a fixed order: its own drawing, an overlay if there is
    // one, the hover event, then the cursor. Mode 9 draws nothing itself and still does the last
    // two. Modes 0 and 4 present nothing, even with the bag open; 4 loads a game, with jumpCode as
    // the second number of the call.
    FakeShellClient& app = Start();
    app.cursorType = 3;
    struct Case {
        std::int32_t mode;
        bool bagOpen;
        bool presents;
        Strings expected;
    } cases[] = {
        {0, true, false, {}},
        {4, true, false, {"LoadGame 100,7"}},
        {2, false, true, {"Puz.Alloc", "Puz.Update", "MouseMoveEvent 10,20,10,20", "GetDiaHan", "DrawCursor 10,20"}},
        {3, true, true, {"Bag.Update", "Bag.Update", "MouseMoveEvent 10,20,10,20", "GetDiaHan", "DrawCursor 10,20"}},
        {9, false, true, {"MouseMoveEvent 10,20,10,20", "GetDiaHan", "DrawCursor 10,20"}},
    };
    app.jumpCode = 7;
    app.hasPuzzle = true;
    p.window.MoveTo(10, 20);
    for (const Case& c : cases) {
        app.mode = c.mode;
        app.bag.open = c.bagOpen;
        const std::uint64_t before = p.display.PresentCount();
        // The return value 0 does not mean that a frame was shown: modes 0 and 4 return it too.
        // Shell.framePresented tells the two apart. PresentCount only grows, so the row compares
        // its difference.
        EXPECT_EQ(IdleTick(), 0);
        EXPECT_EQ(Shell.framePresented, c.presents) << c.mode;
        EXPECT_EQ(p.display.PresentCount() - before, c.presents ? 1u : 0u) << c.mode;
        EXPECT_EQ(log.Take(), c.expected) << c.mode;
    }
    // The overlay comes after the screen; a cursor the system draws is not
    // drawn by the frame.
    app.mode = 2;
    app.hasOverlay = true;
    app.cursorType = 1;
    RenderFrame();
    EXPECT_EQ(log.Take(),
              (Strings{"Puz.Alloc", "Puz.Update", "Overlay.Alloc", "Overlay.Update", "MouseMoveEvent 10,20,10,20",
                       "GetDiaHan"}));
    // A skipped hover is armed again for the next frame.
    Shell.hoverArmed = 0;
    RenderFrame();
    EXPECT_EQ(log.Matching("MouseMoveEvent").size(), 0u);
    EXPECT_EQ(Shell.hoverArmed, 1);
}

// A node screen with no node (after a world reset under it) still presents
// every frame, but says so once: errlog.txt must not grow while it stays.
TEST_F(ShellTest, NodeWithoutActiveRotationLogsOnceAndStillPresents) {
    FakeShellClient& app = Start();
    app.mode = 1;
    // RenderFrame is called directly, outside the idle loop and its timing, so the number of
    // presents must be exactly 600.
    for (int frame = 0; frame < 600; ++frame) EXPECT_TRUE(RenderFrame());
    EXPECT_EQ(errors.Lines(), (Strings{"Error 0: Can not get ACTIVE ROTATION"}));
    EXPECT_EQ(p.display.PresentCount(), 600u);
    // Once a node was shown, losing it again is worth a line again.
    app.hasNode = true;
    // One frame with a node arms the message again. Of the two frames without a node that follow,
    // only the first logs, so the list grows from one line to two.
    RenderFrame();
    app.hasNode = false;
    RenderFrame();
    RenderFrame();
    EXPECT_EQ(errors.Lines(), (Strings{"Error 0: Can not get ACTIVE ROTATION", "Error 0: Can not get ACTIVE ROTATION"}));
}

TEST_F(ShellTest, NodeFrameRendersBelowTheBandAndKeepsTheBandsBlack) {
    FakeShellClient& app = Start(32);
    app.mode = 1;
    app.hasNode = true;
    app.node.paint = 0x00FFFFFF;
    // Grey beforehand, so that black in the bands can only come from the frame. The bands are rows
    // 0 to 15 and 464 to 479; the fake paints the pixel at (0, 16), and the grey left at (1, 16)
    // and (639, 463) shows that the bands stop at the right rows.
    p.display.Fill({0, 0, 640, 480}, 0x00808080);
    PollAt(30, 40);
    plat::Frame f = p.display.LastFrame();
    EXPECT_EQ(f.Rgb(0, 15), 0u);
    EXPECT_EQ(f.Rgb(639, 464), 0u);
    EXPECT_EQ(f.Rgb(1, 16), 0x808080u);
    EXPECT_EQ(f.Rgb(0, 16) & 0xFFFF, 0xFFFFu);  // the panorama's first pixel
    EXPECT_EQ(f.Rgb(639, 463), 0x808080u);
    IdleTick();
    // The node's view is stepped with the screen point 30,40, while the hover event gets 40 - 16 =
    // 24 as its view row. The panorama is rendered down to row 464, which is 480 less the lower
    // band.
    EXPECT_EQ(log.Take(), (Strings{"Node.StepView 30,40", "Node.RenderPanorama 640,464", "Node.DrawTexts",
                                   "MouseMoveEvent 30,24,30,40", "GetDiaHan"}));
}

TEST_F(ShellTest, SpaceTogglesTheStillPictureAndWaitsForTheRelease) {
    FakeShellClient& app = Start();
    app.mode = 1;
    app.hasNode = true;
    p.window.MoveTo(5, 50);
    for (std::int32_t expectedState : {3, 0}) {
        p.window.KeyDown(plat::key::Space);
        const std::uint32_t t = p.clock.Now();
        // The release has to be scheduled before IdleTick, since the turn waits for it with the
        // virtual clock running. Without that wait the next turn would find Space still down and
        // switch the picture back.
        p.window.At(t + 30, [](plat::HeadlessWindow& w) { w.KeyUp(plat::key::Space); });
        IdleTick();
        EXPECT_GE(p.clock.Now() - t, 30u);
        EXPECT_EQ(app.node.state, expectedState);
    }
    Strings calls = log.Take();
    Strings drawing;
    for (const auto& c : calls)
        if (c.rfind("Node.", 0) == 0) drawing.push_back(c);
    // State 3 draws the still picture, which is allocated and freed around its one drawing; state
    // 0 steps and renders the live panorama. The texts are drawn in both.
    EXPECT_EQ(drawing, (Strings{"Node.SetState 3", "Node.Alloc", "Node.Update", "Node.DrawTexts", "Node.DeAlloc",
                                "Node.SetState 0", "Node.StepView 5,50", "Node.RenderPanorama 640,464",
                                "Node.DrawTexts"}));
    // A node without a still picture stays live.
    app.node.hasStill = false;
    p.window.KeyDown(plat::key::Space);
    p.window.At(p.clock.Now() + 5, [](plat::HeadlessWindow& w) { w.KeyUp(plat::key::Space); });
    IdleTick();
    EXPECT_EQ(app.node.state, 0);
}

TEST_F(ShellTest, LostSurfaceIsRestoredAtTheStartOfTheNextFrame) {
    FakeShellClient& app = Start();
    app.mode = 2;
    p.display.LoseSurface();
    EXPECT_TRUE(RenderFrame());
    // Both counts are one after a single RenderFrame: the call that restores the surface goes on
    // to present, so no frame is lost.
    EXPECT_EQ(p.display.RestoreCount(), 1u);
    EXPECT_EQ(p.display.PresentCount(), 1u);
}

TEST_F(ShellTest, NoFrameWhileInactiveOrWithoutApplication) {
    FakeShellClient& app = Start();
    app.mode = 2;
    Send(EventKind::Activate, 0);
    // IdleTick returns 1 when it had no frame to make, here because the window is inactive and at
    // the end because there is no application.
    EXPECT_EQ(IdleTick(), 1);
    Send(EventKind::Activate, 1);
    EXPECT_EQ(p.window.Cursor(), plat::SystemCursor::None);
    EXPECT_EQ(IdleTick(), 0);
    Shell.application.reset();
    EXPECT_EQ(IdleTick(), 1);
}

TEST_F(ShellTest, CloseOpensTheQuitQuestionOnlyOnTheMainMenu) {
    FakeShellClient& app = Start();
    app.puzAct = true;
    app.puzActId = 90001;
    Send(EventKind::Close);
    EXPECT_TRUE(log.Take().empty());
    app.puzActId = 90000;
    Send(EventKind::Close);
    EXPECT_EQ(log.Take(), (Strings{"PuzSetMod 1,2,2", "ObjPreSho 2,0", "ObjSetAccRanOn 2,0,1"}));
    Send(EventKind::Close);  // the overlay is already in mode 2
    // The question's objects are set up only when the overlay enters mode 2. Doing so on each
    // close would reset the question while the player is looking at it.
    EXPECT_EQ(log.Take(), (Strings{"PuzSetMod 1,2,2"}));
    EXPECT_TRUE(p.window.IsOpen());
    EXPECT_TRUE(Shell.application);

    // With no application a close ends the program.
    Shell.application.reset();
    log.calls.clear();
    Send(EventKind::Close);
    EXPECT_FALSE(p.window.IsOpen());
    EXPECT_EQ(Shell.window, nullptr);
    plat::WindowEvent e;
    ASSERT_TRUE(p.window.PeekEvent(e));
    EXPECT_EQ(e.kind, EventKind::Quit);
}

TEST_F(ShellTest, DestroyFreesTheApplicationAndQuits) {
    Start();
    Send(EventKind::Destroy);
    EXPECT_EQ(log.Take(), Strings{"Destroy"});
    EXPECT_FALSE(Shell.application);
    plat::WindowEvent e;
    ASSERT_TRUE(p.window.PeekEvent(e));
    EXPECT_EQ(e.kind, EventKind::Quit);
    // Code 0 marks a normal end, in contrast to the status 1 of a failed start.
    EXPECT_EQ(e.code, 0u);
}

TEST_F(ShellTest, SoundEndNotifyReportsEveryKindButDialogue) {
    Start();
    SoundEndNotify(31, 5);
    SoundEndNotify(32, 2);
    SoundEndNotify(33, 0);
    // The sound ending with kind 5 is the dialogue and leaves no line; kinds 2 and 0 are passed on
    // with the id first.
    EXPECT_EQ(log.Take(), (Strings{"MediaEndEvent 32,2,4097", "MediaEndEvent 33,0,4097"}));
    Shell.application.reset();
    log.calls.clear();
    SoundEndNotify(34, 2);
    EXPECT_TRUE(log.Take().empty());
}

// An application that cannot build the game ends the program as a failed
// start as soon as the start-up timer finds it out: no black window left
// waiting for input that nothing would answer.
TEST_F(ShellTest, FailedInitEndsTheProgramAsAFailedStart) {
    const std::uint32_t t0 = p.clock.Now();
    // This input stands for a player at a window that no longer answers. It is set for 5000 ms and
    // the run limit is 60000 ms, so the clock check below proves that the failed Init ended the
    // program and neither of these did.
    p.window.At(t0 + 5000, [](plat::HeadlessWindow& w) {
        w.KeyDown(plat::key::Up);
        w.MoveTo(10, 10);
        w.LeftDown();
        w.LeftUp();
    });
    auto make = FakeShellFactory(log, [](FakeShellClient& app) { app.initResult = false; });
    EXPECT_EQ(WinMain(RunFor(60000, make)), 1);
    EXPECT_EQ(log.Take(), (Strings{"Construct", "Init", "Destroy"}));
    EXPECT_LT(p.clock.Now() - t0, 5000u);
    EXPECT_TRUE(Shell.applicationFailed);
}

TEST_F(ShellTest, DisplayFallsBackToOneBackBufferThenToAnyMemory) {
    struct Case {
        std::vector<Step> failing;
        int backBuffers;
        bool videoMemory;
    } cases[] = {
        {{}, 2, true},
        {{Step::Primary2Video}, 1, true},
        {{Step::Primary2Video, Step::Primary1Video}, 1, false},
    };
    for (const Case& c : cases) {
        ResetShell();
        plat::HeadlessDisplay display;
        plat::Services s = plat::Current();
        s.display = &display;
        // The services hold a pointer to the local display, so the previous set must be installed
        // again before the display goes out of scope. ReleaseDirectDraw comes before that, while
        // the calls still reach the display under test.
        plat::Services previous = plat::Install(s);
        for (Step step : c.failing) display.Fail(step);
        ShellOptions options;
        EXPECT_TRUE(InitInstance(options));
        EXPECT_EQ(display.BackBufferCount(), c.backBuffers);
        EXPECT_EQ(display.InVideoMemory(), c.videoMemory);
        EXPECT_TRUE(Shell.primary && Shell.backBuffer);
        ReleaseDirectDraw();
        EXPECT_FALSE(display.HasDevice());
        EXPECT_EQ(Shell.display, nullptr);
        plat::Install(previous);
    }
    EXPECT_TRUE(errors.Lines().empty());
}

TEST_F(ShellTest, StartUpFailureLogsTheStepAndEndsWithStatusOne) {
    struct Case {
        std::vector<Step> failing;
        std::string line;
    } cases[] = {
        {{Step::Device}, "Error 0: InitDirectDraw -> Can not create display device ->  headless: no display device"},
        {{Step::Mode}, "Error 0: InitDisplayMode -> Can not set display mode ->  headless: display mode refused"},
        {{Step::Primary2Video, Step::Primary1Video, Step::Primary1Any},
         "Error 0: InitDisplayMode -> Can not create primary surface ->  headless: no room for a primary surface"},
        {{Step::BackBuffer}, "Error 0: InitDisplayMode -> Can not get back buffer ->  headless: no back buffer attached"},
    };
    // One error line per failure: the function, the step that failed, then the platform's own
    // reason. The primary surface row has to fail three steps, since a smaller set only leads to
    // the next fallback and a start that succeeds.
    for (const Case& c : cases) {
        ResetShell();
        errors.Clear();
        plat::HeadlessDisplay display;
        plat::Services s = plat::Current();
        s.display = &display;
        plat::Services previous = plat::Install(s);
        for (Step step : c.failing) display.Fail(step);
        EXPECT_EQ(WinMain(RunFor(1000)), 1);
        EXPECT_EQ(errors.Lines(), Strings{c.line});
        EXPECT_FALSE(display.HasDevice());  // what was made is released
        EXPECT_FALSE(p.window.IsOpen());
        plat::Install(previous);
    }
    ResetShell();
    errors.Clear();
    p.window.FailOpen("no display");
    EXPECT_EQ(WinMain(RunFor(1000)), 1);
    EXPECT_EQ(errors.Lines(), Strings{"Error 0: InitInstance -> Can not create window ->  no display"});
}

// With a value present it reads 255 during the run and comes back afterwards, after a failed start
// too. With none present nothing is written at the start, but the end puts 149 there. With touch
// off the registry stays as it was.
TEST_F(ShellTest, AutorunValueIsSavedSwitchedOffAndRestored) {
    struct Case {
        bool touch;
        std::optional<std::uint32_t> before;
        bool failStart;
        std::optional<std::uint32_t> during, after;
        int status;
    } cases[] = {
        {true, std::nullopt, false, std::nullopt, 149u, 0},
        {true, 145u, false, 255u, 145u, 0},
        {true, 145u, true, 255u, 145u, 1},
        {true, std::nullopt, true, std::nullopt, 149u, 1},
        {false, 145u, false, 145u, 145u, 0},
        {false, std::nullopt, false, std::nullopt, std::nullopt, 0},
        {false, std::nullopt, true, std::nullopt, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        ResetShell();
        // The registry belongs to the fixture and outlives the row, so the value that the last run
        // restored has to go first.
        p.registry.DeleteValue(kAutorunKey, kAutorunValue);
        if (c.before) p.registry.SetDword(kAutorunKey, kAutorunValue, *c.before);
        plat::HeadlessDisplay display;
        plat::Services s = plat::Current();
        s.display = &display;
        plat::Services previous = plat::Install(s);
        if (c.failStart) display.Fail(Step::Mode);
        std::optional<std::uint32_t> during;
        ShellOptions o = RunFor(100);
        o.profile.touchAutorun = c.touch;
        p.window.At(p.clock.Now() + 50, [&](plat::HeadlessWindow&) {
            during = p.registry.GetDword(kAutorunKey, kAutorunValue);
        });
        EXPECT_EQ(WinMain(o), c.status);
        // The during column of the rows with a failed start is not compared, as such a run ends
        // without a middle to look at.
        if (!c.failStart) {
            EXPECT_EQ(during, c.during);
        }
        EXPECT_EQ(p.registry.GetDword(kAutorunKey, kAutorunValue), c.after);
        plat::Install(previous);
    }
}

TEST_F(ShellTest, AutorunIsSwitchedOffBeforeStartUpFails) {
    p.registry.SetDword(kAutorunKey, kAutorunValue, 145);
    // Each write and removal as "name=value" or "-name".
    struct Spy : plat::Registry {
        plat::Registry& inner;
        Strings writes;
        explicit Spy(plat::Registry& r) : inner(r) {}
        std::optional<std::uint32_t> GetDword(std::string_view k, std::string_view n) override {
            return inner.GetDword(k, n);
        }
        bool SetDword(std::string_view k, std::string_view n, std::uint32_t v) override {
            writes.push_back(std::string(n) + "=" + std::to_string(v));
            return inner.SetDword(k, n, v);
        }
        bool DeleteValue(std::string_view k, std::string_view n) override {
            writes.push_back("-" + std::string(n));
            return inner.DeleteValue(k, n);
        }
    } spy(p.registry);
    plat::Services s = plat::Current();
    s.registry = &spy;
    plat::Services previous = plat::Install(s);
    // The back buffer is the last step of the display's start-up to fail here, so the full list of
    // writes shows that the switch came first and that a failed start also restores.
    p.display.Fail(Step::BackBuffer);
    EXPECT_EQ(WinMain(RunFor(100)), 1);
    // The player's value is kept before the switch and forgotten only after
    // it is back.
    EXPECT_EQ(spy.writes, (Strings{"NoDriveTypeAutoRunToRestore=145", "NoDriveTypeAutoRun=255",
                                   "NoDriveTypeAutoRun=145", "-NoDriveTypeAutoRunToRestore"}));
    plat::Install(previous);
}

TEST_F(ShellTest, DisplayFormatMasksShiftsAndWidths) {
    // A shift is the number of zero bits below the mask, a width the number of bits set in it:
    // 0x07E0 has its lowest set bit at 5 and six bits in all. An empty mask must give 0 and 0, a
    // case where a search for the first set bit would find none.
    struct Case {
        std::int32_t bits;
        std::uint32_t r, g, b;
        std::int32_t shifts[3], widths[3];
    } cases[] = {
        {16, 0xF800, 0x07E0, 0x001F, {11, 5, 0}, {5, 6, 5}},
        {16, 0x7C00, 0x03E0, 0x001F, {10, 5, 0}, {5, 5, 5}},
        {16, 0, 0, 0, {0, 0, 0}, {0, 0, 0}},
        {32, 0x00FF0000, 0x0000FF00, 0x000000FF, {16, 8, 0}, {8, 8, 8}},
    };
    for (const Case& c : cases) {
        ResetShell();
        plat::HeadlessDisplay display;
        if (c.bits == 16) display.SetFormat16(c.r, c.g, c.b);
        plat::Services s = plat::Current();
        s.display = &display;
        plat::Services previous = plat::Install(s);
        ASSERT_TRUE(InitDirectDraw());
        ASSERT_TRUE(InitDisplayMode(640, 480, c.bits));
        EXPECT_EQ(Shell.displayWidth, 640);
        EXPECT_EQ(Shell.displayHeight, 480);
        EXPECT_EQ(Shell.displayBits, c.bits);
        EXPECT_EQ(Shell.redMask, c.r);
        EXPECT_EQ(Shell.greenMask, c.g);
        EXPECT_EQ(Shell.blueMask, c.b);
        // Copied into vectors because plain arrays would be compared by address; a vector also
        // prints its values when the check fails.
        EXPECT_EQ((std::vector<std::int32_t>{Shell.redShift, Shell.greenShift, Shell.blueShift}),
                  (std::vector<std::int32_t>(c.shifts, c.shifts + 3)));
        EXPECT_EQ((std::vector<std::int32_t>{Shell.redWidth, Shell.greenWidth, Shell.blueWidth}),
                  (std::vector<std::int32_t>(c.widths, c.widths + 3)));
        ReleaseDirectDraw();
        plat::Install(previous);
    }
}

TEST_F(ShellTest, FrameLimitEndsTheRunNormally) {
    ShellOptions o;
    // Without an application ten seconds pass in five turns at most, so it is the fake in mode 2
    // that brings the count to 25. Reaching the limit is a normal end with status 0.
    o.maxIdleTurns = 25;
    o.makeApplication = FakeShellFactory(log, [](FakeShellClient& app) { app.mode = 2; });
    EXPECT_EQ(WinMain(o), 0);
    EXPECT_EQ(Shell.idleTurns, 25u);
    EXPECT_FALSE(p.window.IsOpen());
}

// The loop over ten seconds of the clock, counting its turns: with nothing
// to draw it must sleep, not spin.
TEST_F(ShellTest, IdleLoopSleepsWithoutApplication) {
    const std::uint32_t t0 = p.clock.Now();
    EXPECT_EQ(WinMain(RunFor(10000)), 0);
    // Equality also shows that the last sleep stops at the run limit and does not carry the clock
    // past it.
    EXPECT_EQ(p.clock.Now() - t0, 10000u);
    EXPECT_LE(Shell.idleTurns, 5u);
    EXPECT_EQ(p.display.PresentCount(), 0u);
}

TEST_F(ShellTest, IdleLoopSleepsWhenTheApplicationShowsNothing) {
    const std::uint32_t t0 = p.clock.Now();
    EXPECT_EQ(WinMain(RunFor(10000, FakeShellFactory(log))), 0);  // mode 0 throughout
    EXPECT_EQ(p.clock.Now() - t0, 10000u);
    // Seven seconds with the application, a turn every 10 ms at most.
    EXPECT_GE(Shell.idleTurns, 690u);
    // The application exists from 3000 ms on, which leaves 7000 / 10 = 700 turns. The upper bound
    // catches a loop that spins, the lower one a loop that sleeps too long to notice soon that the
    // application has something to show.
    EXPECT_LE(Shell.idleTurns, 710u);
    EXPECT_EQ(p.display.PresentCount(), 0u);
}
