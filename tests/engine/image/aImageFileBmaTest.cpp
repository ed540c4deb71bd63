/*
 * Loads BMA pictures through aImage::Load and checks the pixels, the log lines and the state the
 * image is left in. HandBma builds a file bit by bit, so decoding is checked against values worked
 * out by hand, while the round trips let WriteBma produce the files. A test writes its file
 * through the fixture's TestPlatform, starts a LogCapture where messages matter, loads the file by
 * name and compares rows with PictureRow or ExpectPicture. Load finds its reader in a shared
 * registry, so the fixture has to fill that registry before a test runs and empties it afterwards.
 */
#include "engine/image/aImageFileBma.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/image/aImage.h"
#include "engine/cinema/aImageFileReaders.h"
#include "engine/image/aImageFileRegistry.h"
#include "tests/support/ByteText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ReaderLog.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/BmaWriter.h"
#include "tools/lib/CacheCodeEncoder.h"

namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;
using Pixels = std::vector<std::uint16_t>;

class aImageFileBmaTest : public testing::Test {
protected:
    // The registry is static state shared by the whole test program; without this call Load would
    // have no BMA reader to hand the file to.
    void SetUp() override { RegisterImageFileReaders(); }
    void TearDown() override { aImageFileRegistry::Clear(); }

    TestPlatform p;
};

// 5-5-5 pixels with repeats, so groups recur in the table.
Pixels BmaPicture(std::int32_t width, std::int32_t height, std::uint32_t seed) {
    // The cast comes first so that the product is formed in size_t and not in 32 bits.
    Pixels px(static_cast<std::size_t>(width) * height);
    // i / 5 gives runs of five equal pixels, longer than a group of three, so groups of one
    // repeated value occur. The mask keeps bit 15 clear, as 5-5-5 pixels leave it unused.
    for (std::size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<std::uint16_t>(((seed + i / 5) * 2654435761u >> 20) & 0x7FFF);
    return px;
}

// Goes through Row, so y counts picture rows whatever order the image stores them in. Pixels are
// read as little-endian byte pairs and padding after the last pixel is left out.
Pixels PictureRow(const aImage& img, std::int32_t y) {
    Pixels out(static_cast<std::size_t>(img.Width()));
    for (std::int32_t x = 0; x < img.Width(); ++x) out[x] = LoadLE16(img.Row(y) + 2 * x);
    return out;
}

// The ASSERT macros leave only this helper when they fail; the calling test carries on with its
// next statement.
void ExpectPicture(const aImage& img, const Pixels& px, std::int32_t width, std::int32_t height) {
    ASSERT_EQ(img.Bits(), 16);
    ASSERT_EQ(img.Width(), width);
    ASSERT_EQ(img.Height(), height);
    for (std::int32_t y = 0; y < height; ++y)
        ASSERT_EQ(PictureRow(img, y), Pixels(px.begin() + y * width, px.begin() + (y + 1) * width)) << "row " << y;
}

// A 4 x 1 picture by hand: 4 pixels give (4 x 2) / 3 = 2 bytes of indexes,
// one index; with C = 1 its literal is 1 bit wide.
Bytes HandBma(std::uint16_t entries, const std::vector<std::uint32_t>& indexes) {
    BitWriter seq;
    for (std::uint32_t i : indexes) {
        seq.Put(0, 1);  // literal
        // bit_width gives enough bits for the entry count itself, not just for the last index: 1
        // entry takes 1 bit, 3 entries take 2 and 4 entries take 3. An index equal to the count
        // can therefore be coded.
        seq.Put(i, std::bit_width(static_cast<unsigned>(entries)));
    }
    BitWriter cor;
    // Three pixels per entry, numbered from 0x100, so a single entry holds 0x100, 0x101 and 0x102.
    for (std::uint32_t k = 0; k < 3u * entries; ++k) {
        cor.Put(0, 1);
        cor.Put(0x100 + k, 16);
    }
    // The header's last pixels: 0x7001, 0x7002 (one 32-bit field), 0x7003.
    return BmaFile(4, 1, entries, 3, 0x70027001u, 0x7003, seq.Bytes(), cor.Bytes());
}

}  // namespace

TEST_F(aImageFileBmaTest, HandAssembledFile) {
    p.WriteHostFile("h.bma", Str(HandBma(1, {0})));
    LogCapture log;
    aImage img;
    // The entry first gives 0x100, 0x101, 0x102 for pixels 0-2, then the header's three pixels
    // land on 1-3. Only pixel 0 keeps its table value.
    ASSERT_TRUE(img.Load("h.bma", 'e', 3, 1, 0));
    // Entry 0 fills pixels 0-2; the header's three end the picture.
    EXPECT_EQ(PictureRow(img, 0), (Pixels{0x100, 0x7001, 0x7002, 0x7003}));
    EXPECT_TRUE(ReaderLines(log).empty());
}

TEST_F(aImageFileBmaTest, RoundTrips) {
    // The pixel counts leave remainders 0, 1 and 2 when divided by 3. 7 x 2 is 14 pixels: four
    // indexes cover 0-11 and the header's last three cover 11-13, overlapping by one.
    const std::int32_t sizes[][2] = {{3, 1}, {4, 1}, {5, 1}, {5, 3}, {7, 2}, {9, 5}, {640, 448}};
    for (const auto& s : sizes) {
        // The encoder may choose different codes for the same data, so each size is decoded from
        // two encodings that must give the same picture.
        for (auto mode : {CacheCodeMode::Best, CacheCodeMode::EveryKind}) {
            SCOPED_TRACE(testing::Message() << s[0] << "x" << s[1] << " mode " << static_cast<int>(mode));
            const Pixels px = BmaPicture(s[0], s[1], static_cast<std::uint32_t>(s[0]));
            const auto file = WriteBma(px, s[0], s[1], mode);
            // WriteBma may return nothing, and the result is dereferenced on the next line.
            ASSERT_TRUE(file);
            p.WriteHostFile("p.bma", Str(*file));
            LogCapture log;
            aImage img;
            ASSERT_TRUE(img.Load("p.bma", 'e', 3, 1, 0));
            ExpectPicture(img, px, s[0], s[1]);
            EXPECT_TRUE(ReaderLines(log).empty());
        }
    }
}

// An image that already has the picture's size and depth is filled in place,
// so what the caller set on it stays (its format, 17 among them, and its
// clip); any other is made anew as a plain 16-bit image with the whole
// picture as its clip.
TEST_F(aImageFileBmaTest, ExistingImagesAreFilledOrMadeAnew) {
    const Pixels px = BmaPicture(5, 3, 1);
    p.WriteHostFile("p.bma", Str(*WriteBma(px, 5, 3)));
    struct Case {
        std::int32_t format, width, height;
        bool keeps;
    };
    // 17 also has 16 bits per pixel, so it counts as a match. 24 fails on depth alone, and 3 x 5
    // has the right number of pixels but swapped sides, so equal area is not enough.
    const Case cases[] = {{16, 5, 3, true}, {17, 5, 3, true}, {16, 2, 2, false}, {24, 5, 3, false}, {16, 3, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.width << "x" << c.height);
        aImage img;
        ASSERT_TRUE(img.Create(c.format, 2, c.width, c.height));
        // The one-pixel clip at 1,1 fits even the 2 x 2 image, so SetClip stores it unclamped. It
        // differs from the full-picture clip 0,0,4,2, which makes a kept clip and a reset one easy
        // to tell apart.
        ASSERT_TRUE(img.SetClip(1, 1, 1, 1));
        ASSERT_TRUE(img.Load("p.bma", 'e', 3, 1, 0));
        ExpectPicture(img, px, 5, 3);
        const aImage::Clip clip = img.GetClip();
        if (c.keeps) {
            EXPECT_EQ(img.Format(), c.format);
            EXPECT_EQ((std::vector<std::int32_t>{clip.x0, clip.y0, clip.x1, clip.y1}),
                      (std::vector<std::int32_t>{1, 1, 1, 1}));
        } else {
            EXPECT_EQ(img.Format(), 16);
            EXPECT_EQ((std::vector<std::int32_t>{clip.x0, clip.y0, clip.x1, clip.y1}),
                      (std::vector<std::int32_t>{0, 0, 4, 2}));
        }
    }
}

TEST_F(aImageFileBmaTest, BadIndexesReadEntryZeroAndLogOnce) {
    // A 7 x 1 picture: (7 x 2) / 3 = 4 bytes, two indexes, both beyond C = 1.
    BitWriter seq;
    for (int i = 0; i < 2; ++i) {
        seq.Put(0, 1);
        // With one entry an index is 1 bit wide, so 1 is the only wrong value that can be coded.
        seq.Put(1, 1);  // index 1 of a one-entry table
    }
    BitWriter cor;
    for (std::uint32_t v : {0x11u, 0x22u, 0x33u}) {
        cor.Put(0, 1);
        cor.Put(v, 16);
    }
    p.WriteHostFile("b.bma", Str(BmaFile(7, 1, 1, 3, 0x00060005u, 0x0007, seq.Bytes(), cor.Bytes())));
    LogCapture log;
    aImage img;
    ASSERT_TRUE(img.Load("b.bma", 'e', 3, 1, 0));
    // Both bad indexes read entry 0, giving 11 22 33 11 22 33 in hex for pixels 0-5. The header's
    // 5, 6, 7 then replace pixels 4-6. The low half of 0x00060005 is the earlier pixel.
    EXPECT_EQ(PictureRow(img, 0), (Pixels{0x11, 0x22, 0x33, 0x11, 0x5, 0x6, 0x7}));
    // Two indexes are out of range but one line is expected.
    EXPECT_EQ(ReaderLines(log), Lines{"Error 10000: aImageFileBma::ReadImage -> Index beyond the table  1"});
}

TEST_F(aImageFileBmaTest, RefusedAndDamagedFiles) {
    const Bytes good = HandBma(1, {0});
    // Copies the good file and overwrites one little-endian header field. The cases use offset 4
    // for the entry count, 6 for pixels per entry, 8 for the width and 12 for the height; the
    // first two are 16 bits wide, the others 32.
    auto with = [&](std::size_t at, std::uint32_t v, int bytes) {
        Bytes f = good;
        if (bytes == 2)
            StoreLE16(f.data() + at, static_cast<std::uint16_t>(v));
        else
            StoreLE32(f.data() + at, v);
        return f;
    };
    struct Case {
        const char* what;
        Bytes bytes;
        bool loads;
        Lines log;
    };
    // The inner step logs first and LoadImage adds its own line after it. In the size case 4 x
    // 50000000 pixels need 400000000 / 3 = 133333333 bytes of indexes, the number in the message.
    // The cut table is the one case that logs and still loads.
    const Case cases[] = {
        {"1 x 1", with(8, 1, 4), false,
         {"Error 10000: aImageFileBma::ReadImage -> Image is smaller than 3 pixels  1, 1",
          "Error 10000: aImageFileBma::LoadImage -> ReadImage"}},
        {"2 x 1", with(8, 2, 4), false,
         {"Error 10000: aImageFileBma::ReadImage -> Image is smaller than 3 pixels  2, 1",
          "Error 10000: aImageFileBma::LoadImage -> ReadImage"}},
        {"negative height", with(12, 0xFFFFFFFFu, 4), false,
         {"Error 10000: aImageFileBma::ReadImage -> Image is smaller than 3 pixels  4, -1",
          "Error 10000: aImageFileBma::LoadImage -> ReadImage"}},
        {"groups of 4", with(6, 4, 2), false,
         {"Error 10000: aImageFileBma::ReadImage -> Pixels per entry should be 3  4",
          "Error 10000: aImageFileBma::LoadImage -> ReadImage"}},
        {"empty table", with(4, 0, 2), false,
         {"Error 10000: aImageFileBma::ReadImage -> Table is empty",
          "Error 10000: aImageFileBma::LoadImage -> ReadImage"}},
        {"too large", with(12, 50000000, 4), false,
         {"Error 0: aImageFileBma::ReadImage -> numberOfBytes has wrong value  133333333",
          "Error 10000: aImageFileBma::LoadImage -> ReadImage"}},
        {"empty", {}, false,
         {"Error 10000: aImageFileBma::Init - Can not read file ->  bad.bma",
          "Error 10000: aImageFileBma::LoadImage -> Init  bad.bma"}},
        {"cut header", Bytes(good.begin(), good.begin() + 75), false,
         {"Error 10000: aImageFileBma::Init - Can not read file ->  bad.bma",
          "Error 10000: aImageFileBma::LoadImage -> Init  bad.bma"}},
        {"cut table", Bytes(good.begin(), good.end() - 2), true,
         {"Error 10000: aImageFileBma::ReadImage -> Streams run past the end of the file ->  bad.bma"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.WriteHostFile("bad.bma", Str(c.bytes));
        LogCapture log;
        aImage img;
        // EXPECT rather than ASSERT, so one failing case does not hide the ones after it.
        EXPECT_EQ(img.Load("bad.bma", 'e', 3, 1, 0), c.loads);
        EXPECT_EQ(ReaderLines(log), c.log);
    }
}
