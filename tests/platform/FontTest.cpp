/*
 * Holds the headless font, which draws characters as plain boxes, to exact sizes and pixels. The
 * drawing tests make a font from Desc, draw into a Target of 16 or 32 bits and compare each pixel
 * with a formula for the character cells and the ink inside them. The sentinel in Target's padding
 * then shows whether a clipped draw ran past the end of a row. The last test leaves drawing aside
 * and covers adding and removing font files.
 */
#include "platform/Font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/headless/HeadlessFonts.h"
#include "tests/support/TestPlatform.h"

namespace {

// A target with a padded pitch whose padding holds a sentinel.
struct Target {
    // view.pixels points into this buffer, so it must not be resized once the target is built, and
    // a copied Target would still draw into the first one's pixels.
    std::vector<std::uint8_t> bytes;
    plat::PixelTarget view;

    Target(std::int32_t bits, std::int32_t w, std::int32_t h) {
        view.width = w;
        view.height = h;
        view.bitsPerPixel = bits;
        // Eight bytes of padding follow each row: ten pixels of 16 bits take 20 bytes and give a
        // pitch of 28.
        view.pitch = w * bits / 8 + 8;
        if (bits == 16) {
            view.redMask = 0xF800;
            view.greenMask = 0x07E0;
            view.blueMask = 0x001F;
        } else {
            view.redMask = 0xFF0000;
            view.greenMask = 0x00FF00;
            view.blueMask = 0x0000FF;
        }
        bytes.assign(static_cast<std::size_t>(view.pitch) * h, 0xEE);
        // The whole buffer starts as sentinel; only the visible part of each row is cleared to
        // black.
        for (std::int32_t y = 0; y < h; ++y) std::memset(bytes.data() + y * view.pitch, 0, w * bits / 8);
        view.pixels = bytes.data();
    }
    std::uint32_t At(std::int32_t x, std::int32_t y) const {
        const std::uint8_t* p = bytes.data() + y * view.pitch + x * view.bitsPerPixel / 8;
        if (view.bitsPerPixel == 16) return static_cast<std::uint32_t>(p[0] | p[1] << 8);
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    bool PaddingIntact() const {
        std::int32_t used = view.width * view.bitsPerPixel / 8;
        for (std::int32_t y = 0; y < view.height; ++y)
            for (std::int32_t i = used; i < view.pitch; ++i)
                if (bytes[static_cast<std::size_t>(y) * view.pitch + i] != 0xEE) return false;
        return true;
    }
};

plat::FontDesc Desc(std::int32_t height, std::int32_t width = 0, std::int32_t weight = 400) {
    plat::FontDesc d;
    d.face = "Orvek1";
    d.height = height;
    d.width = width;
    d.weight = weight;
    return d;
}

}  // namespace

TEST(HeadlessFont, Metrics) {
    plat::HeadlessFontService fonts;
    struct Case {
        std::int32_t height, width, weight;
        const char* text;
        std::int32_t w, h;
    };
    // The advance is half the height rounded up, so 12 gives 6 and 7 gives 4; weight 700 adds one
    // and a given width replaces it. Height -12 makes a cell of 15, and 0 stands for 16. Bytes
    // above 0x7F count as one character each.
    const Case cases[] = {
        {12, 0, 400, "Hello", 30, 12}, {12, 0, 700, "Hello", 35, 12}, {-12, 0, 400, "ab", 16, 15},
        {0, 0, 400, "abc", 24, 16},    {20, 4, 400, "abc", 12, 20},   {12, 0, 400, "", 0, 12},
        {7, 0, 400, "\x80\xff ", 12, 7},
    };
    for (const Case& c : cases) {
        auto f = fonts.CreateFont(Desc(c.height, c.width, c.weight));
        ASSERT_TRUE(f);
        plat::TextSize s = f->Measure(c.text);
        EXPECT_EQ(s.width, c.w) << c.height << " " << c.text;
        EXPECT_EQ(s.height, c.h) << c.height << " " << c.text;
    }
}

TEST(HeadlessFont, DrawsExactBoxesTransparentAndOpaque) {
    plat::HeadlessFontService fonts;
    auto f = fonts.CreateFont(Desc(6));  // advance 3, boxes 2 x 5
    for (bool opaque : {false, true}) {
        Target t(32, 12, 8);
        f->Draw(t.view, 1, 1, "A B", 0x0000FF /* red */, opaque, 0x00FF00 /* green */);
        for (std::int32_t y = 0; y < 8; ++y)
            for (std::int32_t x = 0; x < 12; ++x) {
                // Three cells of 3 x 6 start at (1, 1) and cover x 1 to 9 and y 1 to 6. The space
                // in the middle has no ink, but an opaque draw still fills its background.
                bool inCells = x >= 1 && x < 10 && y >= 1 && y < 7;
                bool ink = y >= 1 && y < 6 && ((x >= 1 && x < 3) || (x >= 7 && x < 9));
                std::uint32_t want = ink ? 0xFF0000u : (opaque && inCells) ? 0x00FF00u : 0u;
                ASSERT_EQ(t.At(x, y), want) << opaque << " at " << x << "," << y;
            }
        EXPECT_TRUE(t.PaddingIntact());
    }
}

TEST(HeadlessFont, ClipsAtEveryEdgeIn16Bits) {
    plat::HeadlessFontService fonts;
    auto f = fonts.CreateFont(Desc(6));
    struct Case {
        std::int32_t x, y;
    };
    // The first four positions cut the text at the left, right, top and bottom; the others lie
    // wholly outside, the last two far enough out to overflow 32-bit sums.
    for (const Case& c : {Case{-4, 0}, Case{8, 0}, Case{0, -3}, Case{0, 5}, Case{-100, -100}, Case{100, 100},
                          Case{-2147483647, 0}, Case{2147483600, 2147483600}}) {
        Target t(16, 10, 8);
        // Colours passed to Draw have red in the low byte, so 0x0000FF comes out as 0xF800 and the
        // background 0xFF0000 as 0x001F.
        f->Draw(t.view, c.x, c.y, "WWWW", 0x0000FF, true, 0xFF0000);
        for (std::int32_t y = 0; y < 8; ++y)
            for (std::int32_t x = 0; x < 10; ++x) {
                // Widened to 64 bits because 9 - (-2147483647) does not fit in 32.
                std::int64_t cx = std::int64_t{x} - c.x, cy = std::int64_t{y} - c.y;
                bool inCells = cx >= 0 && cx < 12 && cy >= 0 && cy < 6;
                bool ink = inCells && cx % 3 < 2 && cy < 5;
                std::uint32_t want = ink ? 0xF800u : inCells ? 0x001Fu : 0u;
                ASSERT_EQ(t.At(x, y), want) << c.x << "," << c.y << " at " << x << "," << y;
            }
        EXPECT_TRUE(t.PaddingIntact());
    }
}

TEST(HeadlessFont, UnderlineAndStrikeOut) {
    plat::HeadlessFontService fonts;
    plat::FontDesc d = Desc(6);
    d.underline = true;
    d.strikeOut = true;
    auto f = fonts.CreateFont(d);
    Target t(32, 8, 6);
    // A space has no ink of its own, so only the two lines show, at rows 3 and 5 and one advance
    // of 3 pixels wide.
    f->Draw(t.view, 0, 0, " ", 0xFFFFFF, false, 0);
    for (std::int32_t y = 0; y < 6; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            EXPECT_EQ(t.At(x, y), (x < 3 && (y == 5 || y == 3)) ? 0xFFFFFFu : 0u) << x << "," << y;
}

TEST(HeadlessFont, FilesMustExist) {
    TestPlatform p;
    p.WriteHostFile("Zandorel.FON", "font");
    EXPECT_TRUE(p.fonts.AddFontFile("ZANDOREL.fon"));
    EXPECT_FALSE(p.fonts.AddFontFile("missing.fon"));
    EXPECT_TRUE(p.fonts.RemoveFontFile("ZANDOREL.fon"));
    // The file is still on disk, but the font was already removed, so a second removal fails.
    EXPECT_FALSE(p.fonts.RemoveFontFile("ZANDOREL.fon"));
}
