/*
 * Runs the video device on a headless display and compares whole screens with a slow, simple model
 * of what a draw should leave. A test opens the display with given channel masks, lets the device
 * draw, then locks the screen and checks it pixel by pixel against a function of the position. The
 * model turns masks into shifts, packs 8-bit colours with them and blends one channel at a time.
 * The device and the free drawing functions work on the shell's display, so that is reset and set
 * up before the device is initialised.
 */
#include "engine/video/aVideoDeviceRaw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/image/AlphaBlit.h"
#include "engine/shell/Shell.h"
#include "engine/video/aFontHandler.h"
#include "engine/image/aImage.h"
#include "engine/video/aText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"

using Lines = std::vector<std::string>;

namespace {

struct Layout {
    const char* name;
    std::int32_t bits;
    std::uint32_t r, g, b;
};

const Layout k565{"565", 16, 0xF800, 0x07E0, 0x001F};
const Layout k555{"555", 16, 0x7C00, 0x03E0, 0x001F};
// Offered by the headless display for tests only.
const Layout k655{"655", 16, 0xFC00, 0x03E0, 0x001F};
const Layout k556{"556", 16, 0xF800, 0x07C0, 0x003F};
const Layout kXrgb{"xrgb", 32, 0xFF0000, 0x00FF00, 0x0000FF};

struct Channel {
    std::uint32_t shift = 0, width = 0;
    // Counts the zero bits below the mask, then the ones in it: 0x07E0 gives shift 5 and width 6.
    // The mask must be one unbroken run, as counting stops at the first gap.
    explicit Channel(std::uint32_t m) {
        while (m && !(m & 1)) m >>= 1, ++shift;
        while (m & 1) m >>= 1, ++width;
    }
    // Keeps the top bits of an 8-bit value and moves them to the channel's place, without
    // rounding: with 0x07E0, 0x7F becomes 0x1F << 5 = 0x3E0. The width must not pass 8.
    std::uint32_t Put(std::uint32_t v8) const { return (v8 >> (8 - width)) << shift; }
};

// The screen pixel of an 8-bit colour on a layout.
std::uint32_t Pack(const Layout& l, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return Channel(l.r).Put(r) | Channel(l.g).Put(g) | Channel(l.b).Put(b);
}

// A device on the headless display with the layout, at 640x480.
class VideoDeviceTest : public testing::Test {
protected:
    // The order matters: the reset clears what an earlier open left, and the display gets its
    // masks before the mode is set, so the device finds them when Init works out its 16-bit table.
    // A test can call this again to change the layout.
    void Open(const Layout& l) {
        ResetShell();
        layout = l;
        if (l.bits == 16) p.display.SetFormat16(l.r, l.g, l.b);
        p.display.SetRefreshRate(0);
        ASSERT_TRUE(InitDirectDraw());
        ASSERT_TRUE(InitDisplayMode(640, 480, l.bits));
        ASSERT_TRUE(dev.Init(nullptr, 640, 480, static_cast<std::uint32_t>(l.bits)));
    }
    void TearDown() override { ResetShell(); }

    std::uint32_t At(std::int32_t x, std::int32_t y) {
        plat::ScopedLock lock(p.display);
        EXPECT_TRUE(lock);
        const std::uint8_t* q = lock.Pixels() + y * lock.Pitch() + x * layout.bits / 8;
        // A 16-bit pixel is put together low byte first; a 32-bit one is copied whole, its top
        // byte included.
        if (layout.bits == 16) return static_cast<std::uint32_t>(q[0] | q[1] << 8);
        std::uint32_t v;
        std::memcpy(&v, q, 4);
        return v;
    }
    void Set(std::int32_t x, std::int32_t y, std::uint32_t v) {
        plat::ScopedLock lock(p.display);
        std::uint8_t* q = lock.Pixels() + y * lock.Pitch() + x * layout.bits / 8;
        std::memcpy(q, &v, static_cast<std::size_t>(layout.bits / 8));
    }
    // Every screen pixel against a function of its position.
    void ExpectScreen(const std::function<std::uint32_t(std::int32_t, std::int32_t)>& want, const std::string& what) {
        plat::ScopedLock lock(p.display);
        ASSERT_TRUE(lock);
        // One lock serves the whole comparison, and it stops after five bad pixels, so a broken
        // blit does not flood the output.
        int bad = 0;
        for (std::int32_t y = 0; y < 480 && bad < 5; ++y)
            for (std::int32_t x = 0; x < 640 && bad < 5; ++x) {
                const std::uint8_t* q = lock.Pixels() + y * lock.Pitch() + x * layout.bits / 8;
                std::uint32_t v = 0;
                std::memcpy(&v, q, static_cast<std::size_t>(layout.bits / 8));
                std::uint32_t w = want(x, y);
                if (v != w) {
                    ADD_FAILURE() << what << " at " << x << "," << y << ": " << std::hex << v << " want " << w;
                    ++bad;
                }
            }
        // The loop reads only the 640 pixels of a row, so a draw that ran into the padding shows
        // up only here.
        EXPECT_TRUE(p.display.PaddingIntact()) << what;
    }

    TestPlatform p;
    aVideoDeviceRaw dev;
    Layout layout{};
};

// A picture whose pixels vary with their position, with black pixels and
// (for 32 bits) alpha 0, 255 and middle values among them.
std::unique_ptr<aImage> Picture(std::int32_t format, std::int32_t orientation, std::int32_t w, std::int32_t h) {
    auto img = std::make_unique<aImage>();
    EXPECT_TRUE(img->Create(format, orientation, w, h));
    if (format == 8) {
        img->NewPallette();
        for (int i = 0; i < 256; ++i)
            img->GetPallette()->entries[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                              static_cast<std::uint8_t>(i * 7)};
    }
    for (std::int32_t y = 0; y < h; ++y) {
        std::uint8_t* row = img->Row(y);
        for (std::int32_t x = 0; x < w; ++x) {
            std::uint32_t seed = static_cast<std::uint32_t>(x * 37 + y * 101);
            // One pixel in five is black, along diagonals, which gives the colour key holes to
            // skip. Depths 8 and 16 ignore this and take their value straight from seed.
            bool black = (x + y) % 5 == 0;
            std::uint8_t r = black ? 0 : static_cast<std::uint8_t>(seed * 13);
            std::uint8_t g = black ? 0 : static_cast<std::uint8_t>(seed * 7 + 1);
            std::uint8_t b = black ? 0 : static_cast<std::uint8_t>(seed * 3 + 2);
            switch (img->Bits()) {
                case 8:
                    row[x] = static_cast<std::uint8_t>(seed);
                    break;
                case 16: {
                    std::uint16_t v = static_cast<std::uint16_t>(seed * 0x9E37u);
                    std::memcpy(row + x * 2, &v, 2);
                    break;
                }
                case 24:
                    row[x * 3] = b, row[x * 3 + 1] = g, row[x * 3 + 2] = r;
                    break;
                case 32: {
                    static const std::uint8_t kAlpha[] = {0, 255, 128, 1, 254, 77};
                    row[x * 4] = b, row[x * 4 + 1] = g, row[x * 4 + 2] = r;
                    // Three times x changes the index only by 0 or 3 modulo 6, so a row alternates
                    // between two alphas: row 0 has 0 and 1, row 1 has 255 and 254, row 2 has 128
                    // and 77. All six need three rows.
                    row[x * 4 + 3] = kAlpha[(x * 3 + y) % 6];
                    break;
                }
            }
        }
    }
    return img;
}

// What the plain blit puts on the screen for picture pixel (i, j).
std::uint32_t Plain(const Layout& l, const aImage& img, std::int32_t i, std::int32_t j) {
    const std::uint8_t* q = img.Row(j) + i * img.BytesPerPixel();
    switch (img.Bits()) {
        case 8: {
            const aPallette::Entry& e = img.GetPallette()->entries[*q];
            return Pack(l, e.red, e.green, e.blue);
        }
        case 16: {
            // A 16-bit picture is 5-5-5 on any screen. Each 5-bit value is widened by repeating
            // its top bits, so 31 becomes 255 and not 248, and 16 becomes 132.
            std::uint32_t v = static_cast<std::uint32_t>(q[0] | q[1] << 8);
            auto widen = [](std::uint32_t c) { return c << 3 | c >> 2; };
            return Pack(l, widen((v >> 10) & 31), widen((v >> 5) & 31), widen(v & 31));
        }
        default:
            return Pack(l, q[2], q[1], q[0]);
    }
}

// The 16-bit blend of a pre-alpha pixel over a screen pixel.
std::uint32_t Blend16(const Layout& l, std::uint32_t s, std::uint32_t d) {
    // The pixel comes from ScreenPreAlpha: alpha in bits 16 to 23, and below it a colour already
    // scaled by alpha and packed for the screen. So only the screen pixel is scaled here.
    std::uint32_t a = (s >> 16) & 0xFF;
    if (a == 0) return d;
    if (a == 255) return s & 0xFFFF;
    std::uint32_t out = 0;
    // Each channel is worked on where it lies, and the last mask drops the fraction bits that the
    // shift pushes below it, which would otherwise land in the next channel.
    for (std::uint32_t m : {l.r, l.g, l.b}) out |= ((s & m) + (((d & m) * (255 - a)) >> 8)) & m;
    return out;
}

// The same sum as the 16-bit blend, with alpha in the top byte. The colour is taken as already
// scaled; a raw one can push a channel past 255, and the mask then drops the carry, so it wraps:
// at alpha 1, 200 over 96 gives 200 + 95 = 295, stored as 39.
std::uint32_t Blend32(std::uint32_t s, std::uint32_t d) {
    std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s & 0xFFFFFF;
    std::uint32_t out = 0;
    for (std::uint32_t m : {0xFFu, 0xFF00u, 0xFF0000u}) out |= ((s & m) + (((d & m) * (255 - a)) >> 8)) & m;
    return out;
}

struct Place {
    std::int32_t x, y;
};

// Fully off each edge, partly off each edge, inside, and larger than the
// screen (for the pictures that are).
const Place kPlaces[] = {
    {-700, 10}, {640, 10}, {10, -500}, {10, 480}, {-2000000000, 0}, {0, 2000000000},
    {-7, 20},   {600, 20}, {30, -9},   {30, 455}, {-5, -6},         {620, 470},
    {0, 0},     {100, 200}, {-50, -30},
};

}  // namespace

TEST_F(VideoDeviceTest, ClearFillsEveryLayout) {
    for (const Layout& l : {k565, k555, k655, k556, kXrgb}) {
        Open(l);
        dev.Clear(0x00336699);
        // Clear takes red in its low byte, so 0x00336699 is red 0x99, green 0x66, blue 0x33; on
        // 565 that packs to 0x9B26.
        std::uint32_t want = Pack(l, 0x99, 0x66, 0x33);
        ExpectScreen([&](std::int32_t, std::int32_t) { return want; }, l.name);
    }
}

TEST_F(VideoDeviceTest, ClearFailsAsTheScreenSizedPictureWould) {
    struct Case {
        std::uint32_t width, height;
        Lines log;
    };
    // Zero sides and 0x80000000, which is negative as a signed 32-bit number, give Error 4;
    // positive sizes that need too many bytes give Error 2.
    const Case cases[] = {
        {0, 480, {"Error 4: ", "Error 10000: aVideoDeviceRaw::Clear Unsupported format"}},
        {640, 0, {"Error 4: ", "Error 10000: aVideoDeviceRaw::Clear Unsupported format"}},
        {0x80000000u, 480, {"Error 4: ", "Error 10000: aVideoDeviceRaw::Clear Unsupported format"}},
        // Rows of 15,000 bytes: 1000 of them pass the 10,000,000-byte limit.
        {5000, 1000, {"Error 2: ", "Error 10000: aVideoDeviceRaw::Clear Unsupported format"}},
        {0x7FFFFFFF, 0x7FFFFFFF, {"Error 2: ", "Error 10000: aVideoDeviceRaw::Clear Unsupported format"}},
    };
    Open(k565);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // A good size first, to paint the screen white. The bad size then changes only what the
        // device was told, as the display stays 640x480. The black Clear must fail and leave the
        // white in place.
        dev.Init(nullptr, 640, 480, 16);
        dev.Clear(0x00FFFFFF);
        dev.Init(nullptr, c.width, c.height, 16);
        LogCapture log;
        dev.Clear(0);
        EXPECT_EQ(log.Lines(), c.log);
        ExpectScreen([](std::int32_t, std::int32_t) { return 0xFFFFu; }, "untouched");
    }
    // A device that was never initialised has no size.
    aVideoDeviceRaw fresh;
    LogCapture log;
    fresh.Clear(0);
    EXPECT_EQ(log.Lines(), (Lines{"Error 4: ", "Error 10000: aVideoDeviceRaw::Clear Unsupported format"}));
}

// One run per 16-bit layout, so that they run side by side.
class Screen16 : public VideoDeviceTest, public testing::WithParamInterface<Layout> {};

TEST_P(Screen16, EveryDepthAndModeEverywhere) {
    // Not black, so a skipped pixel, which shows this value, cannot be taken for a drawn black
    // one.
    const std::uint32_t under = 0x1234;
    {
        const Layout l = GetParam();
        Open(l);
        // 8, 16 and 17 draw through the plain blit in every mode; 24 and 32
        // in mode 1; 24 and 32 skip black in mode 2; 32 blends in mode 3.
        // The colour key walks a picture's rows in the order they lie in
        // memory, so it also draws a picture kept top row first.
        for (std::int32_t format : {8, 16, 17, 24, 32}) {
            for (std::uint8_t mode : {1, 2, 3}) {
                for (std::int32_t size : {0, 1, 2}) {
                    // Size 2 is the large picture with its top row first in memory, tried only
                    // where the colour key runs: mode 2 with 24 or 32 bits.
                    if (size == 2 && (mode != 2 || format < 24)) continue;
                    std::int32_t w = size ? 700 : 37, h = size ? 500 : 23;
                    auto img = Picture(format, size == 2 ? 1 : 2, w, h);
                    // Converts the picture in place for the display now open, so it comes after
                    // Open and runs once per picture, not once per place: a second pass would take
                    // packed colours for raw ones.
                    if (format == 32) ScreenPreAlpha(reinterpret_cast<std::uint32_t*>(img->Pixels()), w * h,
                                                     CurrentScreenFormat());
                    for (const Place& at : kPlaces) {
                        dev.Clear(0);
                        p.display.Fill({0, 0, 640, 480}, under);
                        dev.Update(img.get(), at.x, at.y, mode);
                        std::string what = std::string(l.name) + " format " + std::to_string(format) + " mode " +
                                           std::to_string(mode) + " size " + std::to_string(w) +
                                           (size == 2 ? " top row first" : "") + " at " +
                                           std::to_string(at.x) + "," + std::to_string(at.y);
                        ExpectScreen(
                            [&](std::int32_t x, std::int32_t y) -> std::uint32_t {
                                // The picture pixel under this screen point. In 64 bits the
                                // subtraction cannot overflow, even for places two thousand
                                // million pixels away.
                                std::int64_t i = std::int64_t{x} - at.x, j = std::int64_t{y} - at.y;
                                if (i < 0 || j < 0 || i >= w || j >= h) return under;
                                auto ii = static_cast<std::int32_t>(i), jj = static_cast<std::int32_t>(j);
                                const std::uint8_t* q = img->Row(jj) + ii * img->BytesPerPixel();
                                if (format == 32 && mode == 1) {
                                    // The plain blit of the stored (pre-alpha) bytes.
                                    return Pack(l, q[2], q[1], q[0]);
                                }
                                // A 24-bit picture has no alpha to blend with: mode 3
                                // draws it opaque.
                                if (format <= 17 || mode == 1 || (mode == 3 && format == 24))
                                    return Plain(l, *img, ii, jj);
                                // The hole test leaves out the fourth byte. In a 32-bit picture
                                // these bytes are already converted, so q[2] holds the alpha:
                                // 0x806000 is drawn as red 0x80, green 0x60, blue 0, and a black
                                // pixel with alpha above 0 is no hole.
                                if (mode == 2) {
                                    if ((q[0] | q[1] | q[2]) == 0) return under;
                                    return Pack(l, q[2], q[1], q[0]);
                                }
                                std::uint32_t s;
                                std::memcpy(&s, q, 4);
                                return Blend16(l, s, under);
                            },
                            what);
                        if (HasFailure()) return;
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Screen16, testing::Values(k565, k555, k655),
                         [](const testing::TestParamInfo<Layout>& info) { return std::string("L") + info.param.name; });

TEST_F(VideoDeviceTest, Mode2And3HandValues) {
    Open(k565);
    // Mode 2: a 24-bit pixel becomes ((g & 252) << 3) | ((r & 248) << 8) | ((b & 248) >> 3).
    aImage img;
    ASSERT_TRUE(img.Create(24, 2, 2, 1));
    // Only the first pixel is written; the second has to be black from Create on, as it is the
    // hole checked below.
    img.Row(0)[0] = 0x3F, img.Row(0)[1] = 0x7F, img.Row(0)[2] = 0xFF;  // blue, green, red
    dev.Clear(0x00FFFFFF);
    dev.Update(&img, 10, 10, 2);
    EXPECT_EQ(At(10, 10), 0xF800u | 0x7Cu << 3 | 0x38u >> 3);
    EXPECT_EQ(At(11, 10), 0xFFFFu);  // black is a hole

    // Mode 3: red 200 at alpha 128 over white.
    aImage a;
    ASSERT_TRUE(a.Create(32, 2, 3, 1));
    std::uint32_t px[3] = {0x80C80000u, 0x00C80000u, 0xFFC80000u};  // alpha 128, 0, 255; red 200
    std::memcpy(a.Pixels(), px, sizeof px);
    ScreenPreAlpha(reinterpret_cast<std::uint32_t*>(a.Pixels()), 3, CurrentScreenFormat());
    std::uint32_t pre;
    std::memcpy(&pre, a.Pixels(), 4);
    // Red 200 at alpha 128 scales to 100; its top five bits are 12, and 12 << 11 = 0x6000.
    EXPECT_EQ(pre, 0x806000u);  // red 100 in the 565 red bits, alpha in bits 16-23
    dev.Update(&a, 20, 20, 3);
    // Over white each screen channel is scaled by 127/256: red 0x6000 + 0x7B08 is masked to
    // 0xD800, green 0x7E0 becomes 0x3E0 and blue 31 becomes 15. Together that is 0xDBEF.
    EXPECT_EQ(At(20, 20), 0xDBEFu);
    EXPECT_EQ(At(21, 20), 0xFFFFu);
    EXPECT_EQ(At(22, 20), 0xC800u);
}

TEST_F(VideoDeviceTest, Screen32EveryDepthAndModeEverywhere) {
    const std::uint32_t under = 0x00405060;
    Open(kXrgb);
    for (std::int32_t format : {8, 16, 17, 24, 32}) {
        for (std::uint8_t mode : {1, 2, 3}) {
            for (std::int32_t size : {0, 1}) {
                std::int32_t w = size ? 700 : 37, h = size ? 500 : 23;
                // The 32-bit display's pictures hold their top row first.
                auto img = Picture(format, format == 32 ? 1 : 2, w, h);
                for (const Place& at : kPlaces) {
                    p.display.Fill({0, 0, 640, 480}, under);
                    dev.Update(img.get(), at.x, at.y, mode);
                    std::string what = "format " + std::to_string(format) + " mode " + std::to_string(mode) +
                                       " size " + std::to_string(w) + " at " + std::to_string(at.x) + "," +
                                       std::to_string(at.y);
                    ExpectScreen(
                        [&](std::int32_t x, std::int32_t y) -> std::uint32_t {
                            std::int64_t i = std::int64_t{x} - at.x, j = std::int64_t{y} - at.y;
                            if (i < 0 || j < 0 || i >= w || j >= h) return under;
                            auto ii = static_cast<std::int32_t>(i), jj = static_cast<std::int32_t>(j);
                            // On this screen only a 32-bit picture has modes of its own: the other
                            // depths are drawn plain in modes 2 and 3 too, black pixels included.
                            if (format != 32 || mode == 1) return Plain(kXrgb, *img, ii, jj);
                            std::uint32_t s;
                            std::memcpy(&s, img->Row(jj) + ii * 4, 4);
                            // Mode 2 copies the whole 32-bit value, alpha byte and black pixels
                            // too, so the top byte reaches the screen and is compared. Mode 3
                            // blends the values as stored, with no conversion call before it.
                            return mode == 2 ? s : Blend32(s, under);
                        },
                        what);
                    if (HasFailure()) return;
                }
            }
        }
    }
}

TEST_F(VideoDeviceTest, UnknownDepthsAndModesDrawNothing) {
    for (const Layout& l : {k565, kXrgb}) {
        Open(l);
        for (std::int32_t format : {8, 24, 32}) {
            auto img = Picture(format, 2, 20, 20);
            // Done after the pixels are filled, so only the reported depth changes: the buffer
            // keeps its real size.
            img->OverrideBitsForTest(12);
            dev.Clear(0x00102030);
            std::uint32_t want = Pack(l, 0x30, 0x20, 0x10);
            for (std::uint8_t mode : {1, 2, 3}) dev.Update(img.get(), 5, 5, mode);
            ExpectScreen([&](std::int32_t, std::int32_t) { return want; }, l.name);
        }
        auto img = Picture(32, 2, 20, 20);
        for (std::uint8_t mode : {0, 4, 255}) dev.Update(img.get(), 5, 5, mode);
        ExpectScreen([&](std::int32_t, std::int32_t) { return Pack(l, 0x30, 0x20, 0x10); }, "mode");
    }
    LogCapture log;
    dev.Update(nullptr, 0, 0, 1);
    EXPECT_EQ(log.Lines(), (Lines{"Error 0: aVideoDeviceRaw::Update -> ip == NULL"}));
}

TEST_F(VideoDeviceTest, CalculateMaskAndShiftTable) {
    struct Case {
        Layout layout;
        aVideoDeviceRaw::Conversion16 want;
    };
    // The first six numbers are mask and shift for red, green and blue: red and green shift left,
    // blue shifts right. For 5-5-5 a full channel gives 248 << 7 = 0x7C00, 248 << 2 = 0x3E0 and
    // 248 >> 3 = 0x1F, which are the last three numbers, the masks on the screen.
    const Case cases[] = {
        {k555, {248, 7, 248, 2, 248, 3, 0x7C00, 0x03E0, 0x001F}},
        {k556, {248, 8, 248, 3, 252, 2, 0xF800, 0x07C0, 0x003F}},
        {k565, {248, 8, 252, 3, 248, 3, 0xF800, 0x07E0, 0x001F}},
        {k655, {252, 8, 248, 2, 248, 3, 0xFC00, 0x03E0, 0x001F}},
    };
    for (const Case& c : cases) {
        Open(c.layout);
        const auto& t = dev.Table16();
        EXPECT_EQ((std::vector<std::uint32_t>{t.redMask8, t.redShift, t.greenMask8, t.greenShift, t.blueMask8,
                                              t.blueShift, t.redMask16, t.greenMask16, t.blueMask16}),
                  (std::vector<std::uint32_t>{c.want.redMask8, c.want.redShift, c.want.greenMask8,
                                              c.want.greenShift, c.want.blueMask8, c.want.blueShift,
                                              c.want.redMask16, c.want.greenMask16, c.want.blueMask16}))
            << c.layout.name;
    }
    // 4-4-4 is outside the table: logged at Init, the table stays 6-5-5.
    LogCapture log;
    // The last case opened this same device as 6-5-5, which is the table expected to remain after
    // the refusal.
    Open(Layout{"444", 16, 0x0F00, 0x00F0, 0x000F});
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aVideoDeviceRaw--CalculateMaskAndShift"}));
    EXPECT_EQ(dev.Table16().redMask8, 252u);
    EXPECT_EQ(dev.Table16().redMask16, 0xFC00u);
    // The 32-bit display does not run it.
    log.Clear();
    Open(kXrgb);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(VideoDeviceTest, CopyBufferToImageRoundTrips) {
    for (const Layout& l : {kXrgb, k565, k555}) {
        Open(l);
        auto src = Picture(24, 2, 640, 480);
        dev.Update(src.get(), 0, 0, 1);
        aImage shot;
        ASSERT_TRUE(shot.Create(24, 2, 640, 480));
        ASSERT_TRUE(dev.CopyBufferToImage(&shot, 0, 0));
        Channel r(l.r), g(l.g), b(l.b);
        // The mask of the bits that survive: width 5 gives 0xF8, width 6 gives 0xFC, width 8 gives
        // 0xFF. The copy back leaves the lost low bits at 0 and does not fill them in.
        auto keep = [](const Channel& c) { return static_cast<std::uint8_t>(0xFF << (8 - c.width)); };
        for (std::int32_t y = 0; y < 480; y += 7)
            for (std::int32_t x = 0; x < 640; x += 3) {
                const std::uint8_t* s = src->Row(y) + x * 3;
                const std::uint8_t* d = shot.Row(y) + x * 3;
                ASSERT_EQ(d[0], s[0] & keep(b)) << l.name << " " << x << "," << y;
                ASSERT_EQ(d[1], s[1] & keep(g)) << l.name << " " << x << "," << y;
                ASSERT_EQ(d[2], s[2] & keep(r)) << l.name << " " << x << "," << y;
            }
    }
}

TEST_F(VideoDeviceTest, CopyBufferToImageRefusesAndClips) {
    Open(kXrgb);
    // Red 1, green 2, blue 3, so the checks on bytes 0 and 2 of a copied pixel expect 3 and 1.
    dev.Clear(0x00030201);
    LogCapture log;
    aImage img32;
    ASSERT_TRUE(img32.Create(32, 2, 640, 480));
    EXPECT_FALSE(dev.CopyBufferToImage(&img32, 0, 0));
    EXPECT_FALSE(dev.CopyBufferToImage(nullptr, 0, 0));
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aVideoDeviceRaw::CopyBufferToImage -> Image is not 24 bits",
                                  "Error 10000: aVideoDeviceRaw::CopyBufferToImage -> Image is not 24 bits"}));
    // A larger image, and one copied from inside the screen, get only the
    // overlap; the rest keeps what it held.
    for (const Place& at : {Place{0, 0}, Place{600, 450}, Place{-10, -20}}) {
        aImage big;
        ASSERT_TRUE(big.Create(24, 1, 700, 500));
        big.Fill(0x00EEEEEE);
        ASSERT_TRUE(dev.CopyBufferToImage(&big, at.x, at.y));
        for (std::int32_t y = 0; y < 500; y += 3)
            for (std::int32_t x = 0; x < 700; x += 3) {
                // The place is the screen point that the image's pixel (0, 0) is taken from. From
                // 600, 450 only the first 40 columns and 30 rows are on the screen; from -10, -20
                // the image's first 10 columns and 20 rows stay as they were.
                bool on = x + at.x >= 0 && x + at.x < 640 && y + at.y >= 0 && y + at.y < 480;
                const std::uint8_t* q = big.Row(y) + x * 3;
                ASSERT_EQ(q[0], on ? 3 : 0xEE) << x << "," << y;
                ASSERT_EQ(q[2], on ? 1 : 0xEE) << x << "," << y;
            }
    }
}

TEST_F(VideoDeviceTest, FlipPresentsAndRestoresALostSurface) {
    Open(k565);
    std::uint64_t before = p.display.PresentCount();
    EXPECT_EQ(dev.Flip(), aVideoDeviceRaw::kOk);
    EXPECT_EQ(p.display.PresentCount(), before + 1);
    p.display.LoseSurface();
    // The flip that finds the surface lost restores it and still returns kOk, but presents no
    // frame: the count ends at before + 2 for this flip and the two others.
    EXPECT_EQ(dev.Flip(), aVideoDeviceRaw::kOk);
    EXPECT_EQ(p.display.RestoreCount(), 1u);
    EXPECT_FALSE(p.display.IsLost());
    // DisplayAt blits and flips.
    auto img = Picture(16, 2, 8, 8);
    dev.DisplayAt(img.get(), 3, 4);
    // Picture pixel (0, 0) has seed 0 and so is black; its right neighbour is not, which is why
    // either point may hold the colour.
    EXPECT_EQ(p.display.LastFrame().Rgb(3, 4) != 0 || p.display.LastFrame().Rgb(4, 4) != 0, true);
    EXPECT_EQ(p.display.PresentCount(), before + 2);
}

TEST_F(VideoDeviceTest, TextsFontsAndRectangles) {
    Open(kXrgb);
    aFontHandler fonts;
    aFontHandler::SetCurrent(&fonts);
    ASSERT_TRUE(fonts.Add(1, "Orvek1", 12, 1, 2, 2, 2));  // headless: 6-pixel cells, 5 x 11 boxes

    dev.Clear(0);
    aText t;
    ASSERT_TRUE(t.Init("AB", 100, 50, 1, 255, 0, 0, 0, 0, 255));  // red on blue
    DrawTextOnScreen(&t);
    ExpectScreen(
        [](std::int32_t x, std::int32_t y) -> std::uint32_t {
            // Headless glyphs are solid 5 x 11 boxes in a 6 x 12 cell, so two letters cover 12 x
            // 12 pixels, with the background colour showing in each cell's last column and row.
            bool cell = x >= 100 && x < 112 && y >= 50 && y < 62;
            bool ink = cell && (x - 100) % 6 < 5 && y < 61;
            return ink ? 0xFF0000u : cell ? 0x0000FFu : 0u;
        },
        "opaque text");

    // A hidden owner hides the text.
    struct Owner : aTextOwner {
        std::uint8_t shown = 0;
        std::uint8_t IsShown() const override { return shown; }
    } owner;
    dev.Clear(0);
    t.SetObjectPre(&owner);
    DrawTextOnScreen(&t);
    ExpectScreen([](std::int32_t, std::int32_t) { return 0u; }, "hidden");
    // The draw asks the owner afresh, so changing shown is enough to bring the text back.
    owner.shown = 1;
    DrawTextOnScreen(&t);
    EXPECT_EQ(At(100, 50), 0xFF0000u);

    // An unknown font is logged and the default font draws.
    LogCapture log;
    aText u;
    ASSERT_TRUE(u.Init("Z", 0, 0, 9, 0, 255, 0, -1, -1, -1));
    log.Clear();
    DrawTextOnScreen(&u);
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aFontHandler::GetFontHandler -> ID does not exist ->  9",
                                  "Error 0: Can not find FONT ->  9", "Error 0: Selecting Object Font failed:  9",
                                  "Error 0: Selecting Object Font failed:  Z"}));
    EXPECT_EQ(At(0, 0), 0x00FF00u);
    DrawTextOnScreen(nullptr);

    // TextOut: the default font (the system font: headless 16 high, bold,
    // 9-pixel cells), transparent.
    dev.Clear(0x00000080);
    EXPECT_EQ(dev.TextOut("i", 10, 10, 0x00FFFFFF), aVideoDeviceRaw::kOk);
    ExpectScreen(
        [](std::int32_t x, std::int32_t y) -> std::uint32_t {
            // Ink is 8 x 15 in the 9 x 16 cell. The rest keeps the clear colour: 0x80 is red to
            // Clear and so 0x800000 on the screen.
            return (x >= 10 && x < 18 && y >= 10 && y < 25) ? 0xFFFFFFu : 0x800000u;
        },
        "TextOut");

    // A rectangle: black border, filled inside, right and bottom exclusive;
    // clipped at the screen's edges.
    dev.Clear(0x00FFFFFF);
    DrawFilledRectangle(10, 20, 15, 24, 0x000000FF);
    DrawFilledRectangle(630, 470, 700, 500, 0x0000FF00);
    ExpectScreen(
        [](std::int32_t x, std::int32_t y) -> std::uint32_t {
            if (x >= 10 && x < 15 && y >= 20 && y < 24)
                return (x == 10 || x == 14 || y == 20 || y == 23) ? 0u : 0xFF0000u;
            // The right and bottom borders of the second rectangle lie at 699 and 499, off the
            // screen, so only its left and top borders show.
            if (x >= 630 && y >= 470) return (x == 630 || y == 470) ? 0u : 0x00FF00u;
            return 0xFFFFFFu;
        },
        "rectangles");

    // CreateFont replaces the current font; DeleteFont drops it.
    const std::string name40(40, 'F');
    plat::Font* f = dev.CreateFont(name40.c_str(), 0, 20, 1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->FaceName(), std::string(31, 'F'));
    EXPECT_EQ(f->CellHeight(), 20);
    EXPECT_NE(dev.CreateFont("Other", 0, 12, 0), nullptr);
    dev.DeleteFont();
    EXPECT_EQ(dev.CurrentFont(), nullptr);
    aFontHandler::SetCurrent(nullptr);
}

// A text is drawn every frame: a font id that names no font (a damaged save's)
// is told by its first draw, then the text draws in the default font without
// a word until it forgets it (a new activation of its screen), or its font
// changes; measuring it says nothing more either.
TEST_F(VideoDeviceTest, AMissingFontIsToldOnceUntilTheTextForgetsIt) {
    Open(kXrgb);
    aFontHandler fonts;
    aFontHandler::SetCurrent(&fonts);
    LogCapture log;
    aText u;
    ASSERT_TRUE(u.Init("Z", 0, 0, 1048577, 0, 255, 0, -1, -1, -1));
    const Lines told{"Error 10000: aFontHandler::GetFontHandler -> ID does not exist ->  1048577",
                     "Error 0: Can not find FONT ->  1048577", "Error 0: Selecting Object Font failed:  1048577",
                     "Error 0: Selecting Object Font failed:  Z"};
    log.Clear();
    for (int frame = 0; frame < 600; ++frame) {
        dev.Clear(0);
        DrawTextOnScreen(&u);
        // SetText measures again each frame, so the loop covers both paths that look the font up.
        u.SetText("Z");
    }
    EXPECT_EQ(log.Lines(), told);
    EXPECT_EQ(At(0, 0), 0x00FF00u);

    log.Clear();
    // Forgetting allows one more report: the first draw gives all four lines again, the second
    // none.
    u.ForgetMissingFont();
    DrawTextOnScreen(&u);
    DrawTextOnScreen(&u);
    EXPECT_EQ(log.Lines(), told);

    // Another missing id is told once too; a font that comes later is drawn.
    log.Clear();
    u.SetFont(7);
    DrawTextOnScreen(&u);
    DrawTextOnScreen(&u);
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aFontHandler::GetFontHandler -> ID does not exist ->  7",
                                  "Error 0: Can not find FONT ->  7", "Error 0: Selecting Object Font failed:  7",
                                  "Error 0: Selecting Object Font failed:  Z"}));
    // Neither ForgetMissingFont nor SetFont is called after this: a font added later under the id
    // must be found all the same.
    ASSERT_TRUE(fonts.Add(7, "Orvek1", 12, 1, 2, 2, 2));
    log.Clear();
    dev.Clear(0);
    u.SetPosition(100, 50);
    DrawTextOnScreen(&u);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(At(100, 50), 0x00FF00u);
    EXPECT_EQ(At(105, 50), 0u);  // the 6-pixel cell of font 7, not the default's 9
    aFontHandler::SetCurrent(nullptr);
}

TEST(VideoDevice, BaseDoesNothing) {
    aVideoDevice base;
    // The base's Init reports success yet keeps no size, so Width stays 0.
    EXPECT_TRUE(base.Init(nullptr, 640, 480, 16));
    EXPECT_EQ(base.Width(), 0u);
    base.Clear(0);
    base.Update(nullptr, 0, 0, 1);
    EXPECT_EQ(base.Flip(), 0);
    EXPECT_EQ(base.CreateFont("x", 0, 12, 0), nullptr);
    aVideoDeviceRaw raw;
    EXPECT_EQ(raw.Initialised(), 0);
    EXPECT_TRUE(raw.Init(nullptr, 640, 480, 32));
    EXPECT_EQ(raw.Initialised(), 1);
    raw.DeInit();
    EXPECT_EQ(raw.Initialised(), 0);
}
