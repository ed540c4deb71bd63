/*
 * Drives the SDL font service with files the tests write and with the DejaVu faces. OrvekFont
 * makes glyphs so regular that their drawing is compared pixel by pixel; DejaVu's shapes are not
 * spelled out here, so that test counts inked pixels inside and outside the measured box. Text is
 * drawn into an RgbTarget through its view and read back with At.
 */
#include "platform/sdl/SdlFonts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/TestPlatform.h"
#include "tools/lib/FntWriter.h"

namespace {

// The game's own case: a bitmap font whose face is "Orvek1", as a .FON
// module or a bare font resource. Every printable character is a 5 x 11 box
// in a 6 x 12 cell, so what is drawn can be predicted exactly.
std::string OrvekFont(bool module) {
    FntSpec s;
    s.face = "Orvek1";
    s.height = 12;
    s.ascent = 10;
    // Codes up to 32 have no ink, so a space only advances. Column 5 and row 11 of the cell stay
    // clear, which keeps neighbouring boxes apart.
    s.ink = [](std::uint8_t c, std::int32_t x, std::int32_t y) { return c > 32 && x < 5 && y < 11; };
    auto bytes = module ? EncodeFon(s) : EncodeFnt(s);
    return std::string(bytes.begin(), bytes.end());
}

// The view points into the storage of the pixels vector, so the view of a copied RgbTarget would
// still draw into the original's pixels.
struct RgbTarget {
    std::vector<std::uint32_t> pixels;
    plat::PixelTarget view;

    RgbTarget(std::int32_t w, std::int32_t h) : pixels(static_cast<std::size_t>(w) * h, 0) {
        view.pixels = reinterpret_cast<std::uint8_t*>(pixels.data());
        view.pitch = w * 4;
        view.width = w;
        view.height = h;
        view.bitsPerPixel = 32;
        view.redMask = 0xFF0000;
        view.greenMask = 0x00FF00;
        view.blueMask = 0x0000FF;
    }
    std::uint32_t At(std::int32_t x, std::int32_t y) const { return pixels[y * view.width + x]; }
};

plat::FontDesc FaceDesc(const char* face, std::int32_t height) {
    plat::FontDesc d;
    d.face = face;
    d.height = height;
    return d;
}

}  // namespace

TEST(SdlFont, AddedBitmapFontIsFoundByItsFaceWhateverTheExtension) {
    TestPlatform p;
    plat::SdlFontService fonts;
    ASSERT_TRUE(fonts.Ok());
    struct File {
        const char* name;
        bool module;
    };
    for (const File& file : {File{"Zandorel.FON", true}, File{"orvek.dat", false}, File{"orvek.ttf", true}}) {
        const char* name = file.name;
        SCOPED_TRACE(name);
        p.WriteHostFile(name, OrvekFont(file.module));
        ASSERT_TRUE(fonts.AddFontFile(name));
        auto f = fonts.CreateFont(FaceDesc("ORVEK1", 12));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->FaceName(), "Orvek1");
        plat::TextSize s = f->Measure("Hi there");
        EXPECT_EQ(s.width, 48);
        EXPECT_EQ(s.height, 12);

        RgbTarget t(64, 16);
        // The text colour carries red in its low byte while the target's red mask is 0xFF0000, so
        // 0x0000FF reads back as 0xFF0000.
        f->Draw(t.view, 2, 3, "A B", 0x0000FF, false, 0);
        for (std::int32_t y = 0; y < 16; ++y)
            for (std::int32_t x = 0; x < 64; ++x) {
                // From x = 2 the 6 pixel cells start at 2, 8 and 14: A inks columns 2 to 6, the
                // space none, B 14 to 18. Rows run from 3 to 13.
                bool ink = y >= 3 && y < 14 && ((x >= 2 && x < 7) || (x >= 14 && x < 19));
                ASSERT_EQ(t.At(x, y), ink ? 0xFF0000u : 0u) << x << "," << y;
            }
        // Removed before the next round, so that the face found there has to come from that
        // round's file.
        EXPECT_TRUE(fonts.RemoveFontFile(name));
    }
}

TEST(SdlFont, RefusesFilesThatHoldNoFont) {
    TestPlatform p;
    plat::SdlFontService fonts;
    p.WriteHostFile("bad.fon", "this is not a font at all");
    EXPECT_FALSE(fonts.AddFontFile("bad.fon"));
    EXPECT_FALSE(fonts.AddFontFile("missing.fon"));
    EXPECT_FALSE(fonts.RemoveFontFile("bad.fon"));
}

TEST(SdlFont, UnknownFaceFallsBackToDejaVuAndInstalledFacesAreFound) {
    TestPlatform p;
    plat::SdlFontService fonts;
    auto f = fonts.CreateFont(FaceDesc("No Such Face Anywhere", 16));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->FaceName(), "DejaVu Sans");
    EXPECT_NEAR(f->CellHeight(), 16, 1);

    auto serif = fonts.CreateFont(FaceDesc("dejavu serif", -20));
    ASSERT_TRUE(serif);
    EXPECT_EQ(serif->FaceName(), "DejaVu Serif");
}

TEST(SdlFont, OneLineHasInkWhereTheTextIs) {
    TestPlatform p;
    plat::SdlFontService fonts;
    auto f = fonts.CreateFont(FaceDesc("DejaVu Sans", 20));
    ASSERT_TRUE(f);
    // A hex escape takes in every hex digit that follows; here the space and the t end the
    // escapes.
    const char* text = "Kestrin \x80 \xe9t\xe9";  // euro sign and e-acute in code page 1252
    plat::TextSize s = f->Measure(text);
    ASSERT_GT(s.width, 40);
    RgbTarget t(200, 40);
    const std::int32_t x0 = 10, y0 = 8;
    f->Draw(t.view, x0, y0, text, 0xFFFFFF, false, 0);
    std::int32_t inside = 0, outside = 0;
    for (std::int32_t y = 0; y < 40; ++y)
        for (std::int32_t x = 0; x < 200; ++x) {
            // Glyphs may overhang the measured width a little, hence two columns of slack at each
            // side; rows get none.
            bool in = x >= x0 - 2 && x < x0 + s.width + 2 && y >= y0 && y < y0 + s.height;
            (in ? inside : outside) += t.At(x, y) != 0;
        }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
    // The euro sign has a glyph of its own, not the box of a missing one.
    plat::TextSize euro = f->Measure("\x80");
    EXPECT_GT(euro.width, 0);

    // Opaque: the whole box is background where there is no ink.
    RgbTarget o(200, 40);
    f->Draw(o.view, x0, y0, text, 0xFFFFFF, true, 0x0000FF);
    EXPECT_EQ(o.At(x0, y0), 0xFF0000u);
    EXPECT_EQ(o.At(x0 + s.width - 1, y0 + s.height - 1), 0xFF0000u);
    // The box is half-open: its last column is x0 + s.width - 1, and this pixel keeps the target's
    // initial 0.
    EXPECT_EQ(o.At(x0 + s.width, y0), 0u);
}
