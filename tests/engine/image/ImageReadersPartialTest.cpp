// The readers that load a cut picture as far as it goes say so afterwards,
// while the load itself still succeeds as the game wants.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/image/aImage.h"
#include "engine/image/aImageFileBMP.h"
#include "engine/image/aImageFileBma.h"
#include "engine/image/aImageFileTgc.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/BmaWriter.h"
#include "tools/lib/TgaWriter.h"
#include "tools/lib/TgcWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 24-bit bitmap of 4 x 3 pixels: headers, then rows of 12 bytes.
Bytes Bitmap24() {
    ByteWriter w;
    w.U16(0x4D42);
    w.U32(54 + 36);
    w.U32(0);
    w.U32(54);
    w.U32(40);
    w.I32(4);   // width
    w.I32(3);   // height
    w.U16(1);   // planes
    w.U16(24);  // bits
    w.Zeros(24);
    for (int i = 0; i < 36; ++i) w.U8(static_cast<std::uint8_t>(i));
    return w.Take();
}

Bytes Cut(Bytes b, std::size_t less) {
    b.resize(b.size() - less);
    return b;
}

// Loads through a fresh reader of the kind; whether it loaded, and whether
// it then reports the picture as read in part.
template <class Reader>
std::pair<bool, bool> LoadWith(const char* name) {
    aImage img;
    img.SetName(name);
    Reader reader;
    const bool loaded = reader.LoadImage(&img, 'e', 0, 0, 0);
    return {loaded, reader.Partial()};
}

}  // namespace

TEST(ImageReadersPartial, CutFilesLoadAndSaySo) {
    TestPlatform p;
    Bytes px;
    for (int i = 0; i < 8 * 6; ++i) px.insert(px.end(), {static_cast<std::uint8_t>(i), 1, 2, 255});
    TgcOptions small;
    small.chunkBytes = 64;
    const Bytes tgc = WriteTgc(WriteTga(8, 6, 32, px), small);
    std::vector<std::uint16_t> px16;
    for (int i = 0; i < 8 * 6; ++i) px16.push_back(static_cast<std::uint16_t>(i * 331));
    const Bytes bma = *WriteBma(px16, 8, 6);
    const Bytes bmp = Bitmap24();

    struct Case {
        const char* name;
        Bytes bytes;
        std::function<std::pair<bool, bool>(const char*)> load;
        bool partial;
    } cases[] = {
        {"whole.bmp", bmp, LoadWith<aImageFileBMP>, false},
        {"cut.bmp", Cut(bmp, 14), LoadWith<aImageFileBMP>, true},
        {"whole.tgc", tgc, LoadWith<aImageFileTgc>, false},
        {"cut.tgc", Cut(tgc, 3), LoadWith<aImageFileTgc>, true},
        {"whole.bma", bma, LoadWith<aImageFileBma>, false},
        {"cut.bma", Cut(bma, 2), LoadWith<aImageFileBma>, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.WriteHostFile(c.name, std::string(c.bytes.begin(), c.bytes.end()));
        LogCapture log;
        const auto [loaded, partial] = c.load(c.name);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(partial, c.partial);
        // Each report comes with its line in the log.
        EXPECT_EQ(log.Lines().empty(), !c.partial);
    }
}

TEST(ImageReadersPartial, AReaderUsedAgainForgetsTheCutFile) {
    TestPlatform p;
    const Bytes bmp = Bitmap24();
    p.WriteHostFile("cut.bmp", std::string(bmp.begin(), bmp.end() - 14));
    p.WriteHostFile("whole.bmp", std::string(bmp.begin(), bmp.end()));
    LogCapture log;
    aImageFileBMP reader;
    aImage a, b;
    a.SetName("cut.bmp");
    b.SetName("whole.bmp");
    ASSERT_TRUE(reader.LoadImage(&a, 'e', 0, 0, 0));
    EXPECT_TRUE(reader.Partial());
    ASSERT_TRUE(reader.LoadImage(&b, 'e', 0, 0, 0));
    EXPECT_FALSE(reader.Partial());
}
