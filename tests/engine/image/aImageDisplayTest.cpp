#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/image/aImage.h"
#include "engine/image/aSurfaceView.h"

namespace {

// A small surface with a padded pitch; the padding holds a sentinel that no
// blit may touch.
struct Surface {
    std::vector<std::uint8_t> bytes;
    aSurfaceView view;

    Surface(std::int32_t bits, std::int32_t w, std::int32_t h, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        view.width = w;
        view.height = h;
        view.bitsPerPixel = bits;
        view.pitch = w * bits / 8 + 12;
        view.redMask = r;
        view.greenMask = g;
        view.blueMask = b;
        bytes.assign(static_cast<std::size_t>(view.pitch) * h, 0xEE);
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

Surface Rgb565(std::int32_t w, std::int32_t h) { return Surface(16, w, h, 0xF800, 0x07E0, 0x001F); }
Surface Xrgb(std::int32_t w, std::int32_t h) { return Surface(32, w, h, 0xFF0000, 0x00FF00, 0x0000FF); }

// Puts one picture pixel of the given colour (red, green, blue) at (x, y).
void Put(aImage& img, std::int32_t x, std::int32_t y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::uint8_t* p = img.Row(y) + x * img.BytesPerPixel();
    switch (img.Bits()) {
        case 8:
            *p = r;  // red is the palette index here
            break;
        case 16: {
            std::uint16_t v = static_cast<std::uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
            p[0] = static_cast<std::uint8_t>(v);
            p[1] = static_cast<std::uint8_t>(v >> 8);
            break;
        }
        default:
            p[0] = b;
            p[1] = g;
            p[2] = r;
            if (img.Bits() == 32) p[3] = 0x80;  // alpha is ignored
    }
}

// A screen layout: its depth and channel masks.
struct DisplayLayout {
    const char* name;
    std::int32_t bits;
    std::uint32_t r, g, b;
};

}  // namespace

TEST(aImageDisplay1, ColoursOfEveryFormatAtANegativePosition) {
    struct Case {
        const char* what;
        std::int32_t format, orientation;
        bool palette;
        std::uint32_t want565, want32;  // the screen pixel of colour (200, 100, 50) / index 3
    };
    // Colour (r 200, g 100, b 50); in 5-5-5 it is (25, 12, 6) whose 8-bit
    // widening is (206, 99, 49).
    const Case cases[] = {
        {"palette", 8, 2, true, (200 >> 3) << 11 | (100 >> 2) << 5 | (50 >> 3), 0xC86432},
        {"no palette", 8, 2, false, 0, 0},
        {"5-5-5", 16, 2, false, 25u << 11 | (99 >> 2) << 5 | 6, 0xCE6331},
        {"5-5-5 top-down", 17, 1, false, 25u << 11 | (99 >> 2) << 5 | 6, 0xCE6331},
        {"24", 24, 2, false, (200 >> 3) << 11 | (100 >> 2) << 5 | (50 >> 3), 0xC86432},
        {"24 top-down", 24, 1, false, (200 >> 3) << 11 | (100 >> 2) << 5 | (50 >> 3), 0xC86432},
        {"32", 32, 2, false, (200 >> 3) << 11 | (100 >> 2) << 5 | (50 >> 3), 0xC86432},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 7 wide: rows that are not a multiple of 4 bytes show a stride fault.
        aImage img;
        ASSERT_TRUE(img.Create(c.format, c.orientation, 7, 5));
        if (c.palette) {
            ASSERT_TRUE(img.NewPallette());
            img.GetPallette()->entries[3] = {200, 100, 50};
        }
        // One coloured pixel at picture (4, 3); the rest black (index 0).
        if (img.Bits() == 8)
            Put(img, 4, 3, 3, 0, 0);
        else
            Put(img, 4, 3, 200, 100, 50);
        for (int bits : {16, 32}) {
            Surface s = bits == 16 ? Rgb565(6, 4) : Xrgb(6, 4);
            // The picture's (4, 3) lands on the screen's (1, 1).
            img.Display1(s.view, -3, -2);
            for (std::int32_t y = 0; y < 4; ++y)
                for (std::int32_t x = 0; x < 6; ++x) {
                    std::uint32_t want = (x == 1 && y == 1) ? (bits == 16 ? c.want565 : c.want32) : 0;
                    ASSERT_EQ(s.At(x, y), want) << bits << " bits at " << x << "," << y;
                }
            EXPECT_TRUE(s.PaddingIntact());
        }
    }
}

TEST(aImageDisplay1, ClipsAtEveryEdge) {
    struct Case {
        std::int32_t x, y;
        std::int32_t drawn;  // pixels written
    };
    // A 4x3 white image on a 10x8 screen.
    const Case cases[] = {
        {0, 0, 12},   {3, 2, 12},    {-2, 0, 6},     {8, 0, 6},     {0, -2, 4},    {0, 7, 4},
        {-4, 0, 0},   {10, 0, 0},    {0, -3, 0},     {0, 8, 0},     {-3, -2, 1},   {9, 7, 1},
        {-100000, 0, 0}, {0x7FFFFFF0, 0x7FFFFFF0, 0}, {-0x7FFFFFFF, -0x7FFFFFFF, 0},
    };
    aImage img;
    ASSERT_TRUE(img.Create(24, 2, 4, 3));
    img.Fill(0xFFFFFF);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Surface s = Xrgb(10, 8);
        img.Display1(s.view, c.x, c.y);
        std::int32_t drawn = 0;
        for (std::int32_t y = 0; y < 8; ++y)
            for (std::int32_t x = 0; x < 10; ++x) {
                bool inside = x >= c.x && x < std::int64_t{c.x} + 4 && y >= c.y && y < std::int64_t{c.y} + 3;
                EXPECT_EQ(s.At(x, y), inside ? 0xFFFFFFu : 0u);
                drawn += s.At(x, y) != 0;
            }
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_TRUE(s.PaddingIntact());
    }
    // Larger than the screen: every pixel, nothing beyond.
    aImage big;
    ASSERT_TRUE(big.Create(16, 1, 30, 20));
    big.Fill(0xFFFFFF);
    Surface s = Rgb565(10, 8);
    big.Display1(s.view, -5, -5);
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 10; ++x) ASSERT_EQ(s.At(x, y), 0xFFFFu);
    EXPECT_TRUE(s.PaddingIntact());
}

TEST(aImageDisplay1, UnknownDepthDrawsNothing) {
    aImage img;
    ASSERT_TRUE(img.Create(24, 1, 4, 4));
    img.Fill(0xFFFFFF);
    img.OverrideBitsForTest(12);
    Surface s = Rgb565(4, 4);
    img.Display1(s.view, 0, 0);
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 4; ++x) EXPECT_EQ(s.At(x, y), 0u);
}

// Every 16-bit picture value (the top bit too) onto 16- and 32-bit
// surfaces of several layouts, against each 5-bit field widened by
// repeating its top bits and placed in the channel as the other formats
// place a byte: the shift-only loop and, for channels wider than a byte,
// the tables.
TEST(aImageDisplay1, EverySixteenBitValueOnEveryLayout) {
    const DisplayLayout layouts[] = {
        {"5-6-5", 16, 0xF800, 0x07E0, 0x001F},       {"5-5-5", 16, 0x7C00, 0x03E0, 0x001F},
        {"6-5-5", 16, 0xFC00, 0x03E0, 0x001F},       {"blue first 5-6-5", 16, 0x001F, 0x07E0, 0xF800},
        {"8-8-8", 32, 0xFF0000, 0x00FF00, 0x0000FF}, {"blue first 8-8-8", 32, 0x0000FF, 0x00FF00, 0xFF0000},
        {"10-10-10", 32, 0x3FF00000, 0x000FFC00, 0x000003FF},
    };
    // 256 x 256 pictures hold every value once; a width that is no
    // multiple of a vector's pixels and a shifted position test the ends.
    aImage img;
    ASSERT_TRUE(img.Create(16, 1, 257, 256));
    for (std::int32_t y = 0; y < 256; ++y)
        for (std::int32_t x = 0; x < 257; ++x) {
            const std::uint32_t v = static_cast<std::uint32_t>(y * 256 + x) & 0xFFFF;
            img.Row(y)[x * 2] = static_cast<std::uint8_t>(v);
            img.Row(y)[x * 2 + 1] = static_cast<std::uint8_t>(v >> 8);
        }
    for (const DisplayLayout& l : layouts) {
        Surface s(l.bits, 260, 257, l.r, l.g, l.b);
        img.Display1(s.view, 3, 1);
        const aChannel cr = aChannel::FromMask(l.r), cg = aChannel::FromMask(l.g), cb = aChannel::FromMask(l.b);
        for (std::int32_t y = 0; y < 256; ++y)
            for (std::int32_t x = 0; x < 257; ++x) {
                const std::uint32_t v = static_cast<std::uint32_t>(y * 256 + x) & 0xFFFF;
                auto wide = [](std::uint32_t f) { return f << 3 | f >> 2; };
                const std::uint32_t want =
                    cr.Place(wide((v >> 10) & 31)) | cg.Place(wide((v >> 5) & 31)) | cb.Place(wide(v & 31));
                ASSERT_EQ(s.At(x + 3, y + 1), want) << l.name << " value " << v;
            }
        EXPECT_EQ(s.At(2, 1), 0u) << l.name;
        EXPECT_TRUE(s.PaddingIntact()) << l.name;
    }
}

// 24- and 32-bit pictures of varied colours onto surfaces of several
// layouts, against each byte placed in its channel: the vector steps (four
// pixels, a 24-bit read reaching two pixels further), the pixels left at a
// row's end, a picture cut on the left so rows start mid-picture, and the
// tables for channels wider than a byte.
TEST(aImageDisplay1, TrueColourPicturesOnEveryLayout) {
    const DisplayLayout layouts[] = {
        {"5-6-5", 16, 0xF800, 0x07E0, 0x001F},       {"5-5-5", 16, 0x7C00, 0x03E0, 0x001F},
        {"blue first 5-6-5", 16, 0x001F, 0x07E0, 0xF800}, {"no green", 16, 0xF800, 0, 0x001F},
        {"8-8-8", 32, 0xFF0000, 0x00FF00, 0x0000FF}, {"blue first 8-8-8", 32, 0x0000FF, 0x00FF00, 0xFF0000},
        {"10-10-10", 32, 0x3FF00000, 0x000FFC00, 0x000003FF},
    };
    for (std::int32_t format : {24, 32}) {
        for (std::int32_t width : {1, 5, 6, 7, 67}) {
            aImage img;
            ASSERT_TRUE(img.Create(format, 2, width, 3));
            std::uint32_t seed = 12345;
            for (std::int32_t y = 0; y < 3; ++y)
                for (std::int32_t x = 0; x < width; ++x) {
                    seed = seed * 1103515245u + 12345u;
                    Put(img, x, y, static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                        static_cast<std::uint8_t>(seed >> 8));
                }
            for (const DisplayLayout& l : layouts) {
                for (std::int32_t at : {-1, 0, 3}) {
                    SCOPED_TRACE(testing::Message() << format << " bits, " << width << " wide at " << at << " on "
                                                    << l.name);
                    Surface s(l.bits, width + 4, 4, l.r, l.g, l.b);
                    img.Display1(s.view, at, 1);
                    const aChannel cr = aChannel::FromMask(l.r), cg = aChannel::FromMask(l.g),
                                   cb = aChannel::FromMask(l.b);
                    for (std::int32_t y = 0; y < 4; ++y)
                        for (std::int32_t x = 0; x < width + 4; ++x) {
                            const std::int32_t px = x - at, py = y - 1;
                            std::uint32_t want = 0;
                            if (px >= 0 && px < width && py >= 0 && py < 3) {
                                const std::uint8_t* p = img.Row(py) + px * img.BytesPerPixel();
                                want = cr.Place(p[2]) | cg.Place(p[1]) | cb.Place(p[0]);
                            }
                            ASSERT_EQ(s.At(x, y), want) << x << "," << y;
                        }
                    EXPECT_TRUE(s.PaddingIntact());
                }
            }
        }
    }
}

// A picture that keeps its screen copy must draw, from the first frame and
// from every later one, exactly what the plain blit draws: every depth it is
// kept for, both row orders, positions clipped on each side, and layouts
// whose channels are narrower and wider than a byte.
TEST(aImageDisplay1, AKeptScreenCopyDrawsWhatTheBlitDraws) {
    const DisplayLayout layouts[] = {
        {"5-6-5", 16, 0xF800, 0x07E0, 0x001F},
        {"5-5-5", 16, 0x7C00, 0x03E0, 0x001F},
        {"8-8-8", 32, 0xFF0000, 0x00FF00, 0x0000FF},
        {"10-10-10", 32, 0x3FF00000, 0x000FFC00, 0x000003FF},
    };
    struct At {
        std::int32_t x, y;
    };
    const At places[] = {{-3, -1}, {0, 0}, {2, 1}, {6, 3}};
    for (std::int32_t format : {16, 24, 32}) {
        for (std::int32_t orientation : {1, 2}) {
            for (std::int32_t width : {5, 67}) {
                aImage plain, kept;
                ASSERT_TRUE(plain.Create(format, orientation, width, 4));
                ASSERT_TRUE(kept.Create(format, orientation, width, 4));
                kept.KeepScreenCopy(true);
                std::uint32_t seed = 777;
                for (std::int32_t y = 0; y < 4; ++y)
                    for (std::int32_t x = 0; x < width; ++x) {
                        seed = seed * 1103515245u + 12345u;
                        const auto r = static_cast<std::uint8_t>(seed >> 24), g = static_cast<std::uint8_t>(seed >> 16),
                                   b = static_cast<std::uint8_t>(seed >> 8);
                        Put(plain, x, y, r, g, b);
                        Put(kept, x, y, r, g, b);
                    }
                for (const DisplayLayout& l : layouts) {
                    for (const At& at : places) {
                        SCOPED_TRACE(testing::Message() << format << " bits, order " << orientation << ", " << width
                                                        << " wide at " << at.x << "," << at.y << " on " << l.name);
                        Surface want(l.bits, width + 5, 6, l.r, l.g, l.b);
                        plain.Display1(want.view, at.x, at.y);
                        for (int frame = 0; frame < 2; ++frame) {
                            Surface got(l.bits, width + 5, 6, l.r, l.g, l.b);
                            kept.Display1(got.view, at.x, at.y);
                            ASSERT_EQ(got.bytes, want.bytes) << "frame " << frame;
                        }
                        EXPECT_TRUE(kept.HasScreenCopy());
                        EXPECT_FALSE(plain.HasScreenCopy());
                    }
                }
            }
        }
    }
}

// The copy never outlives the pixels it was made from: every way the image
// changes drops it, and the next frame shows the change.
TEST(aImageDisplay1, AKeptScreenCopyFollowsEveryChangeOfThePicture) {
    const auto red565 = 0xF800u, green565 = 0x07E0u, blue565 = 0x001Fu;
    aImage img;
    ASSERT_TRUE(img.Create(24, 1, 4, 2));
    img.KeepScreenCopy(true);
    img.Fill(0x0000FF);  // red
    auto firstPixel = [&](Surface&& s) {
        img.Display1(s.view, 0, 0);
        return s.At(0, 0);
    };
    EXPECT_EQ(firstPixel(Rgb565(4, 2)), red565);
    ASSERT_TRUE(img.HasScreenCopy());

    img.Fill(0x00FF00);  // green
    EXPECT_FALSE(img.HasScreenCopy());
    EXPECT_EQ(firstPixel(Rgb565(4, 2)), green565);

    // Written through the row cursor, as the readers write.
    std::uint8_t* p = img.SetOffset(0, 0);
    EXPECT_FALSE(img.HasScreenCopy());
    p[0] = 0xFF, p[1] = 0, p[2] = 0;  // blue
    EXPECT_EQ(firstPixel(Rgb565(4, 2)), blue565);
    img.GetNextRow(1);
    EXPECT_FALSE(img.HasScreenCopy());

    // Another layout is a new copy, and going back makes the first again.
    EXPECT_EQ(firstPixel(Xrgb(4, 2)), 0x0000FFu);
    EXPECT_EQ(firstPixel(Rgb565(4, 2)), blue565);

    // Made anew: the old copy must not show through the new picture.
    ASSERT_TRUE(img.Create(24, 1, 4, 2));
    EXPECT_FALSE(img.HasScreenCopy());
    img.Fill(0x0000FF);
    EXPECT_EQ(firstPixel(Rgb565(4, 2)), red565);

    img.KeepScreenCopy(false);
    EXPECT_FALSE(img.HasScreenCopy());
    img.Fill(0x00FF00);
    EXPECT_EQ(firstPixel(Rgb565(4, 2)), green565);
    EXPECT_FALSE(img.HasScreenCopy());

    // A palette picture is always drawn through its palette.
    aImage indexed;
    ASSERT_TRUE(indexed.Create(8, 1, 4, 2));
    indexed.KeepScreenCopy(true);
    Surface s = Rgb565(4, 2);
    indexed.Display1(s.view, 0, 0);
    EXPECT_FALSE(indexed.HasScreenCopy());
}
