#include "engine/compression/aSecComLxiCache.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tools/lib/CacheCodeEncoder.h"

namespace {

std::vector<std::uint16_t> DecodeAll(aSecComLxiCache& c, const std::vector<std::uint8_t>& in, std::int64_t start,
                                     std::int64_t end, std::size_t maxValues, int L, int K, int shift,
                                     aSecComLxiCache::Result* result = nullptr) {
    std::vector<std::uint8_t> out(maxValues * 2);
    auto r = c.Decode(in.data(), in.size(), start, end, out.data(), out.size(), L, K, shift);
    if (result) *result = r;
    out.resize(static_cast<std::size_t>(r.bytes));
    return ValuesOfBytes(out);
}

}  // namespace

// Assembled by hand, literal width 4, index width 2:
//   11        repeat before any output: 0; stamps slot 0, so slot 1 replaces next
//   0 1010    literal 10 into slot 1
//   0 0011    literal 3 into slot 1 again: a literal does not stamp
//   10 01     slot 1 (3); it was the replacement slot, so slot 2 is next
//   0 0111    literal 7 into slot 2
//   11        repeat 7; stamps slot 2, the replacement slot: slot 3 is next
//   10 00     slot 0 (0); not the replacement slot, which stays 3
//   0 1111    literal 15 into slot 3
//   10 10     slot 2 (7)
//   11        repeat 7
// 38 bits: 11010100 00111001 00111111 00001111 101011|00
TEST(aSecComLxiCache, HandAssembledStream) {
    const std::vector<std::uint8_t> bits = {0xD4, 0x39, 0x3F, 0x0F, 0xAC};
    BitWriter w;
    for (auto [v, n] : std::vector<std::pair<int, int>>{{3, 2}, {0x0A, 5}, {0x03, 5}, {9, 4}, {0x07, 5},
                                                         {3, 2}, {8, 4}, {0x0F, 5}, {0xA, 4}, {3, 2}})
        w.Put(static_cast<std::uint32_t>(v), n);
    EXPECT_EQ(w.Bytes(), bits);
    EXPECT_EQ(w.Bits(), 38);

    aSecComLxiCache c;
    aSecComLxiCache::Result r;
    EXPECT_EQ(DecodeAll(c, bits, 0, 38, 64, 4, 2, 0, &r),
              (std::vector<std::uint16_t>{0, 10, 3, 3, 7, 7, 0, 15, 7, 7}));
    EXPECT_EQ(r.bytes, 20);
    EXPECT_FALSE(r.cut);
    EXPECT_EQ(c.ReplacementSlot(), 3);
    EXPECT_EQ(c.Value(1), 3);
    EXPECT_EQ(c.Value(3), 15);
    EXPECT_EQ(c.Stamp(0), 27u);
    EXPECT_EQ(c.Stamp(1), 16u);
    EXPECT_EQ(c.Stamp(2), 38u);
    EXPECT_EQ(c.Stamp(3), 0u);

    // Decoding up to the byte's end reads the two padding bits as a literal
    // (0, from beyond the input), which lands in the replacement slot.
    EXPECT_EQ(DecodeAll(c, bits, 0, 40, 64, 4, 2, 0, &r),
              (std::vector<std::uint16_t>{0, 10, 3, 3, 7, 7, 0, 15, 7, 7, 0}));
    EXPECT_FALSE(r.cut);
    EXPECT_EQ(c.Value(3), 0);

    // A start inside the stream, at "0 0011": the cache starts fresh, so the
    // literal goes to slot 0 and the hit on slot 1 gives 0.
    EXPECT_EQ(DecodeAll(c, bits, 7, 16, 64, 4, 2, 0), (std::vector<std::uint16_t>{3, 0}));
}

// Sound codes: 12-bit literals shifted left by 4, and the cache keeps the
// shifted value. 0 101010111100, 10 000000: 0x55 0xE4 0x00.
TEST(aSecComLxiCache, ShiftedLiteralsAreCachedShifted) {
    aSecComLxiCache c;
    EXPECT_EQ(DecodeAll(c, {0x55, 0xE4, 0x00}, 0, 21, 8, 12, 6, 4),
              (std::vector<std::uint16_t>{0xABC0, 0xABC0}));
}

// The replacement slot walks 0, 1, 2, ... while hits land on it, and after a
// hit elsewhere it is the least recently stamped slot, the lowest on ties.
TEST(aSecComLxiCache, ReplacementSlotFollowsTheOldestStamp) {
    BitWriter w;
    for (int k = 0; k < 5; ++k) {  // literal k into slot k, then hit it
        w.Put(0, 1);
        w.Put(static_cast<std::uint32_t>(100 + k), 8);
        w.Put(2, 2);
        w.Put(static_cast<std::uint32_t>(k), 6);
    }
    w.Put(2, 2);  // hit slot 1: now stamped last; the replacement stays 5
    w.Put(1, 6);
    std::vector<std::uint8_t> in = w.Bytes();
    aSecComLxiCache c;
    auto v = DecodeAll(c, in, 0, w.Bits(), 64, 8, 6, 0);
    EXPECT_EQ(v, (std::vector<std::uint16_t>{100, 100, 101, 101, 102, 102, 103, 103, 104, 104, 101}));
    EXPECT_EQ(c.ReplacementSlot(), 5);
}

TEST(aSecComLxiCache, BoundsAndRefusals) {
    const std::vector<std::uint8_t> bits = {0xD4, 0x39, 0x3F, 0x0F, 0xAC};
    aSecComLxiCache c;
    aSecComLxiCache::Result r;

    // The output is full after 2 values: the decoder stops there.
    EXPECT_EQ(DecodeAll(c, bits, 0, 38, 2, 4, 2, 0, &r), (std::vector<std::uint16_t>{0, 10}));
    EXPECT_TRUE(r.cut);

    // An end beyond the input is cut to the input: no byte past it is read
    // (the vector is exact, so the sanitizer would see one).
    std::vector<std::uint8_t> two(bits.begin(), bits.begin() + 2);
    EXPECT_EQ(DecodeAll(c, two, 0, 1000, 64, 4, 2, 0, &r), (std::vector<std::uint16_t>{0, 10, 3, 3}));
    EXPECT_TRUE(r.cut);

    // Widths the cache cannot serve write nothing.
    for (auto [L, K] : std::vector<std::pair<int, int>>{{0, 6}, {17, 6}, {16, 0}, {16, 7}}) {
        std::vector<std::uint8_t> out(16, 0xEE);
        r = c.Decode(bits.data(), bits.size(), 0, 38, out.data(), out.size(), L, K, 0);
        EXPECT_TRUE(r.refused) << L << "," << K;
        EXPECT_EQ(r.bytes, 0);
        EXPECT_EQ(out, std::vector<std::uint8_t>(16, 0xEE));
    }

    // Empty input or an empty range decodes nothing.
    r = c.Decode(nullptr, 0, 0, 0, nullptr, 0, 16, 6, 0);
    EXPECT_EQ(r.bytes, 0);
    EXPECT_FALSE(r.refused);
}

TEST(aSecComLxiCache, EncoderRoundTrips) {
    struct Widths {
        int L, K, shift;
    };
    const Widths widths[] = {{13, 6, 0}, {16, 6, 0}, {12, 6, 4}, {4, 2, 0}, {9, 3, 0}};
    const CacheCodeMode modes[] = {CacheCodeMode::Best, CacheCodeMode::LiteralsOnly, CacheCodeMode::EveryKind};
    std::mt19937 rng(7);
    for (const auto& wd : widths) {
        for (auto mode : modes) {
            // A small alphabet with runs, so hits and repeats are plentiful,
            // and more distinct values than slots, so slots are replaced.
            std::vector<std::uint16_t> values;
            const std::uint32_t alphabet = std::min<std::uint32_t>(90, 1u << wd.L);
            for (int i = 0; i < 5000; ++i) {
                std::uint32_t v = rng() % alphabet;
                if (rng() % 4 == 0) v = (1u << wd.L) - 1 - v % 3;
                int run = 1 + static_cast<int>(rng() % 3);
                for (int k = 0; k < run; ++k) values.push_back(static_cast<std::uint16_t>(v << wd.shift));
            }
            auto s = EncodeCacheCodes(values, wd.L, wd.K, wd.shift, mode);
            ASSERT_TRUE(s);
            if (mode == CacheCodeMode::EveryKind) {
                EXPECT_GT(s->literals, 100u);
                EXPECT_GT(s->hits, 100u);
                EXPECT_GT(s->repeats, 100u);
            }
            if (mode == CacheCodeMode::LiteralsOnly) {
                EXPECT_EQ(s->literals, values.size());
            }
            aSecComLxiCache c;
            aSecComLxiCache::Result r;
            auto back = DecodeAll(c, s->bytes, 0, s->bits, values.size() + 4, wd.L, wd.K, wd.shift, &r);
            EXPECT_EQ(back, values) << wd.L << "/" << wd.K << " mode " << static_cast<int>(mode);
            EXPECT_FALSE(r.cut);
        }
    }
}

TEST(aSecComLxiCache, EncoderRefusesWhatNoCodeCanCarry) {
    std::vector<std::uint16_t> tooWide = {0x2000};  // 14 bits for a 13-bit literal
    EXPECT_FALSE(EncodeCacheCodes(tooWide, 13, 6));
    std::vector<std::uint16_t> lowBits = {0x0011};  // low 4 bits lost by the shift
    EXPECT_FALSE(EncodeCacheCodes(lowBits, 12, 6, 4));
    // The output starts as if 0 had come before, so leading zeros repeat.
    std::vector<std::uint16_t> zeros = {0, 0, 0};
    auto s = EncodeCacheCodes(zeros, 4, 2);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->repeats, 3u);
}
