/*
 * Runs plat::ShowRow565 on the vector paths the processor supports and compares its pixels with a
 * reference from SDL, along with the kept copy of the source row and guard values around the
 * output.
 */
#include "platform/WindowRows.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Every path the processor runs writes what SDL's own conversion gives for
// each of the 65536 colours, at every length of a vector step's tail and at
// odd starts, keeps the source row, and writes nothing past the row.
TEST(WindowRows, EveryPathExpandsAsSdlDoesAndKeepsTheRow) {
    std::vector<std::uint16_t> colours(65536 + 64);
    // Multiplying by an odd number modulo 65536 is a one-to-one mapping, so the first 65536
    // entries hold each colour once, in mixed order. The 64 extra entries leave room for starts
    // above 0.
    for (std::uint32_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<std::uint16_t>(i * 40503u);
    std::vector<std::uint32_t> sdl(colours.size());
    ASSERT_EQ(SDL_ConvertPixels(static_cast<int>(colours.size()), 1, SDL_PIXELFORMAT_RGB565, colours.data(),
                                static_cast<int>(colours.size()) * 2, SDL_PIXELFORMAT_RGB888, sdl.data(),
                                static_cast<int>(sdl.size()) * 4),
              0)
        << SDL_GetError();
    constexpr std::uint32_t kGuard = 0xA5A5A5A5u;
    for (VectorPath path : {VectorPath::kScalar, VectorPath::kAvx2, VectorPath::kAvx512}) {
        if (!VectorPathSupported(path)) continue;
        SCOPED_TRACE(VectorPathName(path));
        struct Case {
            std::int32_t start, n;
        };
        std::vector<Case> cases{{0, 65536}, {3, 640}, {1, 0}};
        // Starts cycle through 2, 4, 1, 3, 0, so short rows begin at both odd and even pixels.
        for (std::int32_t n = 1; n <= 33; ++n) cases.push_back({n * 7 % 5, n});
        for (const Case& c : cases) {
            std::vector<std::uint32_t> dst(static_cast<std::size_t>(c.n) + 2, kGuard);
            std::vector<std::uint8_t> kept(static_cast<std::size_t>(c.n) * 2 + 2, 0xA5);
            // Output begins one pixel in, which leaves a guard value on either side.
            plat::ShowRow565(reinterpret_cast<const std::uint8_t*>(colours.data() + c.start), kept.data(),
                             dst.data() + 1, c.n, path);
            std::int32_t wrong = 0;
            for (std::int32_t i = 0; i < c.n; ++i)
                if ((dst[static_cast<std::size_t>(i) + 1] & 0xFFFFFFu) !=
                    (sdl[static_cast<std::size_t>(c.start + i)] & 0xFFFFFFu))
                    ++wrong;
            EXPECT_EQ(wrong, 0) << "n " << c.n;
            EXPECT_EQ(dst.front(), kGuard);
            EXPECT_EQ(dst.back(), kGuard) << "n " << c.n;
            EXPECT_EQ(std::memcmp(kept.data(), colours.data() + c.start, static_cast<std::size_t>(c.n) * 2), 0);
            EXPECT_EQ(kept[static_cast<std::size_t>(c.n) * 2], 0xA5);
        }
    }
}

}  // namespace
