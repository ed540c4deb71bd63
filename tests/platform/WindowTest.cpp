// The window contract on the headless backend: queue order, timers, key
// state, double clicks, characters, activation and the blocking wait.
#include "platform/headless/HeadlessWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/Clock.h"
#include "platform/EventQueue.h"
#include "platform/VirtualKey.h"
#include "tests/support/TestPlatform.h"

namespace {

using plat::EventKind;
using plat::WindowEvent;

// Empties the queue. The loop relies on PeekEvent removing the event it returns, and ends when
// nothing is ready.
std::vector<WindowEvent> Drain(plat::Window& w) {
    std::vector<WindowEvent> out;
    WindowEvent e;
    while (w.PeekEvent(e)) out.push_back(e);
    return out;
}

std::vector<EventKind> Kinds(const std::vector<WindowEvent>& events) {
    std::vector<EventKind> out;
    for (const auto& e : events) out.push_back(e.kind);
    return out;
}

}  // namespace

TEST(EventQueue, TimersAreCoalescedAndKeepTheirPeriod) {
    plat::EventQueue q;
    // Id 7 with a period of 100 set at time 1000, so it is first due at 1100 and has 1 ms left at
    // 1099.
    q.SetTimer(7, 100, plat::TimerOwner::Game, 1000);
    WindowEvent e;
    EXPECT_FALSE(q.Pop(1099, e));
    EXPECT_EQ(q.NextTimerIn(1099), 1u);
    // Five periods pass unseen: one tick, and the next one a period on.
    ASSERT_TRUE(q.Pop(1550, e));
    // The ticks of 1100 to 1500 arrive as one. The next is due at 1600, on the original grid, and
    // not at 1650, a period after the late read.
    EXPECT_EQ(e.kind, EventKind::Timer);
    EXPECT_EQ(e.code, 7u);
    EXPECT_FALSE(q.Pop(1550, e));
    EXPECT_EQ(q.NextTimerIn(1550), 50u);
    ASSERT_TRUE(q.Pop(1600, e));
    // A kill removes the pending tick too.
    EXPECT_TRUE(q.KillTimer(7, plat::TimerOwner::Game));
    EXPECT_FALSE(q.Pop(5000, e));
    EXPECT_FALSE(q.KillTimer(7, plat::TimerOwner::Game));
    // With no timer left there is no time to report, and the result converts to false.
    EXPECT_FALSE(q.NextTimerIn(5000));
}

TEST(EventQueue, ShortIntervalsRunAtTenMsAndOwnersAreApart) {
    plat::EventQueue q;
    q.SetTimer(100, 1, plat::TimerOwner::Game, 0);
    q.SetTimer(100, 3000, plat::TimerOwner::Shell, 0);
    // The interval of 1 is raised to 10. Both timers have id 100, and the owner tells them apart.
    EXPECT_EQ(q.NextTimerIn(0), 10u);
    WindowEvent e;
    ASSERT_TRUE(q.Pop(10, e));
    EXPECT_EQ(e.owner, plat::TimerOwner::Game);
    // Removes the Game timer alone. Left running, it would also be due at 3000 and could be
    // returned in place of the Shell's.
    EXPECT_TRUE(q.KillTimer(100, plat::TimerOwner::Game));
    ASSERT_TRUE(q.Pop(3000, e));
    EXPECT_EQ(e.code, 100u);
    EXPECT_EQ(e.owner, plat::TimerOwner::Shell);
}

TEST(EventQueue, TimersSurviveTheTickWrapping) {
    plat::EventQueue q;
    // Due at 0xFFFFFFC0 + 100, which wraps to 0x24. At 0xFFFFFFF0 just 48 ms have passed, though
    // the number is larger than 0x24, so a plain comparison would fire too early. At 0x30 it is
    // 112 ms.
    q.SetTimer(1, 100, plat::TimerOwner::Game, 0xFFFFFFC0u);
    WindowEvent e;
    EXPECT_FALSE(q.Pop(0xFFFFFFF0u, e));
    EXPECT_TRUE(q.Pop(0x30u, e));
}

TEST(EventQueue, QueuedEventsComeBeforeTimersAndDiscardTakesOneClass) {
    plat::EventQueue q;
    q.SetTimer(1, 10, plat::TimerOwner::Game, 0);
    for (EventKind k : {EventKind::KeyDown, EventKind::LeftDown, EventKind::Char, EventKind::Close,
                        EventKind::LeftDoubleClick, EventKind::KeyUp, EventKind::RightUp})
        q.Post(WindowEvent{k});
    // Takes out KeyDown, Char and KeyUp; the rest keep their order. The timer has been due since
    // 10 but is read last, after the posted events.
    q.Discard(plat::EventClass::Keyboard);
    std::vector<EventKind> got;
    WindowEvent e;
    while (q.Pop(50, e)) got.push_back(e.kind);
    EXPECT_EQ(got, (std::vector<EventKind>{EventKind::LeftDown, EventKind::Close, EventKind::LeftDoubleClick,
                                           EventKind::RightUp, EventKind::Timer}));
    q.Post(WindowEvent{EventKind::RightDown});
    q.Post(WindowEvent{EventKind::Timer});
    q.Discard(plat::EventClass::Mouse);
    // The posted Timer event belongs to neither class and stays. The timer set above is still
    // running but is not counted.
    EXPECT_EQ(q.Size(), 1u);
}

TEST(HeadlessWindow, OpensActiveAndReportsFocusChanges) {
    TestPlatform p;
    ASSERT_TRUE(p.window.Open({"Zandoriel ", false}));
    EXPECT_EQ(p.window.Config().title, "Zandoriel ");
    p.window.SetActive(true);  // no change, no event
    p.window.SetActive(false);
    p.window.SetActive(true);
    auto events = Drain(p.window);
    // One event from Open itself and two from the real changes; code 1 means active and 0
    // inactive.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, EventKind::Activate);
    EXPECT_EQ(events[0].code, 1u);
    EXPECT_EQ(events[1].code, 0u);
    EXPECT_EQ(events[2].code, 1u);

    plat::HeadlessWindow failing;
    failing.FailOpen("no display");
    EXPECT_FALSE(failing.Open({}));
    EXPECT_EQ(failing.LastError(), "no display");
}

TEST(HeadlessWindow, ControlKeysAlsoGiveCharacters) {
    TestPlatform p;
    struct Case {
        int key;
        int ch;  // -1: none
    } cases[] = {{plat::key::Return, 13}, {plat::key::Escape, 27}, {plat::key::Back, 8},
                 {plat::key::Tab, 9},     {plat::key::Space, -1},  {'A', -1}};
    for (const Case& c : cases) {
        p.window.KeyDown(c.key, true);
        auto events = Drain(p.window);
        // A control key gives its character right after the key event, without a call to Type.
        // Space and A give the key event alone here.
        ASSERT_EQ(events.size(), c.ch < 0 ? 1u : 2u) << c.key;
        EXPECT_EQ(events[0].kind, EventKind::KeyDown);
        EXPECT_EQ(events[0].code, static_cast<std::uint32_t>(c.key));
        EXPECT_TRUE(events[0].repeat);
        if (c.ch >= 0) {
            EXPECT_EQ(events[1].kind, EventKind::Char);
            EXPECT_EQ(events[1].code, static_cast<std::uint32_t>(c.ch));
        }
        p.window.KeyUp(c.key);
        // Drops the release, so the next case starts with an empty queue.
        Drain(p.window);
    }
    p.window.Type("\xE9\x80");
    auto typed = Drain(p.window);
    ASSERT_EQ(typed.size(), 2u);
    // Bytes above 0x7F must arrive as they are, one event each. Widening a signed char would turn
    // 0xE9 into 0xFFFFFFE9.
    EXPECT_EQ(typed[0].code, 0xE9u);
    EXPECT_EQ(typed[1].code, 0x80u);
}

TEST(HeadlessWindow, KeyStatePollsMoveTheClockAndSeeScheduledReleases) {
    TestPlatform p;
    p.window.KeyDown(plat::key::Space);
    const std::uint32_t start = p.clock.Now();
    p.window.At(start + 40, [](plat::HeadlessWindow& w) { w.KeyUp(plat::key::Space); });
    int polls = 0;
    while (p.window.IsKeyDown(plat::key::Space)) ++polls;
    // A poll moves the clock by 1 ms. The first 39 still see the key down, and the 40th reaches
    // the scheduled release and ends the loop.
    EXPECT_EQ(polls, 39);
    EXPECT_EQ(p.clock.Now(), start + 40);
    // Codes outside the key range read as not pressed.
    EXPECT_FALSE(p.window.IsKeyDown(-1));
    EXPECT_FALSE(p.window.IsKeyDown(300));
}

// On a real clock (benchmarks) a key-state query is not a sleep.
TEST(HeadlessWindow, KeyStatePollsDoNotWaitOnARealClock) {
    TestPlatform p;
    plat::RealClock real;
    plat::Services services = plat::Current();
    services.clock = &real;
    // Swaps in the real clock and returns the services in use before. They are put back before the
    // check, since the clock is a local of this test and must not stay installed after it is gone.
    const plat::Services previous = plat::Install(services);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 500; ++i) EXPECT_FALSE(p.window.IsKeyDown(plat::key::Escape));
    const auto gone = std::chrono::steady_clock::now() - start;
    plat::Install(previous);
    EXPECT_LT(gone, std::chrono::milliseconds(250));  // 500 ms and more when each slept
}

// The wait for input outside the message loop ends for what the user does
// (here scheduled) or at its time, but not for what the queue holds already.
TEST(HeadlessWindow, InputWaitEndsForInputOrItsTimeNotForQueuedEvents) {
    TestPlatform p;
    Drain(p.window);
    p.window.SetTimer(3, 10);
    p.window.LeftDown();
    const std::uint32_t t0 = p.clock.Now();
    p.window.WaitInput(250);
    // The queued press and the timer due after 10 ms do not end the wait, so the full 250 ms pass.
    EXPECT_EQ(p.clock.Now() - t0, 250u);
    p.window.At(t0 + 300, [](plat::HeadlessWindow& w) { w.KeyDown(plat::key::Escape); });
    p.window.WaitInput(1000);
    // The key scheduled for 300 ends the wait long before its 1000 ms limit.
    EXPECT_EQ(p.clock.Now() - t0, 300u);
    EXPECT_TRUE(p.window.IsKeyDown(plat::key::Escape));
    p.window.WaitInput(0);
    EXPECT_EQ(p.clock.Now() - t0, 301u);  // only the key poll's step
}

TEST(HeadlessWindow, SecondPressSoonAndCloseIsADoubleClick) {
    TestPlatform p;
    struct Step {
        std::uint32_t advance;
        std::int32_t x;
        EventKind expected;
    } steps[] = {
        {0, 100, EventKind::LeftDown},          {200, 101, EventKind::LeftDoubleClick},
        {100, 101, EventKind::LeftDown},        // the press after a double click starts afresh
        {501, 101, EventKind::LeftDown},        // too late
        {10, 104, EventKind::LeftDown},         // too far
        {500, 104, EventKind::LeftDoubleClick},
    };
    for (const Step& s : steps) {
        p.clock.Advance(s.advance);
        p.window.MoveTo(s.x, 50);
        p.window.LeftDown();
        p.window.LeftUp();
        auto events = Drain(p.window);
        // The double click replaces the second LeftDown; it does not follow it.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, s.expected) << s.advance << " " << s.x;
        EXPECT_EQ(events[0].x, s.x);
        EXPECT_EQ(events[1].kind, EventKind::LeftUp);
    }
}

TEST(HeadlessWindow, PointerStaysOnThePicture) {
    TestPlatform p;
    p.window.WarpPointer(-5, 900);
    EXPECT_EQ(p.window.PointerPosition().x, 0);
    // Clamped to the last row of a picture 480 rows high.
    EXPECT_EQ(p.window.PointerPosition().y, 479);
    p.window.SetSystemCursor(plat::SystemCursor::None);
    EXPECT_EQ(p.window.Cursor(), plat::SystemCursor::None);
}

TEST(HeadlessWindow, WaitWakesForTimersScheduledInputAndTimeouts) {
    TestPlatform p;
    const std::uint32_t t0 = p.clock.Now();
    p.window.SetTimer(100, 3000, plat::TimerOwner::Shell);
    EXPECT_TRUE(p.window.WaitEvent(plat::kWaitInfinite));
    // The wait moves the virtual clock straight to the moment the timer is due.
    EXPECT_EQ(p.clock.Now(), t0 + 3000);
    EXPECT_EQ(Kinds(Drain(p.window)), std::vector<EventKind>{EventKind::Timer});
    // The timer would otherwise repeat, and the last unlimited wait below relies on nothing being
    // pending.
    p.window.KillTimer(100, plat::TimerOwner::Shell);

    p.window.At(t0 + 3500, [](plat::HeadlessWindow& w) { w.RequestClose(); });
    // The close is scheduled 500 ms ahead, so this wait runs out first, at 3200, and the next one
    // ends at 3500.
    EXPECT_FALSE(p.window.WaitEvent(200));
    EXPECT_EQ(p.clock.Now(), t0 + 3200);
    EXPECT_TRUE(p.window.WaitEvent(plat::kWaitInfinite));
    EXPECT_EQ(p.clock.Now(), t0 + 3500);
    // Asking leaves the request for the queue's reader.
    EXPECT_TRUE(p.window.CloseRequested());
    EXPECT_EQ(Kinds(Drain(p.window)), std::vector<EventKind>{EventKind::Close});
    EXPECT_FALSE(p.window.CloseRequested());

    // With nothing that could ever come, a wait still lets time pass.
    EXPECT_FALSE(p.window.WaitEvent(plat::kWaitInfinite));
    // The fruitless wait costs 1 ms and returns false, so a caller that loops on it sees time move
    // on.
    EXPECT_EQ(p.clock.Now(), t0 + 3501);
    // A ready event returns at once.
    p.window.PostEvent(WindowEvent{EventKind::Destroy});
    EXPECT_TRUE(p.window.WaitEvent(1000));
    EXPECT_EQ(p.clock.Now(), t0 + 3501);
}
