/*
 * Loads TGC files, which are Targa images cut into chunks and packed with cache codes, and checks
 * the decoded pixels and the log. HandChunkCodes and HandTgc build a one-pixel file from single
 * bits, so the code format is pinned without the encoder; the other good files come from WriteTgc.
 * Most tests go through aImage::Load, while the last one calls the TGC and BMA readers directly on
 * records of an art archive. The registry, the display profile and the application's art handler
 * are shared state: the fixture handles the first two, and the archive test sets and clears the
 * third.
 */
#include "engine/image/aImageFileTgc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/shell/Shell.h"
#include "engine/file/aArtHandler.h"
#include "engine/image/aImageFileBma.h"
#include "engine/image/aImage.h"
#include "engine/cinema/aImageFileReaders.h"
#include "engine/image/aImageFileRegistry.h"
#include "tests/support/ByteText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ReaderLog.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/At3Writer.h"
#include "tools/lib/BmaWriter.h"
#include "tools/lib/CacheCodeEncoder.h"
#include "tools/lib/DisplayProfile.h"
#include "tools/lib/TgaWriter.h"
#include "tools/lib/TgcWriter.h"

namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

class aImageFileTgcTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterImageFileReaders();
        // In the 32-bit build stored row 0 is the top row, so tests can compare memory with their
        // source rows in order. The alpha test sets its own profiles.
        SetDisplayProfile(32);
    }
    void TearDown() override {
        aImageFileRegistry::Clear();
        ResetShell();
    }

    TestPlatform p;
};

// Alpha is 255 throughout, so pre-multiplying leaves the colours as they are. i / 8 makes two
// neighbouring pixels share a value, which gives the encoder repeats to work with.
Bytes Opaque(std::size_t pixels, std::uint32_t seed) {
    Bytes b(pixels * 4);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(((seed + i / 8) * 2654435761u) >> 29);
    return b;
}

// k counts rows in memory from the start of the pixel buffer. Four bytes per pixel are assumed, so
// this suits 32-bit images only.
Bytes StoredRowBytes(const aImage& img, std::int32_t k) {
    const std::uint8_t* r = img.Pixels() + static_cast<std::int64_t>(k) * img.Stride();
    return Bytes(r, r + img.Width() * 4);
}

std::uint32_t Pixel32(const aImage& img, std::int32_t storedRow, std::int32_t x) {
    return LoadLE32(img.Pixels() + static_cast<std::int64_t>(storedRow) * img.Stride() + x * 4);
}

// A 1 x 1 32-bit Targa image, 22 bytes (11 values), coded by hand:
//   0x0000 literal          (slot 0 = 0; literals never move the slot)
//   0x0002 literal          (slot 0 = 2)
//   0x0000 hit slot 1       (an untouched slot still holds 0)
//   0x0000 repeat x 3
//   0x0001 literal          (slot 0 = 1)
//   0x0001 repeat           (touches slot 0, the replacement slot: the new
//                            one is slot 2, the lowest never touched)
//   0x0820 literal          (bits 32, descriptor 8; into slot 2)
//   0x2010 literal          (blue 0x10, green 0x20)
//   0xFF30 literal          (red 0x30, alpha 255)
Bytes HandChunkCodes(std::int64_t& bits) {
    BitWriter w;
    // A literal is a 0 bit followed by the 16-bit value, 17 bits in all.
    auto literal = [&](std::uint32_t v) {
        w.Put(0, 1);
        w.Put(v, 16);
    };
    literal(0x0000);
    literal(0x0002);
    // A hit is the bits 1, 0 and then a 6-bit slot number, 8 bits in all.
    w.Put(0b10, 2);
    w.Put(1, 6);
    // A repeat is the two bits 1, 1 and stands for the previous value again. Together with the hit
    // these three fill Targa bytes 4-11 with zeros.
    for (int i = 0; i < 3; ++i) w.Put(0b11, 2);
    // The width 1, at Targa offset 12. The repeat after it gives the height 1 at offset 14.
    literal(0x0001);
    w.Put(0b11, 2);
    literal(0x0820);
    literal(0x2010);
    literal(0xFF30);
    // The count is in bits and is not rounded up to whole bytes, so a test can check the exact
    // length of the code stream.
    bits = w.Bits();
    return w.Bytes();
}

Bytes HandTgc(std::uint32_t m) {
    std::int64_t bits = 0;
    Bytes codes = HandChunkCodes(bits);
    ByteWriter w;
    // The container starts with two 32-bit fields, the number of chunks and the total decoded
    // size, and the chunks follow from byte 8. The size here stays 22 whatever m is, so a caller
    // can make the chunk's announcement disagree with it.
    w.U32(1);   // chunks
    w.U32(22);  // output size
    w.Bytes(TgcChunk(codes, m));
    return w.Take();
}

}  // namespace

TEST_F(aImageFileTgcTest, HandAssembledChunk) {
    std::int64_t bits = 0;
    HandChunkCodes(bits);
    // Six literals, one hit and four repeats: 102 + 8 + 8 = 118 bits. They stand for 6 + 1 + 4 =
    // 11 values, the 22 bytes of the Targa file.
    EXPECT_EQ(bits, 6 * 17 + 8 + 4 * 2);
    p.WriteHostFile("h.tgc", Str(HandTgc(22)));
    LogCapture log;
    aImage img;
    ASSERT_TRUE(img.Load("h.tgc", 'e', 3, 1, 0));
    ASSERT_EQ(img.Width(), 1);
    ASSERT_EQ(img.Height(), 1);
    // The last two values, 0x2010 and 0xFF30, are the bytes 10 20 30 FF in memory, which read as
    // one little-endian pixel give 0xFF302010.
    EXPECT_EQ(Pixel32(img, 0, 0), 0xFF302010u);
    EXPECT_TRUE(ReaderLines(log).empty());
}

TEST_F(aImageFileTgcTest, RoundTripsInTheThirtyTwoBitBuild) {
    struct Case {
        std::int16_t width, height;
        std::size_t chunk;
        CacheCodeMode mode;
    };
    // The small chunk sizes split even these tiny files, so decoding has to carry on across chunk
    // borders, also inside the Targa header. The modes make the encoder use different mixes of
    // codes for the data.
    const Case cases[] = {
        {3, 1, 65536, CacheCodeMode::Best},       {3, 1, 4, CacheCodeMode::EveryKind},
        {5, 3, 8, CacheCodeMode::LiteralsOnly},   {7, 2, 30, CacheCodeMode::EveryKind},
        {640, 448, 65536, CacheCodeMode::Best},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " chunk " << c.chunk);
        const Bytes rows = Opaque(static_cast<std::size_t>(c.width) * c.height, c.width);
        const Bytes targa = WriteTga(c.width, c.height, 32, rows);
        const Bytes file = WriteTgc(targa, {c.chunk, c.mode});
        p.WriteHostFile("p.tgc", Str(file));
        LogCapture log;
        aImage img;
        ASSERT_TRUE(img.Load("p.tgc", 'e', 3, 1, 0));
        ASSERT_EQ(img.Bits(), 32);
        ASSERT_EQ(img.Width(), c.width);
        ASSERT_EQ(img.Height(), c.height);
        // Stored row 0 is the top row in this build.
        for (std::int32_t k = 0; k < c.height; ++k)
            ASSERT_EQ(StoredRowBytes(img, k), Bytes(rows.begin() + k * c.width * 4, rows.begin() + (k + 1) * c.width * 4));
        // A container longer than the default buffer is read whole.
        Lines want;
        // The notice depends on the size of the packed file, not of the picture, so the expected
        // log is worked out from the file just written. It has code 0 and does not make the load
        // fail.
        if (file.size() > 1200000)
            want.push_back("Error 0: aSecComLxi::ReadRec -> Container longer than buffer, read whole ->  " +
                           std::to_string(file.size()));
        EXPECT_EQ(ReaderLines(log), want);
    }
}

TEST_F(aImageFileTgcTest, AlphaInBothBuilds) {
    // Top row: half-transparent, opaque white; bottom row: clear, opaque red.
    const Bytes rows = {200, 100, 50, 128, 255, 255, 255, 255, 10, 20, 30, 0, 0, 0, 255, 255};
    // A chunk size of 6 puts chunk borders inside the header and the pixel rows, so the conversion
    // also works on data joined from several chunks.
    p.WriteHostFile("a.tgc", Str(WriteTgc(WriteTga(2, 2, 32, rows), {6, CacheCodeMode::EveryKind})));
    struct Case {
        int bits;
        std::uint32_t top0, top1, bottom0, bottom1;
        int topRow;
    };
    // The first pixel has alpha 128, which takes 200, 100, 50 to 100, 50, 25. That is 0x80193264
    // with full channels and 0x198C under alpha 0x80 in 5-6-5. topRow is the stored row that holds
    // the picture's top row: 1 in the 16-bit build, 0 in the 32-bit build.
    const Case cases[] = {
        {16, 0x0080198C, 0x00FFFFFF, 0, 0x00FFF800, 1},
        {32, 0x80193264, 0xFFFFFFFF, 0, 0xFFFF0000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        SetDisplayProfile(c.bits);
        aImage img;
        ASSERT_TRUE(img.Load("a.tgc", 'e', 3, 1, 0));
        EXPECT_EQ(Pixel32(img, c.topRow, 0), c.top0);
        EXPECT_EQ(Pixel32(img, c.topRow, 1), c.top1);
        // The picture has two rows, so 1 - topRow is the other one.
        EXPECT_EQ(Pixel32(img, 1 - c.topRow, 0), c.bottom0);
        EXPECT_EQ(Pixel32(img, 1 - c.topRow, 1), c.bottom1);
    }
}

TEST_F(aImageFileTgcTest, OverProducingChunksLogAndStillLoad) {
    // A second chunk announced as 0 bytes that decodes 100 values: the block
    // holds them in its spare bytes and the picture is whole.
    std::vector<std::uint16_t> extra(100, 0x1234);
    auto codes = EncodeCacheCodes(extra, 16, 6);
    ASSERT_TRUE(codes);
    Bytes f = HandTgc(22);
    // The first field is the chunk count. It becomes 2, while the output size at offset 4 stays
    // 22, so the added chunk has no room of its own in the output.
    StoreLE32(f.data(), 2);
    const Bytes second = TgcChunk(codes->bytes, 0);
    f.insert(f.end(), second.begin(), second.end());
    p.WriteHostFile("over.tgc", Str(f));
    LogCapture log;
    aImage img;
    ASSERT_TRUE(img.Load("over.tgc", 'e', 3, 1, 0));
    // The 200 extra bytes must land after the first 22; if they overwrote the start, the header
    // and this pixel would be gone.
    EXPECT_EQ(Pixel32(img, 0, 0), 0xFF302010u);
    EXPECT_EQ(ReaderLines(log), Lines{"Error 0: !!!!!!! -> aImageFileTgc::Init -> MEM ERROR ->  over.tgc"});

    // A chunk announced to end past the output is cut at the output's end.
    p.WriteHostFile("long.tgc", Str(HandTgc(1000)));
    // Drops the line from the first half, so the next comparison sees only the messages of this
    // load.
    log.Clear();
    aImage cut;
    ASSERT_TRUE(cut.Load("long.tgc", 'e', 3, 1, 0));
    // The chunk announces 1000 bytes but its codes produce only 22, exactly the output size, so
    // limiting it loses nothing of the picture.
    EXPECT_EQ(Pixel32(cut, 0, 0), 0xFF302010u);
    EXPECT_EQ(ReaderLines(log), Lines{"Error 0: !!!!!!! -> aImageFileTgc::Init -> MEM ERROR BUFFER ->  long.tgc"});
}

TEST_F(aImageFileTgcTest, RefusedFiles) {
    const Bytes rows = Opaque(4, 1);
    auto tgcOf = [](Bytes targa) { return WriteTgc(targa); };
    Bytes type10 = WriteTga(2, 2, 32, rows);
    type10[2] = 10;
    Bytes tooTall = WriteTga(2, 2, 32, rows);
    // The data still holds two rows, 16 bytes, while a height of 3 asks for 24. The header itself
    // is valid, so the refusal comes in ReadImage and not in ReadInfo.
    StoreLE16(tooTall.data() + 14, 3);  // rows beyond the decoded data
    const Bytes hand = HandTgc(22);
    Bytes negative;
    {
        // With no chunks at all, the size field is the only thing Init can object to.
        ByteWriter w;
        w.U32(0);
        w.I32(-5);
        negative = w.Take();
    }
    Bytes huge;
    {
        ByteWriter w;
        w.U32(0);
        // The message shows 10000024, which is 9999000 + 1024: the spare bytes are added before
        // the size is checked against the limit.
        w.I32(9999000);
        huge = w.Take();
    }
    struct Case {
        const char* what;
        Bytes bytes;
        Lines log;
    };
    // Each list shows the stage that gives up. An empty file and a 5-byte one fail alike, since
    // the two header fields need 8 bytes. The cut chunk keeps those 8 and 4 bytes more: Init logs
    // it but goes on, and ReadInfo then refuses the file because the type byte reads 0.
    const Case cases[] = {
        {"24 bits", tgcOf(WriteTga(2, 2, 24, Bytes(12, 9))),
         {"Error 10000: aImageFileTgc::ReadInfo -> 32 TGA images are supported",
          "Error 10000: aImageFileTgc::LoadImage - ReadInfo"}},
        {"type 10", tgcOf(type10),
         {"Error 10000: aImageFileTgc::ReadInfo -> Wrong Type -> Should be 2  10",
          "Error 10000: aImageFileTgc::LoadImage - ReadInfo"}},
        {"rows beyond the data", tgcOf(tooTall), {"Error 10000: aImageFileTgc::LoadImage -> ReadImage"}},
        {"empty", {},
         {"Error 10000: aImageFileTgc::Init - Can not read file ->  bad.tgc",
          "Error 10000: aImageFileTgc::LoadImage -> Init  bad.tgc"}},
        {"cut header", Bytes{1, 0, 0, 0, 22},
         {"Error 10000: aImageFileTgc::Init - Can not read file ->  bad.tgc",
          "Error 10000: aImageFileTgc::LoadImage -> Init  bad.tgc"}},
        {"negative size", negative,
         {"Error 10000: aImageFileTgc::Init - Outut Buffer Size is wrong ->  -5",
          "Error 10000: aImageFileTgc::LoadImage -> Init  bad.tgc"}},
        {"size over the limit", huge,
         {"Error 0: aImageFileTgc::Init -> numberOfBytes has wrong value  10000024",
          "Error 10000: aImageFileTgc::LoadImage -> Init  bad.tgc"}},
        {"chunk cut", Bytes(hand.begin(), hand.begin() + 12),
         {"Error 10000: aImageFileTgc::Init -> Chunk runs past the input ->  bad.tgc",
          "Error 10000: aImageFileTgc::ReadInfo -> Wrong Type -> Should be 2  0",
          "Error 10000: aImageFileTgc::LoadImage - ReadInfo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.WriteHostFile("bad.tgc", Str(c.bytes));
        LogCapture log;
        aImage img;
        EXPECT_FALSE(img.Load("bad.tgc", 'e', 3, 1, 0));
        EXPECT_EQ(ReaderLines(log), c.log);
    }
    LogCapture log;
    aImage img;
    // A name that does not exist fails while the file is being opened, so the lines of aSecComLxi
    // come first and each caller adds one after them.
    EXPECT_FALSE(img.Load("gone.tgc", 'e', 3, 1, 0));
    EXPECT_EQ(ReaderLines(log), (Lines{"Error 10000: aSecComLxi::InitBuf - Can not Open file gone.tgc",
                                       "Error 10000: aSecComLxi::Init -> InitBuf failed ->  gone.tgc",
                                       "Error 10000: aImageFileTgc::Init -> Init gone.tgc",
                                       "Error 10000: aImageFileTgc::LoadImage -> Init  gone.tgc"}));
}

namespace {

// Gives the art handler its directories. Only space 100 has a name, SY, which matches the archive
// the test writes as inst/DATA/SY.at3. Nothing is written below CD, so opening with loadFrom 2 has
// to use the install path.
class SystemPaths final : public aArtPaths {
public:
    std::string GetCDPath() override { return "CD\\"; }
    std::string GetInstallPath() override { return "inst\\"; }
    std::string GetSpaDirNam(std::int32_t space) override { return space == 100 ? "SY" : ""; }
};

}  // namespace

// The compressed readers also take art-archive records (read source 'f'),
// though aImage::Load sends every record to the cinema reader.
TEST_F(aImageFileTgcTest, ReadsArtRecords) {
    const Bytes px = Opaque(3 * 2, 4);
    At3Writer w;
    w.Add("pic.tgc", WriteTgc(WriteTga(3, 2, 32, px)));
    // Seven pixels, so the BMA file has two table indexes as well as the three pixels in its
    // header.
    const std::vector<std::uint16_t> px16 = {1, 2, 3, 4, 5, 6, 7};
    w.Add("pic.bma", *WriteBma(px16, 7, 1));
    const Bytes at3 = w.Bytes();
    p.WriteHostFile("inst/DATA/SY.at3", Str(at3));
    SystemPaths paths;
    aArtHandler art(paths);
    ASSERT_TRUE(art.Init());
    ASSERT_TRUE(art.Open(100, 2));
    // The readers are given no archive; they reach it through this application-wide pointer, so it
    // must be set before they are called with 'f'.
    SetAppArtHandler(&art);

    aImage img;
    // Load would set the name before it calls a reader. Here the reader is called directly, so the
    // test has to do it, and the name selects the record.
    img.SetName("pic.tgc");
    aImageFileTgc tgc;
    EXPECT_TRUE(tgc.LoadImage(&img, 'f', 100, 2, 0));
    ASSERT_EQ(img.Height(), 2);
    // A row is 3 pixels of 4 bytes, so the second one starts at byte 12.
    EXPECT_EQ(StoredRowBytes(img, 1), Bytes(px.begin() + 12, px.end()));

    aImage bma;
    bma.SetName("pic.bma");
    aImageFileBma reader;
    EXPECT_TRUE(reader.LoadImage(&bma, 'f', 100, 2, 0));
    ASSERT_EQ(bma.Width(), 7);
    // Byte 6 is pixel 3, whose value is 4. It lies before the last three pixels, so it comes from
    // the table and not from the header.
    EXPECT_EQ(LoadLE16(bma.Row(0) + 6), 4);

    LogCapture log;
    aImage none;
    none.SetName("gone.tgc");
    aImageFileTgc missing;
    EXPECT_FALSE(missing.LoadImage(&none, 'f', 100, 2, 0));
    const Lines lines = ReaderLines(log);
    // Keeps size() - 2 from wrapping round. Only the last two lines are compared, which leaves
    // open what lower layers log before them.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Error 10000: aImageFileTgc::Init - Can not read file ->  gone.tgc");
    EXPECT_EQ(lines.back(), "Error 10000: aImageFileTgc::LoadImage -> Init  gone.tgc");
    // art is a local object, so the shared pointer must be cleared before the object is destroyed.
    SetAppArtHandler(nullptr);
}
