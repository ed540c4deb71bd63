/*
 * Packs small images and a codebook into records, writes them to a host file, and checks the
 * blocks, sizes and log lines that aSecComLxi gives back. Init opens the file, then DecompressNode
 * or DecompressChannel returns a block; Body takes off its spare bytes, and the rest is compared
 * with what DecodedNode or DecodedChannel lays out from the same plain data. In a node file the
 * node record comes first and the channel records follow, so the calls must keep that order.
 * GetOutSize gives the size of the latest block, so it is read before the next call.
 */
#include "engine/compression/aSecComLxi.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/ByteReader.h"
#include "tests/support/ByteText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/PackedNodeWriter.h"

namespace {

// Stores each value low byte first, so the bytes match the decoded block on a host of either byte
// order.
std::vector<std::uint8_t> Bytes16(const std::vector<std::uint16_t>& v) {
    std::vector<std::uint8_t> out(v.size() * 2);
    for (std::size_t i = 0; i < v.size(); ++i) StoreLE16(out.data() + 2 * i, v[i]);
    return out;
}

// Normalise has to run before h.size is read, because the size sets the number of codes: a quarter
// of the image's bytes, at two bytes a code. An 8x2 rectangle with 2 bytes per pixel has 32 bytes,
// so its map takes 8 bytes, or 4 codes. The modulus keeps each code below 8192, which fits a
// 13-bit literal.
PackedImage Image(PackedImageHeader h, std::uint16_t seed) {
    h.Normalise();
    PackedImage img;
    img.header = h.Bytes();
    std::vector<std::uint16_t> codes(h.size / 4 / 2);
    for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = static_cast<std::uint16_t>((seed + i * 37 / 3) % 8192);
    img.codeMap = Bytes16(codes);
    return img;
}

// The product is shifted first and then cut to its low 16 bits by the cast. Values may therefore
// use all 16 bits, unlike the codes from Image, which stay within 13.
std::vector<std::uint8_t> Codebook() {
    std::vector<std::uint16_t> v(aSecComLxi::kCodebookBytes / 2);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<std::uint16_t>(i * 2654435761u >> 7);
    return Bytes16(v);
}

// The plain contents of a node file. The channels stand in file order, so the first
// DecompressChannel call must give channels[0].
struct Node {
    PackedImage base;
    std::vector<std::uint8_t> codebook;
    std::vector<PackedChannel> channels;
};

// A 16x4 base image and two levels, the second with two states.
Node SmallNode() {
    Node n;
    // The rectangle is left unset, which stands for the whole image: 16 * 4 * 2 = 128 bytes, hence
    // a code map of 32 bytes.
    PackedImageHeader bh;
    bh.width = 16;
    bh.height = 4;
    bh.angles[1] = 360.0f;
    n.base = Image(bh, 1);
    n.codebook = Codebook();
    PackedImageHeader lh;
    lh.width = 16;
    lh.height = 4;
    // The upper bounds are exclusive: x from 4 to 12 and y from 1 to 3 give 8x2 pixels, so each
    // state has a code map of 8 bytes.
    lh.x0 = 4;
    lh.x1 = 12;
    lh.y0 = 1;
    lh.y1 = 3;
    n.channels.push_back({0x3F800000u, 0xFFFFFFFFu, {Image(lh, 100)}});
    n.channels.push_back({0u, 1u, {Image(lh, 200), Image(lh, 300)}});
    return n;
}

// The parts follow each other without gaps, and the stream length that opens the packed record
// does not appear in the block. For SmallNode that makes 52 + 32 + 129600 = 129684 bytes.
std::vector<std::uint8_t> DecodedNode(const Node& n) {
    std::vector<std::uint8_t> v(n.base.header.begin(), n.base.header.end());
    v.insert(v.end(), n.base.codeMap.begin(), n.base.codeMap.end());
    v.insert(v.end(), n.codebook.begin(), n.codebook.end());
    return v;
}

// Three 32-bit words come first, then a header and a code map for each state. The stream length
// that precedes each header in the record is left out, so a channel with two 8-byte maps takes 12
// + 2 * (52 + 8) = 132 bytes.
std::vector<std::uint8_t> DecodedChannel(const PackedChannel& c) {
    ByteWriter w;
    w.U32(static_cast<std::uint32_t>(c.states.size()));
    w.U32(c.a);
    w.U32(c.b);
    for (const auto& s : c.states) {
        w.Bytes(s.header.data(), s.header.size());
        w.Bytes(s.codeMap);
    }
    return w.Take();
}

// The block without its 1024 spare bytes.
std::vector<std::uint8_t> Body(const std::vector<std::uint8_t>& block, std::int32_t size) {
    // The size check does not stop the test, so the next line guards the copy: a block that is too
    // short is returned as it is and fails the caller's comparison instead of being read past its
    // end.
    EXPECT_EQ(block.size(), static_cast<std::size_t>(size) + aSecComLxi::kSpare);
    if (block.size() < static_cast<std::size_t>(size)) return block;
    return std::vector<std::uint8_t>(block.begin(), block.begin() + size);
}

}  // namespace

// The same contents are packed with each encoder mode, and the decoded blocks must not depend on
// which codes the encoder picked.
TEST(aSecComLxi, PackedNodeRoundTrip) {
    TestPlatform p;
    LogCapture log;
    Node n = SmallNode();
    for (auto mode : {CacheCodeMode::Best, CacheCodeMode::EveryKind, CacheCodeMode::LiteralsOnly}) {
        auto file = WritePackedNode(n.base, n.codebook, n.channels, mode);
        ASSERT_TRUE(file);
        p.WriteHostFile("node.lxc", Str(*file));
        // A new object for each mode starts again at the front of the rewritten file.
        aSecComLxi c;
        ASSERT_TRUE(c.Init("node.lxc", 2, 0));
        auto node = c.DecompressNode();
        EXPECT_EQ(c.GetOutSize(), 52 + 32 + 129600);
        EXPECT_EQ(Body(node, c.GetOutSize()), DecodedNode(n));
        for (const auto& ch : n.channels) {
            auto block = c.DecompressChannel();
            EXPECT_EQ(Body(block, c.GetOutSize()), DecodedChannel(ch));
        }
        // Nothing follows the last channel record.
        EXPECT_TRUE(c.DecompressChannel().empty());
        EXPECT_TRUE(c.Close());
    }
    // The capture spans the whole loop, so it holds one line for each of the three modes, all from
    // the extra DecompressChannel call. The decodes before it must log nothing.
    EXPECT_EQ(log.Lines(), std::vector<std::string>(3, "Error 10000: aSecComLxi::DecompressChannel -> Record is "
                                                       "cut ->  node.lxc"));
}

// Kind 1 reads a record for every channel: a file holding one channel record.
// Assembled by hand: count 1, a, b, then one entry: n = 2, an 8x1 header with
// stored size 16 (t = 4 bytes: two codes), and the stream
//   0 0000000000101   literal 5 (13 bits)
//   11                repeat
// = 00000000 00010111.
TEST(aSecComLxi, HandAssembledChannelRecord) {
    TestPlatform p;
    LogCapture log;
    ByteWriter w;
    w.U32(1);           // count
    w.U32(0x3F800000);  // a: 1.0f
    w.U32(7);           // b
    w.U32(2);           // n
    ByteWriter h;
    h.U32(8);  // width
    h.U32(1);  // height
    h.U32(2);  // bytes per pixel
    // The three words before this take 12 bytes and the two groups of zeros 32, which puts the
    // stored size at offset 44 and the stride at 48 of the 52-byte header. Other tests patch the
    // size at that offset.
    h.Zeros(16);  // angles
    h.Zeros(16);  // x0, x1, y0, y1: the whole image
    h.U32(16);    // stored size
    h.U32(99);    // stored stride, ignored
    w.Bytes(h.Data());
    w.U8(0x00);
    w.U8(0x17);
    p.WriteHostFile("level.bin", Str(w.Data()));

    aSecComLxi c;
    ASSERT_TRUE(c.Init("level.bin", 1, 0));
    auto block = c.DecompressChannel();
    ByteWriter want;
    want.U32(1);
    want.U32(0x3F800000);
    want.U32(7);
    // The header is expected back byte for byte, with the odd stride of 99 still in it.
    want.Bytes(h.Data());
    want.U16(5);
    want.U16(5);
    EXPECT_EQ(c.GetOutSize(), 12 + 52 + 4);
    EXPECT_EQ(Body(block, c.GetOutSize()), want.Data());
    EXPECT_TRUE(log.Lines().empty());
}

// The first entry's stored size lays out every entry; a second entry whose
// stored field is wrong but whose rectangle has the same size is accepted.
TEST(aSecComLxi, ChannelLaidOutByTheFirstEntrysSize) {
    TestPlatform p;
    Node n = SmallNode();
    PackedChannel ch = n.channels[1];
    // Offset 44 is the stored size. DecodedChannel copies the patched header, so the test also
    // requires 12345 to come through unchanged while the layout keeps 8 bytes of codes for this
    // state.
    StoreLE32(ch.states[1].header.data() + 44, 12345);
    auto rec = WritePackedChannelRecord(ch);
    ASSERT_TRUE(rec);
    p.WriteHostFile("level.bin", Str(*rec));
    aSecComLxi c;
    ASSERT_TRUE(c.Init("level.bin", 1, 0));
    auto block = c.DecompressChannel();
    EXPECT_EQ(Body(block, c.GetOutSize()), DecodedChannel(ch));
}

// Streams that decode to more than their place: the decoders run on to the
// block's end, the MEM ERROR lines are logged, and the block still loads.
TEST(aSecComLxi, OverProducingStreamsLogAndStillLoad) {
    TestPlatform p;
    LogCapture log;
    Node n = SmallNode();
    // 200 more codebook values than the codebook holds: 400 bytes into the
    // 1024 spare bytes, beyond the 64 the format tolerates.
    auto longBook = n.codebook;
    longBook.insert(longBook.end(), 400, 0x11);
    auto node = WritePackedNodeRecord(n.base, longBook);
    ASSERT_TRUE(node);
    // The channel's code map 100 values long where 4 are laid out.
    PackedChannel ch = n.channels[0];
    ch.states[0].codeMap.resize(200, 0x01);
    auto chan = WritePackedChannelRecord(ch);
    ASSERT_TRUE(chan);
    // The channel record is appended directly to the node record, so DecompressChannel finds it
    // only if the overlong codebook stream has not shifted the place where the node record ends.
    node->insert(node->end(), chan->begin(), chan->end());
    p.WriteHostFile("node.lxc", Str(*node));

    aSecComLxi c;
    ASSERT_TRUE(c.Init("node.lxc", 2, 0));
    auto block = c.DecompressNode();
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(Body(block, c.GetOutSize()), DecodedNode(n));
    EXPECT_EQ(block[c.GetOutSize()], 0x11);  // the spill stays inside the spare bytes

    auto level = c.DecompressChannel();
    ASSERT_FALSE(level.empty());
    // Laid out: 12 + 52 + 8 = 72 bytes. The map decodes to its 200 bytes and
    // 2 more from the stream's padding bits, above 72 + 64.
    auto want = DecodedChannel(n.channels[0]);
    EXPECT_EQ(Body(level, c.GetOutSize()), std::vector<std::uint8_t>(want.begin(), want.end()));
    // The codes of the channel lines can be worked out: 136 is the 72 bytes laid out plus the 64
    // tolerated, and 202 is the 200 bytes of the map plus the 2 from padding.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Error 0: !!!!!!! -> aSecComLxi::DecompressNode -> MEM ERROR",
                               "Error 0: !!!!!!! -> aSecComLxi::DecompressNode -> MEM ERROR ->  node.lxc",
                               "Error 136: !!!!!!! -> aSecComLxi::DecompressChannel -> MEM ERROR",
                               "Error 202: !!!!!!! -> aSecComLxi::DecompressChannel -> MEM ERROR ->  node.lxc",
                           }));
}

// A container longer than the buffer length is read whole, with a log line.
TEST(aSecComLxi, ContainerLongerThanTheBufferIsReadWhole) {
    TestPlatform p;
    LogCapture log;
    Node n = SmallNode();
    auto file = WritePackedNode(n.base, n.codebook, n.channels);
    ASSERT_TRUE(file);
    p.WriteHostFile("node.lxc", Str(*file));
    aSecComLxi c;
    // The codebook alone decodes to 129600 bytes, and its packed form is far longer than the 1000
    // given here.
    ASSERT_TRUE(c.Init("node.lxc", 2, 1000));
    auto node = c.DecompressNode();
    EXPECT_EQ(Body(node, c.GetOutSize()), DecodedNode(n));
    auto level = c.DecompressChannel();
    EXPECT_EQ(Body(level, c.GetOutSize()), DecodedChannel(n.channels[0]));
    // One line for two decompress calls: the container is read once, and DecompressChannel goes on
    // in the data already held.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Error 0: aSecComLxi::ReadRec -> Container longer than buffer, read whole ->  " +
                               std::to_string(file->size())}));
}

TEST(aSecComLxi, MalformedContainersAreRefused) {
    TestPlatform p;
    Node n = SmallNode();
    auto good = *WritePackedNodeRecord(n.base, n.codebook);
    auto goodChannel = *WritePackedChannelRecord(n.channels[1]);

    // Only the header is replaced, without Normalise, while the code map and codebook stay those
    // of SmallNode. The sizes in the header are thus free to disagree with the streams that
    // follow.
    auto withHeader = [&](auto edit) {
        Node m = n;
        PackedImageHeader h;
        edit(h);
        m.base.header = h.Bytes();
        return Str(*WritePackedNodeRecord(m.base, m.codebook));
    };
    // The edit works on a copy, so the cases do not affect each other.
    auto channelWith = [&](auto edit) {
        PackedChannel ch = n.channels[1];
        edit(ch);
        return Str(*WritePackedChannelRecord(ch));
    };
    // One byte less cuts the last stream in the record: the codebook of the node, and the second
    // state of the channel, which is why that case reports entry 1.
    std::string cutNode = Str(good);
    cutNode.resize(cutNode.size() - 1);
    std::string cutChannel = Str(goodChannel);
    cutChannel.resize(cutChannel.size() - 1);

    // Each case must give an empty block and exactly these lines, so an additional message fails
    // it as well.
    struct Case {
        const char* what;
        std::string bytes;
        bool node;  // else a channel, kind 1
        std::vector<std::string> lines;
    };
    // Strings with zero bytes are built with an explicit length, or they would end at the first
    // zero. The count case writes 0x10000000, that is 268435456 entries of 52 + 8 bytes; the total
    // does not fit 32 bits and is logged as 2147483647. Cutting a channel to 30 bytes leaves the
    // 12-byte start, the 4-byte stream length and 14 bytes of the first header.
    const Case cases[] = {
        {"empty file", "", true, {"Error 10000: aSecComLxi::DecompressNode - Can not read file ->  0"}},
        {"empty channel file", "", false, {"Error 10000: aSecComLxi::DecompressChannel - Can not read file ->  0"}},
        {"node cut in its codebook stream", cutNode, true,
         {"Error 10000: aSecComLxi::DecompressNode -> Record is cut ->  bad"}},
        {"node length 1 past the input", std::string("\xFF\xFF\xFF\x7F", 4) + Str(good).substr(4), true,
         {"Error 10000: aSecComLxi::DecompressNode -> Record is cut ->  bad"}},
        {"node above the size limit",
         withHeader([](PackedImageHeader& h) {
             // 8192 * 8192 * 2 / 4 = 33554432 bytes of codes, and with 52 + 129600 the total is
             // the logged 33684084.
             h.width = 8192;
             h.height = 8192;
             h.bytesPerPixel = 2;
         }),
         true, {"Error 0: aSecComLxi::DecompressNode -> numberOfBytes has wrong value  33684084"}},
        {"node size overflowing 32 bits",
         withHeader([](PackedImageHeader& h) {
             // 65536 * 65536 * 2 / 4 is 2147483648, already one more than a signed 32-bit value
             // can hold, so the log shows the largest such value and not a wrapped one.
             h.width = 65536;
             h.height = 65536;
             h.bytesPerPixel = 2;
         }),
         true, {"Error 0: aSecComLxi::DecompressNode -> numberOfBytes has wrong value  2147483647"}},
        {"node of negative size",
         withHeader([](PackedImageHeader& h) {
             // The code map comes to -16 * 4 * 2 / 4 = -32 bytes, but the total, 52 - 32 + 129600
             // = 129620, is positive and looks plausible. Checking the total alone would let this
             // header through.
             h.width = 0xFFFFFFF0u;  // -16
             h.height = 4;
         }),
         true, {"Error 0: aSecComLxi::DecompressNode -> numberOfBytes has wrong value  129620"}},
        {"channel cut in its last stream", cutChannel, false,
         {"Error 10000: aSecComLxi::DecompressChannel -> Entry runs past the input  1"}},
        {"channel cut in its first header", Str(goodChannel).substr(0, 30), false,
         {"Error 10000: aSecComLxi::DecompressChannel -> Record is cut ->  bad"}},
        {"channel count too large",
         channelWith([](PackedChannel& ch) { ch.states.resize(1); }).replace(0, 4, std::string("\0\0\0\x10", 4)),
         false, {"Error 0: aSecComLxi::DecompressChannel -> numberOfBytes has wrong value  2147483647"}},
        {"second state of another size",
         channelWith([&](PackedChannel& ch) {
             // The rectangle is 4x2 pixels, or 4 bytes of codes, where the first state laid out 8
             // for every entry.
             PackedImageHeader h;
             h.width = 16;
             h.height = 4;
             h.x0 = 4;
             h.x1 = 8;
             h.y0 = 1;
             h.y1 = 3;
             ch.states[1] = Image(h, 5);
         }),
         false, {"Error 10000: aSecComLxi::DecompressChannel -> Entry size does not match  1"}},
        {"first state's stored size wrong",
         channelWith([](PackedChannel& ch) { StoreLE32(ch.states[0].header.data() + 44, 40); }), false,
         {"Error 10000: aSecComLxi::DecompressChannel -> Entry size does not match  0"}},
        {"second state whose rectangle's size is beyond 64 bits",
         channelWith([&](PackedChannel& ch) {
             // The factors are close to 32 bits each, so their product needs more than 64. It has
             // to be refused as an ordinary mismatch and must not wrap round to a size that fits.
             PackedImageHeader h;
             h.width = 0xCBCBCB00u;
             h.height = 0xCBCBCBCBu;
             h.bytesPerPixel = 0xCBCBCBCBu;
             h.x0 = static_cast<std::int32_t>(0x80000000u);
             ch.states[1].header = h.Bytes();  // sizes as stored: not recomputed
         }),
         false, {"Error 10000: aSecComLxi::DecompressChannel -> Entry size does not match  1"}},
    };
    for (const auto& c : cases) {
        p.WriteHostFile("bad", c.bytes);
        // A new capture for each case keeps its lines apart from those of the case before.
        LogCapture log;
        aSecComLxi s;
        // Init succeeds for every case, even the empty file: the contents are judged only when a
        // block is asked for.
        ASSERT_TRUE(s.Init("bad", 1, 0)) << c.what;
        auto block = c.node ? s.DecompressNode() : s.DecompressChannel();
        EXPECT_TRUE(block.empty()) << c.what;
        EXPECT_EQ(log.Lines(), c.lines) << c.what;
    }
}

TEST(aSecComLxi, InitFailures) {
    TestPlatform p;
    LogCapture log;
    aSecComLxi c;
    EXPECT_FALSE(c.Init("missing.lxc", 2, 0));
    // The failure is reported from the inside out: the file that did not open, then InitBuf, then
    // Init.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Error 3: missing.lxc",
                               "Error 10000: aSecComLxi::InitBuf - Can not Open file missing.lxc",
                               "Error 10000: aSecComLxi::Init -> InitBuf failed ->  missing.lxc",
                           }));
    log.Clear();
    // Nothing to decode from: every operation fails quietly or with its line.
    EXPECT_EQ(c.ReadRec(), -1);
    EXPECT_TRUE(c.DecompressNode().empty());
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"Error 10000: aSecComLxi::DecompressNode - Can not read file ->  -1"}));
    // Close succeeds even though no file was ever opened.
    EXPECT_TRUE(c.Close());
}

TEST(aSecComLxi, DecodersRefuseWidthsTheCacheCannotServe) {
    TestPlatform p;
    LogCapture log;
    p.WriteHostFile("x", std::string(16, '\x55'));
    aSecComLxi c;
    ASSERT_TRUE(c.Init("x", 1, 0));
    // Kind 1 takes the whole file as one record, so all 16 bytes, or 128 bits, are there to
    // decode.
    ASSERT_EQ(c.ReadRec(), 16);
    std::uint8_t out[64] = {};
    EXPECT_EQ(c.DecodeImage(0, 128, out, sizeof out, 0, 6), 0);
    EXPECT_TRUE(c.LastDecodeCut());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Error 10000: aSecComLxi::Decode -> Wrong code widths  0, 6"}));
    // The same input decodes with a real width, bounded by the output.
    EXPECT_EQ(c.DecodeImage(0, 128, out, 10, 16, 6), 10);
    EXPECT_TRUE(c.LastDecodeCut());
}
