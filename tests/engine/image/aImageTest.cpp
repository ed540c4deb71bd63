/*
 * Checks aImage itself, without real image files. The first tests cover its buffer: creation,
 * refusals, what Destroy releases, row addressing in both orientations, clipping, filling and
 * zooming. The second group replaces the registered readers with fakes that record their calls, to
 * see which one Load and Save pick for a name and what they report on failure. The fakes share two
 * globals, gCalls for the calls and gResult for the answer to give, which the aImageDispatch
 * fixture resets together with the registry before each test.
 */
#include "engine/image/aImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/image/aImageFileRegistry.h"
#include "tests/support/LogCapture.h"

using Lines = std::vector<std::string>;

// Clip bounds are inclusive, so x1 = -1 with x0 = 0 describes an empty area. The orientation is 1
// here, unlike after Destroy, which leaves 0.
TEST(aImage, ConstructedEmpty) {
    aImage img;
    EXPECT_FALSE(img.IsCreated());
    EXPECT_EQ(img.Orientation(), 1);
    EXPECT_EQ(img.Owns(), 1);
    EXPECT_EQ(img.Reserved(), -1);
    EXPECT_EQ(img.GetClip().x0, 0);
    EXPECT_EQ(img.GetClip().y0, 0);
    EXPECT_EQ(img.GetClip().x1, -1);
    EXPECT_EQ(img.GetClip().y1, -1);
    EXPECT_STREQ(img.GetName(), "");
}

TEST(aImage, CreateGivesStrideAndLayoutPerFormat) {
    struct Case {
        std::int32_t format, orientation, width, height;
        std::int32_t bits, bpp, stride, spare;
    };
    // Up to 24 bits the width is rounded up to a multiple of four pixels before it is multiplied
    // by the bytes per pixel: 5 pixels at 24 bits become 8 x 3 = 24 bytes. At 32 bits the stride
    // is simply 5 x 4 = 20. Format 17 has the layout of 16 but 4096 spare bytes where the others
    // have 1024.
    const Case cases[] = {
        {8, 1, 5, 2, 8, 1, 8, 1024},        {16, 1, 5, 2, 16, 2, 16, 1024},  {17, 1, 5, 2, 16, 2, 16, 4096},
        {24, 1, 5, 2, 24, 3, 24, 1024},     {32, 1, 5, 2, 32, 4, 20, 1024},  {24, 2, 4, 3, 24, 3, 12, 1024},
        {8, 2, 1, 1, 8, 1, 4, 1024},        {17, 2, 9, 3, 16, 2, 24, 4096},  {32, 2, 640, 448, 32, 4, 2560, 1024},
        {24, 1, 640, 480, 24, 3, 1920, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.width << "x" << c.height);
        aImage img;
        ASSERT_TRUE(img.Create(c.format, c.orientation, c.width, c.height));
        EXPECT_EQ(img.Format(), c.format);
        EXPECT_EQ(img.Bits(), c.bits);
        EXPECT_EQ(img.BytesPerPixel(), c.bpp);
        EXPECT_EQ(img.Stride(), c.stride);
        // The stride is positive in both orientations. The pitch is the signed step to the next
        // picture row, negative when the rows are stored bottom first.
        EXPECT_EQ(img.Pitch(), c.orientation == 1 ? c.stride : -c.stride);
        EXPECT_EQ(img.Width(), c.width);
        EXPECT_EQ(img.Height(), c.height);
        EXPECT_EQ(img.GetClip().x1, c.width - 1);
        EXPECT_EQ(img.GetClip().y1, c.height - 1);
        // The whole buffer and its spare bytes are there and zero (the
        // sanitizer catches a short block).
        const std::uint8_t* p = img.Pixels();
        // Reads the rows and the spare bytes behind them, so the buffer must have the full length
        // as well as being cleared.
        std::size_t total = static_cast<std::size_t>(c.stride) * c.height + c.spare;
        bool zero = true;
        for (std::size_t i = 0; i < total; ++i) zero = zero && p[i] == 0;
        EXPECT_TRUE(zero);
    }
}

TEST(aImage, CreateRefusals) {
    struct Case {
        std::int32_t format, width, height;
        Lines log;
        std::int32_t bits;
    };
    // The bits column is what a refused Create leaves behind: format 1 still reports 1 and format
    // 2 reports 4. Format 2 with width 0 logs only the size error, so the size is checked before
    // the unsupported format. 2000 x 1251 x 4 is 10008000 bytes, just over the limit. 0x40000000 x
    // 4 would come out as 0 in 32 bits, so the size has to be worked out in a wider type.
    const Case cases[] = {
        {1, 5, 5, {"Error 4: aImage::Create NO ERROR Undefind Format"}, 1},
        {12, 5, 5, {"Error 4: aImage::Create NO ERROR Undefind Format"}, 0},
        {0, 5, 5, {"Error 4: aImage::Create NO ERROR Undefind Format"}, 0},
        {2, 5, 5, {"Error 10000: aImage::Create - NOT SUPPORTED"}, 4},
        {2, 0, 5, {"Error 4: "}, 4},
        {24, 0, 5, {"Error 4: "}, 0},
        {24, 5, 0, {"Error 4: "}, 0},
        {24, -3, 5, {"Error 4: "}, 0},
        // Above 10,000,000 bytes of rows, and products that would wrap 32 bits.
        {32, 2000, 1251, {"Error 2: "}, 0},
        {32, 0x7FFFFFFF, 0x7FFFFFFF, {"Error 2: "}, 0},
        {24, 0x40000000, 4, {"Error 2: "}, 0},
        {8, 0x7FFFFFFF, 1, {"Error 2: "}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.width << "x" << c.height);
        LogCapture log;
        aImage img;
        // Starts from a valid image to show that a refused Create does not leave the old one in
        // place; size, stride and format are all cleared.
        ASSERT_TRUE(img.Create(24, 1, 3, 3));
        EXPECT_FALSE(img.Create(c.format, 1, c.width, c.height));
        EXPECT_EQ(log.Lines(), c.log);
        EXPECT_FALSE(img.IsCreated());
        EXPECT_EQ(img.Format(), 0);
        EXPECT_EQ(img.Bits(), c.bits);
        EXPECT_EQ(img.Stride(), 0);
        EXPECT_EQ(img.Width(), 0);
        EXPECT_EQ(img.Height(), 0);
    }
    // Exactly at the limit is accepted.
    LogCapture log;
    aImage img;
    // 2500 x 1000 x 4 is exactly 10000000 bytes, so the limit itself is still allowed.
    EXPECT_TRUE(img.Create(32, 1, 2500, 1000));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(aImage, DestroyKeepsNameAndPaletteOnlyWhileNotOwning) {
    aImage img;
    ASSERT_TRUE(img.Create(8, 2, 4, 4));
    img.SetName("pic.bmp");
    ASSERT_TRUE(img.NewPallette());
    aPallette* pal = img.GetPallette();
    // With owns cleared, Create replaces the pixels but keeps the name and the palette, which lets
    // a reader build the image after those have been set.
    img.SetOwns(0);
    ASSERT_TRUE(img.Create(8, 2, 2, 2));
    EXPECT_EQ(img.GetPallette(), pal);
    EXPECT_STREQ(img.GetName(), "pic.bmp");
    img.SetOwns(1);
    // Owning again, Destroy releases the name and the palette too. The orientation becomes 0, not
    // the 1 of a new image.
    img.Destroy();
    EXPECT_EQ(img.GetPallette(), nullptr);
    EXPECT_STREQ(img.GetName(), "");
    EXPECT_EQ(img.Orientation(), 0);
    EXPECT_EQ(img.GetClip().x1, -1);
    // A reader that failed with owns cleared leaves nothing behind (the leak
    // checker would see it).
    aImage* other = new aImage();
    other->SetName("x");
    other->NewPallette();
    other->SetOwns(0);
    delete other;
}

TEST(aImage, SetOffsetAndRowWalkInBothOrientations) {
    for (std::int32_t orientation : {1, 2}) {
        SCOPED_TRACE(orientation);
        aImage img;
        // At 24 bits a width of 5 gives a stride of 24 bytes; the offsets below count in that.
        ASSERT_TRUE(img.Create(24, orientation, 5, 10));
        std::uint8_t* base = img.Pixels();
        // Stored row of picture row 0.
        std::int32_t first = orientation == 1 ? 0 : 9;
        EXPECT_EQ(img.SetOffset(0, 0), base + first * 24);
        // Picture row 3 is stored row 3 in orientation 1 and stored row 9 - 3 = 6 in orientation
        // 2. Column 2 adds 2 x 3 = 6 bytes in both.
        EXPECT_EQ(img.SetOffset(2, 3), base + (orientation == 1 ? 3 : 6) * 24 + 6);
        img.SetOffset(0, 0);
        for (std::int32_t y = 1; y < 10; ++y) {
            // GetNextRow moves the position kept by SetOffset and returns the new row. The
            // argument 1 goes one picture row down, which is backwards in memory for orientation
            // 2.
            std::uint8_t* row = img.GetNextRow(1);
            EXPECT_EQ(row, img.Row(y));
            EXPECT_EQ(row, base + (orientation == 1 ? y : 9 - y) * 24);
        }
        // The argument 2 is a direction, not a distance. The loop ended on row 9, so one row back
        // up is row 8.
        EXPECT_EQ(img.GetNextRow(2), img.Row(8));
    }
}

TEST(aImage, OffsetsOutsideTheBufferGoToTheMiddle) {
    LogCapture log;
    aImage img;
    ASSERT_TRUE(img.Create(8, 1, 4, 10));  // stride 4, 40 bytes
    // Half of the 40 bytes. A position outside the buffer is replaced by this one, so the caller
    // still gets a pointer into the image and the log tells of the mistake.
    std::uint8_t* mid = img.Pixels() + 20;
    EXPECT_EQ(img.SetOffset(0, -1), mid);
    // Row 11 would start at byte 44, beyond the end at 40. Row -1 above would start at -4.
    EXPECT_EQ(img.SetOffset(0, 11), mid);
    // The end of the buffer itself is allowed (one past the last row).
    EXPECT_EQ(img.SetOffset(0, 10), img.Pixels() + 40);
    img.SetOffset(0, 0);
    EXPECT_EQ(img.GetNextRow(2), mid);
    // Row 9 starts at byte 36, so the first step reaches 40, which is allowed, and the second
    // would reach 44 and goes to the middle.
    img.SetOffset(0, 9);
    EXPECT_EQ(img.GetNextRow(1), img.Pixels() + 40);
    EXPECT_EQ(img.GetNextRow(1), mid);
    EXPECT_EQ(log.Lines(), (Lines{"Error 0: aImage::SetOffset -> Buffer under run",
                                  "Error 0: aImage::SetOffset -> Buffer OVER run",
                                  "Error 0: aImage::GetNextRow -> Buffer under run",
                                  "Error 0: aImage::GetNextRow -> Buffer OVER run"}));
}

TEST(aImage, SetClipOrdersAndClamps) {
    struct Case {
        std::int32_t w, h, x0, y0, x1, y1;
        aImage::Clip want;
    };
    // Reversed corners are swapped first, then the values are limited to the picture, so 200,60 to
    // 300,70 on 100 x 50 shrinks to the single pixel 99,49. An area wholly to the left and above
    // gives x1 = -1 but y1 = 0; x1 below x0 marks it as empty.
    const Case cases[] = {
        {100, 100, 10, 10, 2, 2, {2, 2, 10, 10}},      {100, 100, -5, -5, 500, 500, {0, 0, 99, 99}},
        {100, 50, 200, 60, 300, 70, {99, 49, 99, 49}}, {100, 50, -20, -30, -10, -20, {0, 0, -1, 0}},
        {0, 0, 0, 0, -1, -1, {0, 0, -1, -1}},
    };
    for (const Case& c : cases) {
        aImage img;
        // Width 0 stands for an image that was never created, where the limits width - 1 and
        // height - 1 are both -1.
        if (c.w) {
            ASSERT_TRUE(img.Create(8, 1, c.w, c.h));
        }
        img.SetClip(c.x0, c.y0, c.x1, c.y1);
        const aImage::Clip& k = img.GetClip();
        EXPECT_EQ((std::vector<int>{k.x0, k.y0, k.x1, k.y1}),
                  (std::vector<int>{c.want.x0, c.want.y0, c.want.x1, c.want.y1}))
            << c.x0 << "," << c.y0 << "," << c.x1 << "," << c.y1;
    }
}

TEST(aImage, FillWritesEveryByteOfTheRows) {
    const std::uint32_t colour = 0x00336699;  // blue 0x33, green 0x66, red 0x99
    struct Case {
        std::int32_t format;
        std::vector<std::uint8_t> unit;  // the repeating bytes; empty: untouched
    };
    // 5-5-5: (0x99 & 0xF8) << 7 | (0x66 & 0xF8) << 2 | 0x33 >> 3 = 0x4D86
    const Case cases[] = {
        {8, {0x99}}, {16, {0x86, 0x4D}}, {17, {0x86, 0x4D}}, {24, {0x33, 0x66, 0x99}}, {32, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        aImage img;
        ASSERT_TRUE(img.Create(c.format, 2, 5, 3));
        img.Fill(colour);
        // Counts by stride, so the padding after each row is expected to be filled too. At 24 bits
        // a row is 24 bytes, a multiple of 3, so the three-byte pattern starts afresh on each row.
        std::size_t bytes = static_cast<std::size_t>(img.Stride()) * 3;
        for (std::size_t i = 0; i < bytes; ++i) {
            std::uint8_t want = c.unit.empty() ? 0 : c.unit[i % c.unit.size()];
            ASSERT_EQ(img.Pixels()[i], want) << "byte " << i;
        }
        EXPECT_EQ(img.Pixels()[bytes], 0) << "spare bytes untouched";
    }
    aImage empty;
    // Filling an image that was never created does nothing and still counts as success.
    EXPECT_TRUE(empty.Fill(colour));
}

TEST(aImage, ZoomSizesAndBlackLastRow) {
    aImage src;
    ASSERT_TRUE(src.Create(24, 2, 640, 480));
    // Each picture pixel holds its own coordinates, to check the sampling.
    for (std::int32_t y = 0; y < 480; ++y) {
        for (std::int32_t x = 0; x < 640; ++x) {
            std::uint8_t* p = src.Row(y) + x * 3;
            // Only the low 8 bits of a coordinate fit, so the comparisons below narrow their
            // values in the same way: x = 319 samples column 638, stored as 126.
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            // Marks copied pixels. A zero here in the result can only mean a pixel that was not
            // taken from the source.
            p[2] = 1;
        }
    }
    auto z = src.Zoom(0.5f, 0.5f);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->Width(), 320);
    EXPECT_EQ(z->Height(), 240);
    EXPECT_EQ(z->Format(), 24);
    EXPECT_EQ(z->Orientation(), 2);
    // At half size, result pixel x, y comes from source pixel 2x, 2y without blending. Row 238 is
    // the last one that holds picture data.
    for (std::int32_t y : {0, 1, 100, 238}) {
        for (std::int32_t x : {0, 7, 319}) {
            const std::uint8_t* p = z->Row(y) + x * 3;
            EXPECT_EQ(p[0], static_cast<std::uint8_t>(x * 2));
            EXPECT_EQ(p[1], static_cast<std::uint8_t>(y * 2));
            EXPECT_EQ(p[2], 1);
        }
    }
    for (std::int32_t x = 0; x < 320; ++x) ASSERT_EQ(z->Row(239)[x * 3 + 2], 0);

    struct Size {
        float fx, fy;
        std::int32_t w, h;
    };
    // Fractions are dropped: 640 x 0.33 = 211.2 gives 211 and 480 x 0.33 = 158.4 gives 158.
    for (const Size& s : {Size{0.2f, 0.25f, 128, 120}, Size{1.0f, 1.0f, 640, 480}, Size{0.33f, 0.33f, 211, 158}}) {
        auto t = src.Zoom(s.fx, s.fy);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Width(), s.w);
        EXPECT_EQ(t->Height(), s.h);
    }
}

TEST(aImage, ZoomRefusals) {
    LogCapture log;
    aImage empty;
    EXPECT_EQ(empty.Zoom(0.5f, 0.5f), nullptr);
    aImage img16;
    ASSERT_TRUE(img16.Create(16, 1, 8, 8));
    EXPECT_EQ(img16.Zoom(0.5f, 0.5f), nullptr);
    aImage img;
    ASSERT_TRUE(img.Create(24, 1, 8, 8));
    // 8 x 0.1 = 0.8 is cut to a width of 0, which Create refuses. NAN and the negative factor end
    // in the same refusal, so each of the three calls logs two lines, Create's and Zoom's.
    EXPECT_EQ(img.Zoom(0.1f, 0.5f), nullptr);
    EXPECT_EQ(img.Zoom(NAN, 1.0f), nullptr);
    EXPECT_EQ(img.Zoom(-1.0f, 1.0f), nullptr);
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aImage::Zoom -> Image not created",
                                  "Error 10000: aImage::Zoom -> Pnly 24 bits image is supported", "Error 4: ",
                                  "Error 10000: aImage::Zoom -> Can not create image", "Error 4: ",
                                  "Error 10000: aImage::Zoom -> Can not create image", "Error 4: ",
                                  "Error 10000: aImage::Zoom -> Can not create image"}));
}

namespace {

// Fake readers and writers: each kind records its calls.
struct Call {
    aImageFileKind kind;
    std::string name;
    char readFrom;
    std::int32_t spaceId, loadFrom;
    std::uint8_t option;
    bool save;
};
// Kept outside the fakes because the registry is given only their types; the test has no reader
// object to ask afterwards.
std::vector<Call> gCalls;
bool gResult = true;

// The kind is a template argument, so each registration is a type of its own and a recorded call
// tells which one was picked.
template <aImageFileKind K>
struct FakeReader {
    bool LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom, std::uint8_t option) {
        gCalls.push_back({K, image->GetName(), readFrom, spaceId, loadFrom, option, false});
        return gResult;
    }
    bool SaveImage(aImage* image) {
        gCalls.push_back({K, image->GetName(), 0, 0, 0, 0, true});
        // Only the BMP writer writes; the others write nothing and succeed.
        return K == aImageFileKind::BMP ? gResult : true;
    }
};

class aImageDispatch : public testing::Test {
protected:
    // The globals outlive a test, so old calls and a false result are cleared here. Clearing the
    // registry first removes readers another test may have left.
    void SetUp() override {
        gCalls.clear();
        gResult = true;
        aImageFileRegistry::Clear();
        aImageFileRegistry::Register<FakeReader<aImageFileKind::BMP>>(aImageFileKind::BMP);
        aImageFileRegistry::Register<FakeReader<aImageFileKind::Cin>>(aImageFileKind::Cin);
        aImageFileRegistry::Register<FakeReader<aImageFileKind::TGA>>(aImageFileKind::TGA);
        aImageFileRegistry::Register<FakeReader<aImageFileKind::Bma>>(aImageFileKind::Bma);
        aImageFileRegistry::Register<FakeReader<aImageFileKind::Tgc>>(aImageFileKind::Tgc);
        aImageFileRegistry::Register<FakeReader<aImageFileKind::Cinema>>(aImageFileKind::Cinema);
    }
    void TearDown() override { aImageFileRegistry::Clear(); }
};

}  // namespace

TEST_F(aImageDispatch, LoadPicksTheReaderByEndingAndSource) {
    struct Case {
        const char* name;
        char readFrom;
        aImageFileKind kind;
    };
    // The last three characters decide, in any letter case and without needing a dot, so the bare
    // name tga finds the TGA reader. Names that are too short or have an unknown ending go to BMP.
    // With source 'f' the ending does not count and the Cinema reader is used.
    const Case cases[] = {
        {"a.bmp", 'e', aImageFileKind::BMP},        {"A.BMP", 'e', aImageFileKind::BMP},
        {"x.cnm", 'e', aImageFileKind::Cin},        {"x.tga", 'e', aImageFileKind::TGA},
        {"x.Bma", 'e', aImageFileKind::Bma},        {"x.tgc", 'e', aImageFileKind::Tgc},
        {"DATA\\X.CI2", 'e', aImageFileKind::Cinema}, {"ab", 'e', aImageFileKind::BMP},
        {"", 'e', aImageFileKind::BMP},             {"x.png", 'e', aImageFileKind::BMP},
        {"tga", 'e', aImageFileKind::TGA},          {"x.tga", 'f', aImageFileKind::Cinema},
        {"x.bmp", 'f', aImageFileKind::Cinema},     {"ab", 'f', aImageFileKind::Cinema},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gCalls.clear();
        aImage img;
        EXPECT_TRUE(img.Load(c.name, c.readFrom, 7, 2, 9));
        // Exactly one call: after picking a reader, Load does not try another.
        ASSERT_EQ(gCalls.size(), 1u);
        EXPECT_EQ(gCalls[0].kind, c.kind);
        EXPECT_EQ(gCalls[0].name, c.name);  // the name is set before the reader runs
        EXPECT_EQ(gCalls[0].readFrom, c.readFrom);
        EXPECT_EQ(gCalls[0].spaceId, 7);
        EXPECT_EQ(gCalls[0].loadFrom, 2);
        EXPECT_EQ(gCalls[0].option, 9);
        EXPECT_FALSE(gCalls[0].save);
    }
}

TEST_F(aImageDispatch, LoadFailures) {
    LogCapture log;
    aImage img;
    // An unknown source is refused before any reader is picked. The log shows it as a number, 120
    // being the character code of x.
    EXPECT_FALSE(img.Load("a.bmp", 'x', 1, 1, 0));
    EXPECT_TRUE(gCalls.empty());
    gResult = false;
    EXPECT_FALSE(img.Load("a.bmp", 'e', 1, 1, 0));  // the reader logs for itself
    // An empty entry stands for a kind with no reader registered.
    aImageFileRegistry::Set(aImageFileKind::TGA, {});
    EXPECT_FALSE(img.Load("a.tga", 'e', 1, 1, 0));
    aImageFileRegistry::Set(aImageFileKind::TGA,
                            {[](aImage&, char, std::int32_t, std::int32_t, std::uint8_t) {
                                 // A reader that could not be made gives the same message as a
                                 // missing one. So four loads fail but only three lines appear, as
                                 // the failing BMP reader is left to log for itself.
                                 return aImageFileResult::NotCreated;
                             },
                             nullptr});
    EXPECT_FALSE(img.Load("a.tga", 'e', 1, 1, 0));
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aImage::Load -> Invalid readFrom ->  120",
                                  "Error 10000: aImage::Load - ifp == NULL",
                                  "Error 10000: aImage::Load - ifp == NULL"}));
}

TEST_F(aImageDispatch, SavePicksTheWriterByEnding) {
    struct Case {
        const char* name;
        aImageFileKind kind;
    };
    // Saving has no Cinema writer: an ending of CI2 goes to BMP, although loading the same name
    // uses the Cinema reader.
    const Case cases[] = {
        {"shot.bmp", aImageFileKind::BMP}, {"shot.CI2", aImageFileKind::BMP}, {"shot.xyz", aImageFileKind::BMP},
        {"s", aImageFileKind::BMP},        {"s.tga", aImageFileKind::TGA},    {"s.TGC", aImageFileKind::Tgc},
        {"s.bma", aImageFileKind::Bma},    {"s.cnm", aImageFileKind::Cin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gCalls.clear();
        aImage img;
        ASSERT_TRUE(img.Create(24, 2, 2, 2));
        EXPECT_TRUE(img.Save(c.name));
        ASSERT_EQ(gCalls.size(), 1u);
        EXPECT_EQ(gCalls[0].kind, c.kind);
        EXPECT_TRUE(gCalls[0].save);
        EXPECT_EQ(gCalls[0].name, c.name);
    }
    // The non-bitmap writers succeed without writing even when the bitmap
    // writer would fail.
    gResult = false;
    LogCapture log;
    aImage img;
    EXPECT_TRUE(img.Save("s.tga"));
    // Unlike Load, Save logs a line of its own when the writer reports failure.
    EXPECT_FALSE(img.Save("s.bmp"));
    // With no BMP entry at all the failure has a different message, so the two causes can be told
    // apart in the log.
    aImageFileRegistry::Set(aImageFileKind::BMP, {});
    EXPECT_FALSE(img.Save("s.bmp"));
    EXPECT_EQ(log.Lines(),
              (Lines{"Error 10000: aImage::Save - SaveImage", "Error 10000: aImage::Save - new "}));
}
