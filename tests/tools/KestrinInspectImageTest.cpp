// Runs the built kestrin-inspect image command on pictures the encoders
// wrote, and reads its bitmaps back with the engine's own reader.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/image/aImage.h"
#include "engine/cinema/aImageFileReaders.h"
#include "engine/image/aImageFileRegistry.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/ByteText.h"
#include "tools/lib/BmaWriter.h"
#include "tools/lib/TgaWriter.h"
#include "tools/lib/TgcWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The shell gets args unquoted, so it splits them into words, and file names in them resolve
// inside p's folder. Each run overwrites stdout.txt and stderr.txt, so read them before the next
// run. A shell that did not exit normally gives -1, which no expected status matches.
int RunImageInspect(const TestPlatform& p, const std::string& args) {
    const std::string cmd = "cd '" + p.Dir() + "' && '" KESTRIN_TOOLS_DIR "/kestrin-inspect' " + args +
                            " >stdout.txt 2>stderr.txt";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class KestrinInspectImage : public testing::Test {
protected:
    // Convert loads the bitmap in this process, so the readers must be registered here too; the
    // command runs in its own process and gains nothing from this. TearDown empties the registry
    // again, so no registration outlives the test.
    void SetUp() override { RegisterImageFileReaders(); }
    void TearDown() override { aImageFileRegistry::Clear(); }

    // The converted picture, top row first, blue, green, red.
    Bytes Convert(const std::string& file) {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot stand in a function that returns Bytes.
        EXPECT_EQ(RunImageInspect(p, "image " + file + " out.bmp"), 0) << p.ReadHostFile("stderr.txt");
        aImage img;
        EXPECT_TRUE(img.Load("out.bmp", 'e', 0, 0, 0));
        EXPECT_EQ(img.Bits(), 24);
        Bytes out;
        // Copies Width() * 3 bytes a row, which leaves out any padding: a 3-pixel row has 9 bytes
        // of colour, but a BMP file stores it in 12.
        for (std::int32_t y = 0; y < img.Height(); ++y) out.insert(out.end(), img.Row(y), img.Row(y) + img.Width() * 3);
        return out;
    }

    TestPlatform p;
};

// Top-down 32-bit pixels; every fifth one half transparent.
Bytes Pixels32(std::int32_t n) {
    Bytes b;
    // The casts wrap on purpose and keep neighbouring pixels different: pixel 14 gets 560 - 512 =
    // 48, then 231 and 101, with alpha 128.
    for (std::int32_t i = 0; i < n; ++i)
        b.insert(b.end(), {static_cast<std::uint8_t>(i * 40), static_cast<std::uint8_t>(255 - i * 20),
                           static_cast<std::uint8_t>(i * 7 + 3), static_cast<std::uint8_t>(i % 5 == 4 ? 128 : 255)});
    return b;
}

// What the bitmap holds for a 32-bit pixel: opaque ones exactly, the others
// pre-multiplied.
Bytes Expected32(const Bytes& px) {
    Bytes out;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        // Alpha itself is dropped. Opaque channels skip the float step, so rounding cannot change
        // them; the others are scaled by alpha / 255 and truncated: 200 * 0.50196 = 100.39 gives
        // 100.
        for (int c = 0; c < 3; ++c)
            out.push_back(px[i + 3] == 255 ? px[i + c]
                                           : static_cast<std::uint8_t>(static_cast<float>(px[i + c]) *
                                                                       (static_cast<float>(px[i + 3]) * 0.003921569f)));
    }
    return out;
}

}  // namespace

TEST_F(KestrinInspectImage, TargaAndTgcComeOutUpright) {
    // All 18 values differ, so flipped rows or swapped channels would fail the comparison.
    const Bytes rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};  // 3 x 2
    p.WriteHostFile("a.tga", Str(WriteTga(3, 2, 24, rgb)));
    EXPECT_EQ(Convert("a.tga"), rgb);

    const Bytes px = Pixels32(5 * 3);
    p.WriteHostFile("b.tga", Str(WriteTga(5, 3, 32, px)));
    EXPECT_EQ(Convert("b.tga"), Expected32(px));
    // The TGC is made from the same Targa bytes, so its result must equal that of b.tga.
    p.WriteHostFile("c.tgc", Str(WriteTgc(WriteTga(5, 3, 32, px))));
    EXPECT_EQ(Convert("c.tgc"), Expected32(px));

    // Half transparent: 200, 100, 50 at alpha 128 comes out as 100, 50, 25.
    p.WriteHostFile("d.tga", Str(WriteTga(1, 1, 32, Bytes{200, 100, 50, 128})));
    EXPECT_EQ(Convert("d.tga"), (Bytes{100, 50, 25}));
}

TEST_F(KestrinInspectImage, BmaAndBmpComeOutUpright) {
    // 5 x 2 pixels of 5-5-5 with full and empty channels, so the widening to
    // 8 bits shows.
    const std::vector<std::uint16_t> px = {0x7FFF, 0x0000, 0x7C00, 0x03E0, 0x001F,
                                           0x0421, 0x4210, 0x1234, 0x7FFF, 0x0001};
    p.WriteHostFile("e.bma", Str(*WriteBma(px, 5, 2)));
    Bytes want;
    for (std::uint16_t v : px) {
        // Repeats the top bits in the low ones, so that full stays full: 31 gives 248 | 7 = 255,
        // 16 gives 128 | 4 = 132, and 0 stays 0.
        auto widen = [](std::uint32_t c) { return static_cast<std::uint8_t>(c << 3 | c >> 2); };
        // The lowest five bits are blue and go first: 0x001F becomes 255, 0, 0.
        want.insert(want.end(), {widen(v & 31), widen((v >> 5) & 31), widen((v >> 10) & 31)});
    }
    EXPECT_EQ(Convert("e.bma"), want);

    aImage pal;
    ASSERT_TRUE(pal.Create(8, 2, 3, 2));
    ASSERT_TRUE(pal.NewPallette());
    for (int i = 0; i < 6; ++i) {
        // Entries are filled red, green, blue, while the bitmap is read back blue first: entry 5
        // is 50, 100, 150 and is expected as 150, 100, 50.
        pal.GetPallette()->entries[i] = {static_cast<std::uint8_t>(i * 10), static_cast<std::uint8_t>(i * 20),
                                         static_cast<std::uint8_t>(i * 30)};
        pal.Row(i / 3)[i % 3] = static_cast<std::uint8_t>(i);
    }
    ASSERT_TRUE(pal.Save("f.bmp"));
    Bytes palWant;
    for (int i = 0; i < 6; ++i)
        palWant.insert(palWant.end(), {static_cast<std::uint8_t>(i * 30), static_cast<std::uint8_t>(i * 20),
                                       static_cast<std::uint8_t>(i * 10)});
    EXPECT_EQ(Convert("f.bmp"), palWant);
}

TEST_F(KestrinInspectImage, UnreadablePictureFails) {
    p.WriteHostFile("bad.tga", "nonsense");
    EXPECT_EQ(RunImageInspect(p, "image bad.tga out.bmp"), 1);
    EXPECT_NE(p.ReadHostFile("stderr.txt").find("aImageFileTGA::ReadInfo"), std::string::npos);
    // A missing output name is a usage error with status 2, distinct from the 1 for a picture that
    // cannot be read.
    EXPECT_EQ(RunImageInspect(p, "image bad.tga"), 2);
}
