// The display contract on the headless backend, and the frame read-back.
#include "platform/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include "platform/FrameBmp.h"
#include "tests/support/TestPlatform.h"

namespace {

using Step = plat::HeadlessDisplay::Step;

// Runs the steps in the order the display needs and stops at the first that fails. The primary is
// asked for two back buffers in video memory.
bool StartUp(plat::HeadlessDisplay& d, int bits) {
    return d.CreateDevice() && d.SetMode(640, 480, bits) && d.CreatePrimary(2, true) && d.AttachBackBuffer();
}

// Reads a little-endian value; at + 3 must lie inside b. The top byte is cast before the shift
// because a value of 0x80 or more would not fit in a signed int.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

}  // namespace

// The mask 0x07E0 has five zeros below six ones, so its shift is 5 and its width 6. An empty mask
// must give 0 and 0, not search for a lowest bit that is not there.
TEST(ChannelLayout, ShiftIsTheLowZerosAndWidthTheOnesAbove) {
    struct Case {
        std::uint32_t mask;
        int shift, width;
    } cases[] = {{0xF800, 11, 5}, {0x07E0, 5, 6}, {0x001F, 0, 5}, {0x7C00, 10, 5},
                 {0x00FF0000, 16, 8}, {0xFF000000, 24, 8}, {0, 0, 0}};
    for (const Case& c : cases) {
        plat::ChannelLayout l = plat::LayoutOf(c.mask);
        EXPECT_EQ(l.shift, c.shift) << std::hex << c.mask;
        EXPECT_EQ(l.width, c.width) << std::hex << c.mask;
    }
    // The largest value of any width must reach 255, where a plain shift of 31 would stop at 248.
    // In between, 16 of 5 bits gives 128 + 4 = 132, and ten bits are narrowed to eight.
    EXPECT_EQ(plat::WidenChannel(31, 5), 255);
    EXPECT_EQ(plat::WidenChannel(16, 5), 132);
    EXPECT_EQ(plat::WidenChannel(63, 6), 255);
    EXPECT_EQ(plat::WidenChannel(0x3FF, 10), 255);
}

TEST(HeadlessDisplay, ModesReportTheirChannelMasks) {
    TestPlatform p;
    plat::HeadlessDisplay d16, d32, d555;
    ASSERT_TRUE(StartUp(d16, 16));
    ASSERT_TRUE(StartUp(d32, 32));
    // This layout has five bits for each channel, so its green mask is 0x03E0, one bit narrower
    // than the 0x07E0 of the default 16-bit mode.
    d555.SetFormat16(0x7C00, 0x03E0, 0x001F);
    ASSERT_TRUE(StartUp(d555, 16));
    plat::PixelFormat f = d16.Format();
    EXPECT_EQ(f.bitsPerPixel, 16);
    EXPECT_EQ(f.redMask, 0xF800u);
    EXPECT_EQ(f.greenMask, 0x07E0u);
    EXPECT_EQ(f.blueMask, 0x001Fu);
    f = d32.Format();
    EXPECT_EQ(f.bitsPerPixel, 32);
    EXPECT_EQ(f.redMask, 0x00FF0000u);
    EXPECT_EQ(f.greenMask, 0x0000FF00u);
    EXPECT_EQ(f.blueMask, 0x000000FFu);
    EXPECT_EQ(d555.Format().greenMask, 0x03E0u);
    // The pitch is wider than a row.
    EXPECT_EQ(d16.Pitch(), 640 * 2 + plat::HeadlessDisplay::kPitchPadding);
    EXPECT_EQ(d32.Pitch(), 640 * 4 + plat::HeadlessDisplay::kPitchPadding);
    plat::HeadlessDisplay bad;
    ASSERT_TRUE(bad.CreateDevice());
    EXPECT_FALSE(bad.SetMode(640, 480, 24));
    EXPECT_FALSE(bad.LastError().empty());
}

TEST(HeadlessDisplay, EachStartUpStepCanBeMadeToFail) {
    TestPlatform p;
    plat::HeadlessDisplay d;
    d.Fail(Step::Device);
    EXPECT_FALSE(d.CreateDevice());
    // Passing false takes the failure back, so the same step on the same object can then succeed
    // without starting over.
    d.Fail(Step::Device, false);
    ASSERT_TRUE(d.CreateDevice());
    d.Fail(Step::Mode);
    EXPECT_FALSE(d.SetMode(640, 480, 16));
    d.Fail(Step::Mode, false);
    ASSERT_TRUE(d.SetMode(640, 480, 16));
    // With both video memory requests failing, one back buffer outside video memory is the
    // fallback that still works, and the display must report what it really got.
    d.Fail(Step::Primary2Video);
    d.Fail(Step::Primary1Video);
    EXPECT_FALSE(d.CreatePrimary(2, true));
    EXPECT_FALSE(d.CreatePrimary(1, true));
    ASSERT_TRUE(d.CreatePrimary(1, false));
    EXPECT_EQ(d.BackBufferCount(), 1);
    EXPECT_FALSE(d.InVideoMemory());
    d.Fail(Step::BackBuffer);
    EXPECT_FALSE(d.AttachBackBuffer());
    EXPECT_FALSE(d.LastError().empty());
    plat::SurfaceLock lock;
    EXPECT_FALSE(d.Lock(lock));  // no back buffer attached
    d.Fail(Step::BackBuffer, false);
    EXPECT_TRUE(d.AttachBackBuffer());
    // Released in the reverse of the start-up order: back buffer, primary, device.
    d.ReleaseBackBuffer();
    d.ReleasePrimary();
    d.ReleaseDevice();
    EXPECT_FALSE(d.HasDevice());
    EXPECT_FALSE(d.HasPrimary());
}

TEST(HeadlessDisplay, FillIsClippedAndPresentCopiesTheFrame) {
    TestPlatform p;
    plat::HeadlessDisplay& d = p.display;
    ASSERT_TRUE(StartUp(d, 32));
    // The rectangle overhangs the screen by ten pixels on each side. It is clipped to a full fill
    // and still counts as a success.
    EXPECT_TRUE(d.Fill({-10, -10, 650, 490}, 0x00102030));
    EXPECT_TRUE(d.Fill({0, 0, 640, 16}, 0));
    {
        // The lock lasts until the end of this block; Fill is refused as long as it is held.
        plat::ScopedLock lock(d);
        ASSERT_TRUE(lock);
        EXPECT_FALSE(d.Fill({0, 0, 1, 1}, 0));  // not while locked
        // Rows lie Pitch() bytes apart, which is more than 640 * 4, so the row is found in bytes
        // before the cast to pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(lock.Pixels() + 100 * lock.Pitch());
        row[5] = 0x00FF8000;
    }
    EXPECT_TRUE(d.PaddingIntact());
    EXPECT_FALSE(d.LastFrame().presented);
    const std::uint32_t t0 = p.clock.Now();
    ASSERT_EQ(d.Present(), plat::PresentResult::Ok);
    EXPECT_EQ(d.PresentCount(), 1u);
    plat::Frame f = d.LastFrame();
    EXPECT_TRUE(f.presented);
    EXPECT_EQ(f.width, 640);
    // The surface's padding is left out of the copy: the frame's rows are packed at exactly 640 *
    // 4 bytes.
    EXPECT_EQ(f.pitch, 640 * 4);
    // The lower edge of a rectangle is exclusive: the fill down to 16 blackens rows 0 to 15, and
    // row 16 keeps the first colour.
    EXPECT_EQ(f.Rgb(0, 15), 0u);
    EXPECT_EQ(f.Rgb(0, 16), 0x102030u);
    EXPECT_EQ(f.Rgb(639, 479), 0x102030u);
    EXPECT_EQ(f.Rgb(5, 100), 0xFF8000u);
    // A later drawing does not change what was presented.
    d.Fill({0, 0, 640, 480}, 0x00FFFFFF);
    EXPECT_EQ(d.LastFrame().Rgb(0, 16), 0x102030u);
    // Sixty presents take one second of the clock.
    for (int i = 1; i < 60; ++i) d.Present();
    // One present before the loop and 59 in it make sixty. A frame is not a whole number of
    // milliseconds, so the remainder has to be carried: sixty steps cut to 16 ms would add up to
    // only 960.
    EXPECT_EQ(p.clock.Now() - t0, 1000u);
}

TEST(HeadlessDisplay, SixteenBitFramesWidenTheirChannels) {
    TestPlatform p;
    plat::HeadlessDisplay& d = p.display;
    ASSERT_TRUE(StartUp(d, 16));
    d.Fill({0, 0, 1, 1}, 0xF800);
    d.Fill({1, 0, 2, 1}, 0x07E0);
    d.Fill({2, 0, 3, 1}, 0x001F);
    // 0x8410 is red 16, green 32 and blue 16. Widened they are 132, 130 and 132, which gives the
    // 0x848284 expected below.
    d.Fill({3, 0, 4, 1}, 0x8410);
    d.Present();
    plat::Frame f = d.LastFrame();
    EXPECT_EQ(f.Rgb(0, 0), 0xFF0000u);
    EXPECT_EQ(f.Rgb(1, 0), 0x00FF00u);
    EXPECT_EQ(f.Rgb(2, 0), 0x0000FFu);
    EXPECT_EQ(f.Rgb(3, 0), 0x848284u);
    EXPECT_TRUE(d.PaddingIntact());
    plat::SurfaceLock lock;
    ASSERT_TRUE(d.Lock(lock));
    lock.pixels[640 * 2] = 1;  // one byte past the row
    d.Unlock();
    // Shows that the check can fail, without which its true results elsewhere would prove nothing.
    EXPECT_FALSE(d.PaddingIntact());
}

TEST(HeadlessDisplay, LostSurfaceRefusesWorkUntilRestored) {
    TestPlatform p;
    plat::HeadlessDisplay& d = p.display;
    ASSERT_TRUE(StartUp(d, 16));
    d.Fill({0, 0, 640, 480}, 0x1234);
    d.LoseSurface();
    EXPECT_TRUE(d.IsLost());
    plat::SurfaceLock lock;
    EXPECT_FALSE(d.Lock(lock));
    EXPECT_FALSE(d.Fill({0, 0, 1, 1}, 0));
    EXPECT_EQ(d.Present(), plat::PresentResult::SurfaceLost);
    // A present refused for a lost surface is not counted.
    EXPECT_EQ(d.PresentCount(), 0u);
    EXPECT_TRUE(d.Restore());
    EXPECT_FALSE(d.IsLost());
    EXPECT_EQ(d.RestoreCount(), 1u);
    ASSERT_EQ(d.Present(), plat::PresentResult::Ok);
    EXPECT_EQ(d.LastFrame().Rgb(10, 10), 0u);  // the contents went with the surface
}

// A still screen is sent once; presenting it again only keeps the time, and
// the first change (one pixel, a lost surface, another channel layout) is
// sent again.
TEST(HeadlessDisplay, AnUnchangedFrameIsSentOnce) {
    TestPlatform p;
    plat::HeadlessDisplay& d = p.display;
    ASSERT_TRUE(StartUp(d, 16));
    d.Fill({0, 0, 640, 480}, 0x1234);
    const std::uint32_t t0 = p.clock.Now();
    for (int i = 0; i < 60; ++i) ASSERT_EQ(d.Present(), plat::PresentResult::Ok);
    EXPECT_EQ(d.PresentCount(), 60u);
    EXPECT_EQ(d.SentCount(), 1u);
    EXPECT_EQ(p.clock.Now() - t0, 1000u);  // the frames' time is kept all the same

    // The last pixel of the last row changes.
    d.Fill({639, 479, 640, 480}, 0x4321);
    d.Present();
    // The second present finds the frame already sent, so one change adds one to the count, not
    // two.
    d.Present();
    EXPECT_EQ(d.SentCount(), 2u);
    // 0x4321 is red 8, green 25 and blue 1, widened to 0x42, 0x65 and 0x08. The neighbour still
    // holds 0x1234, which is 2, 17 and 20, or 0x10, 0x45 and 0xA5.
    EXPECT_EQ(d.LastFrame().Rgb(639, 479), 0x426508u);
    EXPECT_EQ(d.LastFrame().Rgb(638, 479), 0x1045A5u);

    // Drawing the same picture again is no change.
    d.Fill({0, 0, 640, 480}, 0x1234);
    // The full fill wiped the corner pixel and this puts it back. Only the picture at the time of
    // Present counts, not the drawing in between.
    d.Fill({639, 479, 640, 480}, 0x4321);
    d.Present();
    EXPECT_EQ(d.SentCount(), 2u);

    // The same bytes in another layout are another picture.
    d.SetFormat16(0x001F, 0x07E0, 0xF800);
    d.Present();
    EXPECT_EQ(d.SentCount(), 3u);
    // The pixel is still 0x1234, but red and blue have changed places, so 0x1045A5 becomes
    // 0xA54510.
    EXPECT_EQ(d.LastFrame().Rgb(638, 479), 0xA54510u);

    d.LoseSurface();
    ASSERT_TRUE(d.Restore());
    d.Present();
    // The restored surface is black and so differs from the last picture sent.
    EXPECT_EQ(d.SentCount(), 4u);
    EXPECT_EQ(d.LastFrame().Rgb(638, 479), 0u);
}

TEST(FrameBmp, BlackFrameBeforeAnyPresentAndTopRowFirst) {
    TestPlatform p;
    plat::HeadlessDisplay& d = p.display;
    // No device exists yet, and the last frame must still encode as a full black picture.
    std::vector<std::uint8_t> black = plat::EncodeFrameBmp(d.LastFrame());
    // A row takes 640 * 3 = 1920 bytes, already a multiple of four, so the format's row padding
    // adds nothing to the size.
    ASSERT_EQ(black.size(), 54u + 640 * 480 * 3);
    EXPECT_EQ(Read32(black, 18), 640u);
    // A negative height marks a BMP whose rows run from the top down, which is why the first pixel
    // after the header is the top-left one.
    EXPECT_EQ(static_cast<std::int32_t>(Read32(black, 22)), -480);
    for (std::size_t i = 54; i < black.size(); ++i) ASSERT_EQ(black[i], 0) << i;

    ASSERT_TRUE(StartUp(d, 32));
    d.Fill({0, 0, 1, 1}, 0x00112233);      // top-left
    d.Fill({639, 479, 640, 480}, 0x00445566);  // bottom-right
    d.Present();
    std::vector<std::uint8_t> bmp = plat::EncodeFrameBmp(d.LastFrame());
    // Header, field by field.
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Read32(bmp, 2), 54u + 921600u);  // file size
    EXPECT_EQ(Read32(bmp, 10), 54u);           // pixel offset
    EXPECT_EQ(Read32(bmp, 14), 40u);           // header size
    EXPECT_EQ(bmp[28], 24);                    // bits per pixel
    EXPECT_EQ(Read32(bmp, 30), 0u);            // uncompressed
    EXPECT_EQ(bmp[54], 0x33);                  // blue, green, red of the top-left
    EXPECT_EQ(bmp[55], 0x22);
    EXPECT_EQ(bmp[56], 0x11);
    EXPECT_EQ(bmp[bmp.size() - 3], 0x66);
    EXPECT_EQ(bmp[bmp.size() - 1], 0x44);

    ASSERT_TRUE(plat::WriteFrameBmp(d.LastFrame(), p.HostPath("shot.bmp")));
    EXPECT_EQ(p.ReadHostFile("shot.bmp").size(), bmp.size());
    // Writing a picture does not create missing folders; it fails instead.
    EXPECT_FALSE(plat::WriteFrameBmp(d.LastFrame(), p.HostPath("missing/dir/shot.bmp")));
}
