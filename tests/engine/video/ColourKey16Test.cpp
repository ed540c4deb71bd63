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

// Rows of every length up to a few vectors and a screen's width, 24- and
// 32-bit pixels, about a quarter black and some black but for one channel
// or the alpha byte, read from and drawn to odd addresses (a clipped
// picture starts mid-row) onto a screen of leftovers: every vector path
// this processor runs leaves the same screen as the reference loop, and
// nothing after the row.
TEST(ColourKey16, EveryPathMatchesTheReference) {
    std::mt19937 rng(3);
    std::vector<std::int64_t> lengths;
    for (std::int64_t n = 0; n <= 70; ++n) lengths.push_back(n);
    for (std::int64_t n : {255, 256, 257, 639, 640}) lengths.push_back(n);
    int rows = 0;
    for (const aColourKey16& k : kLayouts)
        for (int step : {3, 4})
            for (std::int64_t n : lengths) {
                const std::int64_t srcSkip = n % 3, dstSkip = n % 2;
                std::vector<std::uint8_t> src(static_cast<std::size_t>((n + srcSkip) * step));
                for (std::int64_t i = 0; i < n + srcSkip; ++i) {
                    std::uint8_t* p = src.data() + i * step;
                    const unsigned kind = rng() % 8;
                    for (int b = 0; b < step; ++b) p[b] = static_cast<std::uint8_t>(rng());
                    if (kind < 2) p[0] = p[1] = p[2] = 0;                         // black, any alpha
                    if (kind == 2) p[0] = p[1] = 0, p[2] = 1;                     // nearly black
                    if (kind == 3) p[(rng() % 3 + 1) % 3] = 0, p[rng() % 3] = 0;  // one channel left
                }
                std::vector<std::uint8_t> screen(static_cast<std::size_t>(n * 2 + 17));
                for (auto& b : screen) b = static_cast<std::uint8_t>(rng());
                std::vector<std::uint8_t> ref = screen;
                ColourKeyRow16Reference(ref.data() + dstSkip, src.data() + srcSkip * step, n, step, k);
                for (VectorPath path : {VectorPath::kScalar, VectorPath::kAvx2, VectorPath::kAvx512}) {
                    if (!VectorPathSupported(path)) continue;
                    std::vector<std::uint8_t> out = screen;
                    ColourKeyRow16(out.data() + dstSkip, src.data() + srcSkip * step, n, step, k, path);
                    ASSERT_EQ(out, ref) << VectorPathName(path) << " step " << step << " n " << n
                                        << " red shift " << k.redShift;
                }
                ++rows;
            }
    EXPECT_EQ(rows, 5 * 2 * static_cast<int>(lengths.size()));
}

// A clipped picture drawn as a rectangle, its rows walked forwards or
// backwards in memory onto screen rows walked either way: every path draws
// each row as the reference does and touches nothing between the rows.
TEST(ColourKey16, EveryPathKeysARectangleRowByRow) {
    std::mt19937 rng(5);
    const aColourKey16& k = kLayouts[0];
    const std::int64_t rows = 5;
    for (int step : {3, 4})
        for (std::int64_t n : {1, 15, 16, 37, 640})
            for (int srcWay : {1, -1})
                for (int dstWay : {1, -1}) {
                    const std::int64_t srcPitch = n * step + 7, dstPitch = n * 2 + 6;
                    // The walk's row r: picture row at(r, srcWay) onto screen row at(r, dstWay).
                    auto at = [&](std::int64_t r, int way) { return way > 0 ? r : rows - 1 - r; };
                    std::vector<std::uint8_t> src(static_cast<std::size_t>(srcPitch * rows));
                    for (auto& b : src) b = static_cast<std::uint8_t>(rng() % 3 == 0 ? 0 : rng());
                    std::vector<std::uint8_t> screen(static_cast<std::size_t>(dstPitch * rows));
                    for (auto& b : screen) b = static_cast<std::uint8_t>(rng());
                    std::vector<std::uint8_t> ref = screen;
                    for (std::int64_t r = 0; r < rows; ++r)
                        ColourKeyRow16Reference(ref.data() + at(r, dstWay) * dstPitch,
                                                src.data() + at(r, srcWay) * srcPitch, n, step, k);
                    for (VectorPath path : {VectorPath::kScalar, VectorPath::kAvx2, VectorPath::kAvx512}) {
                        if (!VectorPathSupported(path)) continue;
                        std::vector<std::uint8_t> out = screen;
                        ColourKeyRect16(out.data() + at(0, dstWay) * dstPitch, dstPitch * dstWay,
                                        src.data() + at(0, srcWay) * srcPitch, srcPitch * srcWay, n, rows, step, k,
                                        path);
                        ASSERT_EQ(out, ref) << VectorPathName(path) << " step " << step << " n " << n << " ways "
                                            << srcWay << "," << dstWay;
                    }
                }
}
