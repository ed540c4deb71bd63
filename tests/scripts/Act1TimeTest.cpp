// Act 1's moves, timers and animation frames on the registered world: the
// step sounds, the arrivals that advance the act, timer 5 away from the
// place, the sand clock to its end, the timers that end the game, and the
// figures' rests with their scripted draws.
#include <gtest/gtest.h>

#include "tests/scripts/Act1ScriptTest.h"

namespace {

// The moves are reported by calling the application's events directly, so a test can pick the two
// places and the kind freely and arrive without a leave before it.
class Act1Time : public Act1Script {
protected:
    void Leave(std::int32_t from, std::int32_t to, std::int32_t kind) { app->MovLeaveEvent(from, to, 0, 0, kind); }
    // The place reached comes first and the place left second, the reverse of Leave; swapped
    // arguments would still compile.
    void Arrive(std::int32_t at, std::int32_t from, std::int32_t kind) { app->MovArriveEvent(at, from, 0, 0, kind); }
};

}  // namespace

// Only kind 0 makes step sounds. The draw picks one of four: 8192 * 4 / 32768 = 1 gives 10020 + 1
// on leaving and 10024 + 1 on arriving, and the highest draw, 32767, gives 3.
TEST_F(Act1Time, StepsSoundBetweenNodesOnly) {
    struct Case {
        std::int32_t kind, draw;
        Lines leave, arrive;
    };
    const Case cases[] = {
        {0, 0, {"SouPla(10020, 1)"}, {"SouPla(10024, 1)"}},
        {0, 8192, {"SouPla(10021, 1)"}, {"SouPla(10025, 1)"}},
        {0, 32767, {"SouPla(10023, 1)"}, {"SouPla(10027, 1)"}},
        {1, 0, {}, {}},
        {2, 0, {}, {}},
        {3, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // One draw for the leave and one for the arrival, so both sounds come from the same
        // number.
        Draws({c.draw, c.draw});
        Leave(1010101, 1010102, c.kind);
        EXPECT_EQ(Did(), c.leave);
        Arrive(1010102, 1010101, c.kind);
        EXPECT_EQ(Did(), c.arrive);
    }
}

// Byte 10000 holds the act's state. The first arrival moves it from 0 to 1 and sets off the
// cinema, the close-up and the dialogue; the same arrival in state 1 must bring the step sound
// alone.
TEST_F(Act1Time, TheFirstArrivalOnTheSixthNodeAndNoSecond) {
    Draws({0});
    Arrive(1010106, 1010105, 0);
    EXPECT_EQ(Did(), (Lines{"SouPla(10024, 1)", "CinPla(\"A01S01_AN003\", 0)", "VarSetByte(10000, 1)", "VarLisAdd(3)",
                            "ObjPreSho(10011)", "ObjSetAccOn(10011)", "PuzSetAct(10016, 1, 1)",
                            "SouPla(10000, 1)"}));
    EXPECT_EQ(Byte(10000), 1);
    EXPECT_EQ(On(10011), (Ids{0}));
    // The dialogue just started is stopped without the act hearing of it, so that its end cannot
    // add calls to what the second arrival is judged by.
    Quiet();
    Draws({0});
    Arrive(1010106, 1010105, 0);
    EXPECT_EQ(Did(), (Lines{"SouPla(10024, 1)"}));
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act1Time, TheArrivalOnTheTwoVoicesRearrangesTheExits) {
    app->VarSetByte(10000, 1);
    app->ObjPreSho(10014, 0);
    // Empties the trace of the test's own set-up calls, which would otherwise stand before the
    // arrival's in Did.
    Calls();
    Arrive(10039, 1010106, 1);
    EXPECT_EQ(Did(), (Lines{"TimSto(0)", "VarSetByte(10000, 2)", "ObjPreHid(10014, 0)", "ObjPreSho(10014, 1)",
                            "RotSetMovRanOff(1010102, 0, 0)", "RotSetMovRanOff(1010103, 0, 0)",
                            "RotSetMovRanOff(1010104, 0, 1)", "RotSetMovRanOff(1010105, 0, 0)",
                            "RotSetMovRanOff(1010106, 1, 1)", "RotSetMovRanOn(1010106, 0, 0)",
                            "SouPla(11004, 1)"}));
    EXPECT_EQ(Byte(10000), 2);
    EXPECT_EQ(Shown(10014), (Ids{1}));
    // Any other close-up arrival does nothing.
    for (const std::int32_t kind : {1, 2, 3}) {
        Arrive(10038, 1010106, kind);
        // Close-up 10039 with kind 1 is the arrival that acts, so the loop swaps that kind for 2
        // here; 10038 is tried with all three kinds.
        Arrive(10039, 1010106, kind == 1 ? 2 : kind);
    }
    EXPECT_EQ(Did(), Lines{});
}

// A clock frame n is shown as presentation n + 2 of object 1. The set-up therefore pairs byte
// 99805 = 5 with presentation 7, and the jump to frame 10 must hide 7 and show 12, leaving one
// frame visible.
TEST_F(Act1Time, TheThirdNodeInStateTwoSetsTheClockToFrameTen) {
    app->VarSetByte(10000, 2);
    app->VarSetByte(99805, 5);
    app->ObjPreSho(1, 7);
    Calls();
    Draws({0});
    Arrive(1010103, 1010104, 0);
    EXPECT_EQ(Did(), (Lines{"SouPla(10024, 1)", "ObjPreHid(1, 7)", "VarSetByte(99805, 10)", "ObjPreSho(1, 12)",
                            "VarSetByte(10000, 3)"}));
    EXPECT_EQ(Byte(10000), 3);
    // Once only.
    Draws({0});
    // The state is 3 by now, so the same arrival must leave the clock where it is.
    Arrive(1010103, 1010104, 0);
    EXPECT_EQ(Did(), (Lines{"SouPla(10024, 1)"}));
}

TEST_F(Act1Time, Timer5RunsWhileAwayFromThePlaceInStateTwoOrMore) {
    struct Case {
        std::int32_t state, draw;
        Lines away;
    };
    for (const Case& c : {Case{0, 0, {}}, Case{1, 0, {}}, Case{2, 0, {"TimSta(5, 4000)"}},
                          Case{3, 32767, {"TimSta(5, 13000)"}}}) {
        SCOPED_TRACE(c.state);
        // A new world for each state, since the timer and the sounds of the case before would
        // carry over.
        Fresh();
        NewGame();
        app->VarSetByte(10000, static_cast<std::uint8_t>(c.state));
        // The arrival takes the first draw for its step sound; the second sets the timer's
        // interval, 4000 at the lowest and 13000 at the highest.
        Draws({0, c.draw});
        Arrive(1010104, 1010105, 0);
        Lines expected = {"SouPla(10024, 1)"};
        expected.insert(expected.end(), c.away.begin(), c.away.end());
        EXPECT_EQ(Did(), expected);
        EXPECT_EQ(app->TimIsOn(5), !c.away.empty());
        // In states 0 and 1 the timer never started, so there is nothing to fire or to stop.
        if (c.away.empty()) continue;
        // It fires: again with a new interval, and the partner calls.
        Draws({16384});
        app->TimerTickEvent(5);
        EXPECT_EQ(Did(), (Lines{"TimSto(5)", "TimSta(5, 16000)", "SouPla(10003, 1)"}));
        // Elsewhere it runs on; back at the place it stops.
        Draws({0});
        Arrive(1010101, 1010104, 0);
        EXPECT_TRUE(app->TimIsOn(5));
        Calls();
        Draws({0});
        Arrive(1010105, 1010101, 0);
        EXPECT_EQ(Did(), (Lines{"SouPla(10024, 1)", "TimSto(5)"}));
        EXPECT_FALSE(app->TimIsOn(5));
    }
}

// The ticks are fed in by hand, so the run needs no real time. The start shows frame 0, 59 ticks
// step through frames 1 to 59, and the 60th ends the clock and opens close-up 10038.
TEST_F(Act1Time, TheSandClockStepsToItsEnd) {
    // The end of the partner's words starts it.
    Ended(10002);
    EXPECT_EQ(Did(), (Lines{"RotSetAct(1010106, 1, 1)", "ObjPreSho(10014, 0)", "VarSetByte(99804, 1)",
                            "ObjPreSho(1, 2)", "VarSetByte(99805, 0)", "TimSta(15, 1000)"}));
    Quiet();
    for (std::int32_t step = 1; step < 60; ++step) {
        app->TimerTickEvent(15);
        ASSERT_EQ(Byte(99805), step);
        // At step 1 presentation 3 must be shown and presentation 2 gone. The assertions stop at
        // the first wrong step, as each later one builds on it.
        ASSERT_EQ(Shown(1).count(step + 2), 1u) << step;
        ASSERT_EQ(Shown(1).count(step + 1), 0u) << step;
    }
    Calls();
    app->TimerTickEvent(15);
    // Frame 60 is never shown: presentation 62 is hidden, though it is not
    // there to hide.
    EXPECT_EQ(Did(), (Lines{"ObjPreHid(1, 61)", "VarSetByte(99805, 60)", "TimStoAll()", "VarSetByte(99804, 0)",
                            "ObjPreHid(1, 62)", "PuzSetAct(10038, 1, 1)", "SouPla(11002, 1)"}));
    EXPECT_EQ(*Shown(1).rbegin(), 1) << "no frame of the clock";
    EXPECT_FALSE(app->TimIsOn(15));
    EXPECT_EQ(CloseUp(), 10038);
}

// Each timer fires alone in a new world, and the trace, the close-up and the mode are compared.
// Timers 9 and 13 must do nothing.
TEST_F(Act1Time, TimersOneTable) {
    struct Case {
        std::int32_t timer, draw;
        Lines did;
        std::int32_t closeUp;  // 0: unchanged
        std::int32_t mode;     // 4: a game jump is pending
    };
    // For timers 16 and 17 the new interval is the draw scaled to 30000: 32767 gives 29999, 16384
    // gives 15000 and 0 gives 0.
    const Case cases[] = {
        {0, 0, {"VarSetByte(99804, 0)", "ObjPreHid(1, 9)", "TimStoAll()", "PuzSetAct(10038, 1, 1)",
                "SouPla(11002, 1)"}, 10038, 0},
        {1, 0, {"VarSetByte(99804, 0)", "ObjPreHid(1, 9)", "TimStoAll()", "PuzSetAct(10038, 1, 1)",
                "SouPla(11002, 1)"}, 10038, 0},
        {2, 0, {"TimSto(2)", "ObjPreUnPauAni(10012, 0)"}, 0, 0},
        {3, 0, {"TimSto(3)", "ObjPreUnPauAni(10013, 0)"}, 0, 0},
        {4, 0, {"TimSto(4)", "ObjPreUnPauAni(10014, 0)"}, 0, 0},
        {6, 0, {"TimSto(6)", "ObjPreUnPauAni(10014, 2)"}, 0, 0},
        {7, 0, {"TimSto(7)", "ObjPreUnPauAni(10015, 0)"}, 0, 0},
        {8, 0, {"TimSto(8)", "ObjPreUnPauAni(10014, 1)"}, 0, 0},
        {10, 0, {"TimSto(10)", "ObjPreUnPauAni(10030, 1)"}, 0, 0},
        {11, 0, {"TimStoAll()", "TimSta(12, 2000)", "PuzSetAct(10019, 1, 1)"}, 10019, 0},
        {12, 0, {"TimStoAll()", "PuzSetAct(10043, 1, 1)"}, 10043, 0},
        {16, 0, {"TimSto(16)", "SouPla(11111, 1)", "TimSta(16, 0)"}, 0, 0},
        {16, 32767, {"TimSto(16)", "SouPla(11111, 1)", "TimSta(16, 29999)"}, 0, 0},
        {17, 16384, {"TimSto(17)", "SouPla(11112, 1)", "TimSta(17, 15000)"}, 0, 0},
        {19, 0, {"TimSto(19)", "GamJmp(254)"}, 0, 4},
        {20, 0, {"TimSto(20)", "GamJmp(123)"}, 0, 4},
        {9, 0, {}, 0, 0},
        {13, 0, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        Fresh();
        NewGame();
        // Frame 7 means presentation 9, which is the one timers 0 and 1 must hide.
        app->VarSetByte(99805, 7);
        app->TimSta(c.timer, 100);
        Calls();
        Draws({c.draw});
        app->TimerTickEvent(c.timer);
        EXPECT_EQ(Did(), c.did);
        // 10045 is the close-up the new game leaves current, expected wherever the table says 0.
        EXPECT_EQ(CloseUp(), c.closeUp ? c.closeUp : 10045);
        // Only whether the mode is 4 is compared; a 0 in the table means any other mode.
        EXPECT_EQ(app->GetMode() == 4, c.mode == 4);
    }
    // Timer 11, then 12: the loss close-up.
    Fresh();
    NewGame();
    app->TimSta(11, 8000);
    app->TimerTickEvent(11);
    // Timer 11 stops all timers before it starts 12. In the other order 12 would be stopped as
    // well and the second close-up would never come.
    EXPECT_TRUE(app->TimIsOn(12));
    app->TimerTickEvent(12);
    EXPECT_EQ(CloseUp(), 10043);
    EXPECT_FALSE(app->TimIsOn(12));
}

// A rest pauses the animation and starts a timer that resumes it. For most figures one draw
// decides whether to rest and the next how long; the board's figure and the fire rest on frame 1
// without a deciding draw, and the fire's pause carries its own time.
TEST_F(Act1Time, AnimationRestsOneTable) {
    struct Case {
        const char* what;
        std::int32_t id, frame, count;
        int d1, d2, d3;  // the draws, -1 past the last
        Lines did;
    };
    // In the names, r(n) is the draw times n / 32768, rounded down: 13108 * 10 / 32768 gives 4.
    // Several rows sit on a limit, such as 3276, which rests, beside 3277, which does not. With a
    // single frame, first and last coincide: 21846 fails the first test, 0 passes the second and
    // 32767 sets the time.
    const Case cases[] = {
        {"first figure pauses", 10000, 3, 15, 819, 32767, -1, {"ObjPrePauAni(10012, 0)", "TimSta(2, 3150)"}},
        {"first figure does not", 10000, 3, 15, 1000, -1, -1, {}},
        {"first figure, a multiple of 7 draws low", 10000, 7, 15, 3276, 0, -1,
         {"ObjPrePauAni(10012, 0)", "TimSta(2, 1050)"}},
        {"first figure, a multiple of 7 not low enough", 10000, 14, 15, 3277, -1, -1, {}},
        {"second figure", 10001, 2, 15, 819, 32767, -1, {"ObjPrePauAni(10013, 0)", "TimSta(3, 2750)"}},
        {"second figure, a multiple of 5", 10001, 5, 15, 7864, 0, -1, {"ObjPrePauAni(10013, 0)", "TimSta(3, 750)"}},
        {"second figure, a multiple of 5 too high", 10001, 5, 15, 8192, -1, -1, {}},
        {"partner frame 1", 10002, 1, 15, 0, 32767, -1, {"ObjPrePauAni(10014, 0)", "TimSta(4, 2400)"}},
        {"partner frame 1, r(10) = 4", 10002, 1, 15, 13108, -1, -1, {}},
        {"partner other frame", 10002, 15, 15, -1, -1, -1, {}},
        {"partner on nodes, first", 10003, 1, 15, 0, 0, -1, {"ObjPrePauAni(10014, 1)", "TimSta(8, 1500)"}},
        {"partner on nodes, last", 10003, 15, 15, 0, 0, -1, {"ObjPrePauAni(10014, 1)", "TimSta(8, 1500)"}},
        {"partner on nodes, last, r(7) = 2", 10003, 15, 15, 9363, -1, -1, {}},
        {"partner on nodes, frame 1 misses", 10003, 1, 15, 21846, -1, -1, {}},
        {"one frame: both tests", 10003, 1, 1, 21846, 0, 32767, {"ObjPrePauAni(10014, 1)", "TimSta(8, 5100)"}},
        {"partner on close-ups", 10004, 1, 15, 0, 32767, -1, {"ObjPrePauAni(10014, 2)", "TimSta(6, 4800)"}},
        {"third figure first", 10005, 1, 15, 0, 0, -1, {"ObjPrePauAni(10015, 0)", "TimSta(7, 300)"}},
        {"third figure r(6) = 4", 10005, 1, 15, 21846, -1, -1, {}},
        {"third figure last", 10005, 15, 15, 0, 32767, -1, {"ObjPrePauAni(10015, 0)", "TimSta(7, 2700)"}},
        {"third figure last r(4) = 2", 10005, 15, 15, 16384, -1, -1, {}},
        {"the board's figure", 10006, 1, 3, 32767, -1, -1, {"ObjPrePauAni(10030, 1)", "TimSta(10, 3600)"}},
        {"the board's figure later", 10006, 2, 3, -1, -1, -1, {}},
        {"the fire by time alone", 10007, 1, 3, 32767, -1, -1, {"ObjPrePauTimAni(10031, 0, 600)"}},
        {"the fire lowest", 10007, 1, 3, 0, -1, -1, {"ObjPrePauTimAni(10031, 0, 500)"}},
        {"the fire later", 10007, 3, 3, -1, -1, -1, {}},
        {"another id", 10008, 1, 15, -1, -1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.d1 < 0)
            p.random.ClearScript();
        else if (c.d2 < 0)
            Draws({c.d1});
        else if (c.d3 < 0)
            Draws({c.d1, c.d2});
        else
            Draws({c.d1, c.d2, c.d3});
        // The rows share one world, and a resume timer still running is not started again, so one
        // left over from an earlier row would swallow the expected TimSta.
        for (const std::int32_t t : {2, 3, 4, 6, 7, 8, 10}) app->TimSto(t);
        Calls();
        app->AniNewFrameEvent(static_cast<std::uint32_t>(c.id), "a", c.frame, c.count);
        // The rests are what is tested here, and Did leaves them out by default.
        EXPECT_EQ(Did(true), c.did);
    }
    // A running resume timer keeps its time.
    app->TimSta(2, 99);
    Calls();
    // One draw is enough: it decides the rest, and no time is drawn for a timer that already runs.
    Draws({0});
    app->AniNewFrameEvent(10000, "a", 3, 15);
    EXPECT_EQ(Did(true), (Lines{"ObjPrePauAni(10012, 0)"}));
}
