// Act 3's drag puzzles played on the placeholder tree in-process: each
// close-up opened directly, the dials and the slider dragged through the
// input as the walkthrough builder carries a drag out (press, moves a few
// frames apart, release), and nothing reaching the error log.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "tests/scripts/SampleTreeScript.h"
#include "tests/support/Scenario.h"

namespace {

constexpr std::int32_t kLock = 30000, kCasket = 30002, kSliderCloseUp = 30001;
constexpr std::int32_t kDial1 = 30028, kDial2 = 30029, kDial3 = 30030, kSlider = 30006, kMarker = 30003;

// n pointer steps of (dx, dy) each.
std::vector<plat::Point> Steps(int n, std::int32_t dx, std::int32_t dy) { return std::vector<plat::Point>(n, {dx, dy}); }

class Act3PuzzlesOnSampleTree : public SampleTreeScript {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SampleTreeScript::SetUp());
        app->SetSpace(3);
        Take();
    }
    // A drag of the object's first hot spot by `steps`, each 20 pixels or
    // more (a fast step: a dial turns two units a move).
    void Drag(Scenario& s, std::int32_t object, const std::vector<plat::Point>& steps) {
        switch (steps.size()) {
            case 1: s.Drag(object, 0, {steps[0]}); break;
            case 3: s.Drag(object, 0, {steps[0], steps[1], steps[2]}); break;
            case 6: s.Drag(object, 0, {steps[0], steps[1], steps[2], steps[3], steps[4], steps[5]}); break;
            case 9:
                s.Drag(object, 0, {steps[0], steps[1], steps[2], steps[3], steps[4], steps[5], steps[6], steps[7], steps[8]});
                break;
            default: FAIL() << "no drag of " << steps.size() << " steps";
        }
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
