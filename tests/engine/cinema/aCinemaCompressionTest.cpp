#include "engine/cinema/aCinemaCompression.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "tests/support/LogCapture.h"
#include "tools/lib/CinemaCodebookPacker.h"
#include "tools/lib/CinemaFrameEncoder.h"

namespace {

// Hand-assembled bit strings: '0' and '1' in reading order (spaces are
// for the eye), packed least significant bit first.
std::vector<std::uint8_t> PackBits(const std::string& bits) {
    std::vector<std::uint8_t> out;
    int n = 0;
    for (char ch : bits) {
        if (ch != '0' && ch != '1') continue;
        if (n % 8 == 0) out.push_back(0);
        if (ch == '1') out.back() |= static_cast<std::uint8_t>(1u << (n % 8));
        ++n;
    }
    return out;
}

// A field of n bits in reading order: its least significant bit first.
std::string F(std::uint32_t v, unsigned n) {
    std::string s;
    for (unsigned i = 0; i < n; ++i) s += ((v >> i) & 1u) ? '1' : '0';
    return s + ' ';
}

// Index codes, written out by hand.
const std::string kGroup = "0 ";      // a group of 8 coded one by one
const std::string kGroupCopy = "1 ";  // a group of 8 copied from the row above
const std::string kAbove = "1 ";
std::string Neighbour(const std::string& place = "") { return "0 1 0 " + place + " "; }
std::string History(unsigned k) { return "0 1 1 " + F(k, 4); }
std::string Delta(unsigned m, unsigned minus) { return "0 0 1 " + F(m, 4) + F(minus, 1); }
std::string Literal(std::uint32_t v, unsigned bits) { return "0 0 0 " + F(v, bits); }

// Pixel k of entry i: index in the low 16 bits, the pixel's place above.
std::uint32_t Px(std::uint32_t i, std::uint32_t k) { return i | (k << 16) | 0x40000000u; }

// A packed codebook of count + 1 entries, every lane of entries 1..count a
// literal (width 7), so the grid tests need nothing from the encoders.
std::vector<std::uint8_t> LiteralCodebook(int count, int ppb) {
    std::vector<std::uint8_t> out;
    for (int k = 0; k < ppb; ++k)
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(Px(0, k) >> (8 * b)));
    std::string bits;
    for (int i = 1; i <= count; ++i)
        for (int lane = 0; lane < 4; ++lane) {
            bits += "111 ";
            for (int k = 0; k < ppb; ++k) bits += F((Px(i, k) >> (8 * lane)) & 0xFF, 8);
        }
    auto packed = PackBits(bits);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

constexpr std::uint32_t kUntouched = 0xFFFFFFFFu;

struct Decoded {
    bool ok = false;
    std::vector<std::uint32_t> pixels;  // width x height, rows top first
    std::uint32_t width = 0;
    // Index drawn in block c of row r (0xFFFF: block left as it was).
    std::uint32_t At(std::uint32_t r, std::uint32_t c, int ppb = 4) const {
        return pixels[r * width + c * static_cast<std::uint32_t>(ppb)] & 0xFFFF;
    }
};

// One frame: index bits, then (count >= 0) a literal codebook.
aCinemaFrameHeader Header(std::uint32_t w, std::uint32_t h, int ppb, std::size_t dataSize, std::size_t cbOffset,
                          int count) {
    aCinemaFrameHeader hd;
    hd.dataSize = static_cast<std::uint32_t>(dataSize);
    hd.codebookOffset = static_cast<std::uint32_t>(cbOffset);
    hd.entryCount = static_cast<std::uint16_t>(count);
    hd.pixelsPerBlock = static_cast<std::uint16_t>(ppb);
    hd.width = w;
    hd.height = h;
    return hd;
}

Decoded DecodeBits(aCinemaCompression& cc, std::uint32_t w, std::uint32_t h, int ppb, const std::string& bits,
                   int count, std::vector<std::uint32_t> start = {}) {
    static std::vector<std::uint8_t> data;  // frame data outlives the call, as in a file buffer
    data = PackBits(bits);
    const std::size_t offset = data.size();
    const auto cb = LiteralCodebook(count, ppb);
    data.insert(data.end(), cb.begin(), cb.end());
    Decoded d;
    d.width = w;
    d.pixels = start.empty() ? std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, kUntouched) : start;
    std::vector<std::uint8_t> dst(d.pixels.size() * 4);
    for (std::size_t i = 0; i < d.pixels.size(); ++i) StoreLE32(dst.data() + 4 * i, d.pixels[i]);
    d.ok = cc.DecodeFrame(Header(w, h, ppb, data.size(), offset, count), data, dst, 32);
    for (std::size_t i = 0; i < d.pixels.size(); ++i) d.pixels[i] = LoadLE32(dst.data() + 4 * i);
    return d;
}

}  // namespace

// The coding modes, each from a small grid whose bits are written by hand.
TEST(aCinemaCompression, IndexModes) {
    struct Case {
        const char* name;
        std::uint32_t blocks, rows;
        int count;
        std::string bits;
        std::vector<std::uint32_t> want;  // the grid, row after row
    };
    const Case cases[] = {
        {"literal row, then same as above", 3, 2, 3,
         kGroup + Literal(1, 2) + Literal(2, 2) + Literal(3, 2) + kAbove + kAbove + kAbove,
         {1, 2, 3, 1, 2, 3}},
        // Under an above value of 7, a left value of 7 does not enter the
        // list: up-left 1 and up-right 2 remain, one bit picks.
        {"neighbour leaves out the value above", 3, 2, 7,
         kGroup + Literal(1, 3) + Literal(7, 3) + Literal(2, 3) + Literal(7, 3) + Neighbour("1") + kAbove,
         {1, 7, 2, 7, 2, 2}},
        // Grid row 1 under 5: left 3, up-left 3, up-right 9 give 3, 9.
        {"neighbour list 3, 9 picks 9", 3, 2, 9,
         kGroup + Literal(3, 4) + Literal(5, 4) + Literal(9, 4) + Literal(3, 4) + Neighbour("1") + kAbove,
         {3, 5, 9, 3, 9, 9}},
        {"neighbour list 3, 9 picks 3", 3, 2, 9,
         kGroup + Literal(3, 4) + Literal(5, 4) + Literal(9, 4) + Literal(3, 4) + Neighbour("0") + kAbove,
         {3, 5, 9, 3, 3, 9}},
        // One candidate: no place bit. Row 0 has only the left neighbour.
        {"neighbour with one candidate", 3, 1, 9, kGroup + Literal(6, 4) + Neighbour() + Neighbour(), {6, 6, 6}},
        // Four candidates under 3 in row 2: left 1, up-left 2, up-right 4,
        // two-up 5; two bits, place 3 is the fourth.
        {"neighbour with four candidates", 3, 3, 7,
         kGroup + Literal(7, 3) + Literal(5, 3) + Literal(6, 3) + Literal(2, 3) + Literal(3, 3) + Literal(4, 3) +
             Literal(1, 3) + Neighbour("11") + kGroup + kAbove,
         {7, 5, 6, 2, 3, 4, 1, 5, 4}},
        {"delta 0 minus under 10 is 9", 1, 2, 15, kGroup + Literal(10, 4) + Delta(0, 1), {10, 9}},
        {"delta 0 plus under 10 is 11", 1, 2, 15, kGroup + Literal(10, 4) + Delta(0, 0), {10, 11}},
        {"delta 15 plus under 10 is 26", 1, 2, 31, kGroup + Literal(10, 5) + Delta(15, 0), {10, 26}},
        // The rings belong to the value above: 9 under 4 goes to ring 4 slot
        // 0, 12 under 4 to slot 1; history slot 1 under 4 then gives 12.
        {"history ring of the value above", 1, 6, 15,
         kGroup + Literal(4, 4) + Literal(9, 4) + Literal(4, 4) + Literal(12, 4) + Literal(4, 4) + History(1),
         {4, 9, 4, 12, 4, 12}},
        {"literal width 8 for 255 entries", 2, 1, 255, kGroup + Literal(200, 8) + Literal(255, 8), {200, 255}},
        {"literal width 9 for 256 entries", 2, 1, 256, kGroup + Literal(256, 9) + Literal(3, 9), {256, 3}},
        // A group copy at column a - 3 copies three indices into the end of
        // row 2 and five into the start of row 3; the next group starts at
        // column 5 of row 3.
        {"group copy across a row end", 9, 4, 3,
         kGroup + Literal(1, 2) + Literal(2, 2) + Literal(3, 2) + Literal(1, 2) + Literal(2, 2) + Literal(3, 2) +
             Literal(1, 2) + Literal(2, 2) +                                              // 0..7
             kGroup + Literal(3, 2) + Literal(3, 2) + kAbove + kAbove + kAbove + kAbove + kAbove + kAbove +  // 8..15
             kGroup + kAbove + kAbove + Literal(2, 2) + Literal(2, 2) + Literal(2, 2) + Literal(2, 2) + Literal(2, 2) +
             Literal(2, 2) +                                                              // 16..23
             kGroupCopy +                                                                 // 24..31
             kGroup + Literal(0, 2) + Literal(0, 2) + Literal(0, 2) + Literal(0, 2),      // 32..35
         {1, 2, 3, 1, 2, 3, 1, 2, 3,  //
          3, 2, 3, 1, 2, 3, 1, 2, 3,  //
          2, 2, 2, 2, 2, 2, 1, 2, 3,  //
          2, 2, 2, 2, 2, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
    };
    for (const auto& c : cases) {
        aCinemaCompression cc;
        ASSERT_TRUE(cc.AllocBuffer(c.blocks * c.rows * 4 + 128));
        LogCapture log;
        const Decoded d = DecodeBits(cc, c.blocks * 4, c.rows, 4, c.bits, c.count);
        ASSERT_TRUE(d.ok) << c.name << (log.Lines().empty() ? "" : " " + log.Lines()[0]);
        std::vector<std::uint32_t> got;
        for (std::uint32_t r = 0; r < c.rows; ++r)
            for (std::uint32_t b = 0; b < c.blocks; ++b) got.push_back(d.At(r, b));
        EXPECT_EQ(got, c.want) << c.name;
    }
}

// History slots keep their order per ring and wrap after slot 15; a group
// of 8 rows of 1 block also crosses 8 row ends.
TEST(aCinemaCompression, HistoryCursorWrapsAfterSixteen) {
    std::string bits = kGroup + Literal(1, 5);
    std::vector<std::uint32_t> want = {1};
    // 17 rows alternating: 1, then values 2..18 under 1, each followed by 1.
    std::uint32_t p = 1;
    for (std::uint32_t v = 2; v <= 18; ++v) {
        if (p % 8 == 0) bits += kGroup;
        bits += Literal(v, 5);
        ++p;
        want.push_back(v);
        if (p % 8 == 0) bits += kGroup;
        bits += Literal(1, 5);
        ++p;
        want.push_back(1);
    }
    // Slot 0 was first 2 then overwritten by 18; slot 1 holds 3.
    if (p % 8 == 0) bits += kGroup;
    bits += History(0);
    want.push_back(18);
    ++p;
    if (p % 8 == 0) bits += kGroup;
    bits += Literal(1, 5);
    want.push_back(1);
    ++p;
    if (p % 8 == 0) bits += kGroup;
    bits += History(1);
    want.push_back(3);
    ++p;
    aCinemaCompression cc;
    ASSERT_TRUE(cc.AllocBuffer(1000));
    const Decoded d = DecodeBits(cc, 4, p, 4, bits, 31);
    ASSERT_TRUE(d.ok);
    for (std::uint32_t r = 0; r < p; ++r) EXPECT_EQ(d.At(r, 0), want[r]) << "row " << r;
}

// Index 0 leaves its block alone; blocks of 2 pixels draw 8 bytes.
TEST(aCinemaCompression, IndexZeroKeepsThePictureAndTwoPixelBlocks) {
    aCinemaCompression cc;
    ASSERT_TRUE(cc.AllocBuffer(256));
    // Width 5 with blocks of 2: two blocks, the fifth pixel never written.
    std::vector<std::uint32_t> start(10);
    for (std::uint32_t i = 0; i < 10; ++i) start[i] = 0xA0000000u + i;
    const Decoded d =
        DecodeBits(cc, 5, 2, 2, kGroup + Literal(0, 2) + Literal(2, 2) + Literal(3, 2) + Literal(0, 2), 3, start);
    ASSERT_TRUE(d.ok);
    const std::vector<std::uint32_t> want = {0xA0000000u, 0xA0000001u, Px(2, 0),    Px(2, 1),    0xA0000004u,
                                             Px(3, 0),    Px(3, 1),    0xA0000007u, 0xA0000008u, 0xA0000009u};
    EXPECT_EQ(d.pixels, want);
}

// Interlaced frames: coded rows 0, 2, 4, ..., averages between them, and
// for an even height the last grid row plainly in the last row.
TEST(aCinemaCompression, InterlaceHeightsFiveAndSix) {
    for (std::uint32_t height : {5u, 6u}) {
        aCinemaCompression cc;
        cc.SetTControl();
        ASSERT_TRUE(cc.AllocBuffer(4 * height + 128));
        const std::uint32_t gridRows = height / 2 + 1;
        ASSERT_EQ(gridRows, height == 6 ? 4u : 3u);
        std::string bits = kGroup;
        for (std::uint32_t g = 0; g < gridRows; ++g) bits += Literal(g + 1, 3);
        const Decoded d = DecodeBits(cc, 4, height, 4, bits, 4);
        ASSERT_TRUE(d.ok) << height;
        // The codebook is doubled: entry i pixel k holds 2 x Px(i, k).
        auto entry = [](std::uint32_t i, std::uint32_t k) { return Px(i, k) << 1; };
        auto avg = [&](std::uint32_t i, std::uint32_t j, std::uint32_t k) {
            // Pairs of pixels averaged as one 64-bit number.
            const std::uint32_t k0 = k & ~1u;
            const std::uint32_t s0 = entry(i, k0) + entry(j, k0);
            const std::uint32_t s1 = entry(i, k0 + 1) + entry(j, k0 + 1);
            const std::uint64_t v = ((static_cast<std::uint64_t>(s1) << 32) | s0) >> 1;
            return static_cast<std::uint32_t>(k == k0 ? v : v >> 32);
        };
        for (std::uint32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(d.pixels[0 * 4 + k], entry(1, k));
            EXPECT_EQ(d.pixels[1 * 4 + k], avg(2, 1, k));
            EXPECT_EQ(d.pixels[2 * 4 + k], entry(2, k));
            EXPECT_EQ(d.pixels[3 * 4 + k], avg(3, 2, k));
            EXPECT_EQ(d.pixels[4 * 4 + k], entry(3, k));
            if (height == 6) {
                EXPECT_EQ(d.pixels[5 * 4 + k], entry(4, k)) << "plain last row";
            }
        }
    }
}

// The averaged pair: the second pixel's carry lands in the first pixel's
// top bit, as the 64-bit shift gives it.
TEST(aCinemaCompression, InterlaceAverageIsOneSixtyFourBitShift) {
    aCinemaCompression cc;
    cc.SetTControl();
    ASSERT_TRUE(cc.AllocBuffer(256));
    // Entry 1 = 0 pixels; entry 2: pixel 0 = 0x2, pixel 1 = 0x80000001 before
    // doubling: 0x4 and 0x00000002 (the top bit shifted out).
    std::vector<std::uint8_t> packed(8, 0);
    std::string bits;
    // Entry 1: all lanes copies of entry 0 (zeros).
    bits += "000 000 000 000 ";
    // Entry 2: pixel 0 = 2, pixel 1 = 0x80000001.
    bits += "111 " + F(2, 8) + F(1, 8) + "000 000 111 " + F(0, 8) + F(0x80, 8);
    auto pb = PackBits(bits);
    packed.insert(packed.end(), pb.begin(), pb.end());
    ASSERT_TRUE(cc.UnpackTable(packed, 8, 2));
    EXPECT_EQ(LoadLE32(cc.Entry(2)), 4u);
    EXPECT_EQ(LoadLE32(cc.Entry(2) + 4), 2u);
    // Height 3, blocks of 2: grid row 0 keeps row 0 (index 0), grid row 1
    // draws entry 2 = {4, 2} into row 2, and row 1 averages it with row 0's
    // {0, 1}: sums 4 and 3, whose 64-bit shift gives 0x80000002 and 1.
    std::vector<std::uint8_t> data = PackBits(kGroup + Literal(0, 2) + Literal(2, 2));
    std::vector<std::uint8_t> dst(2 * 3 * 4, 0);
    StoreLE32(dst.data() + 4, 1);
    ASSERT_TRUE(cc.DecodeFrame(Header(2, 3, 2, data.size(), data.size(), 2), data, dst, 32));
    EXPECT_EQ(LoadLE32(dst.data() + 8), 0x80000002u);
    EXPECT_EQ(LoadLE32(dst.data() + 12), 1u);
    EXPECT_EQ(LoadLE32(dst.data() + 16), 4u);
    EXPECT_EQ(LoadLE32(dst.data() + 20), 2u);
}

// A hand-made codebook: literals (width 7), copies (width 0) and a minus
// delta that wraps modulo 256.
TEST(aCinemaCompression, UnpackTableHandBits) {
    aCinemaCompression cc;
    // Entry 0: four pixels, bytes 0x10 + i.
    std::vector<std::uint8_t> packed;
    for (int i = 0; i < 16; ++i) packed.push_back(static_cast<std::uint8_t>(0x10 + i));
    std::string bits;
    // Entry 1. Lane 0: literals 0xA0..0xA3. Lane 1: copies.
    // Lane 2: width 5, pixel 0 minus 0x13 (0x12 - 0x13 wraps to 0xFF), pixel
    // 1 plus 1, pixel 2 unchanged (no sign bit), pixel 3 minus 15. Lane 3:
    // width 1, plus 1 each.
    bits += "111 " + F(0xA0, 8) + F(0xA1, 8) + F(0xA2, 8) + F(0xA3, 8);
    bits += "000 ";
    bits += F(5, 3) + F(0x13, 5) + "1 " + F(1, 5) + "0 " + F(0, 5) + F(15, 5) + "1 ";
    bits += F(1, 3) + "1 0 1 0 1 0 1 0 ";
    // Entry 2: copies of entry 1 in every lane.
    bits += "000 000 000 000 ";
    auto b = PackBits(bits);
    packed.insert(packed.end(), b.begin(), b.end());
    ASSERT_TRUE(cc.UnpackTable(packed, 16, 2));
    const std::uint8_t want1[16] = {0xA0, 0x11, 0xFF, 0x14,  //
                                    0xA1, 0x15, 0x17, 0x18,  //
                                    0xA2, 0x19, 0x1A, 0x1C,  //
                                    0xA3, 0x1D, 0x1E - 15, 0x20};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(cc.Entry(0)[i], 0x10 + i) << i;
        EXPECT_EQ(cc.Entry(1)[i], want1[i]) << i;
        EXPECT_EQ(cc.Entry(2)[i], want1[i]) << i;
    }
}

// The T flag doubles every entry just unpacked, the last one included.
TEST(aCinemaCompression, TControlFlagDoublesEveryEntry) {
    std::vector<CinemaEntry> book = {{1, 2, 3, 4}, {0x10, 0x20, 0x30, 0x40}, {0x7F7F7F7F, 5, 6, 7}};
    const auto packed = PackCinemaCodebook(book, 4);
    aCinemaCompression plain, doubled;
    doubled.SetTControl();
    ASSERT_TRUE(plain.UnpackTable(packed, 16, 2));
    ASSERT_TRUE(doubled.UnpackTable(packed, 16, 2));
    for (int e = 0; e <= 2; ++e)
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(LoadLE32(plain.Entry(e) + 4 * k), book[e][k]);
            EXPECT_EQ(LoadLE32(doubled.Entry(e) + 4 * k), book[e][k] << 1) << e << " " << k;
        }
    // Entries past the count are not touched.
    EXPECT_EQ(LoadLE32(doubled.Entry(3)), 0u);
}

// A frame whose codebook offset equals its data size has no codebook and
// draws with the one it had.
TEST(aCinemaCompression, CodebookOffsetAtDataSizeKeepsTheCodebook) {
    aCinemaCompression cc;
    ASSERT_TRUE(cc.AllocBuffer(256));
    ASSERT_TRUE(DecodeBits(cc, 8, 1, 4, kGroup + Literal(1, 2) + Literal(2, 2), 3).ok);
    const std::vector<std::uint8_t> data = PackBits(kGroup + Literal(2, 2) + Literal(3, 2));
    std::vector<std::uint8_t> dst(8 * 4, 0);
    for (std::uint32_t offset : {static_cast<std::uint32_t>(data.size()), 0x80000000u, 0xFFFFFFFFu}) {
        ASSERT_TRUE(cc.DecodeFrame(Header(8, 1, 4, data.size(), offset, 3), data, dst, 32)) << offset;
        EXPECT_EQ(LoadLE32(dst.data()), Px(2, 0)) << offset;
        EXPECT_EQ(LoadLE32(dst.data() + 16), Px(3, 0)) << offset;
    }
}

// Depths other than 32 read the frame and its codebook but draw nothing.
TEST(aCinemaCompression, OtherDepthsDrawNothing) {
    aCinemaCompression cc;
    ASSERT_TRUE(cc.AllocBuffer(256));
    const auto bits = PackBits(kGroup + Literal(1, 2));
    auto data = bits;
    const auto cb = LiteralCodebook(3, 4);
    data.insert(data.end(), cb.begin(), cb.end());
    std::vector<std::uint8_t> dst(16, 0xAB);
    ASSERT_TRUE(cc.DecodeFrame(Header(4, 1, 4, data.size(), bits.size(), 3), data, dst, 16));
    EXPECT_EQ(dst, std::vector<std::uint8_t>(16, 0xAB));
    EXPECT_EQ(LoadLE32(cc.Entry(3)), Px(3, 0));
}

// Malformed frames fail with a log line and stay inside their buffers.
TEST(aCinemaCompression, RefusedFrames) {
    struct Case {
        const char* name;
        std::uint32_t w, h;
        int ppb;
        bool interlaced;
        std::string bits;
        std::size_t dst;  // bytes of destination; 0: w x h x 4
        std::string line;
    };
    const std::string range = "Error 10000: aCinemaCompression::DecompressSeq -> ";
    const Case cases[] = {
        {"pixels per block 0", 8, 1, 0, false, kGroup, 0,
         "Error 10000: aCinemaCompression::SControl -> Wrong pixels per block 0"},
        {"pixels per block 3", 8, 1, 3, false, kGroup, 0,
         "Error 10000: aCinemaCompression::SControl -> Wrong pixels per block 3"},
        {"frame larger than the destination", 8, 2, 4, false, kGroup, 8 * 4,
         range + "Frame larger than the destination 8, 2"},
        {"interlaced height 0", 8, 0, 4, true, kGroup, 64, range + "Interlaced frame of height 0"},
        {"group copy in row 0", 8, 1, 4, false, kGroupCopy, 0, range + "No row above 0"},
        {"same as above in row 0", 8, 1, 4, false, kGroup + kAbove, 0, range + "No row above 0"},
        {"delta in row 0", 8, 1, 4, false, kGroup + Literal(1, 2) + Delta(0, 0), 0, range + "No row above 1"},
        {"history in row 0", 8, 1, 4, false, kGroup + History(0), 0, range + "No row above 0"},
        {"neighbour without candidates", 8, 1, 4, false, kGroup + Neighbour(), 0,
         range + "Neighbour place beyond the list 0"},
        // Row 1, column 1 under 3: left 1, up-left 2, up-right 0; place 3 is
        // beyond the three.
        {"neighbour place 3 of 3", 12, 2, 4, false,
         kGroup + Literal(2, 2) + Literal(3, 2) + Literal(0, 2) + Literal(1, 2) + Neighbour("11"), 0,
         range + "Neighbour place beyond the list 4"},
        {"delta below 0", 4, 2, 4, false, kGroup + Literal(1, 2) + Delta(3, 1), 0, range + "Index out of range 1"},
        {"stream past its end", 8, 1, 4, false, kGroup + Literal(1, 2), 0, range + "Bit stream overrun 2"},
    };
    for (const auto& c : cases) {
        aCinemaCompression cc;
        if (c.interlaced) cc.SetTControl();
        ASSERT_TRUE(cc.AllocBuffer(1024));
        LogCapture log;
        std::vector<std::uint8_t> data = PackBits(c.bits);
        // For the overrun case the stream is cut at its last byte: 8 wide is
        // two blocks but only one index is coded.
        const std::size_t offset = data.size();
        if (std::string(c.name) != "stream past its end") {
            const auto cb = LiteralCodebook(3, 4);
            data.insert(data.end(), cb.begin(), cb.end());
        }
        std::vector<std::uint8_t> dst(c.dst ? c.dst : static_cast<std::size_t>(c.w) * c.h * 4);
        EXPECT_FALSE(cc.DecodeFrame(Header(c.w, c.h, c.ppb, data.size(), offset, 3), data, dst, 32)) << c.name;
        ASSERT_FALSE(log.Lines().empty()) << c.name;
        EXPECT_EQ(log.Lines().back(), c.line) << c.name;
    }
}

TEST(aCinemaCompression, RefusedTablesAndBuffers) {
    LogCapture log;
    aCinemaCompression cc;
    std::vector<std::uint8_t> packed(16 + 4096 * 2, 0);
    EXPECT_FALSE(cc.UnpackTable(packed, 16, 4096));
    EXPECT_TRUE(cc.UnpackTable(packed, 16, 4095));
    EXPECT_FALSE(cc.UnpackTable(std::span(packed).first(15), 16, 0));
    // A literal per lane of 4 pixels needs 35 bits: 4 bytes are too few.
    std::vector<std::uint8_t> shortTable(16 + 4, 0xFF);
    EXPECT_FALSE(cc.UnpackTable(shortTable, 16, 1));
    // The grid must fit the sequence buffer: 2 blocks x 1 row = 4 bytes.
    ASSERT_TRUE(cc.AllocBuffer(3));
    const std::vector<std::uint8_t> data = PackBits(kGroup + Literal(1, 2) + Literal(1, 2));
    std::vector<std::uint8_t> dst(32);
    EXPECT_FALSE(cc.DecodeFrame(Header(8, 1, 4, data.size(), data.size(), 3), data, dst, 32));
    // Without a frame nothing is decoded.
    aCinemaCompression fresh;
    EXPECT_FALSE(fresh.DecompressSeq(dst));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Error 10000: aCinemaCompression::UnpackTable -> Wrong codebook entry count 4096",
                               "Error 10000: aCinemaCompression::UnpackTable -> Bit stream overrun",
                               "Error 10000: aCinemaCompression::UnpackTable -> Bit stream overrun",
                               "Error 10000: aCinemaCompression::DecompressSeq -> Grid larger than seqBuf 2, 1",
                               "Error 0: aCinemaCompression::DecompressSeq -> seqPtrStart == NULL",
                           }));
}

// Random grids and codebooks through the encoders and back, every mode
// picked at random, for blocks of 2 and 4 pixels, plain and interlaced.
TEST(aCinemaCompression, RandomRoundTrips) {
    std::mt19937 rng(7);
    for (int ppb : {2, 4}) {
        for (bool interlaced : {false, true}) {
            for (int round = 0; round < 20; ++round) {
                const std::uint32_t a = 1 + rng() % 12;
                const std::uint32_t height = (interlaced ? 1 : 0) + rng() % 9;
                const std::uint32_t width = a * static_cast<std::uint32_t>(ppb);
                const std::uint32_t rows = interlaced ? height / 2 + 1 : height;
                const int count = 1 + static_cast<int>(rng() % (round % 3 == 0 ? 4095 : 20));
                std::vector<CinemaEntry> book(static_cast<std::size_t>(count) + 1);
                for (auto& e : book)
                    for (auto& px : e) px = (rng() % 4 == 0) ? rng() : (rng() & 0x03030303u);
                // Few distinct values, so neighbours, history and groups occur.
                std::vector<std::uint16_t> grid(static_cast<std::size_t>(a) * rows);
                const int span = 1 + static_cast<int>(rng() % 6);
                for (std::size_t i = 0; i < grid.size(); ++i) {
                    if (i >= a && rng() % 3 == 0)
                        grid[i] = grid[i - a];
                    else
                        grid[i] = static_cast<std::uint16_t>(rng() % std::min(count + 1, span + (round % 2) * count));
                }
                CinemaGridOptions opt;
                opt.choice = CinemaGridOptions::Choice::Random;
                opt.seed = static_cast<std::uint32_t>(round * 31 + ppb);
                const CinemaFrame f = BuildCinemaFrame(width, height, ppb, interlaced, grid, &book, 0, opt);

                aCinemaCompression cc;
                if (interlaced) cc.SetTControl();
                ASSERT_TRUE(cc.AllocBuffer(static_cast<std::int64_t>(width) * height + 128));
                std::vector<std::uint8_t> dst(static_cast<std::size_t>(width) * height * 4, 0);
                const auto hb = f.HeaderBytes();
                const auto header = aCinemaFrameHeader::Parse(std::span<const std::uint8_t, 47>(hb.data(), 47));
                ASSERT_TRUE(cc.DecodeFrame(header, f.data, dst, 32)) << ppb << " " << round;
                for (std::uint32_t g = 0; g < rows; ++g) {
                    const std::uint32_t row = (!interlaced || g == 0) ? g
                                              : (height % 2 == 0 && g == rows - 1) ? height - 1
                                                                                   : 2 * g;
                    for (std::uint32_t c = 0; c < a; ++c) {
                        const std::uint16_t i = grid[g * a + c];
                        for (int k = 0; k < ppb; ++k) {
                            const std::uint32_t want = i == 0 ? 0 : (interlaced ? book[i][k] << 1 : book[i][k]);
                            ASSERT_EQ(LoadLE32(dst.data() + (static_cast<std::size_t>(row) * width + c * ppb + k) * 4),
                                      want)
                                << "ppb " << ppb << " round " << round << " grid row " << g << " block " << c;
                        }
                    }
                }
            }
        }
    }
}

// A frame of width 0 has no blocks: it draws nothing and ends at once,
// whatever height it claims.
TEST(aCinemaCompression, FrameWithoutBlocksEndsAtOnce) {
    aCinemaCompression cc;
    ASSERT_TRUE(cc.AllocBuffer(16));
    std::vector<std::uint8_t> data(4, 0);
    std::vector<std::uint8_t> dst(16, 0x5A);
    ASSERT_TRUE(cc.DecodeFrame(Header(0, 0xFFFFFFFFu, 4, data.size(), data.size(), 3), data, dst, 32));
    EXPECT_EQ(dst, std::vector<std::uint8_t>(16, 0x5A));
}

// The fast decoder against the scalar reference, frame after frame on one
// decoder each (so codebooks and pictures carry over), over encoder-made
// movies of every block size and interlacing, some frames damaged: the
// pictures, the results and the log lines must be the same.
TEST(aCinemaCompression, FastDecodeMatchesReference) {
    std::mt19937 rng(31);
    int damaged = 0, refused = 0;
    for (int movie = 0; movie < 24; ++movie) {
        const int ppb = movie % 2 ? 4 : 2;
        const bool interlaced = movie % 4 >= 2;
        const std::uint32_t a = movie % 3 == 0 ? 160 : 8 + rng() % 30;
        const std::uint32_t width = a * static_cast<std::uint32_t>(ppb);
        const std::uint32_t height = (interlaced ? 3 : 1) + rng() % 40;
        const std::uint32_t rows = interlaced ? height / 2 + 1 : height;
        aCinemaCompression fast, ref;
        ref.UseReference(true);
        if (interlaced) {
            fast.SetTControl();
            ref.SetTControl();
        }
        ASSERT_TRUE(fast.AllocBuffer(static_cast<std::int64_t>(width) * height + 128));
        ASSERT_TRUE(ref.AllocBuffer(static_cast<std::int64_t>(width) * height + 128));
        std::vector<std::uint8_t> fastDst(static_cast<std::size_t>(width) * height * 4, 0x11);
        std::vector<std::uint8_t> refDst = fastDst;
        std::vector<std::uint16_t> grid(static_cast<std::size_t>(a) * rows);
        for (int frame = 0; frame < 6; ++frame) {
            const bool withCodebook = frame == 0 || rng() % 3 == 0;
            const int count = movie % 5 == 0 ? 4095 : 1 + static_cast<int>(rng() % 400);
            std::vector<CinemaEntry> book(static_cast<std::size_t>(count) + 1);
            for (auto& e : book)
                for (auto& px : e) px = rng() % 3 ? (rng() & 0x0F0F0F0Fu) + 0x40404040u : rng();
            // Mostly the picture before, as movies go; index 0 keeps a block.
            for (std::size_t p = 0; p < grid.size(); ++p) {
                const unsigned roll = rng() % 100;
                if (frame > 0 && roll < 50) continue;
                if (p >= a && roll < 70)
                    grid[p] = grid[p - a];
                else if (p % a && roll < 85)
                    grid[p] = grid[p - 1];
                else
                    grid[p] = static_cast<std::uint16_t>(rng() % (count + 1));
            }
            CinemaGridOptions opt;
            opt.choice = frame % 2 ? CinemaGridOptions::Choice::Random : CinemaGridOptions::Choice::Cheapest;
            opt.seed = static_cast<std::uint32_t>(movie * 10 + frame);
            CinemaFrame f = BuildCinemaFrame(width, height, ppb, interlaced, grid, withCodebook ? &book : nullptr,
                                             static_cast<std::uint16_t>(count), opt);
            if (movie % 3 == 1 && frame == 3 && !f.data.empty()) {
                // Damage: bytes of the index stream or the codebook.
                for (int k = 0; k < 4; ++k) f.data[rng() % f.data.size()] ^= static_cast<std::uint8_t>(rng() | 1);
                ++damaged;
            }
            const auto hb = f.HeaderBytes();
            const auto header = aCinemaFrameHeader::Parse(std::span<const std::uint8_t, 47>(hb.data(), 47));
            LogCapture fastLog;
            const bool fastOk = fast.DecodeFrame(header, f.data, fastDst, 32);
            const auto fastLines = fastLog.Lines();
            fastLog.Clear();
            const bool refOk = ref.DecodeFrame(header, f.data, refDst, 32);
            const std::string what = "movie " + std::to_string(movie) + " frame " + std::to_string(frame);
            ASSERT_EQ(fastOk, refOk) << what;
            ASSERT_EQ(fastLines, fastLog.Lines()) << what;
            ASSERT_EQ(fastDst, refDst) << what;
            ASSERT_EQ(std::memcmp(fast.Entry(0), ref.Entry(0), 4096 * 16), 0) << what;
            if (!refOk) ++refused;
        }
    }
    EXPECT_EQ(damaged, 8);
    EXPECT_GT(refused, 0);
}

// Packed codebooks of random bits, whole and cut: both unpackers fill the
// same entries, also when the bits run out, and refuse alike.
TEST(aCinemaCompression, FastUnpackMatchesReference) {
    std::mt19937 rng(5);
    for (int round = 0; round < 200; ++round) {
        const int n = round % 2 ? 16 : 8;
        const int count = static_cast<int>(rng() % 4096);
        std::vector<std::uint8_t> packed(static_cast<std::size_t>(n) + rng() % (count * 12 + 40));
        for (auto& b : packed) b = static_cast<std::uint8_t>(rng() % 4 ? rng() & 0x49 : rng());
        aCinemaCompression fast, ref;
        ref.UseReference(true);
        if (round % 3 == 0) {
            fast.SetTControl();
            ref.SetTControl();
        }
        LogCapture log;
        const bool fastOk = fast.UnpackTable(packed, n, count);
        const auto fastLines = log.Lines();
        log.Clear();
        ASSERT_EQ(fastOk, ref.UnpackTable(packed, n, count)) << round;
        ASSERT_EQ(fastLines, log.Lines()) << round;
        ASSERT_EQ(std::memcmp(fast.Entry(0), ref.Entry(0), 4096 * 16), 0) << round;
    }
}
