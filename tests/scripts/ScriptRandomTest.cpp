// The scripts' random pick draws from the platform's generator, so scripted
// draws decide it.
#include <gtest/gtest.h>

#include "scripts/ScriptRandom.h"
#include "tests/support/TestPlatform.h"

TEST(ScriptRandom, APickOfKScalesTheDrawOntoZeroToKMinusOne) {
    TestPlatform platform;
    struct Row {
        int draw, k, pick;
    };
    // The ends of the range and the boundaries between two picks.
    const Row rows[] = {{0, 4, 0}, {8191, 4, 0}, {8192, 4, 1}, {32767, 4, 3}, {32767, 1, 0}, {16384, 3, 1},
                        {21845, 3, 1}, {21846, 3, 2}, {32767, 10000, 9999}};
    for (const Row& r : rows) {
        platform.random.Script({r.draw});
        EXPECT_EQ(ScriptPick(r.k), r.pick) << r.draw << " of " << r.k;
    }
}
