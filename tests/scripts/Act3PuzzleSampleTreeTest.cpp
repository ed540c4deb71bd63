// Act 3's drag puzzles and a counter question played on the placeholder
// tree in-process: each close-up opened directly (the counter by the line
// that asks its question), the dials, the slider and the counter's wheels
// dragged through the input as the walkthrough builder carries a drag out
// (press, moves a few frames apart, release), and nothing reaching the
// error log.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/scripts/SampleTreeScript.h"
#include "tests/support/Scenario.h"

namespace {

constexpr std::int32_t kLock = 30000, kCasket = 30002, kSliderCloseUp = 30001;
constexpr std::int32_t kDial1 = 30028, kDial2 = 30029, kDial3 = 30030, kSlider = 30006, kMarker = 30003;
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
    ASSERT_NO_FATAL_FAILURE(Drag(s, kDial1, Steps(6, 0, 20)));
    EXPECT_EQ(Byte(kDial1), 48);
    EXPECT_EQ(Shown(kDial1), Ids{48});
    // The second up to 12, the second notch.
    ASSERT_NO_FATAL_FAILURE(Drag(s, kDial2, Steps(6, 0, -20)));
    EXPECT_EQ(Byte(kDial2), 12);
    // The third one notch too far: 12, and the lock stays shut.
    ASSERT_NO_FATAL_FAILURE(Drag(s, kDial3, Steps(6, 0, -20)));
    EXPECT_EQ(Byte(kDial3), 12);
    EXPECT_EQ(CloseUp(), kLock);
    EXPECT_EQ(On(kLock), (Ids{0, 1}));

    // Back to 6, the first notch: the release opens the lock onto the casket.
    SetByte(33004, 1);
    ASSERT_NO_FATAL_FAILURE(Drag(s, kDial3, Steps(3, 0, 20)));
    EXPECT_EQ(Byte(kDial3), 6);
    EXPECT_EQ(CloseUp(), kCasket);
    EXPECT_EQ(On(kLock), Ids{2});
    EXPECT_EQ(Shown(kLock), Ids{});
    EXPECT_EQ(Byte(33004), 0);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act3PuzzlesOnSampleTree, TheSliderGoesToItsEndAndShowsTheMarker) {
    // As the click on the slider's node hot spot leaves it.
    app->PuzSetAct(kSliderCloseUp, 1, 1);
    app->ObjPreSho(kSlider, 0);
    app->ObjSetAccOn(kSlider);
    Scenario s(*app);
    // Nine moves left: one unit each, the drag stopped at 9; the marker
    // comes with the move that leaves 8.
    ASSERT_NO_FATAL_FAILURE(Drag(s, kSlider, Steps(9, -20, 0)));
    EXPECT_EQ(Byte(kSlider), 9);
    EXPECT_EQ(Shown(kSlider), Ids{9});
    EXPECT_EQ(Shown(kMarker), Ids{0});
    // Back to the right: three moves, three units.
    ASSERT_NO_FATAL_FAILURE(Drag(s, kSlider, Steps(3, 20, 0)));
    EXPECT_EQ(Byte(kSlider), 6);
    EXPECT_EQ(Shown(kSlider), Ids{6});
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
