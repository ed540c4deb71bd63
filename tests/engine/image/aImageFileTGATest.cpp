#include "engine/image/aImageFileTGA.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/shell/Shell.h"
#include "engine/image/aImage.h"
#include "engine/cinema/aImageFileReaders.h"
#include "engine/image/aImageFileRegistry.h"
#include "tests/support/ByteText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ReaderLog.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/DisplayProfile.h"
#include "tools/lib/TgaWriter.h"

namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

class aImageFileTGATest : public testing::Test {
protected:
    void SetUp() override {
        RegisterImageFileReaders();
        SetDisplayProfile(16);
    }
    // A test may leave the profile at 32 bits, so the shell is reset along with the registry to
    // keep that from reaching the next test.
    void TearDown() override {
        aImageFileRegistry::Clear();
        ResetShell();
    }

    TestPlatform p;
};

// Multiplying a running number by a large odd constant and taking bits 24-31 gives bytes that vary
// but are the same on every run.
Bytes TgaPattern(std::size_t n, std::uint32_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((seed + i) * 2654435761u >> 24);
    return b;
}

// Indexes by position in memory, not by picture row as Row does, so a test can see which end of
// the picture is stored first. Stride padding is left out of the result.
Bytes TgaStoredRowBytes(const aImage& img, std::int32_t k) {
    const std::uint8_t* r = img.Pixels() + static_cast<std::int64_t>(k) * img.Stride();
    return Bytes(r, r + img.Width() * img.BytesPerPixel());
}

// Reads one whole pixel as a little-endian value, so blue is the low byte and alpha the high byte
// in the 32-bit build.
std::uint32_t TgaPixel32(const aImage& img, std::int32_t storedRow, std::int32_t x) {
    return LoadLE32(img.Pixels() + static_cast<std::int64_t>(storedRow) * img.Stride() + x * 4);
}

}  // namespace

TEST_F(aImageFileTGATest, TwentyFourBitsRoundTrip) {
    // 24-bit rows are padded to a multiple of four pixels, so widths 3, 5 and 7 have padding after
    // the last pixel while 640 has none.
    const std::int16_t sizes[][2] = {{3, 1}, {5, 3}, {7, 2}, {640, 448}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s[0] << "x" << s[1]);
        const Bytes rows = TgaPattern(static_cast<std::size_t>(s[0]) * s[1] * 3, s[0]);
        p.WriteHostFile("p.tga", Str(WriteTga(s[0], s[1], 24, rows)));
        aImage img;
        ASSERT_TRUE(img.Load("p.tga", 'e', 3, 1, 0));
        ASSERT_EQ(img.Bits(), 24);
        ASSERT_EQ(img.Width(), s[0]);
        ASSERT_EQ(img.Height(), s[1]);
        EXPECT_EQ(img.Orientation(), 2);
        for (std::int32_t y = 0; y < s[1]; ++y) {
            const std::uint8_t* r = img.Row(y);
            // Row(0) is the top row and the data given to WriteTga starts with the top row, so the
            // two run in step. Only the s[0] * 3 pixel bytes are compared, not the padding.
            ASSERT_EQ(Bytes(r, r + s[0] * 3), Bytes(rows.begin() + y * s[0] * 3, rows.begin() + (y + 1) * s[0] * 3));
        }
    }
}

// Pixels blue, green, red, alpha; what each becomes on a 5-6-5 display
// (pre-multiplied screen pixel, alpha in bits 16-23) and in the 32-bit build
// (pre-multiplied channels, alpha on top).
struct AlphaCase {
    std::uint8_t b, g, r, a;
    std::uint32_t on565, on32;
};
// The first entry traced for 5-6-5: red 25 >> 3 = 3, green 50 >> 2 = 12 and blue 100 >> 3 = 12, so
// 3 << 11 | 12 << 5 | 12 = 0x198C, with alpha 0x80 above it. With alpha 0 the colour is lost and
// the pixel is all zero.
const AlphaCase kAlpha[] = {
    {200, 100, 50, 128, 0x0080198C, 0x80193264},  // 100, 50, 25 after alpha
    {255, 255, 255, 255, 0x00FFFFFF, 0xFFFFFFFF},
    {10, 20, 30, 0, 0x00000000, 0x00000000},
    {0, 0, 255, 255, 0x00FFF800, 0xFFFF0000},
};

TEST_F(aImageFileTGATest, ThirtyTwoBitsArePreMultipliedForTheDisplay) {
    // 2 x 2, top row kAlpha[0], kAlpha[1]; bottom row kAlpha[2], kAlpha[3].
    Bytes rows;
    // Appends the channels in the file's byte order: blue, green, red, alpha.
    for (const AlphaCase& c : kAlpha) rows.insert(rows.end(), {c.b, c.g, c.r, c.a});
    p.WriteHostFile("a.tga", Str(WriteTga(2, 2, 32, rows)));
    for (int bits : {16, 32}) {
        SCOPED_TRACE(bits);
        // One file is loaded under both profiles; the conversion happens during Load, so the
        // switch has to come first.
        SetDisplayProfile(bits);
        aImage img;
        ASSERT_TRUE(img.Load("a.tga", 'e', 3, 1, 0));
        ASSERT_EQ(img.Bits(), 32);
        EXPECT_EQ(img.Orientation(), 2);
        // The 16-bit build stores the file's rows in order (bottom row
        // first); the 32-bit build stores the top row first.
        const int top = bits == 16 ? 1 : 0, bottom = 1 - top;
        auto want = [&](int i) { return bits == 16 ? kAlpha[i].on565 : kAlpha[i].on32; };
        EXPECT_EQ(TgaPixel32(img, top, 0), want(0));
        EXPECT_EQ(TgaPixel32(img, top, 1), want(1));
        EXPECT_EQ(TgaPixel32(img, bottom, 0), want(2));
        EXPECT_EQ(TgaPixel32(img, bottom, 1), want(3));
    }
    // An opaque 640 x 448 picture in the 32-bit build: every byte as in the
    // file, the rows reversed.
    SetDisplayProfile(32);
    Bytes big = TgaPattern(640 * 448 * 4, 5);
    // Byte 3 of each pixel is alpha. At 255 pre-multiplying changes nothing, so the file's colours
    // can be compared byte for byte.
    for (std::size_t i = 3; i < big.size(); i += 4) big[i] = 255;
    p.WriteHostFile("big.tga", Str(WriteTga(640, 448, 32, big)));
    aImage img;
    ASSERT_TRUE(img.Load("big.tga", 'e', 3, 1, 0));
    for (std::int32_t k = 0; k < 448; ++k)
        ASSERT_EQ(TgaStoredRowBytes(img, k), Bytes(big.begin() + k * 2560, big.begin() + (k + 1) * 2560)) << k;
}

TEST_F(aImageFileTGATest, RefusedFiles) {
    const Bytes rows(64, 7);
    // Byte 2 of a Targa header is the image type and byte 16 the bits per pixel. The rest of the
    // 24-bit file stays as it was, so the changed field alone causes the refusal.
    auto withType = [&](std::uint8_t type, std::uint8_t bits) {
        Bytes f = WriteTga(2, 2, 24, rows);
        f[2] = type;
        f[16] = bits;
        return f;
    };
    Bytes negative = WriteTga(2, 2, 24, rows);
    // The height is a 16-bit field at offset 14; -2 is stored as 0xFFFE and has to be read back as
    // a signed number.
    StoreLE16(negative.data() + 14, static_cast<std::uint16_t>(-2));
    const Bytes whole = WriteTga(2, 2, 32, rows);
    struct Case {
        const char* what;
        Bytes bytes;
        Lines log;
    };
    // The log shows how far each file gets. 16 bits is stopped in ReadInfo, while 20 bits passes
    // that check and is stopped by the switch in ReadImage. The negative height goes as far as
    // aImage::Create, which logs the bare Error 4 line. A Targa header has 18 bytes, so 17 are too
    // few.
    const Case cases[] = {
        {"run-length", withType(10, 24),
         {"Error 10000: aImageFileTGA::ReadInfo -> Wrong Type -> Should be 2  10",
          "Error 10000: aImageFileTGA::LoadImage - ReadInfo"}},
        {"16 bits", withType(2, 16),
         {"Error 10000: aImageFileTGA::ReadInfo -> Only 24 and 32 TGA images are supported",
          "Error 10000: aImageFileTGA::LoadImage - ReadInfo"}},
        {"20 bits", withType(2, 20),
         {"Error 10000: aImageFileTGA::ReadImage - Switch Default ->  20",
          "Error 10000: aImageFileTGA::LoadImage - ReadImage"}},
        {"negative height", negative,
         {"Error 4: ", "Error 10000: aImageFileTGA::ReadImage -> Create",
          "Error 10000: aImageFileTGA::LoadImage - ReadImage"}},
        {"cut header", Bytes(whole.begin(), whole.begin() + 17),
         {"Error 10000: aImageFileTGA::ReadInfo", "Error 10000: aImageFileTGA::LoadImage - ReadInfo"}},
        {"cut rows", Bytes(whole.begin(), whole.end() - 1),
         {"Error 10000: aImageFileTGA::ReadImage -> 32 BIT", "Error 10000: aImageFileTGA::LoadImage - ReadImage"}},
        {"empty", {},
         {"Error 10000: aImageFileTGA::ReadInfo", "Error 10000: aImageFileTGA::LoadImage - ReadInfo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.WriteHostFile("bad.tga", Str(c.bytes));
        LogCapture log;
        aImage img;
        EXPECT_FALSE(img.Load("bad.tga", 'e', 3, 1, 0));
        EXPECT_EQ(ReaderLines(log), c.log);
    }
}

TEST_F(aImageFileTGATest, IdentificationFieldIsNotSkipped) {
    // One byte of identification: the rows are read one byte early.
    Bytes f = WriteTga(1, 1, 24, Bytes{1, 2, 3});
    f[0] = 1;
    // The header ends at byte 18, so the extra byte sits where pixel data would otherwise start.
    // The three bytes read are 0xAB, 1, 2, and the pixel's last byte, 3, is left over.
    f.insert(f.begin() + 18, 0xAB);
    p.WriteHostFile("id.tga", Str(f));
    aImage img;
    ASSERT_TRUE(img.Load("id.tga", 'e', 3, 1, 0));
    EXPECT_EQ(Bytes(img.Row(0), img.Row(0) + 3), (Bytes{0xAB, 1, 2}));
}

TEST_F(aImageFileTGATest, MissingSystemIconsFallBackToTheDummy) {
    // The dummy is asked for by its full path on drive C, so that drive has to lead to a host
    // directory of the test.
    p.host->Resolver().MapDrive('C', p.HostPath("c"));
    struct Case {
        char readFrom;
        std::int32_t space, loadFrom;
        bool dummy;
    };
    // The dummy is tried for space 100 with loadFrom 2. The other two cases change one of these
    // values each and get no dummy.
    const Case cases[] = {{'e', 100, 2, true}, {'e', 100, 1, false}, {'e', 99, 2, false}};
    // The absent case must run first, because the dummy file stays on the platform once written.
    // Its host path differs in letter case from the path asked for, so the lookup has to ignore
    // case.
    for (bool present : {false, true}) {
        if (present) p.WriteHostFile("c/kestrin/lsticon/DUMMY.TGA", Str(WriteTga(1, 1, 24, Bytes{9, 8, 7})));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << present << " " << c.space << " " << c.loadFrom);
            LogCapture log;
            aImage img;
            const bool ok = img.Load("LSTICON\\gone.tga", c.readFrom, c.space, c.loadFrom, 0);
            const Lines lines = ReaderLines(log);
            // Guards lines[0], which the checks below use.
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines[0], "Error 10000: aImageFileTGA::LoadImage - Open LSTICON\\gone.tga");
            if (c.dummy && present) {
                EXPECT_TRUE(ok);
                // A successful fallback also changes the image's name to the dummy's path; the
                // name passed to Load is not kept.
                EXPECT_STREQ(img.GetName(), "C:\\KESTRIN\\LSTICON\\dummy.tga");
                EXPECT_EQ(Bytes(img.Row(0), img.Row(0) + 3), (Bytes{9, 8, 7}));
                EXPECT_EQ(lines.size(), 1u);
            } else if (c.dummy) {
                EXPECT_FALSE(ok);
                EXPECT_EQ(lines, (Lines{lines[0],
                                        "Error 10000: aImageFileTGA::LoadImage DUMMY - Open "
                                        "C:\\KESTRIN\\LSTICON\\dummy.tga"}));
            } else {
                EXPECT_FALSE(ok);
                // Without a dummy the failed open does not end the load at once: ReadInfo still
                // runs, finds nothing to read and adds its own line.
                EXPECT_EQ(lines, (Lines{lines[0], "Error 10000: aImageFileTGA::ReadInfo",
                                        "Error 10000: aImageFileTGA::LoadImage - ReadInfo"}));
            }
        }
    }
}
