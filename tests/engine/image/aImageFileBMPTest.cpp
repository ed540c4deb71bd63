/*
 * Tests reading and writing of BMP files, mostly through aImage's Load and Save, both when they
 * succeed and when they fail. Input files come either from Save or from Bitmap, which builds them
 * byte by byte so that a header can disagree with what follows it. Both kinds pass through the
 * fixture's platform, which also gives the tests the raw bytes. Pictures are compared row by row
 * in picture order, so neither the file's row order nor its row padding enters a comparison. The
 * captured log is checked as well as the return value, because a load can return true after a
 * failed read.
 */
#include "engine/image/aImageFileBMP.h"

#include <gtest/gtest.h>

#include <filesystem>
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

namespace {

using Lines = std::vector<std::string>;

// The reader registry is static and so shared by the whole test program: it is filled before each
// test and emptied after it, so no registration leaks into the next test. The platform member is
// built before SetUp and destroyed after TearDown, so it is there for both.
class aImageFileBMPTest : public testing::Test {
protected:
    void SetUp() override { RegisterImageFileReaders(); }
    void TearDown() override { aImageFileRegistry::Clear(); }

    TestPlatform p;
};

// A bitmap assembled field by field: the 14-byte file header, the 40-byte
// information header, `colours` table entries (entry i = blue i, green 2i,
// red 3i), then the given row bytes.
std::vector<std::uint8_t> Bitmap(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t used,
                                 std::uint32_t colours, const std::vector<std::uint8_t>& rows) {
    // `used` is only the count the header claims, while `colours` is how many entries really
    // follow; passing different values makes a file that lies about its table. With 16 colours and
    // 8 row bytes the rows start at 54 + 64 = 118 and the file is 126 bytes long. The caller must
    // pad each row to a multiple of 4 bytes, since the rows are appended as given.
    ByteWriter w;
    w.U16(0x4D42);                                       // "BM"
    w.U32(static_cast<std::uint32_t>(54 + colours * 4 + rows.size()));  // file size (not read)
    w.U32(0);                                            // two reserved fields
    w.U32(54 + colours * 4);                             // data offset (not read)
    w.U32(40);                                           // information header size
    w.I32(width);
    w.I32(height);
    w.U16(1);     // planes
    w.U16(bits);  // bit count
    w.U32(0);     // compression
    w.U32(static_cast<std::uint32_t>(rows.size()));
    w.U32(0);
    w.U32(0);     // resolutions
    w.U32(used);  // used colours
    w.U32(0);     // important colours
    // The casts keep the low byte, so entries past 255 wrap: entry 256 is written as 0, 0, 0,
    // 0xEE. The 0xEE would show up as a wrong colour or pixel if a reader lost its place by a
    // byte.
    for (std::uint32_t i = 0; i < colours; ++i) {
        w.U8(static_cast<std::uint8_t>(i));
        w.U8(static_cast<std::uint8_t>(2 * i));
        w.U8(static_cast<std::uint8_t>(3 * i));
        w.U8(0xEE);  // reserved, dropped
    }
    w.Bytes(rows);
    return w.Take();
}

// Picture row y of an image as bytes, width x bytes per pixel long.
std::vector<std::uint8_t> RowBytes(const aImage& img, std::int32_t y) {
    // Copies only the pixel bytes, so whatever pads the row in memory stays out of the comparison.
    const std::uint8_t* r = img.Row(y);
    return std::vector<std::uint8_t>(r, r + img.Width() * img.BytesPerPixel());
}

// Fills the picture with repeatable bytes that vary with seed, row and column, so swapped or
// shifted rows are noticed. Padding is left alone.
void FillPattern(aImage& img, std::uint32_t seed) {
    for (std::int32_t y = 0; y < img.Height(); ++y) {
        std::uint8_t* r = img.Row(y);
        // The product is taken first, modulo 2^32, and the shift then keeps its top byte. The seed
        // is unsigned, which makes the whole sum unsigned and the wrap well defined.
        for (std::int32_t i = 0; i < img.Width() * img.BytesPerPixel(); ++i)
            r[i] = static_cast<std::uint8_t>((seed + y * 131 + i * 7) * 2654435761u >> 24);
    }
}

}  // namespace

TEST_F(aImageFileBMPTest, SaveAndLoadRoundTrips) {
    struct Case {
        std::int32_t format, width, height, orientation;
        bool palette;
    };
    // The widths cover rows with and without padding in the file: at 24 bits, 3 pixels are 9 bytes
    // padded to 12 and 5 pixels are 15 padded to 16, while 640 pixels are 1920 and need none. At 8
    // bits, 9 pixels are padded to 12.
    const Case cases[] = {
        {24, 3, 1, 2, false},   {24, 5, 3, 2, false}, {24, 640, 448, 2, false}, {24, 7, 4, 1, false},
        {8, 3, 1, 2, true},     {8, 5, 3, 2, true},   {8, 640, 448, 2, true},   {8, 9, 2, 1, true},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " bits " << c.width << "x" << c.height);
        aImage src;
        ASSERT_TRUE(src.Create(c.format, c.orientation, c.width, c.height));
        FillPattern(src, static_cast<std::uint32_t>(c.width));
        if (c.palette) {
            ASSERT_TRUE(src.NewPallette());
            // Each channel follows its own formula, so channels exchanged on the way would differ:
            // entry 0 is red 90, green 0, blue 255.
            for (int i = 0; i < 256; ++i)
                src.GetPallette()->entries[i] = {static_cast<std::uint8_t>(i ^ 0x5A), static_cast<std::uint8_t>(i * 3),
                                                 static_cast<std::uint8_t>(255 - i)};
        }
        ASSERT_TRUE(src.Save("rt.bmp"));
        aImage back;
        ASSERT_TRUE(back.Load("rt.bmp", 'e', 3, 1, 0));
        EXPECT_EQ(back.Bits(), c.format);
        // The loaded image has orientation 2 even when the source was made with 1, because the
        // file holds the rows bottom first in both cases. Row(y) counts picture rows, so the
        // comparison below still matches.
        EXPECT_EQ(back.Orientation(), 2);
        ASSERT_EQ(back.Width(), c.width);
        ASSERT_EQ(back.Height(), c.height);
        for (std::int32_t y = 0; y < c.height; ++y) ASSERT_EQ(RowBytes(back, y), RowBytes(src, y)) << "row " << y;
        if (c.palette) {
            ASSERT_NE(back.GetPallette(), nullptr);
            EXPECT_EQ(back.GetPallette()->count, 256);
            for (int i = 0; i < 256; ++i) {
                EXPECT_EQ(back.GetPallette()->entries[i].red, src.GetPallette()->entries[i].red);
                EXPECT_EQ(back.GetPallette()->entries[i].blue, src.GetPallette()->entries[i].blue);
            }
        }
        EXPECT_STREQ(back.GetName(), "rt.bmp");
    }
    // One capture spans all the cases, so a single line logged by any save or load fails the test.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(aImageFileBMPTest, WrittenBytes) {
    // 24 bits, 100 x 10: rows of 300 bytes, no colour table.
    aImage rgb;
    ASSERT_TRUE(rgb.Create(24, 2, 100, 10));
    FillPattern(rgb, 1);
    ASSERT_TRUE(rgb.Save("a.bmp"));
    std::string f = p.ReadHostFile("a.bmp");
    // 54 header bytes plus 10 rows of 300. The size is asserted rather than expected because the
    // reads below index straight into the buffer.
    ASSERT_EQ(f.size(), 3054u);
    const auto* b = reinterpret_cast<const std::uint8_t*>(f.data());
    EXPECT_EQ(LoadLE16(b), 0x4D42);
    EXPECT_EQ(LoadLE32(b + 2), 3054u);   // size
    EXPECT_EQ(LoadLE32(b + 6), 0u);      // reserved
    EXPECT_EQ(LoadLE32(b + 10), 54u);    // data offset
    EXPECT_EQ(LoadLE32(b + 14), 40u);
    EXPECT_EQ(LoadLE32(b + 18), 100u);
    EXPECT_EQ(LoadLE32(b + 22), 10u);
    EXPECT_EQ(LoadLE16(b + 26), 1);
    EXPECT_EQ(LoadLE16(b + 28), 24);
    EXPECT_EQ(LoadLE32(b + 30), 0u);     // compression
    EXPECT_EQ(LoadLE32(b + 34), 3000u);  // image size
    EXPECT_EQ(LoadLE32(b + 46), 0u);     // used colours
    // The first row in the file is the picture's bottom row.
    EXPECT_EQ(std::vector<std::uint8_t>(b + 54, b + 354), RowBytes(rgb, 9));

    // 8 bits with a 256-colour palette: data offset 1078.
    aImage pal;
    // Rows of 6 bytes are padded to 8, which gives the 2 * 8 in the size below; the data offset is
    // 54 + 256 * 4 = 1078.
    ASSERT_TRUE(pal.Create(8, 2, 6, 2));
    ASSERT_TRUE(pal.NewPallette());
    pal.GetPallette()->entries[1] = {10, 20, 30};
    ASSERT_TRUE(pal.Save("p.bmp"));
    f = p.ReadHostFile("p.bmp");
    // b points into f's buffer, so it has to be taken again after every assignment to f.
    b = reinterpret_cast<const std::uint8_t*>(f.data());
    ASSERT_EQ(f.size(), 1078u + 2 * 8);
    EXPECT_EQ(LoadLE32(b + 10), 1078u);
    EXPECT_EQ(LoadLE32(b + 46), 256u);
    // Entry 1 starts at 54 + 4 = 58. The explicit length 4 keeps the closing zero byte, which
    // would otherwise end the literal early.
    EXPECT_EQ(std::string(f, 58, 4), std::string("\x1E\x14\x0A\x00", 4));  // entry 1: blue, green, red, 0

    // An 8-bit image without a palette gets a grey ramp, so the rows are not
    // taken for colours when it is read back.
    aImage grey;
    ASSERT_TRUE(grey.Create(8, 2, 4, 1));
    grey.Row(0)[0] = 7;
    grey.Row(0)[3] = 200;
    ASSERT_TRUE(grey.Save("g.bmp"));
    f = p.ReadHostFile("g.bmp");
    b = reinterpret_cast<const std::uint8_t*>(f.data());
    ASSERT_EQ(f.size(), 1078u + 4);
    EXPECT_EQ(LoadLE32(b + 10), 1078u);
    EXPECT_EQ(LoadLE32(b + 46), 256u);
    // Entry 200 lies at 54 + 800 = 854, and in a grey ramp its three channels all equal the index,
    // 200 or 0xC8.
    EXPECT_EQ(std::string(f, 54 + 4 * 200, 4), std::string("\xC8\xC8\xC8\x00", 4));
    aImage back;
    ASSERT_TRUE(back.Load("g.bmp", 'e', 0, 0, 0));
    EXPECT_EQ(back.Row(0)[0], 7);
    EXPECT_EQ(back.Row(0)[3], 200);
    EXPECT_EQ(back.GetPallette()->entries[200].green, 200);

    // A top-down image is still written bottom row first with a positive
    // height.
    aImage top;
    ASSERT_TRUE(top.Create(24, 1, 4, 3));
    FillPattern(top, 9);
    ASSERT_TRUE(top.Save("t.bmp"));
    f = p.ReadHostFile("t.bmp");
    b = reinterpret_cast<const std::uint8_t*>(f.data());
    // Read as signed, so a height stored as -3 would show as -3 and not as a huge number.
    EXPECT_EQ(static_cast<std::int32_t>(LoadLE32(b + 22)), 3);
    EXPECT_EQ(std::vector<std::uint8_t>(b + 54, b + 54 + 12), RowBytes(top, 2));
    EXPECT_EQ(std::vector<std::uint8_t>(b + 54 + 24, b + 54 + 36), RowBytes(top, 0));
}

TEST_F(aImageFileBMPTest, HandMadeColourTables) {
    // 3 x 2, 8 bits, 16 colours: rows of 4 bytes, bottom row first.
    const std::vector<std::uint8_t> rows = {1, 2, 3, 0xAA, 4, 5, 15, 0xAA};
    // The 0xAA bytes are row padding: three pixels take 3 of the 4 bytes. They must not turn up in
    // either loaded row.
    p.WriteHostFile("c16.bmp", Str(Bitmap(3, 2, 8, 16, 16, rows)));
    aImage img;
    ASSERT_TRUE(img.Load("c16.bmp", 'e', 0, 0, 0));
    EXPECT_EQ(img.GetPallette()->count, 16);
    EXPECT_EQ(RowBytes(img, 1), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(RowBytes(img, 0), (std::vector<std::uint8_t>{4, 5, 15}));
    EXPECT_EQ(img.GetPallette()->entries[15].red, 45);
    EXPECT_EQ(img.GetPallette()->entries[15].green, 30);
    EXPECT_EQ(img.GetPallette()->entries[15].blue, 15);

    // 300 entries: 256 are kept and the rest skipped, so the rows are found.
    LogCapture log;
    // The 44 entries beyond 256 take 176 bytes between the kept colours and the rows. If they were
    // not skipped, the first row would be read from entry 256 as 0, 0, 0.
    p.WriteHostFile("c300.bmp", Str(Bitmap(3, 2, 8, 300, 300, rows)));
    aImage big;
    ASSERT_TRUE(big.Load("c300.bmp", 'e', 0, 0, 0));
    EXPECT_EQ(big.GetPallette()->count, 256);
    EXPECT_EQ(big.GetPallette()->entries[255].blue, 255);
    EXPECT_EQ(RowBytes(big, 1), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(RowBytes(big, 0), (std::vector<std::uint8_t>{4, 5, 15}));
    EXPECT_TRUE(log.Lines().empty());

    // A count no file could hold leaves nothing to read for the rows.
    p.WriteHostFile("huge.bmp", Str(Bitmap(3, 2, 8, 0xFFFFFFFFu, 4, rows)));
    aImage huge;
    // The load still succeeds, with the palette count capped at 256. Only one error is expected
    // although the picture has two rows.
    EXPECT_TRUE(huge.Load("huge.bmp", 'e', 0, 0, 0));
    EXPECT_EQ(huge.GetPallette()->count, 256);
    EXPECT_EQ(ReaderLines(log), Lines{"Error 10000: aImageFileBMP::ReadRow256"});
}

TEST_F(aImageFileBMPTest, CutWithinTheRowsLoadsWhatWasRead) {
    // 24 bits, 2 x 3: rows of 8 bytes; the file ends within the second row.
    std::vector<std::uint8_t> rows = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9};
    p.WriteHostFile("cut.bmp", Str(Bitmap(2, 3, 24, 0, 0, rows)));
    LogCapture log;
    aImage img;
    // A cut in the rows is logged but does not fail the load. Of the 11 row bytes, 8 make the
    // bottom row and 3 begin the middle one; the top row is never reached and stays zero.
    EXPECT_TRUE(img.Load("cut.bmp", 'e', 0, 0, 0));
    EXPECT_EQ(ReaderLines(log), Lines{"Error 10000: aImageFileBMP::ReadRow256"});
    EXPECT_EQ(RowBytes(img, 2), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
    // The row the file ends in keeps the bytes that were there.
    EXPECT_EQ(RowBytes(img, 1), (std::vector<std::uint8_t>{7, 8, 9, 0, 0, 0}));
    EXPECT_EQ(RowBytes(img, 0), (std::vector<std::uint8_t>(6, 0)));
}

TEST_F(aImageFileBMPTest, RefusedFiles) {
    // 64 bytes are more than a 2 x 2 picture needs at any depth used here (16 at 32 bits), so
    // those cases are not refused for lack of row data.
    const std::vector<std::uint8_t> rows(64, 0);
    std::vector<std::uint8_t> badType = Bitmap(2, 2, 24, 0, 0, rows);
    badType[1] = 'X';
    const std::vector<std::uint8_t> full = Bitmap(2, 2, 24, 0, 0, rows);
    // The compression field at byte 30: run-length 8 bits (1) and bit fields
    // (3) in a picture whose bit count the reader would otherwise take.
    auto compressed = [&](std::uint16_t bits, std::uint32_t compression) {
        // An 8-bit picture gets a full 256-entry table although the used count is 0, which in this
        // format stands for all 256. Apart from the compression field the file is then well
        // formed.
        std::vector<std::uint8_t> b = Bitmap(2, 2, bits, 0, bits == 8 ? 256 : 0, rows);
        StoreLE32(b.data() + 30, compression);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        Lines log;
    };
    // Each log lists the innermost failure first, then the step that gave up because of it. The
    // negative height and the 5000 x 5000 size get past the headers and are turned down by Create,
    // which logs a line of its own. The short files stop one byte before the end of their header:
    // 13 of 14 bytes, and 53 of 54.
    const Case cases[] = {
        {"1 bit", Bitmap(2, 2, 1, 2, 2, rows),
         {"Error 10000: aImageFileBMP::ReadImage - NOT SUPPORTED 1 Bit",
          "Error 10000: aImageFileBMP::LoadImage - ReadImage"}},
        {"4 bits", Bitmap(2, 2, 4, 16, 16, rows),
         {"Error 10000: aImageFileBMP::ReadImage - NOT SUPPORTED 4 Bit",
          "Error 10000: aImageFileBMP::LoadImage - ReadImage"}},
        {"16 bits", Bitmap(2, 2, 16, 0, 0, rows),
         {"Error 10000: aImageFileBMP::ReadImage - Switch Default",
          "Error 10000: aImageFileBMP::LoadImage - ReadImage"}},
        {"32 bits", Bitmap(2, 2, 32, 0, 0, rows),
         {"Error 10000: aImageFileBMP::ReadImage - Switch Default",
          "Error 10000: aImageFileBMP::LoadImage - ReadImage"}},
        {"top-down", Bitmap(2, -2, 24, 0, 0, rows),
         {"Error 4: ", "Error 10000: aImageFileBMP::ReadImage - Create",
          "Error 10000: aImageFileBMP::LoadImage - ReadImage"}},
        {"too large", Bitmap(5000, 5000, 24, 0, 0, rows),
         {"Error 2: ", "Error 10000: aImageFileBMP::ReadImage - Create",
          "Error 10000: aImageFileBMP::LoadImage - ReadImage"}},
        {"run-length", compressed(8, 1),
         {"Error 10000: aImageFileBMP::ReadInfo -> Compression not supported  1",
          "Error 10000: aImageFileBMP::LoadImage - ReadInfo"}},
        {"bit fields", compressed(24, 3),
         {"Error 10000: aImageFileBMP::ReadInfo -> Compression not supported  3",
          "Error 10000: aImageFileBMP::LoadImage - ReadInfo"}},
        {"type", badType,
         {"Error 10000: aImageFileBMP::ReadHeader-2", "Error 10000: aImageFileBMP::LoadImage - ReadHeader"}},
        {"short header", std::vector<std::uint8_t>(full.begin(), full.begin() + 13),
         {"Error 10000: aImageFileBMP::ReadHeader-1", "Error 10000: aImageFileBMP::LoadImage - ReadHeader"}},
        {"short information", std::vector<std::uint8_t>(full.begin(), full.begin() + 53),
         {"Error 10000: aImageFileBMP::ReadInfo", "Error 10000: aImageFileBMP::LoadImage - ReadInfo"}},
        {"empty", {},
         {"Error 10000: aImageFileBMP::ReadHeader-1", "Error 10000: aImageFileBMP::LoadImage - ReadHeader"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.WriteHostFile("bad.bmp", Str(c.bytes));
        // A new capture for each case keeps the lines of earlier cases out of the comparison.
        LogCapture log;
        aImage img;
        EXPECT_FALSE(img.Load("bad.bmp", 'e', 0, 0, 0));
        EXPECT_EQ(ReaderLines(log), c.log);
    }
    // A file that does not open goes on to fail at the header.
    LogCapture log;
    aImage img;
    EXPECT_FALSE(img.Load("missing.bmp", 'e', 0, 0, 0));
    EXPECT_EQ(ReaderLines(log), (Lines{"Error 10000: aImageFileBMP::LoadImage - Open missing.bmp",
                                  "Error 10000: aImageFileBMP::ReadHeader-1",
                                  "Error 10000: aImageFileBMP::LoadImage - ReadHeader"}));
}

TEST_F(aImageFileBMPTest, SaveFailures) {
    LogCapture log;
    aImageFileBMP w;
    // Called on the writer itself, since a null image cannot be passed by way of aImage::Save;
    // that is why no aImage::Save line follows this error in the log.
    EXPECT_FALSE(w.SaveImage(nullptr));
    aImage img;
    ASSERT_TRUE(img.Create(24, 2, 2, 2));
    EXPECT_FALSE(img.Save("no\\such\\dir\\x.bmp"));
    aImage empty;
    // An image that was never created gets as far as writing: the log shows a WriteImage error and
    // no Open error.
    EXPECT_FALSE(empty.Save("empty.bmp"));
    EXPECT_EQ(ReaderLines(log), (Lines{"Error 10000: aImageFileBMP::SaveImage - pim == NULL",
                                  "Error 10000: aImageFileBMP::SaveImage - Open",
                                  "Error 10000: aImage::Save - SaveImage",
                                  "Error 10000: aImageFileBMP::WriteImage",
                                  "Error 10000: aImageFileBMP::SaveImage - WriteImage",
                                  "Error 10000: aImage::Save - SaveImage"}));
}

TEST_F(aImageFileBMPTest, SaveUnderOtherEndingsWritesNothing) {
    aImage img;
    ASSERT_TRUE(img.Create(24, 2, 2, 2));
    for (const char* name : {"s.tga", "s.tgc", "s.bma", "s.cnm"}) {
        SCOPED_TRACE(name);
        // Save reports success for these endings although no file appears, so its result alone
        // does not prove that something was written.
        EXPECT_TRUE(img.Save(name));
        EXPECT_FALSE(std::filesystem::exists(p.HostPath(name)));
    }
}
