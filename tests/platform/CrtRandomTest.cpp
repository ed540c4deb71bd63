/*
 * Pins the generator to exact outputs, so that a seed gives the same sequence everywhere, and
 * checks that scripted values come out before that sequence.
 */
#include "platform/CrtRandom.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CrtRandom, KnownSequences) {
    struct Case {
        std::uint32_t seed;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {1, {41, 18467, 6334, 26500, 19169}},
        {12345, {7584, 19164, 25795, 22125, 5828}},
    };
    for (const auto& c : cases) {
        plat::CrtRandom r;
        r.Seed(c.seed);
        std::vector<int> got;
        for (std::size_t i = 0; i < c.expected.size(); ++i) got.push_back(r.Next());
        EXPECT_EQ(got, c.expected) << "seed " << c.seed;
    }
}

TEST(CrtRandom, ScriptedValuesComeFirstThenTheSequenceGoesOn) {
    plat::CrtRandom r;
    r.Seed(1);
    r.Script({7, 32767});
    EXPECT_EQ(r.Next(), 7);
    EXPECT_EQ(r.Next(), 32767);
    // 41 is the first value for seed 1, so the scripted values used up none of the sequence.
    EXPECT_EQ(r.Next(), 41);
}
