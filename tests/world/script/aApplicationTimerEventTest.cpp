// Script timers end to end on the headless window and its virtual clock:
// the window procedure hands each game timer tick to the application, which
// passes it to the current space's tick handler and counts it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/file/aFileIo.h"
#include "engine/shell/Shell.h"
#include "tests/support/RecordingHandlerTable.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/app/aZoneHandler.h"
#include "world/script/aTimer.h"
#include "world/script/aVar.h"

namespace {

using Access = aApplicationTestAccess;
using Calls = std::vector<HandlerCall>;

// Builds the global Shell around the test window, with one application that has three spaces, a
// timer object and a recording handler table. Run moves the virtual clock and Pump gives each
// event to WndProc, so a tick travels through the window procedure to the table. There onCall
// notes the space and the time since the start, then lets the test react through inTick.
class ScriptTimers : public ::testing::Test {
protected:
    ScriptTimers() {
        ResetShell();
        Shell.window = &platform.window;
        // Counts its calls and builds nothing, so a test can tell whether a tick made the shell
        // ask for a new application.
        Shell.options.makeApplication = [this] {
            ++applicationsBuilt;
            return std::unique_ptr<aShellClient>();
        };
        auto app = std::make_unique<aApplication>();
        // Shell takes ownership on the next line and leaves the local pointer empty, so the plain
        // pointer is kept first for the tests.
        this->app = app.get();
        Shell.application = std::move(app);
        auto zones = std::make_unique<aZoneHandler>();
        for (std::int32_t s : {1, 2, 100}) zones->AddZone(s, "space", "dir", 101, 1);
        zones->SetZone(1);
        Access::ZoneHandler(*this->app) = std::move(zones);
        Access::Var(*this->app) = new aVar;
        Access::Timer(*this->app) = new aTimer;
        table.Install(*this->app);
        table.onCall = [this](aApplication& a, const HandlerCall& c) {
            if (c.kind != "timerTick") return;
            // Noted before inTick runs, so a tick that stops its timer or changes the mode is
            // still listed.
            ticks.push_back({c.space, platform.clock.Now() - start});
            if (inTick) inTick(a, c);
        };
    }
    // This body runs before the members are destroyed, so Shell is reset while the window it
    // points at still exists.
    ~ScriptTimers() override { ResetShell(); }

    aTimer& Timers() { return *Access::Timer(*app); }

    // Runs the clock on in 1 ms steps, each pending window event through
    // the window procedure.
    void Run(std::uint32_t ms) {
        // Single steps let each tick be seen at its own millisecond; one large step would merge
        // the ticks that fall due within it.
        for (std::uint32_t i = 0; i < ms; ++i) {
            platform.clock.Advance(1);
            Pump();
        }
    }
    void Pump() {
        plat::WindowEvent e;
        while (platform.window.PeekEvent(e)) WndProc(e);
    }

    struct Tick {
        std::int32_t space;
        std::uint32_t at;
        bool operator==(const Tick&) const = default;
    };

    TestPlatform platform;
    aApplication* app = nullptr;
    RecordingHandlerTable table;
    std::function<void(aApplication&, const HandlerCall&)> inTick;
    std::vector<Tick> ticks;
    // Has to stay below platform: members are initialised in order of declaration, and this reads
    // its clock.
    std::uint32_t start = platform.clock.Now();
    int applicationsBuilt = 0;
};

}  // namespace

TEST_F(ScriptTimers, ATimerStartedInAnActTicksThereOncePerInterval) {
    ASSERT_TRUE(Timers().StartTimer(5, 1000));
    Run(3500);
    EXPECT_EQ(ticks, (std::vector<Tick>{{1, 1000}, {1, 2000}, {1, 3000}}));
    EXPECT_EQ(Timers().GetTimerHandler(5)->GetCount(), 3u);
}

TEST_F(ScriptTimers, APausedTickReachesNoScriptAndIsNotCounted) {
    ASSERT_TRUE(Timers().StartTimer(5, 100));
    Access::TimersPaused(*app) = 1;
    Run(350);
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(Timers().GetTimerHandler(5)->GetCount(), 0u);
    Access::TimersPaused(*app) = 0;
    Run(100);
    // The pause drops the ticks at 100, 200 and 300 but does not shift the rhythm, so the next one
    // comes at 400 and not 100 ms after the pause ends.
    EXPECT_EQ(ticks, (std::vector<Tick>{{1, 400}}));
    EXPECT_EQ(Timers().GetTimerHandler(5)->GetCount(), 1u);
}

TEST_F(ScriptTimers, AGameJumpInTheTickSkipsTheCount) {
    ASSERT_TRUE(Timers().StartTimer(5, 100));
    // The handler runs before the count is raised, and the mode change made in it leaves the count
    // at 0.
    inTick = [](aApplication& a, const HandlerCall&) { a.SetMode(4); };
    Run(100);
    EXPECT_EQ(ticks.size(), 1u);
    EXPECT_EQ(Timers().GetTimerHandler(5)->GetCount(), 0u);
}

TEST_F(ScriptTimers, ATimerStoppedInItsOwnTickTicksNoMore) {
    ASSERT_TRUE(Timers().StartTimer(5, 100));
    ASSERT_TRUE(Timers().StartTimer(6, 100));
    inTick = [this](aApplication&, const HandlerCall& c) {
        if (c.args[0] == 5) Timers().StopTimer(5);
    };
    Run(250);
    // 5 once, 6 on both of its ticks.
    EXPECT_EQ(table.calls, (Calls{{1, "timerTick", {5}}, {1, "timerTick", {6}}, {1, "timerTick", {6}}}));
    EXPECT_FALSE(Timers().IsStarted(5));

    // Stopping every timer from a tick, with another one already due.
    table.calls.clear();
    inTick = [this](aApplication&, const HandlerCall&) { Timers().StopAll(); };
    // At 250 ms timer 6 is next due at 300, and so is this one. Whichever tick comes first stops
    // both, and the other must not arrive.
    ASSERT_TRUE(Timers().StartTimer(7, 50));
    Run(200);
    EXPECT_EQ(table.calls.size(), 1u);
    EXPECT_EQ(Timers().Count(), 0u);
}

TEST_F(ScriptTimers, ALongBlockGivesOneTickNotABurst) {
    ASSERT_TRUE(Timers().StartTimer(5, 1000));
    // Five intervals pass in one step, yet only one tick is given and the second Pump finds no
    // more. The next follows a full 1000 ms later.
    platform.clock.Advance(5000);
    Pump();
    Pump();
    EXPECT_EQ(ticks.size(), 1u);
    Run(1000);
    EXPECT_EQ(ticks.size(), 2u);
    EXPECT_EQ(Timers().GetTimerHandler(5)->GetCount(), 2u);
}

TEST_F(ScriptTimers, TimersFollowTheCurrentSpace) {
    ASSERT_TRUE(Timers().StartTimer(5, 100));
    Run(100);
    // The timer is not restarted; it keeps its rhythm, and only the space that receives the tick
    // changes.
    Access::ZoneHandler(*app)->SetZone(2);
    Run(100);
    Access::ZoneHandler(*app)->SetZone(100);
    Run(100);
    EXPECT_EQ(ticks, (std::vector<Tick>{{1, 100}, {2, 200}, {100, 300}}));
}

TEST_F(ScriptTimers, AScriptTimer100IsTheScriptsNotTheShells) {
    ASSERT_TRUE(Timers().StartTimer(100, 500));
    Run(1000);
    EXPECT_EQ(table.calls, (Calls{{1, "timerTick", {100}}, {1, "timerTick", {100}}}));
    // No application was asked for and the old one is still in place, so the shell did not take
    // the tick as its own.
    EXPECT_EQ(applicationsBuilt, 0);
    EXPECT_EQ(Shell.application.get(), app);
}

TEST_F(ScriptTimers, ALoadedTimerKeepsItsPeriodThroughAPause) {
    // 300 ms of a 1000 ms period had passed when the game was saved.
    platform.WriteHostFile("tim.bin", std::string("\x01\0\0\0\x05\0\0\0\x2c\x01\0\0\0\0\0\0\xe8\x03\0\0", 20));
    aFileIo f;
    ASSERT_TRUE(f.Open("tim.bin", GENERIC_READ));
    ASSERT_TRUE(Timers().LoadSave(&f, 1, platform.clock.Now(), 1));
    f.Close();
    // The first tick falls while timers are paused: dropped, yet the timer
    // still goes on with its full period.
    Access::TimersPaused(*app) = 1;
    Run(800);
    Access::TimersPaused(*app) = 0;
    // 700 ms of the saved period were left, so the dropped tick fell at 700, inside the 800 ms
    // pause. A full period later is 1700, before this run ends at 1800.
    Run(1000);
    EXPECT_EQ(ticks, (std::vector<Tick>{{1, 1700}}));
}
