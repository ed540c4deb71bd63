#include "engine/video/ColourKey16.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The four screen layouts of the 16-bit display, as the device's table
// holds them.
const aColourKey16 kLayouts[] = {
    {248, 7, 248, 2, 248, 3},  // 5-5-5
    {248, 8, 248, 3, 252, 2},  // 5-5-6
    {248, 8, 252, 3, 248, 3},  // 5-6-5
    {252, 8, 248, 2, 248, 3},  // 6-5-5
    {},                        // no layout found: every drawn pixel is 0
};

}  // namespace

// Rows of every length up to a few vectors, 24- and 32-bit pixels, about a
// quarter black and some black but for one channel or the alpha byte, onto
// a screen of leftovers: the vector, scalar and reference loops leave the
// same screen, and nothing after the row.
TEST(ColourKey16, EveryLoopMatchesTheReference) {
    std::mt19937 rng(3);
    int rows = 0;
    for (const aColourKey16& k : kLayouts)
        for (int step : {3, 4})
            for (std::int64_t n = 0; n <= 70; ++n) {
                std::vector<std::uint8_t> src(static_cast<std::size_t>(n * step));
                for (std::int64_t i = 0; i < n; ++i) {
                    std::uint8_t* p = src.data() + i * step;
                    const unsigned kind = rng() % 8;
                    for (int b = 0; b < step; ++b) p[b] = static_cast<std::uint8_t>(rng());
                    if (kind < 2) p[0] = p[1] = p[2] = 0;                         // black, any alpha
                    if (kind == 2) p[0] = p[1] = 0, p[2] = 1;                     // nearly black
                    if (kind == 3) p[(rng() % 3 + 1) % 3] = 0, p[rng() % 3] = 0;  // one channel left
                }
                std::vector<std::uint8_t> screen(static_cast<std::size_t>(n * 2 + 16));
                for (auto& b : screen) b = static_cast<std::uint8_t>(rng());
                std::vector<std::uint8_t> ref = screen, fast = screen, scalar = screen;
                ColourKeyRow16Reference(ref.data(), src.data(), n, step, k);
                ColourKeyRow16(fast.data(), src.data(), n, step, k);
                ColourKeyRow16Scalar(scalar.data(), src.data(), n, step, k);
                const std::string what = "step " + std::to_string(step) + " n " + std::to_string(n) + " red shift " +
                                         std::to_string(k.redShift);
                ASSERT_EQ(fast, ref) << what;
                ASSERT_EQ(scalar, ref) << what;
                ++rows;
            }
    EXPECT_EQ(rows, 5 * 2 * 71);
}
