#include "engine/cinema/aCin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/ByteReader.h"
#include "tests/support/LogCapture.h"
#include "tools/lib/CnmWriter.h"

namespace {

// Codebook of n entries; pixel k of entry i is 4i + k.
std::vector<std::uint16_t> Book(int n) {
    std::vector<std::uint16_t> b;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint16_t>(4 * i + k));
    return b;
}

// The pixels a run of codebook entries gives.
std::vector<std::uint16_t> Expand(const std::vector<int>& codes) {
    std::vector<std::uint16_t> out;
    for (int c : codes)
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint16_t>(4 * c + k));
    return out;
}

struct Result {
    bool ok = false;
    std::vector<std::uint16_t> pixels;
};

Result Decode(aCin& cin, const std::vector<std::uint8_t>& frame, std::size_t dstBytes, std::size_t keep) {
    std::vector<std::uint8_t> dst(dstBytes, 0);
    Result r;
    r.ok = cin.DecodeStill(frame, dst);
    for (std::size_t i = 0; i < keep && 2 * i + 1 < dst.size(); ++i) r.pixels.push_back(LoadLE16(dst.data() + 2 * i));
    return r;
}

}  // namespace

// Codes and cache references at both alignments, from hand-written bytes.
TEST(aCin, CodesAndCacheReferences) {
    const std::vector<std::uint8_t> stream = {
        0x12, 0x34, 0x05,  // 0x12 and the nibble 3: code 0x123; nibble 4 and the byte 0x05: code 0x405
        0x00, 0x10, 0x02,  // code 0x001; nibble 0 and the byte 0x02: code 0x002
        0x00, 0x30, 0x04,  // codes 0x003 and 0x004; the cache holds 0x123 0x405 1 2 3 4
        0x85,              // cache entry 5: code 4 again
        0x81,              // cache entry 1: code 0x405
        0x00, 0x58,        // code 0x005; nibble 8 and the next high nibble 2: cache entry (8 - 8) x 16 + 2 = code 1
        0x20, 0x06,        // nibble 0 and the byte 0x06: code 0x006, the stream byte-aligned again
    };
    aCin cin;
    const auto frame = BuildCnmFrame(Book(0x406), stream, {}, 0x406);
    const Result r = Decode(cin, frame, 4096, 44);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.pixels, Expand({0x123, 0x405, 1, 2, 3, 4, 4, 0x405, 5, 1, 6}));
}

// A code equal to C reads the 8 bytes right after the codebook; they must
// lie inside the frame.
TEST(aCin, BaseCodeEqualToEntryCount) {
    const std::vector<std::uint8_t> stream = {0x00, 0x20, 0x00};  // codes 2 and 0
    const std::vector<std::uint8_t> phrases = {1, 2, 3, 4, 5};
    {
        aCin cin;
        const Result r = Decode(cin, BuildCnmFrame(Book(2), stream, phrases, 2), 64, 8);
        ASSERT_TRUE(r.ok);
        // Code 2: the stream's own bytes and the phrase list's first five.
        EXPECT_EQ(r.pixels, (std::vector<std::uint16_t>{0x2000, 0x0100, 0x0302, 0x0504, 0, 1, 2, 3}));
    }
    LogCapture log;
    aCin cin;
    EXPECT_FALSE(Decode(cin, BuildCnmFrame(Book(2), stream, std::vector<std::uint8_t>{1, 2, 3, 4}, 2), 64, 0).ok);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error 10000: aCin::DecodeFrame -> Code outside the frame 2"});
}

// Compound phrases expand afresh each time; an odd record length drops its
// last byte; a cache reference repeats the latest expansion.
TEST(aCin, CompoundPhrases) {
    const std::vector<std::uint8_t> phrases = {
        4, 1, 0, 0, 0,     // code 3 (C + 1): entries 1, 0
        5, 0, 0, 1, 0, 9,  // code 4: entries 0, 1; the fifth byte is not a code
    };
    // Nibbles: code 4 (0 0 4), code 3 (0 0 3) twice, cache entry 1 (8 1),
    // which names code 3, and code 1920 (7 8 0) to end on a whole byte.
    const std::vector<std::uint8_t> stream = {0x00, 0x40, 0x03, 0x00, 0x38, 0x17, 0x80};
    aCin cin;
    const Result r = Decode(cin, BuildCnmFrame(Book(2), stream, phrases, 2), 256, 36);
    ASSERT_TRUE(r.ok);
    auto want = Expand({0, 1, 1, 0, 1, 0, 1, 0});
    want.resize(36, 0);  // code 1920 wrote nothing
    EXPECT_EQ(r.pixels, want);
}

// The output is bounded by the destination and by the still limit of
// 577,535 bytes: a 640 x 448 picture with its 4096 spare bytes holds
// exactly 577,536.
TEST(aCin, SizeLimit) {
    const std::size_t capacity = 640 * 448 * 2 + 4096;
    ASSERT_EQ(capacity, 577536u);
    auto frameOf = [](int phrases) {
        // Code 0 (three nibbles) and phrases - 1 references to cache entry 0
        // (two nibbles each), then code 1920 to end on a whole byte.
        std::vector<std::uint8_t> nibbles = {0, 0, 0};
        for (int i = 1; i < phrases; ++i) {
            nibbles.push_back(8);
            nibbles.push_back(0);
        }
        nibbles.push_back(7);
        nibbles.push_back(8);
        nibbles.push_back(0);
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < nibbles.size(); i += 2)
            bytes.push_back(static_cast<std::uint8_t>(nibbles[i] << 4 | (i + 1 < nibbles.size() ? nibbles[i + 1] : 0)));
        return BuildCnmFrame(Book(1), bytes, {}, 1);
    };
    {
        aCin cin;
        LogCapture log;
        EXPECT_TRUE(Decode(cin, frameOf(72191), capacity, 0).ok);
        EXPECT_TRUE(log.Lines().empty());
    }
    LogCapture log;
    aCin cin;
    EXPECT_FALSE(Decode(cin, frameOf(72192), capacity, 0).ok);
    EXPECT_FALSE(Decode(cin, frameOf(72192), 10 * 1000 * 1000, 0).ok);
    // A small destination: the first phrase that does not fit.
    EXPECT_FALSE(Decode(cin, frameOf(5), 32, 0).ok);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Error 0: aCin::SControl -> Too much decompressed ->  577536",
                               "Error 0: aCin::SControl -> Too much decompressed ->  577536",
                               "Error 0: aCin::SControl -> Too much decompressed ->  40",
                           }));
}

TEST(aCin, RefusedFrames) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> frame;
        std::string line;
    };
    auto withSizes = [](std::vector<std::uint8_t> f, std::uint32_t data, std::uint32_t phrases, std::uint16_t entries) {
        StoreLE32(f.data(), data);
        StoreLE32(f.data() + 4, phrases);
        StoreLE16(f.data() + 8, entries);
        return f;
    };
    const auto good = BuildCnmFrame(Book(2), std::vector<std::uint8_t>{0x00, 0x10, 0x00}, std::vector<std::uint8_t>{2, 1, 0}, 2);
    const Case cases[] = {
        {"header cut", std::vector<std::uint8_t>(19, 0), "Error 10000: aCin::SControl -> Error reading Frame Header"},
        {"data cut", withSizes(good, 100, 3, 2), "Error 10000: aCin::SControl -> Error reading data"},
        {"phrase list larger than the data", withSizes(good, 22, 23, 2),
         "Error 10000: aCin::SControl -> Wrong phrase list size 23"},
        {"codebook over the phrase list", withSizes(good, 22, 3, 3), "Error 10000: aCin::SControl -> Wrong codebook size 3"},
        // Code 3 is the first compound: the list has one record of 2 bytes,
        // code 4 asks for a second.
        {"compound past the phrase list",
         BuildCnmFrame(Book(2), std::vector<std::uint8_t>{0x00, 0x40, 0x00}, std::vector<std::uint8_t>{2, 1, 0}, 2),
         "Error 10000: aCin::DecodeFrame -> Phrase list overrun 4"},
        {"compound record longer than the list",
         BuildCnmFrame(Book(2), std::vector<std::uint8_t>{0x00, 0x30, 0x00}, std::vector<std::uint8_t>{4, 1, 0}, 2),
         "Error 10000: aCin::DecodeFrame -> Phrase list overrun 3"},
        {"compound base code outside the frame",
         BuildCnmFrame(Book(2), std::vector<std::uint8_t>{0x00, 0x30, 0x00}, std::vector<std::uint8_t>{2, 0xFF, 0}, 2),
         "Error 10000: aCin::DecodeFrame -> Code outside the frame 255"},
        // The stream ends on a half byte and the frame ends with it.
        {"code past the frame", BuildCnmFrame(Book(2), std::vector<std::uint8_t>{0x00, 0x10}, {}, 2),
         "Error 10000: aCin::DecodeFrame -> Code stream overrun 17"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        aCin cin;
        EXPECT_FALSE(Decode(cin, c.frame, 4096, 0).ok) << c.name;
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line}) << c.name;
    }
}

// Pictures through the still encoder and back, rows padded to a multiple
// of 4 pixels as the image's stride is.
TEST(aCin, EncoderRoundTrips) {
    std::mt19937 rng(3);
    for (std::uint32_t width : {1u, 3u, 4u, 7u, 33u, 640u}) {
        for (int variant = 0; variant < 4; ++variant) {
            const std::uint32_t height = width == 640 ? 448 : 1 + rng() % 20;
            const int colours = variant % 2 ? 3 : 200;
            std::vector<std::uint16_t> pic(static_cast<std::size_t>(width) * height);
            for (auto& px : pic) px = static_cast<std::uint16_t>((rng() % colours) * 0x0421u);
            // Repeated rows give compound phrases and cache hits.
            for (std::uint32_t y = 1; y < height; y += 3)
                std::copy_n(pic.begin() + (y - 1) * width, width, pic.begin() + y * width);
            CnmOptions opt;
            opt.cache = variant < 2;
            opt.compounds = variant % 3 != 2;
            std::vector<std::uint8_t> frame;
            if (!EncodeCnmFrame(pic, width, height, frame, opt)) {
                ASSERT_EQ(width, 640u) << "only the large picture may have too many blocks";
                continue;
            }
            const std::uint32_t stride = (width + 3) / 4 * 4;
            std::vector<std::uint16_t> want(static_cast<std::size_t>(stride) * height, 0);
            for (std::uint32_t y = 0; y < height; ++y)
                std::copy_n(pic.begin() + y * width, width, want.begin() + y * stride);
            aCin cin;
            LogCapture log;
            const Result r = Decode(cin, frame, want.size() * 2 + 4096, want.size() + 2048);
            ASSERT_TRUE(r.ok) << width << " " << variant << (log.Lines().empty() ? "" : log.Lines()[0]);
            EXPECT_TRUE(std::equal(want.begin(), want.end(), r.pixels.begin())) << width << " " << variant;
            // Nothing beyond the picture: the padding code writes nothing.
            EXPECT_TRUE(std::all_of(r.pixels.begin() + static_cast<std::ptrdiff_t>(want.size()), r.pixels.end(),
                                    [](std::uint16_t v) { return v == 0; }));
        }
    }
}
