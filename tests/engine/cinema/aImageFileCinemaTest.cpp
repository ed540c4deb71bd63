// The cinema readers: .ci2 stills and art-archive pictures through
// aImageFileCinema, .cnm stills through aImageFileCin, loaded by aImage.
#include "engine/cinema/aImageFileCinema.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/image/AlphaBlit.h"
#include "engine/core/ByteReader.h"
#include "engine/cinema/aCinemaCompression.h"
#include "engine/image/aImage.h"
#include "engine/cinema/aImageFileCin.h"
#include "engine/image/aImageFileRegistry.h"
#include "engine/image/vadOvuzi.h"
#include "tests/support/ByteText.h"
#include "tests/support/ArtFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/Ci2Writer.h"
#include "tools/lib/CinemaPicture.h"
#include "tools/lib/CnmWriter.h"
#include "tools/lib/DisplayProfile.h"

namespace {

using Lines = std::vector<std::string>;

// The reader's own lines: the file layer's lines about short reads are left
// out.
Lines CinemaReaderLines(const LogCapture& log) {
    // The kept lines stay in log order, because the tests compare the whole list: a missing, extra
    // or swapped line fails them.
    Lines out;
    for (const auto& l : log.Lines())
        if (l.find("aFileIo::") == std::string::npos && l.find("readpos=") == std::string::npos) out.push_back(l);
    return out;
}

// A picture of few distinct 4-pixel blocks, rows in the decoder's order.
std::vector<std::uint32_t> CinemaPicture(std::uint32_t width, std::uint32_t height, std::uint32_t seed) {
    // The generator is seeded from the argument, so a given size and seed give the same picture on
    // every run.
    std::mt19937 rng(seed);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        // At most five block values exist. The largest step, 4 x 0x00102030, is 0x004080C0, and k
        // adds at most 3, so no channel carries into its neighbour and alpha stays 0xFF.
        const std::uint32_t v = 0xFF000000u | (rng() % 5) * 0x00102030u;
        for (std::size_t k = 0; k < 4 && i + k < px.size(); ++k) px[i + k] = v + static_cast<std::uint32_t>(k);
    }
    return px;
}

// Turns the picture into a codebook and a grid of blocks, then packs both into one frame record.
// The block size of 4 has to be the same in both calls. The check is an EXPECT because gtest's
// ASSERT macros can't be used in a function that returns a value.
CinemaFrame Frame(const std::vector<std::uint32_t>& px, std::uint32_t width, std::uint32_t height, bool interlaced) {
    CinemaPictureCode code;
    EXPECT_TRUE(CinemaPictureToCodebook(px, width, height, 4, interlaced, code));
    return BuildCinemaFrame(width, height, 4, interlaced, code.grid, &code.codebook, 0);
}

// Builds a complete file in memory with a single frame. With the default arguments it has no sound
// records and no control table, so the frame record follows the fixed header directly; the refusal
// test relies on that for its offsets.
std::vector<std::uint8_t> Ci2Still(const CinemaFrame& f, std::int32_t width, std::int32_t height,
                                   bool interlaced = false, std::vector<Ci2SoundChannel> channels = {},
                                   std::uint32_t controlEntries = 0) {
    Ci2Header h;
    h.width = width;
    h.height = height;
    h.interlaced = interlaced;
    h.controlEntries = controlEntries;
    Ci2Writer w(h, std::move(channels));
    w.AddFrame(f);
    return w.Bytes();
}

// Stored row y of a 32-bit image as pixels.
std::vector<std::uint32_t> StoredRow(const aImage& img, std::int32_t y) {
    std::vector<std::uint32_t> row(static_cast<std::size_t>(img.Width()));
    // The row start is found through the stride, not the width, and the pixel is assembled from
    // little-endian bytes, so row padding and the byte order of the host don't affect the result.
    for (std::size_t x = 0; x < row.size(); ++x) row[x] = LoadLE32(img.Pixels() + y * img.Stride() + 4 * x);
    return row;
}

std::vector<std::uint32_t> Row(const std::vector<std::uint32_t>& px, std::uint32_t width, std::uint32_t y) {
    return std::vector<std::uint32_t>(px.begin() + y * width, px.begin() + (y + 1) * width);
}

// The registry is static state shared by the whole test program, so it is emptied before the two
// readers are registered and again after each test. Without this, readers registered elsewhere
// could take part in a load here. The platform member is new for each test, as gtest builds a new
// fixture object every time.
class CinemaReaders : public testing::Test {
protected:
    void SetUp() override {
        aImageFileRegistry::Clear();
        aImageFileRegistry::Register<aImageFileCinema>(aImageFileKind::Cinema);
        aImageFileRegistry::Register<aImageFileCin>(aImageFileKind::Cin);
    }
    void TearDown() override { aImageFileRegistry::Clear(); }

    TestPlatform p;
};

}  // namespace

// A still decodes into a 32-bit image of orientation 2, decoder row 0 in
// stored row 0; option 1 keeps the decoded pixels.
TEST_F(CinemaReaders, Ci2StillLoads) {
    const std::uint32_t w = 12, h = 5;
    const auto px = CinemaPicture(w, h, 1);
    // Two sound records and three control entries stand between the header and the frame, so the
    // load succeeds only if the reader steps over both.
    p.WriteHostFile("still.ci2", Str(Ci2Still(Frame(px, w, h, false), w, h, false, {Ci2SoundChannel{}, {}}, 3)));
    aImage img;
    LogCapture log;
    ASSERT_TRUE(img.Load("still.ci2", 'e', 1, 1, 1));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(img.Bits(), 32);
    EXPECT_EQ(img.Orientation(), 2);
    EXPECT_EQ(img.Width(), 12);
    EXPECT_EQ(img.Height(), 5);
    EXPECT_STREQ(img.GetName(), "still.ci2");
    for (std::uint32_t y = 0; y < h; ++y) EXPECT_EQ(StoredRow(img, static_cast<std::int32_t>(y)), Row(px, w, y)) << y;
}

// Option 3 converts the rows for the screen, as the 32-bit readers do: on a
// 16-bit display each row in place, on a 32-bit display the rows reversed
// and the picture pre-multiplied once.
TEST_F(CinemaReaders, OptionThreePreMultipliesTheRows) {
    const std::uint32_t w = 8, h = 3;
    auto px = CinemaPicture(w, h, 2);
    // Gives each pixel its own alpha. 37 is odd, so i * 37 % 256 doesn't repeat within the 24
    // pixels: pixel 0 gets 0, pixel 1 gets 37 and pixel 7 gets 259 % 256 = 3. The shift binds
    // tighter than the OR, so only the alpha byte is filled.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = (px[i] & 0x00FFFFFFu) | static_cast<std::uint32_t>(i * 37 % 256) << 24;
    p.WriteHostFile("alpha.ci2", Str(Ci2Still(Frame(px, w, h, false), w, h)));
    for (int bits : {16, 32}) {
        SetDisplayProfile(bits);
        aImage img;
        ASSERT_TRUE(img.Load("alpha.ci2", 'e', 1, 1, 3));
        // A new copy for each display depth, since both conversions below work in place and a
        // second pass over the same pixels would multiply them twice.
        std::vector<std::uint32_t> want = px;
        if (bits == 16) {
            ScreenPreAlpha(want.data(), static_cast<std::int32_t>(want.size()));
        } else {
            vadOvuzi32PreAlpha(reinterpret_cast<std::uint8_t*>(want.data()), static_cast<std::int32_t>(w * 4),
                               static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
        }
        for (std::uint32_t y = 0; y < h; ++y) {
            // On the 32-bit display, with h = 3, source row 0 is expected in stored row 2, row 1
            // in row 1 and row 2 in row 0.
            const std::uint32_t stored = bits == 16 ? y : h - 1 - y;
            EXPECT_EQ(StoredRow(img, static_cast<std::int32_t>(stored)), Row(want, w, y)) << bits << " " << y;
        }
    }
    // The display profile isn't part of the fixture and TearDown doesn't touch it, so the 16-bit
    // one is set again for the tests that follow.
    SetDisplayProfile(16);
}

// Every picture of an art archive goes through the cinema reader, whatever
// its name.
TEST_F(CinemaReaders, ArchivePictureLoads) {
    const std::uint32_t w = 8, h = 4;
    const auto px = CinemaPicture(w, h, 3);
    At3Writer records;
    // The record holds .ci2 bytes under a .bmp name, so choosing a reader by extension would fail.
    // It is loaded below in upper case, which also shows that the lookup ignores case.
    records.Add("pic.bmp", Ci2Still(Frame(px, w, h, false), w, h));
    ArtFixture art(p, records);
    ASSERT_TRUE(art.Opened());
    aImage img;
    LogCapture log;
    ASSERT_TRUE(img.Load("PIC.BMP", 'f', 4, 2, 1));
    EXPECT_TRUE(log.Lines().empty());
    for (std::uint32_t y = 0; y < h; ++y) EXPECT_EQ(StoredRow(img, static_cast<std::int32_t>(y)), Row(px, w, y)) << y;
}

// The header's flag byte makes the frame interlaced: coded rows come back
// with even channel values, the rows between them averaged.
TEST_F(CinemaReaders, InterlacedStill) {
    // The odd height makes the last row a coded one, so each row between has a coded neighbour
    // above and below.
    const std::uint32_t w = 4, h = 5;
    std::vector<std::uint32_t> px(w * h);
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) px[y * w + x] = 0x10203040u * (y + 1) + x * 3;
    p.WriteHostFile("lace.ci2", Str(Ci2Still(Frame(px, w, h, true), w, h, true)));
    aImage img;
    ASSERT_TRUE(img.Load("lace.ci2", 'e', 1, 1, 1));
    for (std::uint32_t y = 0; y < h; y += 2) {
        auto want = Row(px, w, y);
        // Clears the lowest bit of all four channels. In row 0, pixel 1 is 0x10203043 and comes
        // back as 0x10203042.
        for (auto& v : want) v &= 0xFEFEFEFEu;
        EXPECT_EQ(StoredRow(img, static_cast<std::int32_t>(y)), want) << y;
    }
    // The expected average is taken from the decoded neighbours, not from the source picture,
    // since the coded rows have already lost their low bits.
    for (std::uint32_t y = 1; y < h; y += 2) {
        const auto up = StoredRow(img, static_cast<std::int32_t>(y - 1));
        const auto down = StoredRow(img, static_cast<std::int32_t>(y + 1));
        const auto mid = StoredRow(img, static_cast<std::int32_t>(y));
        for (std::uint32_t x = 0; x < w; x += 2) {
            // Two pixels are averaged as one 64-bit number. Even channel values leave bit 0 of
            // each channel sum free to receive the carry from the channel below, and the shift by
            // one moves that carry back into place. For pixel 0 of rows 0 and 2, 0x10203040 +
            // 0x306090C0 = 0x4080C100, which halves to 0x20406080, the average of each channel.
            // The high pixel's sum is even too, so no bit drops into the low pixel.
            const std::uint64_t sum = ((std::uint64_t{up[x + 1] + down[x + 1]}) << 32) | std::uint32_t(up[x] + down[x]);
            EXPECT_EQ(mid[x], static_cast<std::uint32_t>(sum >> 1)) << y;
            EXPECT_EQ(mid[x + 1], static_cast<std::uint32_t>(sum >> 33)) << y;
        }
    }
}

// The header's parts are kept for the movie player: channel records and the
// control table, and the codec's flag.
TEST_F(CinemaReaders, HeaderPartsAreKept) {
    const auto px = CinemaPicture(4, 1, 4);
    // The second channel gets values of its own, so that reading the wrong record shows up in the
    // checks on Channel(1).
    Ci2SoundChannel stereo;
    stereo.channels = 2;
    stereo.rate = 44100;
    p.WriteHostFile("m.ci2", Str(Ci2Still(Frame(px, 4, 1, false), 4, 1, false, {Ci2SoundChannel{}, stereo}, 5)));
    // The reader is used directly, without aImage, because the header parts and the codec are
    // reached through the reader itself.
    aImageFileCinema r;
    ASSERT_TRUE(r.Init("m.ci2", 'e', 0, 0, 0));
    EXPECT_EQ(r.Width(), 4);
    EXPECT_EQ(r.Height(), 1);
    EXPECT_EQ(r.Channels(), 2);
    // A record written with two channels holds 1 in its first byte, not 2; the rate follows at
    // byte 2 as a little-endian number.
    EXPECT_EQ(r.Channel(1)[0], 1);
    EXPECT_EQ(LoadLE32(r.Channel(1) + 2), 44100u);
    EXPECT_EQ(r.ControlEntries(), 5u);
    EXPECT_FALSE(r.Codec()->TControlFlag());
    std::uint8_t type = 0;
    // Init leaves the codec's read position just past the header, sound records and control table,
    // so the next byte is the type of the first record.
    ASSERT_TRUE(r.Codec()->Read(&type, 1));
    EXPECT_EQ(type, 'S') << "the records follow the control table";
}

// Damages a valid file in one place per case and checks both the refusal and the exact log lines.
// These run from the innermost failing call outwards, so they also show which step stopped the
// load.
TEST_F(CinemaReaders, RefusedCinemaFiles) {
    const auto px = CinemaPicture(8, 2, 5);
    const auto good = Ci2Still(Frame(px, 8, 2, false), 8, 2);
    // Works on a copy, so the cases don't affect each other. A count of 4 stores a little-endian
    // number, any other count a single byte. The offsets used are 17 for the width, 21 for the
    // height, 27 for the one-byte sound channel count and 28 for the number of control entries.
    auto with = [&](std::size_t at, std::uint32_t v, int bytes = 4) {
        auto f = good;
        if (bytes == 4) StoreLE32(f.data() + at, v);
        else f[at] = static_cast<std::uint8_t>(v);
        return f;
    };
    auto frameField = [&](std::size_t at, std::uint16_t v) {
        auto f = good;
        // The frame record starts at 192 with its type byte, so its fields count from 193. Field
        // offset 10, for example, is the pixels per block, at byte 203 of the file.
        StoreLE16(f.data() + 192 + 1 + at, v);
        return f;
    };
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + 100);
    // The header announces two sound records, but the file ends 20 bytes after it.
    std::vector<std::uint8_t> noSound = with(27, 2, 1);
    noSound.resize(192 + 20);
    // 4096 is the widest picture that gets past the header check, as 4097 is refused there. This
    // case therefore reaches the buffer size check with a valid width.
    auto wide = with(17, 4096);
    StoreLE32(wide.data() + 21, 2442);
    auto typeU = good;
    typeU[192] = 'U';
    auto larger = good;
    StoreLE32(larger.data() + 192 + 1 + 16, 3);  // the frame claims 3 rows of a 2-row picture
    const std::string load = "Error 10000: aImageFileCinema::LoadImage -> ";
    const std::string init = "Error 10000: aImageFileCinema::Init -> ReadHeader";
    // Errors in decoding pass through aImageFileCin::ReadImage, so that class is named in the log
    // for .ci2 files too, before the line from the cinema reader.
    const std::string readImage[] = {"Error 10000: aImageFileCin::ReadImage", load + "ReadImage ->  x.ci2"};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        Lines lines;
    };
    // The file of zeros has neither width nor height and is reported for its width, so that check
    // comes first. A count byte of 0xFF is read as signed, hence the -1 in its line. The table of
    // 2^29 entries covers wrap-around: 2^29 x 8 is 2^32, which is 0 in 32 bits, so a size worked
    // out in 32 bits would look tiny and pass the limit. Failures in AllocBuffer have no Init line
    // of their own, unlike those in ReadHeader.
    const Case cases[] = {
        {"header cut", cut,
         {"Error 0: aImageFileCinema::ReadHeader -> Read Header Failed", init,
          load + "Init ->  x.ci2"}},
        {"width 4097", with(17, 4097), {"Error 0: aImageFileCinema::ReadHeader -> Read Header Wrong Width", init, load + "Init ->  x.ci2"}},
        {"width -1", with(17, 0xFFFFFFFFu), {"Error 0: aImageFileCinema::ReadHeader -> Read Header Wrong Width", init, load + "Init ->  x.ci2"}},
        {"height -1", with(21, 0xFFFFFFFFu), {"Error 0: aImageFileCinema::ReadHeader -> Read Header Wrong Height", init, load + "Init ->  x.ci2"}},
        {"width 0", with(17, 0), {"Error 0: aImageFileCinema::ReadHeader -> Read Header Wrong Width", init, load + "Init ->  x.ci2"}},
        {"height 0", with(21, 0), {"Error 0: aImageFileCinema::ReadHeader -> Read Header Wrong Height", init, load + "Init ->  x.ci2"}},
        {"a file of zeros", std::vector<std::uint8_t>(4096, 0),
         {"Error 0: aImageFileCinema::ReadHeader -> Read Header Wrong Width", init, load + "Init ->  x.ci2"}},
        {"4 sound channels", with(27, 4, 1),
         {"Error 0: aImageFileCinema::ReadHeader -> Wrong num of Sound Channels 4", init, load + "Init ->  x.ci2"}},
        {"-1 sound channels", with(27, 0xFF, 1),
         {"Error 0: aImageFileCinema::ReadHeader -> Wrong num of Sound Channels -1", init, load + "Init ->  x.ci2"}},
        {"sound records cut", noSound,
         {"Error 0: aImageFileCinema::ReadHeader -> Read Header Sound Failed",
          init, load + "Init ->  x.ci2"}},
        // 1,249,993 entries x 8 + 64 is 10,000,008 bytes.
        {"control table above the limit", with(28, 1249993),
         {"Error 0: aImageFileCinema::ReadHeader -> controlTable Alloc failed", init, load + "Init ->  x.ci2"}},
        {"control table of 2^29 entries", with(28, 0x20000000u),
         {"Error 0: aImageFileCinema::ReadHeader -> controlTable Alloc failed", init, load + "Init ->  x.ci2"}},
        {"control table cut", with(28, 100),
         {"Error 0: aImageFileCinema::ReadHeader -> Read Control Table Failed",
          init, load + "Init ->  x.ci2"}},
        // 4096 x 2442 + 128 is 10,002,560 bytes; 4096 x 0x7FFFFFFF overflows 32 bits.
        {"sequence buffer above the limit", wide,
         {"Error 10000: aImageFileCinema::AllocBuffer -> ReadHeader", load + "Init ->  x.ci2"}},
        {"sequence buffer past 32 bits", with(21, 0x7FFFFFFF),
         {"Error 10000: aImageFileCinema::AllocBuffer -> ReadHeader", load + "Init ->  x.ci2"}},
        {"record type U", typeU, {load + "Cinema compressed image file is corrupted ->  x.ci2"}},
        {"no record", std::vector<std::uint8_t>(good.begin(), good.begin() + 192),
         {load + "Can not read Cinema isImage ->  x.ci2"}},
        {"pixels per block 0", frameField(10, 0),
         {"Error 10000: aCinemaCompression::SControl -> Wrong pixels per block 0", readImage[0], readImage[1]}},
        {"pixels per block 3", frameField(10, 3),
         {"Error 10000: aCinemaCompression::SControl -> Wrong pixels per block 3", readImage[0], readImage[1]}},
        {"frame larger than the picture", larger,
         {"Error 10000: aCinemaCompression::DecompressSeq -> Frame larger than the destination 8, 3", readImage[0],
          readImage[1]}},
    };
    for (const auto& c : cases) {
        p.WriteHostFile("x.ci2", Str(c.file));
        aImage img;
        LogCapture log;
        // EXPECT lets the remaining cases run after a failure, and the case name tells which one
        // failed.
        EXPECT_FALSE(img.Load("x.ci2", 'e', 1, 1, 1)) << c.name;
        EXPECT_EQ(CinemaReaderLines(log), c.lines) << c.name;
    }
    LogCapture log;
    aImage img;
    EXPECT_FALSE(img.Load("none.ci2", 'e', 1, 1, 1));
    // A file that doesn't exist fails when the codec opens it, before any header is read. The log
    // is compared unfiltered here, so the line about the failed open counts as well.
    EXPECT_EQ(log.Lines(), (Lines{"Error 3: none.ci2", "Error 10000: aCinemaCompression::Init - Can not Open file none.ci2",
                                  "Error 10000: aImageFileCinema::Init -> Init none.ci2", load + "Init ->  none.ci2"}));
}

// .cnm stills: a 16-bit picture with 4096 spare bytes, filled as one run of
// pixels; rows padded to a multiple of 4 pixels, as the writer pads them.
TEST_F(CinemaReaders, CnmStillLoads) {
    // A width of 7 isn't a multiple of 4, so the coded rows are 8 pixels long while the image must
    // still report 7.
    const std::uint32_t w = 7, h = 3;
    std::vector<std::uint16_t> px(w * h);
    // The highest value is 4 x 0x0421 + 0x7C00 = 0x8C84, at i = 9, so the cast to 16 bits loses
    // nothing.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint16_t>((i % 5) * 0x0421u + 0x7C00u * (i % 2));
    std::vector<std::uint8_t> frame;
    ASSERT_TRUE(EncodeCnmFrame(px, w, h, frame));
    p.WriteHostFile("s.cnm", Str(CnmFile(w, h, frame)));
    aImage img;
    LogCapture log;
    ASSERT_TRUE(img.Load("s.cnm", 'e', 1, 1, 1));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(img.Format(), 17);
    EXPECT_EQ(img.Orientation(), 2);
    EXPECT_EQ(img.Width(), 7);
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x)
            EXPECT_EQ(LoadLE16(img.Pixels() + y * img.Stride() + 2 * x), px[y * w + x]) << x << "," << y;
}

// The same method for .cnm: one fault per file, with the refusal and the log lines checked
// together.
TEST_F(CinemaReaders, RefusedCnmFiles) {
    std::vector<std::uint16_t> px(16, 0x1234);
    std::vector<std::uint8_t> frame;
    ASSERT_TRUE(EncodeCnmFrame(px, 4, 4, frame));
    const auto good = CnmFile(4, 4, frame);
    auto typeX = good;
    // The header takes 64 bytes, so byte 64 is the type of the first record.
    typeX[64] = 'X';
    // A picture of 4 x 1 is 8 bytes and the 4096 spare: 16 rows of 4 pixels
    // of output do fit, 600 do not.
    std::vector<std::uint16_t> tall(4 * 600, 0x2345);
    std::vector<std::uint8_t> tallFrame;
    ASSERT_TRUE(EncodeCnmFrame(tall, 4, 600, tallFrame));
    const std::string load = "Error 10000: aImageFileCin::LoadImage -> ";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        Lines lines;
    };
    // Cutting at 60 bytes fails in the header, while cutting at 64 leaves it whole and fails on
    // the record type. Unlike the cinema reader, this one accepts a width of 0 in Init and fails
    // later, when the image is created. In the last case the buffer is 4 x 1 x 2 + 4096 = 4104
    // bytes and the frame holds 4 x 600 x 2 = 4800; decoding stops at a count of 4112, the first
    // one reported above the limit.
    const Case cases[] = {
        {"header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 60),
         {"Error 10000: aImageFileCin::Init -> ReadHeader",
          load + "Init  x.cnm"}},
        {"no record type", std::vector<std::uint8_t>(good.begin(), good.begin() + 64),
         {load + "Can not read Cin isImage x.cnm"}},
        {"record type X", typeX, {load + "This is not compressed image file x.cnm"}},
        {"width 0", CnmFile(0, 4, frame),
         {"Error 4: ", "Error 10000: aImageFileCin::ReadImage - Create", load + "ReadImage"}},
        {"output beyond the picture", CnmFile(4, 1, tallFrame),
         {"Error 0: aCin::SControl -> Too much decompressed ->  4112", "Error 10000: aImageFileCin::ReadImage",
          load + "ReadImage"}},
    };
    for (const auto& c : cases) {
        p.WriteHostFile("x.cnm", Str(c.file));
        aImage img;
        LogCapture log;
        EXPECT_FALSE(img.Load("x.cnm", 'e', 1, 1, 1)) << c.name;
        // The filter matters for the files cut short, where the file layer may add its own lines
        // about the short read.
        EXPECT_EQ(CinemaReaderLines(log), c.lines) << c.name;
    }
}
