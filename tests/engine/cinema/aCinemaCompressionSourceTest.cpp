// The cinema codec reading its records from a loose file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/cinema/aCinemaCompression.h"
#include "engine/file/aFileIoStream.h"
#include "tests/support/ByteText.h"
#include "tests/support/ArtFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/CinemaFrameEncoder.h"

namespace {

// Puts the type byte in front of the 47 header bytes and the data, so a frame's data starts 48
// bytes into its record. The ring test relies on that 48.
std::string FrameRecord(char type, const CinemaFrame& f) {
    return std::string(1, type) + Str(f.HeaderBytes()) + Str(f.data);
}

// The header field after the packed size holds the last entry's index, not the number of entries:
// a book of 4 stores 3. The book must not be empty, since 0 - 1 would be stored as 65535.
std::string TRecord(const std::vector<CinemaEntry>& book, std::uint16_t ppb) {
    const auto packed = PackCinemaCodebook(book, ppb);
    ByteWriter w;
    w.U8('T');
    w.U32(static_cast<std::uint32_t>(packed.size()));
    w.U16(static_cast<std::uint16_t>(book.size() - 1));
    w.U16(ppb);
    w.Bytes(packed);
    return Str(w.Take());
}

// Each pixel names its own origin: with tag 0xA0000000, entry 2 pixel 1 is 0xA0000201. A wrong
// pixel therefore shows which codebook, entry and place it came from. The tag must leave the low
// bits clear for the index and the place.
std::vector<CinemaEntry> TaggedBook(int n, std::uint32_t tag) {
    std::vector<CinemaEntry> b(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        for (std::uint32_t k = 0; k < 4; ++k) b[static_cast<std::size_t>(i)][k] = tag | static_cast<std::uint32_t>(i) << 8 | k;
    return b;
}

std::uint32_t Pixel(const std::vector<std::uint8_t>& dst, std::size_t i) { return LoadLE32(dst.data() + 4 * i); }

}  // namespace

// T records, frames with and without a codebook, a skipped frame and sound
// records, read in order from a loose file.
TEST(aCinemaCompression, LooseFileRecords) {
    TestPlatform p;
    // With 4 pixels to a block, block b of the grid covers pixels 4b to 4b + 3 of the picture, so
    // block 2 opens the second row at pixel 8.
    const std::vector<std::uint16_t> grid = {1, 2, 3, 1};  // 2 blocks x 2 rows of a 8 x 2 picture
    const auto tBook = TaggedBook(4, 0xA0000000u);
    const auto ownBook = TaggedBook(4, 0xB0000000u);
    std::string file = TRecord(tBook, 4);
    file += FrameRecord('S', BuildCinemaFrame(8, 2, 4, false, grid, nullptr, 3));
    // This frame carries its own codebook with the 0xB tag and is the one skipped below, so any
    // 0xB pixel in the result would mean that its codebook had been unpacked.
    file += FrameRecord('S', BuildCinemaFrame(8, 2, 4, false, std::vector<std::uint16_t>{3, 3, 3, 3}, &ownBook, 0));
    // The explicit length 4 keeps the three zero bytes of the size field; built from the bare
    // literal, the string would end after \x03 and the record would be misaligned.
    file += std::string("Z") + std::string("\x03\x00\x00\x00", 4) + "abc";
    file += FrameRecord('U', BuildCinemaFrame(8, 2, 4, false, std::vector<std::uint16_t>{2, 0, 0, 1}, nullptr, 3));
    p.WriteHostFile("movie.bin", file);

    aCinemaCompression cc;
    ASSERT_TRUE(cc.Init("movie.bin", 'e', 0, 0, 0));
    ASSERT_TRUE(cc.AllocBuffer(8 * 2 + 128));
    std::vector<std::uint8_t> dst(8 * 2 * 4, 0);
    char type = 0;
    // The caller takes the type byte itself. TControl, SControl and SkipFrame expect the read
    // position just behind it and leave it on the next record's type byte, which the checks of
    // type here depend on.
    ASSERT_TRUE(cc.Read(&type, 1));
    EXPECT_EQ(type, 'T');
    ASSERT_TRUE(cc.TControl());
    ASSERT_TRUE(cc.Read(&type, 1));
    ASSERT_TRUE(cc.SControl(dst, 32));
    for (std::size_t b = 0; b < 4; ++b)
        for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(Pixel(dst, b * 4 + k), tBook[grid[b]][k]);
    ASSERT_TRUE(cc.Read(&type, 1));
    ASSERT_TRUE(cc.SkipFrame());
    ASSERT_TRUE(cc.Read(&type, 1));
    EXPECT_EQ(type, 'Z');
    std::uint8_t n[4];
    // The codec has no call for this record, so the test reads the 4-byte size and skips that many
    // bytes, here 3. Skip gives a count rather than a bool, with 0 for failure.
    ASSERT_TRUE(cc.Read(n, 4));
    ASSERT_NE(cc.Skip(static_cast<std::int32_t>(LoadLE32(n))), 0);
    ASSERT_TRUE(cc.Read(&type, 1));
    EXPECT_EQ(type, 'U');
    ASSERT_TRUE(cc.SControl(dst, 32));
    // The skipped frame's codebook never arrived: the T codebook draws.
    EXPECT_EQ(Pixel(dst, 0), tBook[2][0]);
    // The last frame draws over the first one's picture in the same dst. Block 0 changes from
    // entry 1 to entry 2, while block 1 has index 0 and still shows entry 2 from the first frame,
    // 0xA0000200.
    EXPECT_EQ(Pixel(dst, 4), tBook[grid[1]][0]) << "index 0 keeps the picture";
    EXPECT_EQ(Pixel(dst, 12), tBook[1][0]);
    // Every record was consumed to its exact length, so not even one byte is left to read.
    EXPECT_FALSE(cc.Read(&type, 1));
    cc.DeInit();
}

// Another read source gives a codec with no source: Init succeeds and each
// read fails with its line.
TEST(aCinemaCompression, NoSourceFailsEveryRead) {
    TestPlatform p;
    LogCapture log;
    aCinemaCompression cc;
    ASSERT_TRUE(cc.Init("movie.bin", 'x', 0, 0, 0));
    std::uint8_t b[4];
    std::vector<std::uint8_t> dst(64);
    EXPECT_FALSE(cc.Read(b, 1));
    EXPECT_EQ(cc.Skip(4), 0);
    EXPECT_FALSE(cc.SkipFrame());
    EXPECT_FALSE(cc.SControl(dst, 32));
    EXPECT_FALSE(cc.TControl());
    // One line for each call above, in call order; the texts are compared exactly, including their
    // uneven spelling.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Error 0: aCinemaCompression::Read -> artFil == 0",
                               "Error 0: aCInemaCompression -> artFil == NULL",
                               "Error 0: aCinemaCompression::SkipFrame -> artFil == NULL",
                               "Error 0: aCinemaCompression::SControl artFil == 0",
                               "Error 0: aCinemaCompression::TControl -> artFil == NULL",
                           }));
}

// Each case is a record without its type byte, handed straight to TControl or SControl. The
// expected lines show which check stops it and that no later one is reached.
TEST(aCinemaCompression, RefusedRecords) {
    TestPlatform p;
    struct Case {
        const char* name;
        std::string bytes;  // the record after its type byte
        bool tRecord;
        std::vector<std::string> lines;
    };
    auto header = [](std::uint32_t dataSize, std::uint16_t ppb) {
        CinemaFrame f;
        f.width = 8;
        f.height = 1;
        f.pixelsPerBlock = ppb;
        f.codebookOffset = dataSize;
        auto h = f.HeaderBytes();
        // The frame has no data of its own, so the size is written over the first four header
        // bytes afterwards. This lets a header claim bytes that do not follow it.
        StoreLE32(h.data(), dataSize);
        return Str(h);
    };
    auto tHeader = [](std::uint32_t count, std::uint16_t entries, std::uint16_t ppb) {
        ByteWriter w;
        w.U32(count);
        w.U16(entries);
        w.U16(ppb);
        return Str(w.Take());
    };
    // Sizes sit just past their bounds: 46 bytes is one short of a header, and 300001 is one more
    // than the file buffer holds. A size of 10000001 is refused by the codec before it asks the
    // file for data, so no ReadBuf line appears. Short plain reads log three tries before the
    // codec's own line.
    const Case cases[] = {
        {"frame header cut", std::string(46, '\0'), false,
         {"Error 5: aFileIo::Read -> Trying:  1", "Error 5: aFileIo::Read -> Trying:  2",
          "Error 5: aFileIo::Read -> Trying:  3", "Error 10000: aCin::SControl -> Error reading Frame Header"}},
        {"frame data cut", header(10, 4) + "abc", false,
         {"Error 5: ", "Error 10000: aCinema::SControl -> Error reading data"}},
        {"frame larger than the file buffer", header(300001, 4), false,
         {"Error 0: aFileIoBuf::ReadBuf -> Size iz longer than buffer ->  300001, 300000",
          "Error 10000: aCinema::SControl -> Error reading data"}},
        {"frame size above the limit", header(10000001, 4), false,
         {"Error 0: aCinemaCompression::SControl -> numberOfBytes has wrong value  10000001"}},
        {"T size above the limit", tHeader(10000001, 1, 4), true,
         {"Error 0: aCinemaCompression::TControl -> numberOfBytes has wrong value  10000001"}},
        {"T data cut", tHeader(100, 1, 4) + "abc", true,
         {"Error 5: aFileIo::Read -> Trying:  1", "Error 5: aFileIo::Read -> Trying:  2",
          "Error 5: aFileIo::Read -> Trying:  3", "Error 10000: aCinemaCompression::TControl -> Error reading data"}},
        {"T pixels per block 3", tHeader(16, 0, 3) + std::string(16, '\0'), true,
         {"Error 10000: aCinemaCompression::TControl -> Wrong pixels per block 3"}},
        {"T entry count 4096", tHeader(16, 4096, 4) + std::string(16, '\0'), true,
         {"Error 10000: aCinemaCompression::UnpackTable -> Wrong codebook entry count 4096"}},
    };
    for (const auto& c : cases) {
        p.WriteHostFile("bad.bin", c.bytes);
        aCinemaCompression cc;
        ASSERT_TRUE(cc.Init("bad.bin", 'e', 0, 0, 0));
        ASSERT_TRUE(cc.AllocBuffer(256));
        // Capture starts after Init and AllocBuffer, so only lines from reading the record are
        // compared. The codec is new for each case and carries nothing over from the one before.
        LogCapture log;
        std::vector<std::uint8_t> dst(256);
        EXPECT_FALSE(c.tRecord ? cc.TControl() : cc.SControl(dst, 32)) << c.name;
        EXPECT_EQ(log.Lines(), c.lines) << c.name;
    }
}

// Pictures of an art archive: a record holds a T codebook and one frame,
// read in place; its ReadBuf is allowed once, so a second frame fails, and
// a frame must lie inside its record.
TEST(aCinemaCompression, ArchiveRecords) {
    TestPlatform p;
    const std::vector<std::uint16_t> grid = {1, 2, 3, 1};
    const auto tBook = TaggedBook(4, 0xC0000000u);
    const auto frame = BuildCinemaFrame(8, 2, 4, false, grid, nullptr, 3);
    auto bytes = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    std::string cut = FrameRecord('S', frame);
    // The header still states the full data size, so the frame now claims one byte more than the
    // archive record holds.
    cut.resize(cut.size() - 1);
    At3Writer w;
    w.Add("two.ci2", bytes(TRecord(tBook, 4) + FrameRecord('S', frame) + FrameRecord('S', frame)));
    w.Add("cut.ci2", bytes(TRecord(tBook, 4) + cut));
    ArtFixture art(p, w);
    ASSERT_TRUE(art.Opened());

    std::vector<std::uint8_t> dst(8 * 2 * 4, 0);
    char type = 0;
    {
        aCinemaCompression cc;
        // The record was added as "two.ci2": the lookup ignores case, and the log line further
        // down prints the name as it was passed here.
        ASSERT_TRUE(cc.Init("TWO.CI2", 'f', 7, 2, 0));
        ASSERT_TRUE(cc.AllocBuffer(8 * 2 + 128));
        ASSERT_TRUE(cc.Read(&type, 1));
        ASSERT_TRUE(cc.TControl());
        ASSERT_TRUE(cc.Read(&type, 1));
        ASSERT_EQ(type, 'S');
        ASSERT_TRUE(cc.SControl(dst, 32));
        for (std::size_t b = 0; b < 4; ++b)
            for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(Pixel(dst, b * 4 + k), tBook[grid[b]][k]);
        ASSERT_TRUE(cc.Read(&type, 1));
        EXPECT_EQ(type, 'S') << "the read position is past the first frame";
        LogCapture log;
        // The header is still read normally; it is the frame data's ReadBuf, the second on this
        // record, that is refused.
        EXPECT_FALSE(cc.SControl(dst, 32));
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                                   "Error 0: aFileIoArt::ReadBuf -> ILLIGAL !!!!!!!!!!!!!!! TWO.CI2",
                                   "Error 10000: aCinema::SControl -> Error reading data",
                               }));
    }
    aCinemaCompression cc;
    ASSERT_TRUE(cc.Init("cut.ci2", 'f', 7, 2, 0));
    ASSERT_TRUE(cc.AllocBuffer(8 * 2 + 128));
    ASSERT_TRUE(cc.Read(&type, 1));
    ASSERT_TRUE(cc.TControl());
    ASSERT_TRUE(cc.Read(&type, 1));
    LogCapture log;
    EXPECT_FALSE(cc.SControl(dst, 32));
    // This is the record's first ReadBuf, so the line about a repeated call must be absent and
    // only the codec's own line is logged.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error 10000: aCinema::SControl -> Error reading data"});
    cc.DeInit();
    // A name missing from the archive makes Init itself fail, unlike the unknown source kind
    // above, where Init succeeds and the reads fail.
    EXPECT_FALSE(cc.Init("none.ci2", 'f', 7, 2, 0));
}

namespace {

// A frame of `size` data bytes: its index stream, filler, then its codebook.
CinemaFrame PaddedFrame(std::uint32_t seed, std::uint32_t size) {
    std::vector<CinemaEntry> book(40);
    for (std::size_t i = 0; i < book.size(); ++i)
        for (std::uint32_t k = 0; k < 4; ++k) book[i][k] = seed * 0x01010101u + static_cast<std::uint32_t>(i) * 977u + k;
    // 64 x 64 pixels in blocks of 4 give 16 blocks by 64 rows. Stepping by 7 modulo 40 reaches
    // every entry, including index 0, which draws nothing: with seed 1, cell 17 gives 120 % 40 =
    // 0.
    std::vector<std::uint16_t> grid(16 * 64);
    for (std::size_t i = 0; i < grid.size(); ++i) grid[i] = static_cast<std::uint16_t>((i * 7 + seed) % 40);
    CinemaFrame f = BuildCinemaFrame(64, 64, 4, false, grid, &book, 0);
    // The codebook is lifted off, the index stream padded with 0xEE, and the codebook put back at
    // the end, with its offset taken just before. The total is then exactly size bytes. The size
    // must be at least the stream and codebook together, or the second resize would cut into the
    // stream.
    std::vector<std::uint8_t> cb(f.data.begin() + f.codebookOffset, f.data.end());
    f.data.resize(f.codebookOffset);
    f.data.resize(size - cb.size(), 0xEE);
    f.codebookOffset = static_cast<std::uint32_t>(f.data.size());
    f.data.insert(f.data.end(), cb.begin(), cb.end());
    return f;
}

// Needs no Init, because DecodeFrame takes the bytes directly; the result is independent of how a
// source reads them. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
// function that returns a value.
std::vector<std::uint8_t> DecodeInMemory(const CinemaFrame& f) {
    aCinemaCompression cc;
    cc.AllocBuffer(64 * 64 + 128);
    std::vector<std::uint8_t> dst(64 * 64 * 4, 0);
    const auto hb = f.HeaderBytes();
    EXPECT_TRUE(cc.DecodeFrame(aCinemaFrameHeader::Parse(std::span<const std::uint8_t, 47>(hb.data(), 47)), f.data, dst, 32));
    return dst;
}

}  // namespace

// Frames read through the read-ahead ring: one that fits is taken in place,
// one wrapping past the spill area and one of nearly 1 MB are copied out,
// and all decode as they do unstreamed.
TEST(aCinemaCompression, StreamedFramesDecodeAsUnstreamed) {
    TestPlatform p;
    // The first frame's data starts 0x1000 bytes before the ring's end and
    // wraps 0x3F000 bytes, more than the 0x2F000 spill area.
    const std::uint32_t junk = 0x100000 - 0x1000 - 48;
    const CinemaFrame wraps = PaddedFrame(1, 0x40000);
    const CinemaFrame fits = PaddedFrame(2, 3000);
    // This data starts at file offset 0x13FC18, place 0x3FC18 in the ring, and runs 0x37C18 bytes
    // past the ring's end, again more than the spill area.
    const CinemaFrame large = PaddedFrame(3, 0xF8000);
    std::string file(junk, 'j');
    file += FrameRecord('S', wraps) + FrameRecord('S', fits) + FrameRecord('S', large);
    p.WriteHostFile("movie.bin", file);

    std::vector<std::vector<std::uint8_t>> plain;
    {
        aCinemaCompression cc;
        ASSERT_TRUE(cc.Init("movie.bin", 'e', 0, 0, 0));
        ASSERT_TRUE(cc.AllocBuffer(64 * 64 + 128));
        ASSERT_EQ(cc.Skip(static_cast<std::int32_t>(junk)), static_cast<std::int32_t>(junk));
        // Only two frames are read unstreamed: the first has 262,144 bytes, but the third has
        // 1,015,808, more than the 300,000 the file buffer takes. Its expected picture comes from
        // DecodeInMemory instead.
        for (int i = 0; i < 2; ++i) {
            char type = 0;
            ASSERT_TRUE(cc.Read(&type, 1));
            // A zeroed picture for each frame, as in DecodeInMemory. Blocks of index 0 keep what
            // was there, so a reused dst would show parts of the frame before.
            std::vector<std::uint8_t> dst(64 * 64 * 4, 0);
            ASSERT_TRUE(cc.SControl(dst, 32));
            plain.push_back(dst);
        }
    }
    EXPECT_EQ(plain[0], DecodeInMemory(wraps));
    EXPECT_EQ(plain[1], DecodeInMemory(fits));

    aCinemaCompression cc;
    // The last argument, 1 here and 0 above, selects the read-ahead ring.
    ASSERT_TRUE(cc.Init("movie.bin", 'e', 0, 0, 1));
    ASSERT_TRUE(cc.AllocBuffer(64 * 64 + 128));
    ASSERT_EQ(cc.Skip(static_cast<std::int32_t>(junk)), static_cast<std::int32_t>(junk));
    const std::vector<std::uint8_t> want[] = {plain[0], plain[1], DecodeInMemory(large)};
    const bool inRing[] = {false, true, false};
    for (int i = 0; i < 3; ++i) {
        char type = 0;
        ASSERT_TRUE(cc.Read(&type, 1)) << i;
        ASSERT_EQ(type, 'S') << i;
        std::vector<std::uint8_t> dst(64 * 64 * 4, 0);
        ASSERT_TRUE(cc.SControl(dst, 32)) << i;
        EXPECT_EQ(dst, want[i]) << i;
        // Steps back from the current place to the ring's first byte. The mask works because the
        // ring size is a power of two: position 0x13F000 lies 0x3F000 into the ring.
        const std::uint8_t* ring = StreamBuffer() - (StreamTell() & (kStreamRingSize - 1));
        const std::uint8_t* at = cc.FrameBytes().data();
        // An address in the spill area also counts as in place; a frame that was copied out lies
        // outside both.
        EXPECT_EQ(at >= ring && at < ring + kStreamRingSize + kStreamSpillSize, inRing[i]) << i;
    }
    char type = 0;
    EXPECT_FALSE(cc.Read(&type, 1));
    // DeInit must come before the last check, since it is what ends the stream while the codec
    // object still exists.
    cc.DeInit();
    EXPECT_FALSE(StreamActive());
}
