// The stepping puzzle's chosen timing against the watcher's catch rules:
// the crossing must be winnable.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "content/A03Placeholders.h"

// The watcher's catch rules against the chosen timing: every watched
// foothold has a window in the watcher's cycle in which standing there is
// safe, longer than the longest stay there: the step onto it and two
// seconds to click on (at foothold 9 the first end action too).
TEST(A03SteppingTiming, EveryWatchedFootholdHasASafeWindowLongerThanTheStay) {
    const auto ms = [](std::int32_t object, std::int32_t presentation, std::int32_t frames) {
        return frames * 1000.0 / A03SteppingAnimation(object, presentation)->fps;
    };
    const auto whole = [&](std::int32_t object, std::int32_t presentation) {
        return ms(object, presentation, A03SteppingAnimation(object, presentation)->frames);
    };
    // The watcher's cycle: 36094 (p0), 36100 (p6), 36097 (p3), 36103 (p9).
    for (const std::int32_t p : {0, 3, 6, 9}) EXPECT_GE(A03SteppingAnimation(36002, p)->frames, 33) << p;
    const auto frames = [](std::int32_t p) { return A03SteppingAnimation(36002, p)->frames; };
    // 36100 watches 3 and 6 below frame 33, 36097 watches 6 to frame 10 and
    // 9 throughout, 36103 watches 9 from frame 32, 36094 watches 3 and 6
    // throughout and 9 below frame 6.
    const double window3 = ms(36002, 6, frames(6) - 32) + whole(36002, 3) + whole(36002, 9);
    const double window6 = std::max(ms(36002, 6, frames(6) - 32), ms(36002, 3, frames(3) - 10) + whole(36002, 9));
    const double window9 = std::max(ms(36002, 0, frames(0) - 5) + whole(36002, 6), ms(36002, 9, 31));

    constexpr double kClick = 2000.0;
    struct Step {
        std::int32_t object, presentation;
    };
    const auto longest = [&](std::initializer_list<Step> steps) {
        double most = 0.0;
        for (const Step& s : steps) most = std::max(most, whole(s.object, s.presentation));
        return most;
    };
    // The steps onto each foothold (36004 forward, 36006 back, 36007 climbs).
    const double stay3 = longest({{36004, 3}, {36006, 3}, {36007, 0}, {36007, 5}}) + kClick;
    const double stay6 = longest({{36004, 7}, {36006, 6}, {36007, 1}, {36007, 6}}) + kClick;
    const double stay9 = longest({{36004, 11}, {36007, 2}}) + kClick + whole(36007, 3);
    EXPECT_GT(window3, stay3);
    EXPECT_GT(window6, stay6);
    EXPECT_GT(window9, stay9);
}

TEST(A03SteppingTiming, EveryPresentationHasItsAnimationWithTheFramesTheActFixes) {
    struct Figure {
        std::int32_t id, presentations;
    };
    for (const Figure& o : {Figure{36007, 9}, Figure{36005, 15}, Figure{36004, 13}, Figure{36006, 9}, Figure{36002, 12}}) {
        for (std::int32_t p = 0; p < o.presentations; ++p) {
            const aA03SteppingAnimation* a = A03SteppingAnimation(o.id, p);
            ASSERT_NE(a, nullptr) << o.id << " presentation " << p;
            EXPECT_TRUE(a->fps == 12.5F || a->fps == 15.0F) << o.id << " presentation " << p;
        }
        EXPECT_EQ(A03SteppingAnimation(o.id, o.presentations), nullptr) << o.id;
    }
    // 36007's 24 frames, 36005's 15, the watcher's 150 or 57.
    for (std::int32_t p = 0; p < 9; ++p) EXPECT_EQ(A03SteppingAnimation(36007, p)->frames, 24);
    for (std::int32_t p = 0; p < 15; ++p) EXPECT_EQ(A03SteppingAnimation(36005, p)->frames, 15);
    for (std::int32_t p = 0; p < 12; ++p) {
        const std::int32_t frames = A03SteppingAnimation(36002, p)->frames;
        EXPECT_TRUE(frames == 150 || frames == 57) << p;
    }
}
