#include "engine/image/AlphaBlit.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

const VectorPath kPaths[] = {VectorPath::kScalar, VectorPath::kAvx2, VectorPath::kAvx512};

struct Masks {
    std::uint32_t red, green, blue;
};
const Masks kFormats[] = {{0xF800, 0x07E0, 0x001F}, {0x7C00, 0x03E0, 0x001F}};

// Pre-alpha pixels of every kind: clear, opaque, blended, and colour bits
// the masks leave out (bit 15 of 5-5-5, bits above the alpha), which the
// blend must drop and the opaque copy keep, as the reference loop does.
std::vector<std::uint32_t> Pixels(std::size_t count, std::mt19937& rng) {
    std::vector<std::uint32_t> pixels(count);
    for (std::uint32_t& p : pixels) {
        const unsigned kind = rng() % 4;
        const std::uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
        p = (rng() & 0xFF00FFFFu) | alpha << 16;
    }
    return pixels;
}

std::vector<std::uint16_t> Screen(std::size_t count, std::mt19937& rng) {
    std::vector<std::uint16_t> screen(count);
    for (std::uint16_t& s : screen) s = static_cast<std::uint16_t>(rng());
    return screen;
}

}  // namespace

// Rows of every length up to a few vectors and a screen's width, starting
// at odd pixels of the row: every vector path this processor runs blends as
// the reference loop does, and nothing after the row.
TEST(AlphaBlit, EveryPathBlendsARowAsTheReference) {
    std::mt19937 rng(5);
    std::vector<std::int32_t> lengths;
    for (std::int32_t n = 0; n <= 40; ++n) lengths.push_back(n);
    for (std::int32_t n : {255, 639, 640}) lengths.push_back(n);
    for (const Masks& m : kFormats)
        for (std::int32_t n : lengths) {
            const std::size_t skip = static_cast<std::size_t>(n % 3);
            const std::vector<std::uint32_t> src = Pixels(static_cast<std::size_t>(n) + skip, rng);
            const std::vector<std::uint16_t> screen = Screen(static_cast<std::size_t>(n) + 8, rng);
            std::vector<std::uint16_t> ref = screen;
            AlphaBlendRow16Reference(ref.data() + skip, src.data() + skip, m.red, m.green, m.blue, n);
            for (VectorPath path : kPaths) {
                if (!VectorPathSupported(path)) continue;
                std::vector<std::uint16_t> out = screen;
                AlphaBlendRow16(out.data() + skip, src.data() + skip, m.red, m.green, m.blue, n, path);
                ASSERT_EQ(out, ref) << VectorPathName(path) << " n " << n << " red mask " << m.red;
            }
        }
}

// A 37 x 21 picture drawn whole, clipped on each side and off the screen,
// onto a 64 x 40 screen with a padded pitch: every path leaves the screen
// the reference loop leaves.
TEST(AlphaBlit, EveryPathClipsAsTheReference) {
    std::mt19937 rng(9);
    constexpr std::int32_t kWidth = 37, kHeight = 21, kPitch = 64 * 2 + 6;
    const std::vector<std::uint32_t> picture = Pixels(kWidth * kHeight, rng);
    std::vector<std::uint8_t> screen(static_cast<std::size_t>(kPitch) * 40);
    for (std::uint8_t& b : screen) b = static_cast<std::uint8_t>(rng());
    const aBlitRect clip{0, 0, 64, 40};
    const struct {
        const char* name;
        std::int32_t x, y;
    } places[] = {{"inside", 5, 7}, {"left", -11, 3}, {"top", 9, -6}, {"right", 40, 10},
                  {"bottom", 2, 30}, {"corner", 50, 33}, {"off the screen", 70, 2}};
    for (const auto& place : places)
        for (const Masks& m : kFormats) {
            const aBlitRect dest{place.x, place.y, place.x + kWidth, place.y + kHeight};
            std::vector<std::uint8_t> ref = screen;
            AlphaBlit16(picture.data(), ref.data(), kPitch, dest, clip, m.red, m.green, m.blue, VectorPath::kScalar);
            for (VectorPath path : kPaths) {
                if (!VectorPathSupported(path)) continue;
                std::vector<std::uint8_t> out = screen;
                AlphaBlit16(picture.data(), out.data(), kPitch, dest, clip, m.red, m.green, m.blue, path);
                ASSERT_EQ(out, ref) << VectorPathName(path) << " " << place.name;
            }
        }
}
