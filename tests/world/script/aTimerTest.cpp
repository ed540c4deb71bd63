/*
 * Runs a list of game timers against a virtual clock and checks its lookups, its saved bytes and
 * the ticks it causes. SaveTimer and LoadTimer pass a section through a file of the test platform,
 * and TicksOver moves the clock and gives due ticks back to the list. The saved form is a count,
 * then four words for each timer: id, elapsed milliseconds, tick count, interval. The caller
 * passes the current tick count to a save or load, so a test can choose a time other than the
 * clock's. Log lines are compared in full and in order.
 */
#include "world/script/aTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/file/aFileIo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tests/world/ErrorLine.h"

namespace {

// Low byte first, so 300 (0x12C) becomes 2C 01 00 00 whatever the byte order of the host.
std::string TimerLe32(std::vector<std::uint32_t> words) {
    std::string b;
    for (std::uint32_t w : words)
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
    return b;
}

// Searching backwards from position 0 can match at the very start only, so rfind works here as a
// prefix test. Lines without that prefix are dropped, which keeps the comparisons to errors in
// this one form.
std::vector<std::string> TimerLines(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& l : log.Lines())
        if (l.rfind("Error 10000: ", 0) == 0) out.push_back(l);
    return out;
}

// Mode 0 writes the section. The file is closed before it is read back, so the bytes don't depend
// on anything the handle still holds. If the file can't be opened, `out` stays as it was; if the
// save itself fails, `out` still gets whatever reached the file.
bool SaveTimer(TestPlatform& p, aTimer& t, std::uint32_t now, std::string& out) {
    aFileIo f;
    if (!f.Open("tim.bin", GENERIC_WRITE)) return false;
    const bool ok = t.LoadSave(&f, 0, now, 1);
    f.Close();
    out = p.ReadHostFile("tim.bin");
    return ok;
}

// Mode 1 reads the section. `now` is the tick count from which each start tick is worked back.
// With `restart` at 1 the saved timers are started anew; with 0 a record only updates a timer that
// is already running.
bool LoadTimer(TestPlatform& p, aTimer& t, const std::string& bytes, std::uint32_t now, std::uint8_t restart = 1) {
    p.WriteHostFile("tim.bin", bytes);
    aFileIo f;
    if (!f.Open("tim.bin", GENERIC_READ)) return false;
    const bool ok = t.LoadSave(&f, 1, now, restart);
    f.Close();
    return ok;
}

// Moves the clock on in 1 ms steps for `ms`; the times (from the start of
// the run) at which a game timer with the id ticked. Each tick is handed to
// the list as the application hands it.
std::vector<std::uint32_t> TicksOver(TestPlatform& p, aTimer& t, std::uint32_t id, std::uint32_t ms) {
    std::vector<std::uint32_t> at;
    // Unsigned subtraction from this start stays right even if the tick count wraps during the
    // run.
    const std::uint32_t start = p.clock.Now();
    for (std::uint32_t i = 0; i < ms; ++i) {
        // One millisecond a step, so a tick is noted at the time it fell due; a larger step would
        // note it late.
        p.clock.Advance(1);
        plat::WindowEvent e;
        // The queue is emptied on each step. Ticks of other ids are taken out and thrown away
        // without being counted, so watching one timer leaves the counts of the others unchanged.
        while (p.window.PeekEvent(e)) {
            if (e.kind != plat::EventKind::Timer || e.owner != plat::TimerOwner::Game || e.code != id) continue;
            at.push_back(p.clock.Now() - start);
            t.TickArrived(e.code);
            t.CountTick(e.code);
        }
    }
    return at;
}

// A window that refuses every timer and says which it was asked for.
class RefusingWindow final : public plat::Window {
public:
    bool Open(const plat::WindowConfig&) override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    bool PeekEvent(plat::WindowEvent&) override { return false; }
    bool WaitEvent(std::uint32_t) override { return false; }
    void WaitInput(std::uint32_t) override {}
    void PostEvent(const plat::WindowEvent&) override {}
    void DropEvents(plat::EventClass) override {}
    bool SetTimer(std::uint32_t id, std::uint32_t, plat::TimerOwner) override {
        // Noted before the refusal, so a test can tell that the list did ask the window.
        asked.push_back(id);
        return false;
    }
    bool KillTimer(std::uint32_t id, plat::TimerOwner) override {
        // A kill for a timer that was never set would show up here.
        killed.push_back(id);
        return false;
    }
    bool IsKeyDown(int) override { return false; }
    bool CloseRequested() override { return false; }
    plat::Point PointerPosition() override { return {}; }
    void WarpPointer(std::int32_t, std::int32_t) override {}
    void SetSystemCursor(plat::SystemCursor) override {}
    std::string LastError() const override { return "refused"; }

    std::vector<std::uint32_t> asked;
    std::vector<std::uint32_t> killed;
};

}  // namespace

TEST(aTimer, AWindowTimerThatCannotBeSetLeavesNoRecord) {
    TestPlatform p;
    LogCapture log;
    RefusingWindow window;
    {
        // The list lives in an inner block so that its end comes before the checks on the window,
        // which then cover any kill made while it is destroyed.
        aTimer t(window);
        EXPECT_FALSE(t.StartTimer(12, 100));
        EXPECT_FALSE(t.IsStarted(12));
        EXPECT_EQ(t.Count(), 0u);
        // A load that cannot start its timer fails at that record.
        EXPECT_FALSE(LoadTimer(p, t, TimerLe32({1, 13, 0, 0, 100}), p.clock.Now()));
    }
    EXPECT_EQ(window.asked, (std::vector<std::uint32_t>{12, 13}));
    EXPECT_TRUE(window.killed.empty());
    // The first line comes from the direct start. The other three are one failed load: the start
    // of 13 is refused, the lookup that follows finds nothing, and the load gives up on the
    // missing record.
    EXPECT_EQ(TimerLines(log), (std::vector<std::string>{
                                   Line("aTimer::StartTimer -> SetTimer FAILED", 12),
                                   Line("aTimer::StartTimer -> SetTimer FAILED", 13),
                                   Line("aTimer::GetTimerHandler -> Timer with that ID does not exist", 13),
                                   Line("aTimer::LoadSave -> Reading error -> aTimerhandler is NULL -> ", 13)}));
}

TEST(aTimer, StartStopAndLookUp) {
    TestPlatform p;
    LogCapture log;
    aTimer t;
    const std::uint32_t t0 = p.clock.Now();
    EXPECT_TRUE(t.StartTimer(7, 1000));
    // Time passes between the two starts, so a second start that replaced the record would show in
    // its start tick as well as in its interval.
    p.clock.Advance(50);
    EXPECT_FALSE(t.StartTimer(7, 500));
    EXPECT_EQ(t.GetTimerHandler(7)->GetStartTick(), t0);
    EXPECT_EQ(t.GetTimerHandler(7)->GetInterval(), 1000u);
    EXPECT_EQ(TimerLines(log), std::vector<std::string>{Line("aTimer::StartTimer -> Timer with that ID already started", 7)});

    log.Clear();
    // Stopping, counting and asking about an unknown id are silent; looking up its record is what
    // logs a line.
    EXPECT_FALSE(t.StopTimer(8));
    EXPECT_FALSE(t.CountTick(8));
    EXPECT_FALSE(t.IsStarted(8));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(t.GetTimerHandler(8), nullptr);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{Line("aTimer::GetTimerHandler -> Timer with that ID does not exist", 8)});

    // Removing from the middle keeps the lookups of the later timers right.
    EXPECT_TRUE(t.StartTimer(8, 100));
    EXPECT_TRUE(t.StartTimer(9, 100));
    // The timers stand in the order 7, 8, 9. Taking out the first moves the other two down one
    // place, so an id that still led to its old position would count for the wrong record or for
    // none.
    EXPECT_TRUE(t.StopTimer(7));
    ASSERT_EQ(t.Count(), 2u);
    EXPECT_EQ(t.At(0).GetId(), 8u);
    EXPECT_TRUE(t.CountTick(9));
    EXPECT_EQ(t.GetTimerHandler(9)->GetCount(), 1u);
    EXPECT_EQ(t.GetTimerHandler(8)->GetCount(), 0u);
    // A stopped timer has no tick left, not even one already due.
    p.clock.Advance(150);
    // Timer 8 has a period of 100 ms and 150 have passed with no event taken, so its tick is due
    // at this point.
    EXPECT_TRUE(t.StopTimer(8));
    EXPECT_TRUE(TicksOver(p, t, 8, 500).empty());
    EXPECT_TRUE(t.StopAll());
    EXPECT_EQ(t.Count(), 0u);
    EXPECT_TRUE(TicksOver(p, t, 9, 500).empty());
    // StopAll frees the ids too: 7 can be started again without the complaint about a timer
    // already started.
    EXPECT_TRUE(t.StartTimer(7, 10));
}

TEST(aTimer, WritesItsSection) {
    TestPlatform p;
    aTimer t;
    t.StartTimer(3, 1000);
    p.clock.Advance(250);
    t.StartTimer(100, 40);
    t.CountTick(3);
    t.CountTick(3);
    std::string out;
    // The save is dated 50 ms ahead of the clock. Timer 3 started 250 ms before that, so it has
    // 250 + 50 = 300 elapsed; timer 100 has just the 50.
    ASSERT_TRUE(SaveTimer(p, t, p.clock.Now() + 50, out));
    EXPECT_EQ(out, TimerLe32({2, 3, 300, 2, 1000, 100, 50, 0, 40}));
}

TEST(aTimer, ALoadedTimerFinishesItsPeriodThenKeepsIt) {
    TestPlatform p;
    std::string saved;
    {
        aTimer t;
        t.StartTimer(5, 1000);
        p.clock.Advance(300);
        ASSERT_TRUE(SaveTimer(p, t, p.clock.Now(), saved));
    }
    EXPECT_EQ(saved, TimerLe32({1, 5, 300, 0, 1000}));

    // Time between saving and loading must not count towards the period. The start tick is set to
    // 300 ms before the load, however long the file lay there.
    p.clock.Advance(12345);
    aTimer t;
    const std::uint32_t now = p.clock.Now();
    ASSERT_TRUE(LoadTimer(p, t, saved, now));
    EXPECT_EQ(t.GetTimerHandler(5)->GetStartTick(), now - 300);
    // 300 of 1000 ms had gone, so the first tick comes after 700 and the later ones a full 1000
    // apart.
    EXPECT_EQ(TicksOver(p, t, 5, 2800), (std::vector<std::uint32_t>{700, 1700, 2700}));
    EXPECT_EQ(t.GetTimerHandler(5)->GetCount(), 3u);

    // Saved again, it still has its 1000 ms period: the elapsed time is
    // counted from the original start.
    std::string again;
    // 300 ms from before the first save and 2800 of ticking make 3100; the count has gone up by
    // the three ticks.
    ASSERT_TRUE(SaveTimer(p, t, p.clock.Now(), again));
    EXPECT_EQ(again, TimerLe32({1, 5, 3100, 3, 1000}));

    // Saved again inside the first period and loaded: the rest of it, then
    // the full period.
    aTimer u;
    ASSERT_TRUE(LoadTimer(p, u, TimerLe32({1, 5, 300, 0, 1000}), p.clock.Now()));
    p.clock.Advance(200);
    std::string mid;
    ASSERT_TRUE(SaveTimer(p, u, p.clock.Now(), mid));
    EXPECT_EQ(mid, TimerLe32({1, 5, 500, 0, 1000}));
    aTimer w;
    ASSERT_TRUE(LoadTimer(p, w, mid, p.clock.Now()));
    // 300 + 200 ms have gone by the second save, which leaves 500 to the first tick, then 1000 to
    // the next.
    EXPECT_EQ(TicksOver(p, w, 5, 1600), (std::vector<std::uint32_t>{500, 1500}));
}

TEST(aTimer, AnElapsedTimeBeyondThePeriodRestartsWithTheFullPeriod) {
    TestPlatform p;
    aTimer t;
    // Timer 5 has used exactly its period, the edge case: no remainder is left to wait for. Timer
    // 6 is far past its own, 7000 ms against 400.
    ASSERT_TRUE(LoadTimer(p, t, TimerLe32({2, 5, 1000, 4, 1000, 6, 7000, 9, 400}), p.clock.Now()));
    EXPECT_EQ(TicksOver(p, t, 5, 2100), (std::vector<std::uint32_t>{1000, 2000}));
    // Still the 9 from the file, since TicksOver counts ticks for timer 5 alone.
    EXPECT_EQ(t.GetTimerHandler(6)->GetCount(), 9u);
}

TEST(aTimer, ElapsedTimeAcrossTheTickCountWrap) {
    TestPlatform p;
    // 256 ms before the wrap, so 300 ms later the count stands at 44 (0x2C) and a plain comparison
    // of the two would put the start after the end.
    p.clock.Set(0xFFFFFF00u);
    aTimer t;
    t.StartTimer(5, 1000);
    p.clock.Advance(300);  // the tick count wraps to 0x2C
    std::string out;
    ASSERT_TRUE(SaveTimer(p, t, p.clock.Now(), out));
    EXPECT_EQ(out, TimerLe32({1, 5, 300, 0, 1000}));

    // Here the wrap lies between the load and the start worked back from it: only 16 ms since
    // zero, but 300 to go back.
    p.clock.Set(0x00000010u);
    aTimer u;
    ASSERT_TRUE(LoadTimer(p, u, out, p.clock.Now()));
    EXPECT_EQ(u.GetTimerHandler(5)->GetStartTick(), 0xFFFFFEE4u);  // 0x10 - 300
    EXPECT_EQ(TicksOver(p, u, 5, 1800), (std::vector<std::uint32_t>{700, 1700}));
}

TEST(aTimer, WithoutRestartOnlyRunningTimersTakeTheSavedState) {
    TestPlatform p;
    LogCapture log;
    aTimer t;
    t.StartTimer(5, 1000);
    // Ten ahead of the clock, so the start tick checked below must come from the value passed in.
    const std::uint32_t now = p.clock.Now() + 10;
    ASSERT_TRUE(LoadTimer(p, t, TimerLe32({1, 5, 300, 4, 1000}), now, 0));
    EXPECT_EQ(t.GetTimerHandler(5)->GetStartTick(), now - 300);
    EXPECT_EQ(t.GetTimerHandler(5)->GetCount(), 4u);
    EXPECT_TRUE(log.Lines().empty());

    // The record for 5 is applied before the one for 6 fails, and it isn't undone: the count goes
    // from 4 to 1. Timer 6 isn't created.
    EXPECT_FALSE(LoadTimer(p, t, TimerLe32({2, 5, 0, 1, 1000, 6, 0, 0, 1000}), now, 0));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               Line("aTimer::GetTimerHandler -> Timer with that ID does not exist", 6),
                               Line("aTimer::LoadSave -> Reading error -> aTimerhandler is NULL -> ", 6)}));
    EXPECT_EQ(t.Count(), 1u);
    EXPECT_EQ(t.GetTimerHandler(5)->GetCount(), 1u);
}

TEST(aTimer, DamagedSectionsFailWithTheirLineAndKeepWhatWasRead) {
    TestPlatform p;
    // 4 bytes of count and two records of 16 make 36 bytes, so whole records end at 20 and 36.
    const std::string two = TimerLe32({2, 5, 0, 1, 1000, 6, 0, 2, 500});
    struct Case {
        // How many bytes are kept. Below 4 the count itself is cut; 19 and 35 are one byte short
        // of a record, 20 is the first length that leaves a timer running.
        std::size_t cut;
        bool ok;
        std::vector<std::string> lines;
        std::size_t running;
    };
    const Case cases[] = {
        {0, false, {Line("aTimer::LoadSave -> Reading error -> Can not read HawMany", 0)}, 0},
        {3, false, {Line("aTimer::LoadSave -> Reading error -> Can not read HawMany", 0)}, 0},
        {4, false, {Line("aTimer::LoadSave -> Reading error ")}, 0},
        {19, false, {Line("aTimer::LoadSave -> Reading error ")}, 0},
        {20, false, {Line("aTimer::LoadSave -> Reading error ")}, 1},
        {35, false, {Line("aTimer::LoadSave -> Reading error ")}, 1},
        {36, true, {}, 2},
    };
    for (const Case& c : cases) {
        LogCapture log;
        aTimer t;
        EXPECT_EQ(LoadTimer(p, t, two.substr(0, c.cut), p.clock.Now()), c.ok) << c.cut;
        EXPECT_EQ(TimerLines(log), c.lines) << c.cut;
        EXPECT_EQ(t.Count(), c.running) << c.cut;
    }
    // No timers, and a count that is negative as the file's signed value:
    // an empty section.
    for (std::uint32_t n : {0u, 0x80000000u, 0xFFFFFFFFu}) {
        LogCapture log;
        aTimer t;
        // A whole record follows the count, so a loader that took 0xFFFFFFFF as a large number
        // would start timer 5.
        EXPECT_TRUE(LoadTimer(p, t, TimerLe32({n, 5, 0, 0, 1000}), p.clock.Now())) << n;
        EXPECT_EQ(t.Count(), 0u);
        EXPECT_TRUE(log.Lines().empty());
    }
    LogCapture log;
    aTimer t;
    EXPECT_FALSE(t.LoadSave(nullptr, 1, 0, 1));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{Line("aTimer:LoadSave -> fp == NULL")});
}

TEST(aTimer, ScriptTimersAreTheGamesEvenWithTheShellsIds) {
    TestPlatform p;
    // Same id as the script timer below but another owner and a longer period, so the two can be
    // told apart by owner and by time.
    p.window.SetTimer(100, 3000, plat::TimerOwner::Shell);
    {
        aTimer t;
        EXPECT_TRUE(t.StartTimer(100, 1000));
        EXPECT_TRUE(t.StartTimer(101, 1000));
        // One period of the script timers, while the shell's timer has 2000 ms left.
        p.clock.Advance(1000);
        plat::WindowEvent e;
        std::vector<std::pair<std::uint32_t, plat::TimerOwner>> seen;
        while (p.window.PeekEvent(e)) seen.emplace_back(e.code, e.owner);
        EXPECT_EQ(seen, (std::vector<std::pair<std::uint32_t, plat::TimerOwner>>{
                            {100, plat::TimerOwner::Game}, {101, plat::TimerOwner::Game}}));
        EXPECT_TRUE(t.StopTimer(100));
    }
    // Neither the stop nor the list's end took the shell's timer.
    p.clock.Advance(2000);
    plat::WindowEvent e;
    // The clock is now at 3000, the shell timer's first due time. Exactly one event must be
    // waiting; a surviving script timer 101 would add more.
    ASSERT_TRUE(p.window.PeekEvent(e));
    EXPECT_EQ(e.code, 100u);
    EXPECT_EQ(e.owner, plat::TimerOwner::Shell);
    EXPECT_FALSE(p.window.PeekEvent(e));
}

TEST(aTimer, TheListsEndKillsEveryTimer) {
    TestPlatform p;
    {
        aTimer t;
        t.StartTimer(1, 100);
        t.StartTimer(2, 100);
    }
    // Ten periods of either timer, with nobody left to receive a tick.
    p.clock.Advance(1000);
    plat::WindowEvent e;
    EXPECT_FALSE(p.window.PeekEvent(e));
}
