// Act 3's drag puzzles and a counter question played on the placeholder
// tree in-process: each close-up opened directly (the counter by the line
// that asks its question), the dials, the slider and the counter's wheels
// dragged through the input as the walkthrough builder carries a drag out
// (press, moves a few frames apart, release), and nothing reaching the
// error log.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/scripts/SampleTreeScript.h"
#include "tests/support/Scenario.h"
#include "platform/Platform.h"
#include "scripts/A03Stepping.h"
#include "world/model/aPuzzle.h"

namespace {

constexpr std::int32_t kLock = 30000, kCasket = 30002, kSliderCloseUp = 30001;
constexpr std::int32_t kTreeDial1 = 30028, kTreeDial2 = 30029, kTreeDial3 = 30030, kTreeSlider = 30006, kMarker = 30003;
// The in-game menu's counter: four wheels of 40 positions, four to a digit,
// counted down from 36 (digit 0).
constexpr std::int32_t kWheels[] = {98000, 98001, 98002, 98003};

// n pointer steps of (dx, dy) each.
std::vector<plat::Point> Steps(int n, std::int32_t dx, std::int32_t dy) { return std::vector<plat::Point>(n, {dx, dy}); }

class Act3PuzzlesOnSampleTree : public SampleTreeScript {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SampleTreeScript::SetUp());
        app->SetSpace(3);
        Take();
    }
    // A drag of the object's first hot spot by `steps`.
    void Drag(Scenario& s, std::int32_t object, const std::vector<plat::Point>& steps) {
        s.Drag(object, 0, steps);
        ASSERT_FALSE(s.Failed()) << s.Text();
    }
};

}  // namespace

TEST_F(Act3PuzzlesOnSampleTree, TheLockOpensOnTheRightDialsAndNotOnAWrongOne) {
    app->PuzSetAct(kLock, 1, 1);
    ASSERT_EQ(CloseUp(), kLock);
    Scenario s(*app);
    // The first dial down: 0 to 59, then 57 .. 49 two a move; let go at 49
    // it snaps down to the eighth notch, 48.
    ASSERT_NO_FATAL_FAILURE(Drag(s, kTreeDial1, Steps(6, 0, 20)));
    EXPECT_EQ(Byte(kTreeDial1), 48);
    EXPECT_EQ(Shown(kTreeDial1), Ids{48});
    // The second up to 12, the second notch.
    ASSERT_NO_FATAL_FAILURE(Drag(s, kTreeDial2, Steps(6, 0, -20)));
    EXPECT_EQ(Byte(kTreeDial2), 12);
    // The third one notch too far: 12, and the lock stays shut.
    ASSERT_NO_FATAL_FAILURE(Drag(s, kTreeDial3, Steps(6, 0, -20)));
    EXPECT_EQ(Byte(kTreeDial3), 12);
    EXPECT_EQ(CloseUp(), kLock);
    EXPECT_EQ(On(kLock), (Ids{0, 1}));

    // Back to 6, the first notch: the release opens the lock onto the casket.
    SetByte(33004, 1);
    ASSERT_NO_FATAL_FAILURE(Drag(s, kTreeDial3, Steps(3, 0, 20)));
    EXPECT_EQ(Byte(kTreeDial3), 6);
    EXPECT_EQ(CloseUp(), kCasket);
    EXPECT_EQ(On(kLock), Ids{2});
    EXPECT_EQ(Shown(kLock), Ids{});
    EXPECT_EQ(Byte(33004), 0);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act3PuzzlesOnSampleTree, TheSliderGoesToItsEndAndShowsTheMarker) {
    // As the click on the slider's node hot spot leaves it.
    app->PuzSetAct(kSliderCloseUp, 1, 1);
    app->ObjPreSho(kTreeSlider, 0);
    app->ObjSetAccOn(kTreeSlider);
    Scenario s(*app);
    // Nine moves left: one unit each, the drag stopped at 9; the marker
    // comes with the move that leaves 8.
    ASSERT_NO_FATAL_FAILURE(Drag(s, kTreeSlider, Steps(9, -20, 0)));
    EXPECT_EQ(Byte(kTreeSlider), 9);
    EXPECT_EQ(Shown(kTreeSlider), Ids{9});
    EXPECT_EQ(Shown(kMarker), Ids{0});
    // Back to the right: three moves, three units.
    ASSERT_NO_FATAL_FAILURE(Drag(s, kTreeSlider, Steps(3, 20, 0)));
    EXPECT_EQ(Byte(kTreeSlider), 6);
    EXPECT_EQ(Shown(kTreeSlider), Ids{6});
    // The marker goes on the first event that finds the value below 8.
    EXPECT_EQ(Shown(kMarker), Ids{});
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act3PuzzlesOnSampleTree, ACounterQuestionAnsweredRightAndWrong) {
    struct Answer {
        std::int32_t turns[4];  // positions each wheel is turned down
        std::int32_t closeUp;
        bool remark;  // the line saying the value is wrong
    };
    // 266, the year of the first question, then 265.
    for (const Answer& a : {Answer{{0, 8, 24, 24}, 38308, false}, Answer{{0, 8, 24, 20}, 38388, true}}) {
        SCOPED_TRACE(a.closeUp);
        app->SetSpace(3);
        app->PuzSetAct(38302, 1, 1);
        // The scholar's first question ends: the menu opens on its counter.
        Ended(32825);
        ASSERT_EQ(Byte(98006), 0);
        ASSERT_EQ(app->GetSpace(), 100);
        Scenario s(*app);
        for (int w = 0; w < 4; ++w)
            if (a.turns[w] > 0) ASSERT_NO_FATAL_FAILURE(Drag(s, kWheels[w], Steps(a.turns[w], 0, 5)));
        EXPECT_EQ(app->VarGetWord(98004), a.remark ? 265 : 266);
        // The menu's button on the overlay (252, 350 to 272, 370), pressed
        // through the input: back to act 3, which judges the value.
        Calls();
        app->MouseMoveEvent(262, 360, 262, 360);
        app->MouseLeftDownEvent(262, 360, 262, 360);
        app->MouseLeftUpEvent(262, 360, 262, 360);
        const Lines did = Did();
        EXPECT_EQ(app->GetSpace(), 3);
        EXPECT_EQ(CloseUp(), a.closeUp);
        EXPECT_EQ(std::count(did.begin(), did.end(), "CinPla(\"A03S08_AN029\", 0)"), 1);
        EXPECT_EQ(std::count(did.begin(), did.end(), "SouPla(32831, 1)"), a.remark ? 1 : 0);
        Quiet();
        EXPECT_EQ(Take(), Lines{});
    }
}

namespace {

// The crossing (close-up 36199): the figure's footholds, the watcher's cycle
// 36094, 36100, 36097, 36103 and the placeholder tree's timing: the watcher
// 12.5 frames a second (57, 150, 57 and 57 frames), a climb of three
// footholds 24 frames at 15 a second.
constexpr std::int32_t kFootholds = 36003, kCrossing = 36199;
constexpr std::int32_t kLooksAtThreeAndSix = 36094, kLooksAway = 36100, kLooksAtNine = 36097, kLastLook = 36103;
constexpr std::int32_t kClimbLast = 24;

class Act3CrossingOnSampleTree : public SampleTreeScript {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SampleTreeScript::SetUp());
        app->SetSpace(3);
        // As the travel object's way in: reset, the watcher at its start.
        A03SteppingOpen(*app);
        ASSERT_EQ(CloseUp(), kCrossing);
        Take();
    }
    // A click on foothold `k` through the input, then the climb `animation`
    // waited out to its last frame and a frame past it, where the figure
    // stands.
    void Climb(Scenario& s, std::int32_t k, std::int32_t animation) {
        s.Click(kFootholds, k);
        WaitOut(s, animation, kClimbLast);
        ASSERT_FALSE(s.Failed()) << s.Text();
        ASSERT_EQ(Byte(36000), k);
        ASSERT_EQ(Byte(36002), 0) << "the figure still climbs";
    }
    // Until `animation` has shown its last frame `last`, whose report hides
    // it (a step's pose or the watcher's next look takes its place): the
    // frame before it, then a few more.
    void WaitOut(Scenario& s, std::int32_t animation, std::int32_t last) {
        s.WaitFrame(animation, last - 1);
        Frames(3);
    }
    // `n` frames drawn as the program draws them, the clock on by each.
    void Frames(int n) {
        for (int i = 0; i < n && app->IsPuzAct(); ++i) {
            plat::SleepMs(40);
            aPuzzle* puzzle = app->GetActPuz();
            puzzle->Alloc();
            puzzle->Update();
        }
    }
    // The two lines every click on the footholds writes.
    static Lines Clicked(std::initializer_list<std::pair<int, int>> clicks) {
        Lines out;
        for (const auto& [k, e] : clicks) {
            out.push_back("Error " + std::to_string(k) + ": polozaj");
            out.push_back("Error " + std::to_string(e) + ": progress");
        }
        return out;
    }
};

}  // namespace

// Won: climbed 0 to 3 to 6 to 9 while the watcher looks away (36100 from
// its frame 33 on), then the first end action, which leads to scene 7.
TEST_F(Act3CrossingOnSampleTree, WonByClimbingWhileTheWatcherLooksAway) {
    Scenario s(*app);
    WaitOut(s, kLooksAtThreeAndSix, 57);
    s.WaitFrame(kLooksAway, 34);
    ASSERT_NO_FATAL_FAILURE(Climb(s, 3, 36080));
    ASSERT_NO_FATAL_FAILURE(Climb(s, 6, 36081));
    ASSERT_NO_FATAL_FAILURE(Climb(s, 9, 36082));
    EXPECT_EQ(CloseUp(), kCrossing) << "caught";
    SetByte(33003, 0);
    Calls();
    s.Click(kFootholds, 10);
    WaitOut(s, 36083, kClimbLast);
    for (int k = 0; k < 4 && app->GetMode() == 4; ++k) app->LoadGame(app->GetSpace(), app->GetJumpCode());
    ASSERT_FALSE(s.Failed()) << s.Text();
    const Lines did = Did();
    EXPECT_EQ(std::count(did.begin(), did.end(), "CinPla(\"a03s07_an085\", 0)"), 1);
    EXPECT_EQ(std::count(did.begin(), did.end(), "SetEpizode(3, 11)"), 1);
    EXPECT_EQ(Byte(33003), 1);
    EXPECT_EQ(Node(), 3030701);
    EXPECT_EQ(Take(), Clicked({{3, 0}, {6, 3}, {9, 6}, {10, 9}}));
}

// Lost standing: on foothold 3 when the watcher's cycle comes round to
// 36094 again, which looks at it: close-up 36104, no cinema.
TEST_F(Act3CrossingOnSampleTree, LostStandingOnAWatchedFoothold) {
    Scenario s(*app);
    WaitOut(s, kLooksAtThreeAndSix, 57);
    s.WaitFrame(kLooksAway, 34);
    ASSERT_NO_FATAL_FAILURE(Climb(s, 3, 36080));
    WaitOut(s, kLooksAway, 150);
    WaitOut(s, kLooksAtNine, 57);
    EXPECT_EQ(CloseUp(), kCrossing) << "foothold 3 is not watched by 36097";
    Calls();
    WaitOut(s, kLastLook, 57);
    ASSERT_FALSE(s.Failed()) << s.Text();
    // 36094's first frames.
    Frames(10);
    EXPECT_EQ(CloseUp(), 36104);
    const Lines did = Did();
    EXPECT_EQ(std::count_if(did.begin(), did.end(), [](const std::string& c) { return c.starts_with("CinPla("); }), 0);
    EXPECT_EQ(Take(), Clicked({{3, 0}}));
}

// Lost stepping: the step from 2 to 3 taken while 36094 looks at 3: the
// game-over close-up 36104, then the cinema of a step forward.
TEST_F(Act3CrossingOnSampleTree, LostWhileSteppingOntoAWatchedFoothold) {
    Scenario s(*app);
    s.Click(kFootholds, 1);
    WaitOut(s, 36000, 15);
    s.Click(kFootholds, 2);
    WaitOut(s, 36001, 15);
    ASSERT_FALSE(s.Failed()) << s.Text();
    ASSERT_EQ(Byte(36000), 2);
    // Still within 36094's 57 frames (4.6 s): two steps took about 2.1 s.
    Calls();
    s.Click(kFootholds, 3);
    Frames(3);
    EXPECT_EQ(CloseUp(), 36104);
    EXPECT_EQ(Byte(36003), 2);
    const Lines did = Did();
    EXPECT_EQ(std::count(did.begin(), did.end(), "CinPla(\"A03S07_AN090A\", 0)"), 1);
    EXPECT_EQ(Take(), Clicked({{1, 0}, {2, 1}, {3, 2}}));
}
