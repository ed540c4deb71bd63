// The frame sequencer, stepped with explicit ticks: play modes, both timing
// modes, holds and waits, its save record and what a damaged record may hold.
#include "engine/animation/aAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/file/aFileIo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAnimationSink.h"
#include "tests/support/TestPlatform.h"

namespace {

using Lines = std::vector<std::string>;

// One call of Step and what it must bring. The events are those sent since the previous Tick, so
// an empty list demands a silent step.
struct Tick {
    std::uint32_t at;
    std::int32_t frame;  // what Step returns
    Lines events;
    // A hold set just before this step, when holdFor is not 0.
    std::uint32_t holdFrom = 0, holdFor = 0;
};

struct Case {
    const char* name;
    std::int32_t frames;
    float fps;
    std::int32_t start;
    std::uint32_t flags;
    std::uint8_t timingMode;
    std::vector<Tick> ticks;  // after Start(1000)
    Lines log = {};
};

// The event line for a newly shown frame. The 7 and the name must match the SetID and SetName
// calls of the tests; the frame counts from 1.
Lines New(std::int32_t frame, std::int32_t count) {
    return {"New 7 walk " + std::to_string(frame) + "/" + std::to_string(count)};
}

const float kInf = std::numeric_limits<float>::infinity();

}  // namespace

// In timing mode 1 a step advances by one frame, and only when the gap since the last advance is
// longer than the period. At 10 fps that is 100 ms, which is why the ticks climb by 101: 1101,
// 1202, 1303.
TEST(aAnimation, StepsByTheClock) {
    // Timing mode 2 divides the gap by the period, and a gap equal to the period is enough. At 15
    // fps the period is 66 ms: tick 1200 gives 200 / 66 = 3 frames, from 1 to 4. The 2 ms left
    // over are dropped, as the next advance counts from 1200 and comes at 1266. In the overflow
    // case 600 / 100 = 6 frames lead from frame 3 past the last one, 5, so the start frame 2 is
    // shown and the excess is not carried round.
    const Case cases[] = {
        {"a period must be exceeded", 10, 10, 1, 4, 1,
         {{1000, 1, New(1, 10)}, {1100, 1, {}}, {1101, 2, New(2, 10)}}},
        {"play-once stops silently at the cycle end", 3, 10, 1, 4 | 2, 1,
         {{1000, 1, New(1, 3)}, {1101, 2, New(2, 3)}, {1202, 3, New(3, 3)}, {1303, 1, {}}, {1500, 1, {}}}},
        {"ping-pong keeps the turning frame", 3, 10, 1, 16, 1,
         {{1000, 1, New(1, 3)},
          {1101, 2, New(2, 3)},
          {1202, 3, New(3, 3)},
          {1303, 3, {}},
          {1404, 2, New(2, 3)},
          {1505, 1, New(1, 3)},
          {1606, 1, {}},
          {1707, 2, New(2, 3)}}},
        {"backward wraps to the last frame below the start frame", 4, 10, 2, 8, 1,
         {{1000, 4, New(4, 4)}, {1101, 3, New(3, 4)}, {1202, 2, New(2, 4)}, {1303, 4, New(4, 4)}}},
        {"a hold ends with its stop event", 3, 10, 1, 4, 1,
         {{1000, 1, New(1, 3)},
          {1200, 1, {}, 1050, 200},
          {1250, 1, {}},
          {1251, 2, {"Stop 7 walk 1 200", "New 7 walk 2/3"}}}},
        {"timing mode 2 advances by whole periods", 10, 15, 1, 4, 2,
         {{1000, 1, New(1, 10)}, {1200, 4, New(4, 10)}, {1265, 4, {}}, {1266, 5, New(5, 10)}}},
        {"an overflow goes to the start frame", 5, 10, 2, 4, 2,
         {{1000, 2, New(2, 5)}, {1100, 3, New(3, 5)}, {1700, 2, New(2, 5)}}},
        {"fps 0 never advances", 3, 0, 1, 4, 1,
         {{1000, 1, New(1, 3)}, {90000, 1, {}}},
         {"Error 10000: aAnimation::Init -> Wrong frames per second 0"}},
        {"negative fps never advances", 3, -2, 1, 4, 2,
         {{1000, 1, New(1, 3)}, {90000, 1, {}}},
         {"Error 10000: aAnimation::Init -> Wrong frames per second -2"}},
        {"infinite fps never advances", 3, kInf, 1, 4, 2,
         {{1000, 1, New(1, 3)}, {90000, 1, {}}},
         {"Error 10000: aAnimation::Init -> Wrong frames per second inf"}},
        {"a period beyond 32 bits never advances", 3, 1e-10f, 1, 4, 1,
         {{1000, 1, New(1, 3)}, {4000000000u, 1, {}}},
         {"Error 10000: aAnimation::Init -> Wrong frames per second 1e-10"}},
        {"period 0 in timing mode 2 steps one frame at a time", 3, 2000, 1, 4, 2,
         {{1000, 1, New(1, 3)}, {1000, 1, {}}, {1005, 2, New(2, 3)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made before Init, which is where a wrong rate is logged; a fresh capture in each round
        // keeps the cases apart.
        LogCapture log;
        RecordingAnimationSink sink;
        aAnimation a;
        // A rate of 0, below 0 or infinite does not make Init fail: it is logged and the animation
        // stands still. Wrong frame numbers do make it fail.
        ASSERT_TRUE(a.Init(c.frames, c.fps, c.start, c.flags, 0));
        a.SetID(7);
        a.SetName("walk");
        a.SetTimingMode(c.timingMode);
        a.Start(1000);
        for (const Tick& t : c.ticks) {
            // The hold counts from holdFrom, not from the step: begun at 1050 for 200 ms, it still
            // holds at 1250 and ends at 1251. The frame advances in that same step, so Stop comes
            // just before New.
            if (t.holdFor) a.Pause(t.holdFrom, t.holdFor);
            EXPECT_EQ(a.Step(t.at), t.frame) << "at " << t.at;
            EXPECT_EQ(sink.Take(), t.events) << "at " << t.at;
        }
        EXPECT_EQ(log.Lines(), c.log);
    }
}

TEST(aAnimation, InitAndFrameSettersRefuseWrongFrames) {
    LogCapture log;
    aAnimation a;
    // Start frame 0 is below the range, and with 0 frames even start frame 1 lies beyond it. The
    // setter reports first and Init after it, hence two log lines for each refused call.
    EXPECT_FALSE(a.Init(10, 10, 0, 4, 0));
    EXPECT_FALSE(a.Init(0, 10, 1, 4, 0));
    ASSERT_TRUE(a.Init(10, 10, 3, 4 | 2, 5));
    EXPECT_EQ(a.GetFramePeriod(), 100u);
    EXPECT_EQ(a.GetActiveFrame(), 2);
    EXPECT_EQ(a.GetShowWhileHeld(), 1);
    EXPECT_EQ(a.GetStopAtCycleEnd(), 1);
    // Numbers outside 1 to 10 leave the frame where it was. The setter counts from 1 and the
    // getter from 0, so 10 reads back as 9.
    a.SetActiveFrame(0);
    a.SetActiveFrame(11);
    EXPECT_EQ(a.GetActiveFrame(), 2);
    a.SetActiveFrame(10);
    EXPECT_EQ(a.GetActiveFrame(), 9);
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aAnimation::SetStartFrame -> Start frame number is wrong 0",
                                  "Error 10000: aAnimation::Init -> Wrong Start Frame number 0",
                                  "Error 10000: aAnimation::SetStartFrame -> Start frame number is wrong 1",
                                  "Error 10000: aAnimation::Init -> Wrong Start Frame number 1",
                                  "Error 10000: aAnimation::SetActiveFrame(INT f) -> frame number is too small 0",
                                  "Error 10000: aAnimation::SetActiveFrame(INT f) -> frame number is too big 11"}));
}

// When several mode flags are set, 4 wins over 8 and 32; flag 2 alone gives mode 0. Modes 8 and 32
// begin on the last index, 4, the others on start frame 2, which is index 1.
TEST(aAnimation, PlayFlagsChooseTheModeAndItsFirstFrame) {
    struct {
        std::uint32_t flags;
        std::uint32_t mode;
        std::int32_t frame;  // 0-based, after Init and after Start
    } cases[] = {{4, 4, 1}, {8, 8, 4}, {16, 16, 1}, {32, 32, 4}, {4 | 8 | 32, 4, 1}, {2, 0, 1}};
    for (const auto& c : cases) {
        aAnimation a;
        ASSERT_TRUE(a.Init(5, 10, 2, c.flags, 0));
        EXPECT_EQ(a.GetPlayMode(), c.mode) << c.flags;
        EXPECT_EQ(a.GetActiveFrame(), c.frame) << c.flags;
        // Index 2 is no mode's first frame, so it shows whether Start rewound. In mode 0 Start
        // leaves it there.
        a.SetActiveFrame(3);
        a.Start(1);
        EXPECT_EQ(a.GetActiveFrame(), c.mode == 0 ? 2 : c.frame) << c.flags;
    }
    // Without rewind on start a looping animation goes on from its frame.
    aAnimation a;
    ASSERT_TRUE(a.Init(5, 10, 1, 4, 0));
    a.SetRewindOnStart(0);
    a.SetActiveFrame(4);
    a.Start(1);
    EXPECT_EQ(a.Step(1), 4);
}

namespace {

// An animation saved, its record changed byte by byte, and read back.
class AnimationRecord : public ::testing::Test {
protected:
    // Direction 0 makes LoadSave write, 1 makes it read. The checks are EXPECT because a fatal
    // ASSERT can't be used in a function that returns a value.
    std::vector<std::uint8_t> Save(aAnimation& a, std::uint32_t now) {
        aFileIo f;
        EXPECT_TRUE(f.Open("ani.sav", GENERIC_WRITE));
        EXPECT_TRUE(a.LoadSave(&f, 0, now));
        f.Close();
        std::string bytes = p.ReadHostFile("ani.sav");
        return {bytes.begin(), bytes.end()};
    }
    bool Load(aAnimation& a, const std::vector<std::uint8_t>& record, std::uint32_t now) {
        p.WriteHostFile("ani.sav", std::string(record.begin(), record.end()));
        aFileIo f;
        EXPECT_TRUE(f.Open("ani.sav", GENERIC_READ));
        return a.LoadSave(&f, 1, now);
    }
    static void Put32(std::vector<std::uint8_t>& r, std::size_t at, std::uint32_t v) { StoreLE32(&r[at], v); }
    static std::uint32_t Get32(const std::vector<std::uint8_t>& r, std::size_t at) { return LoadLE32(&r[at]); }

    // A started forward loop of 3 frames at 10 fps, named, that has shown
    // its first frame at tick 1000; its record saved at 1000.
    std::vector<std::uint8_t> Running(aAnimation& a, std::int32_t frames = 3) {
        EXPECT_TRUE(a.Init(frames, 10, 1, 4, 0));
        a.SetID(7);
        a.SetName("walk");
        a.Start(1000);
        a.Step(1000);
        sink.Take();
        // Saved on the tick of its last step, the record holds an age of 0, which reads as no last
        // step when loaded. The gap then counts from tick 0, so a loaded animation is due to
        // advance at its first step.
        return Save(a, 1000);
    }

    TestPlatform p;
    LogCapture log;
    RecordingAnimationSink sink;
};

}  // namespace

TEST_F(AnimationRecord, FieldsLieAtTheirOffsetsAndTicksAreRelative) {
    aAnimation a;
    ASSERT_TRUE(a.Init(6, 12.5f, 2, 16 | 2, 9));
    a.Start(49000);
    a.Step(49000);
    a.Step(49900);  // advances: the last step is at 49900
    a.Pause(48000, 5000);
    // Ticks are stored as ages. At 50000 the last step, 49900, becomes 100 and the hold start,
    // 48000, becomes 2000; loaded at 80000 they turn into 79900 and 78000.
    std::vector<std::uint8_t> r = Save(a, 50000);
    ASSERT_EQ(r.size(), 101u);
    // The fields follow each other without a gap, up to 97 + 4 = 101 bytes. Frames are stored from
    // 0: start frame 2 is 1 at offset 8, and one advance makes the current frame 2 at offset 26.
    // The period at offset 75 is 1000 / 12.5 = 80.
    struct {
        std::size_t offset, width;
        std::uint32_t value;
    } fields[] = {
        {0, 4, 6},     {4, 4, 0x41480000},  // 12.5f
        {8, 4, 1},     {12, 4, 16},  {16, 4, 16}, {20, 4, 9},   {24, 1, 1},  {25, 1, 1},  {26, 4, 2},
        {30, 1, 1},    {31, 1, 0},   {32, 4, 2000}, {36, 1, 1}, {37, 1, 1},  {38, 4, 5000}, {42, 4, 0},
        {46, 4, 1},    {50, 4, 1},   {54, 4, 0},  {58, 4, 0},   {62, 4, 0},  {66, 4, 0},  {70, 1, 0},
        {71, 4, 100},  {75, 4, 80},  {79, 1, 1},  {80, 4, 0},   {84, 4, 2},  {88, 1, 1},  {89, 4, 3},
        {93, 4, 0},    {97, 4, 0xFFFFFFFF},
    };
    for (const auto& f : fields) {
        std::uint32_t v = f.width == 1 ? r[f.offset] : Get32(r, f.offset);
        EXPECT_EQ(v, f.value) << "offset " << f.offset;
    }
    aAnimation b;
    ASSERT_TRUE(b.Init(6, 12.5f, 2, 16 | 2, 9));
    ASSERT_TRUE(Load(b, r, 80000));
    EXPECT_EQ(b.GetLastStepTick(), 79900u);
    EXPECT_EQ(b.GetHoldStart(), 78000u);
    EXPECT_EQ(b.GetActiveFrame(), 2);
    EXPECT_EQ(Save(b, 80000), r);
    EXPECT_TRUE(log.Lines().empty());
}

// Some small values are states, not ages, and must not be shifted by the load tick: taken as ages,
// 1 would become 79999 and 0 would become 80000.
TEST_F(AnimationRecord, ArmedStatesAndAnEmptyTickStayAsTheyAre) {
    aAnimation a;
    std::vector<std::uint8_t> r = Running(a);
    Put32(r, 32, 1);  // hold start 1
    Put32(r, 42, 1);  // loop wait armed
    Put32(r, 66, 0);  // frame wait off
    Put32(r, 71, 0);  // no last step
    aAnimation b;
    ASSERT_TRUE(b.Init(3, 10, 1, 4, 0));
    ASSERT_TRUE(Load(b, r, 80000));
    EXPECT_EQ(b.GetHoldStart(), 1u);
    EXPECT_EQ(b.GetLoopWaitState(), 1u);
    EXPECT_EQ(b.GetLastStepTick(), 0u);
}

TEST_F(AnimationRecord, LoopWaitWithASavedDivisorOfZeroWaitsEveryCycle) {
    aAnimation a;
    std::vector<std::uint8_t> r = Running(a);
    Put32(r, 42, 1);    // loop wait armed
    Put32(r, 46, 0);    // divisor 0
    Put32(r, 50, 1);    // at frame index 1
    Put32(r, 54, 300);  // for 300 ms
    ASSERT_TRUE(Load(a, r, 1000));
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aAnimation::LoadSave -> Loop wait divisor is wrong 0"}));
    EXPECT_EQ(a.Step(1101), 2);
    EXPECT_EQ(sink.Take(), (Lines{"New 7 walk 2/3"}));
    // The wait begins not with the frame but at the step after it: index 1 is shown at 1101, and
    // the 300 ms count from 1150.
    EXPECT_EQ(a.Step(1150), 2);
    EXPECT_EQ(sink.Take(), (Lines{"Loop 1 7 walk 2 300"}));
    // Exactly 300 ms after 1150 the wait still holds. One tick later it ends and the frame
    // advances in the same step, so both events arrive together.
    EXPECT_EQ(a.Step(1450), 2);
    EXPECT_EQ(a.Step(1451), 3);
    EXPECT_EQ(sink.Take(), (Lines{"Loop 2 7 walk 2 300", "New 7 walk 3/3"}));
    EXPECT_EQ(a.GetLoopWaitState(), 1u);
    // Next cycle, the same frame waits again.
    EXPECT_EQ(a.Step(1552), 1);
    EXPECT_EQ(a.Step(1653), 2);
    EXPECT_EQ(a.Step(1700), 2);
    EXPECT_EQ(sink.Take(), (Lines{"New 7 walk 1/3", "New 7 walk 2/3", "Loop 1 7 walk 2 300"}));
}

TEST_F(AnimationRecord, FrameWaitEndsInTheSavedPlayMode) {
    aAnimation a;
    std::vector<std::uint8_t> r = Running(a, 5);
    // The frames still run forward, 1, 2, 3, while the frame wait is armed; mode 8 takes over when
    // the wait ends.
    Put32(r, 16, 8);    // saved play mode: backward
    Put32(r, 58, 2);    // at frame index 2
    Put32(r, 62, 100);  // for 100 ms
    Put32(r, 66, 1);    // armed
    ASSERT_TRUE(Load(a, r, 1000));
    EXPECT_EQ(a.Step(1101), 2);
    EXPECT_EQ(a.Step(1202), 3);
    // Begun here, the wait holds through 1310 and ends at 1311, where the backward mode leads from
    // frame 3 to 2.
    EXPECT_EQ(a.Step(1210), 3);
    EXPECT_EQ(a.Step(1310), 3);
    EXPECT_EQ(a.Step(1311), 2);
    EXPECT_EQ(sink.Take(), (Lines{"New 7 walk 2/5", "New 7 walk 3/5", "Wait 1 7 walk 3 100", "Wait 2 7 walk 3 100",
                                  "New 7 walk 2/5"}));
    EXPECT_EQ(a.GetPlayMode(), 8u);
}

TEST_F(AnimationRecord, AWaitThatBeginsAsTheTickWrapsStillRuns) {
    // States 0 and 1 mean off and armed: a wait beginning on tick 0 is
    // stamped 2, so it holds for its duration and ends with its event.
    aAnimation a;
    ASSERT_TRUE(a.Init(3, 10, 1, 4, 0));
    a.SetID(7);
    a.SetName("walk");
    a.Start(4294967000u);
    a.Step(4294967000u);
    // Saved 50 ticks after the step, so the last step has a real age and is back at 4294967000
    // after loading.
    std::vector<std::uint8_t> r = Save(a, 4294967050u);
    Put32(r, 58, 1);   // at frame index 1
    Put32(r, 62, 50);  // for 50 ms
    Put32(r, 66, 1);   // armed
    ASSERT_TRUE(Load(a, r, 4294967050u));
    sink.Take();
    EXPECT_EQ(a.Step(4294967101u), 2);
    // The tick count has wrapped, 195 ticks after the last advance. A wait stamped with 0 would
    // read as off.
    EXPECT_EQ(a.Step(0), 2);
    EXPECT_EQ(a.Step(40), 2);
    // Counted from stamp 2 this is 51 ticks on, more than the 50 of the wait; at 52 it would still
    // hold.
    EXPECT_EQ(a.Step(53), 3);
    EXPECT_EQ(sink.Take(), (Lines{"New 7 walk 2/3", "Wait 1 7 walk 2 50", "Wait 2 7 walk 2 50", "New 7 walk 3/3"}));
}

TEST_F(AnimationRecord, RandomJumpTakesItsProductInSixtyFourBits) {
    // d = 100000 from the save and r = 32767: r x d does not fit in 32 bits.
    aAnimation a;
    std::vector<std::uint8_t> r = Running(a, 100000);
    // The step number modulo the divisor decides: 100001 mod 100000 is 1 and jumps, as does 3 mod
    // 2 below, while a remainder of 0 is a plain advance.
    Put32(r, 84, 100000);  // step count: the next advance is step 100001
    Put32(r, 93, 100000);  // random jump divisor
    ASSERT_TRUE(Load(a, r, 1000));
    // 32767 x 100000 = 3276700000 is above 2147483647, the largest signed 32-bit value. Divided by
    // 32768 it gives index 99996, which Step returns counted from 1.
    p.random.Script({32767});
    EXPECT_EQ(a.Step(1101), 99997);  // (100000 / d) x (32767 x d / 32768) = 99996, 0-based
    EXPECT_EQ(sink.Take(), (Lines{"New 7 walk 99997/100000"}));
    // Smaller: 10 frames, d = 2, r = 16384 gives (10 / 2) x (16384 x 2 / 32768) = 5.
    aAnimation b;
    r = Running(b, 10);
    Put32(r, 93, 2);
    ASSERT_TRUE(Load(b, r, 1000));
    p.random.Script({16384});
    EXPECT_EQ(b.Step(1101), 2);  // step 2: 2 mod 2 is 0, a plain advance
    EXPECT_EQ(b.Step(1202), 6);  // step 3 jumps
}

TEST_F(AnimationRecord, SavedFramesAreKeptInsideTheRegisteredCount) {
    aAnimation a;
    std::vector<std::uint8_t> r = Running(a);
    Put32(r, 0, 7);                            // frame count
    Put32(r, 8, static_cast<std::uint32_t>(-3));  // start frame
    Put32(r, 26, 12);                          // current frame
    // Wrong frames are corrected, not refused, so the load succeeds: the count stays at 3, a start
    // frame below 0 becomes 0, and a current frame past the end becomes the last index, 2.
    ASSERT_TRUE(Load(a, r, 1000));
    EXPECT_EQ(a.GetFrameCount(), 3);
    EXPECT_EQ(a.GetStartFrame(), 0);
    EXPECT_EQ(a.GetActiveFrame(), 2);
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aAnimation::LoadSave -> Frame count differs 7, 3",
                                  "Error 10000: aAnimation::LoadSave -> Start frame out of range -3",
                                  "Error 10000: aAnimation::LoadSave -> Current frame out of range 12"}));
    // And it steps on from there.
    EXPECT_EQ(a.Step(1101), 1);
}

TEST_F(AnimationRecord, SavedRatesAndPeriodsAreCheckedOnLoad) {
    // A bad rate in the record: logged, and the animation stands still.
    aAnimation a;
    std::vector<std::uint8_t> r = Running(a);
    Put32(r, 4, 0xFF800000);  // -inf
    ASSERT_TRUE(Load(a, r, 1000));
    EXPECT_EQ(a.Step(99999), 1);
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aAnimation::LoadSave -> Wrong frames per second -inf"}));
    // A saved period of 0 in timing mode 2 divides nothing.
    aAnimation b;
    r = Running(b);
    r[25] = 2;
    Put32(r, 75, 0);
    ASSERT_TRUE(Load(b, r, 1000));
    EXPECT_EQ(b.Step(1000), 2);  // one frame for the whole gap since tick 0
    // The gap is now 0, so nothing moves. One tick later a single frame follows, as with a period
    // of 0 there is no number of whole periods to take.
    EXPECT_EQ(b.Step(1000), 2);
    EXPECT_EQ(b.Step(1001), 3);
}

TEST_F(AnimationRecord, Failures) {
    aAnimation a;
    ASSERT_TRUE(a.Init(3, 10, 1, 4, 0));
    EXPECT_FALSE(a.LoadSave(nullptr, 1, 0));
    // One byte less than a record, so the read can't be completed. The log shows three tries
    // before LoadSave gives up.
    p.WriteHostFile("short.sav", std::string(100, '\0'));
    aFileIo f;
    ASSERT_TRUE(f.Open("short.sav", GENERIC_READ));
    EXPECT_FALSE(a.LoadSave(&f, 1, 0));
    f.Close();
    // The fault applies to paths that contain "full", and must be set before the write it is to
    // break.
    p.files->Add({.pathContains = "full", .writeErrorAt = 0});
    ASSERT_TRUE(f.Open("full.sav", GENERIC_WRITE));
    EXPECT_FALSE(a.LoadSave(&f, 0, 0));
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aAnimation::LoadSave -> fp == NULL",
                                  "Error 5: aFileIo::Read -> Trying:  1", "Error 5: aFileIo::Read -> Trying:  2",
                                  "Error 5: aFileIo::Read -> Trying:  3",
                                  "Error 10000: aAnimation::LoadSave -> Reading error", "Error 5: ",
                                  "Error 10000: aAnimation::LoadSave -> Writing error"}));
}
