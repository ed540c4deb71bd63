// Act 8's moves, timers and animation frames: the gravel by node group and
// exit kind, the two scene 2 noises started on the way in and stopped on
// the way back, and kept running by a second way in; the noises' volumes on
// arrival; timer 1 leading through timer 2 to scene 2's close, timer 0 to
// the Date Fruit and episode 3; the noise timers' sounds; the partner's long
// rest asked by a start point and every figure's rests under scripted draws.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "tests/scripts/Act8ScriptTest.h"

namespace {

using Act8Moves = Act8Script;

// The same step sound is played in both scenes, and only the volume set before it differs: 100
// when leaving a node of scene 1, 80 for scene 2 and its copy.
const char* const kLoud = "SouSetVol(31200, 100)";
const char* const kSoft = "SouSetVol(31200, 80)";
const char* const kStep = "SouPla(31200, 1)";

}  // namespace

TEST_F(Act8Moves, LeavingStepsByTheNodeGroupThenStartsOrStopsTheNoisesByTheTarget) {
    struct Case {
        const char* what;
        std::int32_t left, target, kind;
        std::vector<std::string> did;
    };
    const std::vector<std::string> start = {"TimSta(5, 20000)", "TimSta(6, 30000)"};
    const std::vector<std::string> stop = {"TimSto(5)", "TimSto(6)"};
    // Two decisions are made separately. The node left decides whether there is a step and how
    // loud, and the target decides the timers, so 8080105 to 8080103 stops them without a step.
    // Both need kind 0: the move from close-up 81055 to 8080103 has kind 2 and leaves the timers
    // alone. The stop calls are made even if no timer runs, as on the way from 8080104 to 8080103.
    const Case cases[] = {
        {"scene 1", 8080101, 8080102, 0, {kLoud, kStep}},
        {"scene 1 to 8080103", 8080104, 8080103, 0, {kLoud, kStep, stop[0], stop[1]}},
        {"into scene 2", 8080103, 8080201, 0, {kLoud, kStep, start[0], start[1]}},
        {"out of scene 2", 8080201, 8080103, 0, {kSoft, kStep, stop[0], stop[1]}},
        {"within scene 2", 8080204, 8080206, 0, {kSoft, kStep}},
        {"back to the entrance of scene 2", 8080202, 8080201, 0, {kSoft, kStep, start[0], start[1]}},
        {"the copy of scene 2", 8980201, 8980202, 0, {kSoft, kStep}},
        {"the copy's last node", 8980206, 8980205, 0, {kSoft, kStep}},
        {"node to close-up", 8080102, 81054, 1, {}},
        {"close-up to 8080103", 81055, 8080103, 2, {}},
        {"node to close-up, kind 3", 81004, 81005, 3, {}},
        // The target alone decides the timers.
        {"a node of no group towards 8080201", 8080207, 8080201, 0, start},
        {"a node of no group towards 8080103", 8080105, 8080103, 0, stop},
        {"a node of another act", 6060101, 6060102, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        Calls();
        app->MovLeaveEvent(c.left, c.target, 0, 0, c.kind);
        EXPECT_EQ(Did(), c.did);
    }
}

TEST_F(Act8Moves, ArrivingStepsThenSetsTheNoisesVolumesOnTheNodesOfSceneTwo) {
    struct Case {
        std::int32_t entered, kind;
        bool step;
        std::int32_t writing, turning;  // -1: not set
    };
    // Both noises are loudest at 8080203 and fall off with the other nodes, down to 0 at the
    // entrance 8080201. The nodes of the copy, 8980201 and on, get the step but no volumes. Kinds
    // other than 0 do nothing, even on a node of scene 2.
    const Case cases[] = {
        {8080201, 0, true, 0, 0},     {8080202, 0, true, 60, 50},   {8080203, 0, true, 120, 100},
        {8080204, 0, true, 80, 70},   {8080205, 0, true, 60, 50},   {8080206, 0, true, 60, 50},
        {8080101, 0, true, -1, -1},   {8080103, 0, true, -1, -1},   {8080104, 0, true, -1, -1},
        {8980201, 0, true, -1, -1},   {8980203, 0, true, -1, -1},   {8980206, 0, true, -1, -1},
        {8080204, 2, false, -1, -1},  {8080203, 1, false, -1, -1},  {81058, 3, false, -1, -1},
        {8080207, 0, false, -1, -1},  {6060101, 0, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entered) + " kind " + std::to_string(c.kind));
        Again();
        Calls();
        app->MovArriveEvent(c.entered, 8080103, 0, 0, c.kind);
        Lines expected;
        if (c.step) expected.push_back(kStep);
        // 0 is a real volume, expected at 8080201, so the test is for negative values and not for
        // zero.
        if (c.writing >= 0) {
            // The volumes follow the step, sound 85000 before 85001. Arriving sets no volume for
            // the step itself, which keeps the one set on leaving.
            expected.push_back("SouSetVol(85000, " + std::to_string(c.writing) + ")");
            expected.push_back("SouSetVol(85001, " + std::to_string(c.turning) + ")");
        }
        EXPECT_EQ(Did(), expected);
    }
}

TEST_F(Act8Moves, TheNoisesRunFromTheWayInUntilTheWayBackAndTheirTimersPlayThem) {
    app->MovLeaveEvent(8080103, 8080201, 3, 0, 0);
    EXPECT_TRUE(Running(5));
    EXPECT_TRUE(Running(6));
    Quiet();
    // Timer 5 every 20 s, timer 6 every 30 s, each playing its noise.
    const auto ticks = Ticks(60000);
    // Times count from the start of Ticks, and a tick due exactly at its end is included, hence
    // the 60000 in both lists.
    EXPECT_EQ(Times(ticks, 5), (std::vector<std::uint32_t>{20000, 40000, 60000}));
    EXPECT_EQ(Times(ticks, 6), (std::vector<std::uint32_t>{30000, 60000}));
    Calls();
    // The event is called directly here, so that each timer's sound can be compared on its own.
    app->TimerTickEvent(5);
    EXPECT_EQ(Did(), Lines{"SouPla(85001, 1)"});
    app->TimerTickEvent(6);
    EXPECT_EQ(Did(), Lines{"SouPla(85000, 1)"});
    // These ticks do not stop their timers, unlike those of timers 0, 1 and 2, so the noises
    // repeat until the player leaves.
    EXPECT_TRUE(Running(5));
    EXPECT_TRUE(Running(6));

    app->MovLeaveEvent(8080201, 8080103, 0, 0, 0);
    EXPECT_FALSE(Running(5));
    EXPECT_FALSE(Running(6));
    EXPECT_EQ(Times(Ticks(60000), 5), std::vector<std::uint32_t>{});
}

// The click on 82022 moves to node 8080103 without a leave, so the noises
// go on; a second way in finds their timers running and keeps them.
TEST_F(Act8Moves, ASecondWayInAfterTheClickOn82022KeepsTheRunningTimers) {
    app->MovLeaveEvent(8080103, 8080201, 3, 0, 0);
    // Leaves timer 5 with 5 s to go and timer 6 with 15 s, which is what tells a kept timer from a
    // restarted one at the end.
    Ticks(15000);
    ClickRot(82022, 0, 8080201);
    EXPECT_EQ(Node(), 8080103);
    EXPECT_TRUE(Running(5));
    EXPECT_TRUE(Running(6));
    // Also empties the log, so that the errors compared below come from the second way in alone.
    EXPECT_EQ(Take(), Lines{});
    Calls();
    app->MovLeaveEvent(8080103, 8080201, 3, 0, 0);
    // The calls are still made and recorded. It is the timers that turn them down, each with an
    // error line.
    EXPECT_EQ(Did(), (Lines{kLoud, kStep, "TimSta(5, 20000)", "TimSta(6, 30000)"}));
    EXPECT_EQ(Take(), (Lines{"Error 10000: aTimer::StartTimer -> Timer with that ID already started 5",
                             "Error 10000: aTimer::StartTimer -> Timer with that ID already started 6"}));
    // The first start holds: timer 5 ticks 20 s after it, not after this.
    const auto ticks = Ticks(20000);
    // 20000 - 15000 leaves 5000 for timer 5, and 30000 - 15000 leaves 15000 for timer 6. Restarted
    // timers would give 20000 for timer 5 and no tick at all for timer 6 within these 20 s.
    EXPECT_EQ(Times(ticks, 5), (std::vector<std::uint32_t>{5000}));
    EXPECT_EQ(Times(ticks, 6), (std::vector<std::uint32_t>{15000}));
}

TEST_F(Act8Moves, TimerOneLeadsThroughTimerTwoToTheCloseOfSceneTwo) {
    app->TimSta(1, 8000);
    Calls();
    // Long enough for both steps: timer 1 ends at 8000 and starts timer 2 for another 1000, which
    // ends at 9000.
    const auto ticks = Ticks(10000);
    EXPECT_EQ(Times(ticks, 1), (std::vector<std::uint32_t>{8000}));
    EXPECT_EQ(Times(ticks, 2), (std::vector<std::uint32_t>{9000}));
    // Each tick stops its own timer before anything else, which is what makes these two fire only
    // once.
    EXPECT_EQ(DidNoRests(), (Lines{"TimSto(1)", "TimSta(2, 1000)", "TimSto(2)", "ObjSetAccOff(82020)",
                                   "ObjSetAccOff(82021)", "PuzSetAct(81020, 1, 1)", "SouPla(84044, 1)"}));
    EXPECT_FALSE(Running(1));
    EXPECT_FALSE(Running(2));
}

TEST_F(Act8Moves, TimerZeroGivesTheDateFruitAndStartsEpisodeThreeAtNine) {
    app->TimSta(0, 2000);
    Calls();
    app->TimerTickEvent(0);
    const Lines did = Did();
    // An assertion that ends the test, since the next check indexes the first three entries.
    // Starting the episode may record more calls after them, which are not compared.
    ASSERT_GE(did.size(), 3u);
    EXPECT_EQ((Lines{did[0], did[1], did[2]}), (Lines{"TimSto(0)", "BagAdd(30102)", "SetEpizode(3, 9)"}));
    EXPECT_FALSE(Running(0));
    EXPECT_EQ(Dump()["episode"], 3);
    EXPECT_EQ(app->GetSpace(), 3);
    EXPECT_TRUE(app->BagIsIn(kDateFruit));
}

TEST_F(Act8Moves, OtherTimersAreNotTheActs) {
    // Ids on either side of those the act uses: 3 and 4 lie between timers 2 and 5, and 7 follows
    // 6.
    for (const std::int32_t id : {3, 4, 7, 10, 15}) {
        app->TimerTickEvent(id);
        EXPECT_EQ(Did(), Lines{}) << id;
    }
}

TEST_F(Act8Moves, TheFiguresRestOnTheirFirstAndLastFramesForTheirDraws) {
    struct Case {
        std::int32_t animation, frame, frames;
        int draw;
        const char* did;  // "" for nothing
    };
    // The draws are the lowest, the middle and the highest value, so the pauses lie at the ends
    // and centre of their ranges. The shift rounds down: for a span of 50, 32767 gives 49 and
    // never 50. The last frame is taken from the frame count passed in, as the animations with 9
    // and 15 frames show.
    const Case cases[] = {
        {86001, 1, 14, 0, "ObjPrePauTimAni(82138, 0, 3000)"},
        {86002, 14, 14, 32767, "ObjPrePauTimAni(82138, 1, 19500)"},
        // (16384 x 50) >> 15 is 25: (25 + 12) x 400.
        {86004, 1, 14, 16384, "ObjPrePauTimAni(82131, 0, 14800)"},
        {86005, 14, 14, 0, "ObjPrePauTimAni(82132, 0, 5250)"},
        {86006, 1, 14, 32767, "ObjPrePauTimAni(82132, 1, 22050)"},
        {86009, 14, 14, 16384, "ObjPrePauTimAni(82141, 0, 7000)"},
        {86011, 1, 14, 0, "ObjPrePauTimAni(82135, 0, 6400)"},
        {86012, 14, 14, 32767, "ObjPrePauTimAni(82137, 0, 27600)"},
        {86013, 1, 14, 16384, "ObjPrePauTimAni(82137, 1, 20250)"},
        {86014, 14, 14, 0, "ObjPrePauTimAni(82136, 0, 5250)"},
        {86015, 1, 14, 32767, "ObjPrePauTimAni(82136, 1, 22400)"},
        {86016, 9, 9, 16384, "ObjPrePauTimAni(82136, 2, 14000)"},
        {86018, 1, 14, 0, "ObjPrePauTimAni(82135, 1, 6000)"},
        {86019, 15, 15, 32767, "ObjPrePauTimAni(82135, 2, 28140)"},
        {86020, 1, 14, 16384, "ObjPrePauTimAni(82135, 3, 16800)"},
        {86021, 15, 15, 0, "ObjPrePauTimAni(82135, 4, 7480)"},
        {86022, 1, 9, 32767, "ObjPrePauTimAni(82137, 2, 27945)"},
        {86025, 14, 14, 16384, "ObjPrePauTimAni(82136, 3, 14000)"},
        {86026, 1, 14, 0, "ObjPrePauTimAni(82136, 4, 6000)"},
        {86030, 14, 14, 32767, "ObjPrePauTimAni(82140, 0, 27600)"},
        {86031, 1, 14, 16384, "ObjPrePauTimAni(82140, 1, 18060)"},
        {86032, 14, 14, 0, "ObjPrePauTimAni(82142, 0, 5600)"},
        // Between the first and the last frame: nothing.
        {86001, 2, 14, 0, ""},
        {86032, 13, 14, 0, ""},
        // Ids without a row.
        {86003, 1, 14, 0, ""},
        {86007, 1, 14, 0, ""},
        {86010, 14, 14, 0, ""},
        {86017, 1, 14, 0, ""},
        {86033, 1, 14, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.animation) + " frame " + std::to_string(c.frame));
        // With this byte set, 86001 would take the start point's fixed pause instead of the one
        // drawn.
        SetByte(80003, 0);
        Draws({c.draw});
        Calls();
        app->AniNewFrameEvent(static_cast<std::uint32_t>(c.animation), "", c.frame, c.frames);
        EXPECT_EQ(Did(), std::string(c.did).empty() ? Lines{} : Lines{c.did});
    }
}
TEST_F(Act8Moves, AStartPointsPauseRestsThePartnerOnceWhateverTheFrame) {
    for (const std::int32_t frame : {1, 7, 14}) {
        SCOPED_TRACE(frame);
        // Set anew for each frame, because the rest clears it. Frame 7 is neither first nor last
        // and would otherwise give nothing.
        SetByte(80003, 1);
        Draws({32767});
        Calls();
        app->AniNewFrameEvent(86001, "", frame, 14);
        // The pause is 17000 whatever is drawn, and clearing the byte right after it makes the
        // request count once.
        EXPECT_EQ(Did(), (Lines{"ObjPrePauTimAni(82138, 0, 17000)", "VarSetByte(80003, 0)"}));
        EXPECT_EQ(Byte(80003), 0);
    }
    // Any value but 0 asks for it.
    SetByte(80003, 200);
    app->AniNewFrameEvent(86001, "", 5, 14);
    EXPECT_EQ(Did(), (Lines{"ObjPrePauTimAni(82138, 0, 17000)", "VarSetByte(80003, 0)"}));
    // Only the partner's first presentation: 86002 rests as always.
    SetByte(80003, 1);
    Draws({0});
    app->AniNewFrameEvent(86002, "", 5, 14);
    EXPECT_EQ(Did(), Lines{});
    app->AniNewFrameEvent(86002, "", 1, 14);
    // Draw 0 gives 4800, where 32767 gave 19500 in the table above, so this is the usual drawn
    // pause and not the fixed one.
    EXPECT_EQ(Did(), Lines{"ObjPrePauTimAni(82138, 1, 4800)"});
    // The request is still pending, as 86002 neither uses nor clears it.
    EXPECT_EQ(Byte(80003), 1);
}

