// Act 3's moves, timers, rests and hover by their calls: the step sound of
// each scene and exit kind, the ambient volume of scene 2's nodes, the
// first arrivals that start a talk, the timers that re-arm themselves under
// scripted draws, a sample of the rests, and the travel map's highlights.
#include <gtest/gtest.h>

#include "tests/scripts/Act3PuzzleTest.h"

namespace {

using act3puzzles::Lines;
using act3puzzles::Ids;

// Each helper raises one application event, and the test then compares the calls it caused. Did()
// returns the calls since the previous Did(), so each expectation covers only the events just
// raised. The lists compare in order, so a right set of calls in the wrong order still fails.
class Act3Moves : public act3puzzles::Act3Puzzle {
protected:
    // The last argument is the kind of move: 0 goes from node to node, and 1 reaches a close-up
    // from a node. The three zeros are the same for every case here.
    void Leave(std::int32_t from, std::int32_t kind) { app->MovLeaveEvent(from, 0, 0, 0, kind); }
    void Arrive(std::int32_t at, std::int32_t kind) { app->MovArriveEvent(at, 0, 0, 0, kind); }
    void Over(std::int32_t object, std::int32_t area) { app->ObjOverEvent(object, area, 39999, 1, 0, 0); }
};

}  // namespace

TEST_F(Act3Moves, StepsSoundByScene) {
    struct Case {
        std::int32_t place;
        const char* step;  // null: none
    };
    const Case cases[] = {
        {3030208, "SouPla(31200, 1)"}, {3030211, "SouPla(31200, 1)"}, {3030402, "SouPla(31200, 1)"},
        {3030403, "SouPla(31200, 1)"}, {3030501, "SouPla(31200, 1)"}, {3030301, "SouPla(31010, 1)"},
        {3030304, "SouPla(31010, 1)"}, {3030701, "SouPla(31010, 1)"}, {3030706, "SouPla(31010, 1)"},
        {3030801, "SouPla(31010, 1)"}, {3030803, "SouPla(31010, 1)"}, {3030811, "SouPla(31010, 1)"},
        {3030813, "SouPla(31010, 1)"}, {3030212, nullptr},            {3030305, nullptr},
        {3030502, nullptr},            {3030601, nullptr},            {3030707, nullptr},
        {3030804, nullptr},            {3030810, nullptr},            {3030814, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // A null step becomes an empty list, so the silent places are checked just as strictly:
        // any call at all fails them.
        const Lines step = c.step ? Lines{c.step} : Lines{};
        Leave(c.place, 0);
        EXPECT_EQ(Did(), step);
        Arrive(c.place, 0);
        EXPECT_EQ(Did(), step);
        // Only between nodes.
        Leave(c.place, 1);
        // Nothing is read between these four events, so the single empty list below covers them
        // all.
        Leave(c.place, 2);
        Leave(c.place, 3);
        Arrive(c.place, 2);
        EXPECT_EQ(Did(), Lines{});
    }
    // Leaving 3030401 stops timer 5 first.
    Leave(3030401, 0);
    // The stop must come before the step sound. With kind 1, neither call is made.
    EXPECT_EQ(Did(), (Lines{"TimSto(5)", "SouPla(31200, 1)"}));
    Leave(3030401, 1);
    EXPECT_EQ(Did(), Lines{});
}

TEST_F(Act3Moves, SceneTwosAmbientByNode) {
    const std::pair<std::int32_t, std::int32_t> volumes[] = {
        {3030201, 0}, {3030202, 0}, {3030206, 0}, {3030207, 0}, {3030203, 40}, {3030204, 70}, {3030205, 100}};
    // The volume is set after the step sound: arriving at 3030204 gives SouPla(31200, 1), then
    // SouSetVol(31111, 70).
    for (const auto& [node, volume] : volumes) {
        Arrive(node, 0);
        EXPECT_EQ(Did(), (Lines{"SouPla(31200, 1)", "SouSetVol(31111, " + std::to_string(volume) + ")"}));
    }
    // These nodes leave the volume of 31111 alone, so the step sound is their only call. Just its
    // prefix is compared because the sound differs: 31200 at 3030208 but 31010 at 3030301.
    for (const std::int32_t node : {3030208, 3030210, 3030211, 3030301}) {
        Arrive(node, 0);
        const Lines did = Did();
        EXPECT_EQ(did.size(), 1u);
        EXPECT_TRUE(did.front().starts_with("SouPla("));
    }
}

TEST_F(Act3Moves, FirstArrivalsStartTheirTalksOnce) {
    // The first close-up reached from a node spends bit 2, wherever it is.
    Arrive(30000, 1);
    EXPECT_EQ(Did(), (Lines{"VarSetByte(35002, 2)"}));
    // The byte already holds 2, so the talk that 35001 would start is skipped.
    Arrive(35001, 1);
    EXPECT_EQ(Did(), Lines{});

    // With the bit cleared, the same arrival at 35001 also starts its talk, after the bit has been
    // written.
    SetByte(35002, 0);
    Arrive(35001, 1);
    EXPECT_EQ(Did(), (Lines{"VarSetByte(35002, 2)", "ObjPreSho(33008, 2)", "PuzSetAct(35109, 1, 1)",
                            "SouPla(32527, 1)"}));
    // The hut's close-up turns the exits every time.
    Quiet();
    Arrive(32301, 1);
    EXPECT_EQ(Did(), (Lines{"RotSetMovRanOn(3030202, 1, 1)", "RotSetMovRanOff(3030202, 2, 2)", "SouPla(32300, 1)"}));
    // Only 8 is set, so this arrival adds the missing 2 and writes 8 + 2 = 10. The arrival before
    // it found 2 already set and wrote nothing.
    SetByte(35002, 8);
    Quiet();
    Arrive(32301, 1);
    EXPECT_EQ(Did(), (Lines{"RotSetMovRanOn(3030202, 1, 1)", "RotSetMovRanOff(3030202, 2, 2)", "SouPla(32300, 1)",
                            "VarSetByte(35002, 10)"}));

    // The first writer's close-up, by which of the three came first.
    for (const std::int32_t writer : {35006, 35007, 35008}) {
        SCOPED_TRACE(writer);
        Quiet();
        // Starting from 2 leaves the writers' own bit, 8, still to be spent; the arrival then
        // writes 2 + 8 = 10.
        SetByte(35002, 2);
        // 9 is outside the stored range 0 to 2, so the write shows even for 35006, whose index is
        // 0.
        SetByte(35000, 9);
        Arrive(writer, 3);
        EXPECT_EQ(Did(), (Lines{"VarSetByte(35002, 10)", "VarSetByte(35000, " + std::to_string(writer - 35006) + ")",
                                "PuzSetAct(35107, 1, 1)", "SouPla(32521, 1)"}));
        // Bit 8 is now spent, so a later arrival neither starts the talk nor replaces the index of
        // the writer who came first.
        Arrive(35006, 3);
        EXPECT_EQ(Did(), Lines{});
        EXPECT_EQ(Byte(35000), writer - 35006);
    }
    // Clearing the byte rules out a spent bit as the reason for the silence. 35005 and 35009 lie
    // just outside the three writers, and 35006 is reached with kind 2 instead of 3.
    SetByte(35002, 0);
    Arrive(35005, 3);
    Arrive(35009, 3);
    Arrive(35006, 2);
    EXPECT_EQ(Did(), Lines{});
}

TEST_F(Act3Moves, TimersRearmByTheirFormulas) {
    struct Case {
        std::int32_t timer;
        std::initializer_list<int> draws;
        Lines did;
    };
    // A draw d becomes r(n) = d * n / 32768, rounded down. Timer 10 draws twice: the sound is
    // 31026 + r(4), then the wait is 6000 + 2200 * r(4). Draws 16384 and 8192 give 2 and 1, hence
    // 31028 and 8200. Timer 11 waits 7000 + 3000 * r(6), so 16384 gives 3 and 16000. Timers 3, 12,
    // 13 and 14 stop without starting again.
    const Case cases[] = {
        {3, {}, {"TimSto(3)", "ObjPreUnPauAni(33007, 0)"}},
        {5, {}, {"SouPla(31114, 1)"}},
        {6, {}, {"SouPla(31111, 1)"}},
        {10, {0, 0}, {"TimSto(10)", "SouPla(31026, 1)", "TimSta(10, 6000)"}},
        {10, {32767, 32767}, {"TimSto(10)", "SouPla(31029, 1)", "TimSta(10, 12600)"}},
        {10, {16384, 8192}, {"TimSto(10)", "SouPla(31028, 1)", "TimSta(10, 8200)"}},
        {11, {0}, {"TimSto(11)", "SouPla(31031, 1)", "TimSta(11, 7000)"}},
        {11, {32767}, {"TimSto(11)", "SouPla(31031, 1)", "TimSta(11, 22000)"}},
        {11, {16384}, {"TimSto(11)", "SouPla(31031, 1)", "TimSta(11, 16000)"}},
        {12, {}, {"TimSto(12)"}},
        {13, {}, {"TimSto(13)", "ObjPreUnPauAni(38004, 0)"}},
        {14, {}, {"TimSto(14)", "ObjPreUnPauAni(39995, 0)"}},
        {4, {}, {}},
        {15, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        Draws(c.draws);
        app->TimerTickEvent(c.timer);
        EXPECT_EQ(Did(), c.did);
    }
}

TEST_F(Act3Moves, FiguresRestOnTheirFramesForADrawnTime) {
    struct Case {
        std::int32_t animation, frame, count;
        std::initializer_list<int> draws;
        Lines did;
    };
    // The draws are used in order. On its last frame 34001 takes two: the first decides whether it
    // rests, the second for how long. 2340 * 14 / 32768 is just under 1 and rounds to 0, so there
    // is no rest; 2341 is the first draw that gives 1.
    const Case cases[] = {
        // "first": frame 1 only.
        {30010, 1, 20, {0}, {"ObjPrePauTimAni(33004, 0, 4500)"}},
        {30010, 20, 20, {0}, {}},
        {30010, 2, 20, {0}, {}},
        {33405, 1, 9, {32767}, {"ObjPrePauTimAni(33003, 5, 4709)"}},
        {38003, 1, 9, {16384}, {"ObjPrePauTimAni(38007, 0, 5850)"}},
        // Two presentations for the same time.
        {30013, 1, 9, {32767}, {"ObjPrePauTimAni(33004, 4, 7200)", "ObjPrePauTimAni(33004, 3, 7200)"}},
        // "ends": frame 1 or the last.
        {30017, 1, 8, {0}, {"ObjPrePauTimAni(39999, 0, 1250)"}},
        {30017, 8, 8, {32767}, {"ObjPrePauTimAni(39999, 0, 3250)"}},
        {30017, 7, 8, {0}, {}},
        {33422, 15, 15, {0}, {"ObjPrePauTimAni(33003, 22, 2808)"}},
        {36093, 4, 4, {16384}, {"ObjPrePauTimAni(36001, 0, 5500)"}},
        // 34001: its first frame always, its last unless r(14) is 0.
        {34001, 1, 10, {0}, {"ObjPrePauTimAni(34000, 1, 2940)"}},
        {34001, 10, 10, {0, 0}, {}},
        {34001, 10, 10, {2340, 0}, {}},
        {34001, 10, 10, {2341, 32767}, {"ObjPrePauTimAni(34000, 1, 6860)"}},
        {34001, 10, 10, {32767, 0}, {"ObjPrePauTimAni(34000, 1, 2940)"}},
        {34001, 5, 10, {32767, 0}, {}},
        // Unknown animations do nothing.
        {30015, 1, 10, {0}, {}},
    };
    for (const Case& c : cases) {
        // Several animations appear in more than one case, so the frame is needed to tell which
        // one failed.
        SCOPED_TRACE(testing::Message() << c.animation << " frame " << c.frame);
        Draws(c.draws);
        Frame(c.animation, c.frame, c.count);
        EXPECT_EQ(Did(), c.did);
    }
}

// These rests have no length of their own: the figure is paused and a timer started, and that
// timer's tick resumes it. Timer 3 serves 33007, timer 13 serves 38004 and timer 14 serves 39995.
TEST_F(Act3Moves, ThreeFiguresRestUntilTheirTimer) {
    Draws({});
    Frame(30014, 1, 10);
    EXPECT_EQ(Did(), (Lines{"ObjPrePauAni(33007, 0)", "TimSta(3, 1000)"}));
    // Already running: the rest keeps its time.
    Frame(30014, 10, 10);
    EXPECT_EQ(Did(), (Lines{"ObjPrePauAni(33007, 0)"}));
    Frame(30014, 5, 10);
    EXPECT_EQ(Did(), Lines{});

    Draws({32767});
    Frame(38000, 6, 6);
    EXPECT_EQ(Did(), (Lines{"ObjPrePauAni(38004, 0)", "TimSta(13, 2343)"}));
    for (const std::int32_t animation : {38001, 38004}) {
        // 38001 and 38004 both pause 39995 and share timer 14. If it were still running from the
        // previous pass, the pause would come without a TimSta and the expectation would fail.
        app->TimSto(14);
        Draws({0});
        Frame(animation, 1, 6);
        EXPECT_EQ(Did(), (Lines{"ObjPrePauAni(39995, 0)", "TimSta(14, 2100)"}));
    }
    Draws({32767});
    app->TimSto(14);
    Frame(38001, 6, 6);
    EXPECT_EQ(Did(), (Lines{"ObjPrePauAni(39995, 0)", "TimSta(14, 5700)"}));
}

TEST_F(Act3Moves, TheTravelMapLightsThePlaceUnderTheCursor) {
    struct Case {
        std::int32_t area;
        Lines shows;
    };
    // Several areas can stand for one place: 2, 5, 13 and 15 all show presentation 1 of 39996 with
    // 0 of 39993. Places 0 and 3 show nothing on 39993.
    const Case cases[] = {
        {1, {"ObjPreSho(39996, 0)"}},
        {2, {"ObjPreSho(39996, 1)", "ObjPreSho(39993, 0)"}},
        {5, {"ObjPreSho(39996, 1)", "ObjPreSho(39993, 0)"}},
        {13, {"ObjPreSho(39996, 1)", "ObjPreSho(39993, 0)"}},
        {15, {"ObjPreSho(39996, 1)", "ObjPreSho(39993, 0)"}},
        {3, {"ObjPreSho(39996, 2)", "ObjPreSho(39993, 1)"}},
        {12, {"ObjPreSho(39996, 2)", "ObjPreSho(39993, 1)"}},
        {14, {"ObjPreSho(39996, 2)", "ObjPreSho(39993, 1)"}},
        {4, {"ObjPreSho(39996, 3)"}},
        {18, {"ObjPreSho(39996, 3)"}},
        {9, {"ObjPreSho(39996, 4)", "ObjPreSho(39993, 2)"}},
        {17, {"ObjPreSho(39996, 4)", "ObjPreSho(39993, 2)"}},
        {19, {"ObjPreSho(39996, 4)", "ObjPreSho(39993, 2)"}},
        {0, {}},
        {6, {}},
        {11, {}},
        {20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        Over(39996, c.area);
        // The hide is expected first for every area, including those that light nothing, such as 0
        // or 20. Were it to follow the show, it would take away the new highlight.
        Lines expected = {"ObjPreHid(39996)"};
        expected.insert(expected.end(), c.shows.begin(), c.shows.end());
        EXPECT_EQ(Did(), expected);
    }
    // Only 39996 reacts to the cursor; hovering over 39993, which carries part of the highlight,
    // changes nothing.
    Over(39995, 2);
    Over(39993, 1);
    EXPECT_EQ(Did(), Lines{});
    // Moving onto the bag clears both highlight objects, whichever place was lit.
    app->BagOverEvent(10, 10);
    EXPECT_EQ(Did(), (Lines{"BoxHide(6, 1)", "ObjPreHid(39996)", "ObjPreHid(39993)"}));
}
