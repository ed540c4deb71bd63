/*
 * Feeds compressed sound files to a mono and a stereo block decoder and compares the bytes they
 * hand out with known samples. Files are built either bit by bit, so the expected output can be
 * worked out by hand, or by the encoders, whose `decoded` member records what the decoder should
 * produce. A test writes the file to the test platform, calls `Init` and then repeats `Decompress`
 * until a result is both empty and marked last. Damaged input is judged by two things together:
 * the sound handed out before the damage and the lines caught in the log.
 */
#include "engine/sound/aSecComSou.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/sound/aSecComSouMono.h"
#include "tests/support/ByteText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/SoundCodecWriter.h"
#include "tools/lib/WavWriter.h"

namespace {

// Pairs bytes as little-endian 16-bit values, whatever the host's byte order. An odd last byte is
// dropped by the division, so pieces from odd-sized requests must be joined before they come here.
std::vector<std::int16_t> Samples(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::int16_t> s(bytes.size() / 2);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(LoadLE16(bytes.data() + 2 * i));
    return s;
}

// A tone with some silence and a loud stretch, so every code kind appears.
std::vector<std::int16_t> Tone(std::size_t n, int channels) {
    // The result is interleaved: n counts frames, so Tone(400, 2) gives 800 values, or 1600 bytes.
    std::vector<std::int16_t> v;
    for (std::size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) {
            // Frames 700 to 1399 of each 2100 are silent, so a tone of 700 frames or fewer has no
            // silent stretch. Channel c runs at c + 1 times the base frequency, which makes the
            // two stereo channels differ and would expose a swap.
            double a = (i / 700) % 3 == 1 ? 0.0 : 20000.0 * std::sin(0.01 * static_cast<double>(i) * (c + 1));
            v.push_back(static_cast<std::int16_t>(a));
        }
    return v;
}

// Everything the decoder hands out, in requests of the given size.
std::vector<std::uint8_t> DrainAll(aSecCom& d, std::int32_t step, int* requests = nullptr) {
    std::vector<std::uint8_t> all;
    // The bound keeps a decoder that never reports its end from hanging the test. It leaves ample
    // room for the smallest step: 12000 bytes in requests of 1 need 12001 calls, the last one
    // returning nothing.
    for (int i = 0; i < 100000; ++i) {
        aSecComResult r = d.Decompress(step);
        if (!r.ok) break;
        all.insert(all.end(), r.data.begin(), r.data.end());
        if (requests) ++*requests;
        // A result can carry data and be marked last at once, so the data is appended before this
        // check and the loop goes on until an empty one comes.
        if (r.last && r.data.empty()) break;
    }
    return all;
}

// Each test gets a new fixture, so file names such as "t.wac" can be used again in other tests and
// the log starts without lines from them.
class SecComSou : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        platform.WriteHostFile(name, Str(bytes));
    }
    TestPlatform platform;
    LogCapture log;
};

TEST_F(SecComSou, MonoDeltaCodeByHand) {
    // Three skipped bits; then u = 511 (+32704), u = 512 (delta 0),
    // u = 1023 (-32704), a repeat, and 252 repeats of that last delta.
    BitWriter w;
    // Their value is set to ones so that a decoder which failed to skip them would read repeat
    // flags and shift all that follows.
    w.Put(0b111, 3);
    w.Put(0, 1);
    // Values below 512 are positive steps of 64 (511 x 64 = 32704); from 512 on, the excess over
    // 512 is the size of a negative step, so 1023 gives -511 x 64.
    w.Put(511, 10);
    w.Put(0, 1);
    w.Put(512, 10);
    w.Put(0, 1);
    w.Put(1023, 10);
    // A mono block holds 256 samples: three literals and these 253 repeats fill the first one
    // exactly.
    for (int i = 0; i < 253; ++i) w.Put(1, 1);
    // The second block is all flags 1: the last delta 256 times more.
    std::vector<std::uint8_t> ones(33, 0xFF);
    // The 33 bytes of ones hold 264 bits, enough for the 3 skipped and 256 flags. Both the running
    // sample and the last delta must carry over from the first block for the second to come out
    // right.
    const std::vector<std::vector<std::uint8_t>> blocks = {w.Bytes(), ones};
    Write("a.wac", AssembleWac(blocks, 3, 44 + 1024, CanonicalWaveHeader(1, 22050, 16, 1024)));

    aSecComSouMono d;
    ASSERT_TRUE(d.Init("a.wac"));
    EXPECT_EQ(d.GetSampleRate(), 22050u);
    EXPECT_EQ(d.GetBitsPerSample(), 16);
    EXPECT_EQ(d.GetFormatTag(), 1);
    EXPECT_EQ(d.GetTotalSize(), 44 + 1024);
    aSecComResult r = d.Decompress(1024);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.last);
    auto s = Samples(r.data);
    ASSERT_EQ(s.size(), 512u);
    EXPECT_EQ(s[0], 32704);
    EXPECT_EQ(s[1], 32704);
    EXPECT_EQ(s[2], 0);
    // The next sample is -65408, which wraps to 128; the loop's formula gives the same for i = 4.
    EXPECT_EQ(s[3], -32704);
    // -32704 - 32704 wraps round in 16 bits, and goes on wrapping.
    for (int i = 3; i < 512; ++i)
        ASSERT_EQ(s[i], static_cast<std::int16_t>(-32704 * (i - 2))) << i;
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SecComSou, StereoEveryCodeKindByHand) {
    // literal 0x123 (-> 0x1230), literal 0x7FF (-> 0x7FF0; slot 0 again),
    // hit on slot 0, repeat, literal 0xFFF (-> 0xFFF0 = -16): five samples.
    BitWriter w;
    w.Put(0, 1);
    w.Put(0x123, 12);
    w.Put(0, 1);
    w.Put(0x7FF, 12);
    // The flags 10 announce a cached value and the next 6 bits name its slot. Slot 0 first held
    // 0x1230 and was overwritten by 0x7FF0, so reading 0x1230 here would mean the cache was not
    // updated.
    w.Put(0b10, 2);
    w.Put(0, 6);
    w.Put(0b11, 2);
    w.Put(0, 1);
    w.Put(0xFFF, 12);
    // The codes take 49 bits, so the 7 bytes end in padding. The declared 10 bytes, five samples,
    // are what stops the decoder from taking the padding as one more literal.
    const std::vector<WasBlock> blocks = {{w.Bytes(), 10}};
    Write("a.was", AssembleWas(blocks, 1, 54, CanonicalWaveHeader(2, 22050, 16, 10)));
    aSecComSou d;
    ASSERT_TRUE(d.Init("a.was"));
    aSecComResult r = d.Decompress(100);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.last);
    EXPECT_EQ(Samples(r.data), (std::vector<std::int16_t>{0x1230, 0x7FF0, 0x7FF0, 0x7FF0, -16}));
    r = d.Decompress(100);
    EXPECT_TRUE(r.ok && r.last && r.data.empty());
}

TEST_F(SecComSou, RequestsOfAnySizeConcatenateToTheWholeDecode) {
    const auto stereo = Tone(3000, 2);
    auto was = EncodeWas(stereo, 22050, 2000, CacheCodeMode::EveryKind);
    ASSERT_TRUE(was);
    Write("t.was", was->file);
    const auto wac = EncodeWac(Tone(3000, 1), 22050);
    Write("t.wac", wac.file);
    // The sizes lie just below, on and just above a block of each kind: 512 bytes for mono, 2000
    // for stereo. Odd sizes split samples between requests, and 100000 asks for more than the
    // whole sound.
    const std::int32_t sizes[] = {1, 2, 3, 300, 511, 512, 513, 1999, 2000, 2001, 4096, 100000};
    for (std::int32_t step : sizes) {
        aSecComSou s;
        ASSERT_TRUE(s.Init("t.was"));
        // The comparison is with the encoder's record and not with the tone, because both codes
        // lose low bits of the input.
        EXPECT_EQ(Samples(DrainAll(s, step)), was->decoded) << "stereo, requests of " << step;
        aSecComSouMono m;
        ASSERT_TRUE(m.Init("t.wac"));
        EXPECT_EQ(Samples(DrainAll(m, step)), wac.decoded) << "mono, requests of " << step;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SecComSou, EncodedValuesComeBackExactlyWhereTheCodeCanCarryThem) {
    // Multiples of 16 are exact in the stereo code; in the mono one steps of
    // 64 up to 511 x 64, and repeats of the last step.
    std::vector<std::int16_t> stereo, mono;
    // The mono values rise by 11 units of 64 and fall by 489 when the remainder wraps, which stays
    // within the 511 that one delta can carry. The first stereo channel spans -32768 to 32752, so
    // its products still fit 16 bits.
    for (int i = 0; i < 1000; ++i) {
        stereo.push_back(static_cast<std::int16_t>((i * 37 % 4096 - 2048) * 16));
        stereo.push_back(static_cast<std::int16_t>(i % 5 == 0 ? 0 : -i * 16));
        mono.push_back(static_cast<std::int16_t>(((i * 11) % 500 - 250) * 64));
    }
    auto was = EncodeWas(stereo, 44100);
    ASSERT_TRUE(was);
    EXPECT_EQ(was->decoded, stereo);
    EXPECT_EQ(EncodeWac(mono, 11025).decoded, mono);
}

TEST_F(SecComSou, MonoLeftoverServesTheNextRequest) {
    // 1024 samples make four blocks of 512 bytes. Requests of 300 and 212 use up the first
    // exactly, leaving 1536 bytes.
    const auto wac = EncodeWac(Tone(1024, 1), 22050);
    Write("t.wac", wac.file);
    aSecComSouMono d;
    ASSERT_TRUE(d.Init("t.wac"));
    aSecComResult r = d.Decompress(300);
    ASSERT_EQ(r.data.size(), 300u);
    EXPECT_FALSE(r.last);
    EXPECT_EQ(d.BlocksDecoded(), 1);
    r = d.Decompress(212);  // the 212 bytes kept back, no block read
    ASSERT_EQ(r.data.size(), 212u);
    EXPECT_EQ(d.BlocksDecoded(), 1);
    EXPECT_EQ(Samples(r.data), std::vector<std::int16_t>(wac.decoded.begin() + 150, wac.decoded.begin() + 256));
    // Past the end: only the rest, then an empty result marked last.
    r = d.Decompress(5000);
    EXPECT_EQ(r.data.size(), 1536u);
    EXPECT_TRUE(r.last);
    r = d.Decompress(5000);
    EXPECT_TRUE(r.ok && r.last && r.data.empty());
}

TEST_F(SecComSou, StereoRequestOfExactlyOneBlock) {
    const auto stereo = Tone(400, 2);  // 1600 bytes, two blocks of 800
    auto was = EncodeWas(stereo, 22050, 800);
    ASSERT_TRUE(was);
    Write("t.was", was->file);
    aSecComSou d;
    ASSERT_TRUE(d.Init("t.was"));
    aSecComResult r = d.Decompress(800);
    EXPECT_EQ(r.data.size(), 800u);
    EXPECT_FALSE(r.last);
    // One block decoded shows that a request ending on a block boundary does not read ahead into
    // the next.
    EXPECT_EQ(d.BlocksDecoded(), 1);
    r = d.Decompress(800);
    EXPECT_EQ(r.data.size(), 800u);
    EXPECT_TRUE(r.last);
    EXPECT_EQ(d.BlocksDecoded(), 2);
    EXPECT_EQ(Samples(r.data), std::vector<std::int16_t>(was->decoded.begin() + 400, was->decoded.end()));
}

TEST_F(SecComSou, RewindPlaysTheSameSoundAgain) {
    // Mid-block and at the end: the running sample and delta, the leftover
    // and the counts all go back to where the header left them.
    const auto wac = EncodeWac(Tone(2000, 1), 22050);
    Write("t.wac", wac.file);
    auto was = EncodeWas(Tone(2000, 2), 22050, 3000);
    ASSERT_TRUE(was);
    Write("t.was", was->file);
    aSecComSouMono m;
    aSecComSou s;
    ASSERT_TRUE(m.Init("t.wac"));
    ASSERT_TRUE(s.Init("t.was"));
    // The casts give both list elements the same type, so one loop drives the two decoders through
    // their base class.
    for (aSecCom* d : {static_cast<aSecCom*>(&m), static_cast<aSecCom*>(&s)}) {
        const auto first = DrainAll(*d, 1000);
        ASSERT_TRUE(d->Rewind());
        // A different step from the first pass shows that the replay does not depend on how
        // requests fall on the blocks.
        EXPECT_EQ(DrainAll(*d, 777), first);
        d->Decompress(1234);
        ASSERT_TRUE(d->Rewind());
        EXPECT_EQ(DrainAll(*d, 4096), first);
    }
}

TEST_F(SecComSou, HeadersTheDecodersRefuse) {
    struct Case {
        const char* what;
        std::uint32_t rate;
        std::uint16_t bits;
        std::uint32_t total;
    };
    const Case cases[] = {
        {"total below the header", 22050, 16, 43},
        {"rate above 96000", 96001, 16, 1000},
        {"8 bits", 22050, 8, 1000},
    };
    // Only the header matters here, so the files carry no blocks. The first case is one byte short
    // of the 44-byte wave header.
    for (const Case& c : cases) {
        WavSpec spec;
        spec.rate = c.rate;
        spec.bits = c.bits;
        spec.dataSize = 0;
        spec.riffSize = 36;
        const auto header = WriteWav(spec, {});
        Write("bad.was", AssembleWas({}, 0, c.total, header));
        Write("bad.wac", AssembleWac({}, 1, c.total, header));
        log.Clear();
        aSecComSou s;
        EXPECT_FALSE(s.Init("bad.was")) << c.what;
        aSecComSouMono m;
        EXPECT_FALSE(m.Init("bad.wac")) << c.what;
        const auto lines = log.Lines();
        // Each refusal logs two lines, the mono ones after the stereo ones, so indices 1 and 3 are
        // the closing messages from `Init`.
        ASSERT_EQ(lines.size(), 4u) << c.what;
        EXPECT_EQ(lines[1], "Error 10000: aSecComSou::Init -> Can not Decompress Header ->  bad.was");
        EXPECT_EQ(lines[3], "Error 10000: aSecComSouMono::Init -> Can not Decompress Header ->  bad.wac");
    }
    log.Clear();
    Write("short.was", std::vector<std::uint8_t>(59, 0));
    aSecComSou s;
    EXPECT_FALSE(s.Init("short.was"));
    aSecComSou missing;
    EXPECT_FALSE(missing.Init("none.was"));
    const auto lines = log.Lines();
    for (const char* line : {"Error 10000: aSecComSouStereo::DecompressHeader -> Can not read Header",
                             "Error 10000: aSecComSou::Init -> Can not Decompress Header ->  short.was",
                             "Error 10000: aSecComSou::Init -> Can not Init aSecComLxi ->  none.was"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(SecComSou, CorruptBlocksEndTheSoundWithoutOverrun) {
    // Lengths straight from the file must fit the buffers sized from the
    // header (W = 4 x rate = 4000 at 1000 Hz).
    const auto header = CanonicalWaveHeader(2, 1000, 16, 100000);
    BitWriter fourSamples;
    // Thirteen bits hold the zero flag and the 12-bit literal together. Four of them make 52 bits,
    // hence the 7 code bytes in the expected messages.
    for (int i = 0; i < 4; ++i) fourSamples.Put(0x400, 13);  // literal 0x400 -> 0x4000
    struct Case {
        const char* what;
        std::vector<WasBlock> blocks;
        std::string line;
    };
    const Case cases[] = {
        {"code bytes beyond the buffer", {{std::vector<std::uint8_t>(5025, 0x55), 8}},
         "Error 10000: aSecComSou::Decompress -> Block does not fit  5025, 8"},
        {"decoded length beyond the work buffer", {{fourSamples.Bytes(), 5025}},
         "Error 10000: aSecComSou::Decompress -> Block does not fit  7, 5025"},
        {"fewer samples than declared", {{fourSamples.Bytes(), 4000}},
         // The four padding bits start a fifth literal, as they always did.
         "Error 10000: aSecComSou::Decompress -> Block decodes to a wrong length  10, 4000"},
    };
    for (const Case& c : cases) {
        Write("c.was", AssembleWas(c.blocks, 3, 100044, header));
        log.Clear();
        aSecComSou d;
        ASSERT_TRUE(d.Init("c.was"));
        aSecComResult r = d.Decompress(50000);
        // A corrupt block is not a failed call: the result stays ok but is empty and last, so a
        // caller sees an early end of the sound. The second request checks that the decoder stays
        // ended.
        EXPECT_TRUE(r.ok && r.last && r.data.empty()) << c.what;
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line}) << c.what;
        r = d.Decompress(50000);
        EXPECT_TRUE(r.ok && r.last && r.data.empty()) << c.what;
    }
    // A good block, then one that claims more code than the buffer: the good
    // one is handed out and the sound ends there.
    const std::vector<WasBlock> two = {{fourSamples.Bytes(), 8}, {std::vector<std::uint8_t>(9000, 1), 8}};
    Write("c.was", AssembleWas(two, 2, 100044, header));
    aSecComSou d;
    ASSERT_TRUE(d.Init("c.was"));
    aSecComResult r = d.Decompress(50000);
    EXPECT_EQ(Samples(r.data), std::vector<std::int16_t>(4, 0x4000));
    EXPECT_TRUE(r.last);

    // Mono: a 16-bit code length above the 1536-byte buffer.
    const std::vector<std::vector<std::uint8_t>> blocks = {std::vector<std::uint8_t>(40, 0xFF),
                                                           std::vector<std::uint8_t>(65535, 0)};
    Write("c.wac", AssembleWac(blocks, 3, 44 + 1024, CanonicalWaveHeader(1, 22050, 16, 1024)));
    log.Clear();
    aSecComSouMono m;
    ASSERT_TRUE(m.Init("c.wac"));
    r = m.Decompress(1024);
    // The request covers both blocks, yet only the 512 bytes of the first come back; the refused
    // second block adds nothing.
    EXPECT_EQ(r.data.size(), 512u);
    EXPECT_TRUE(r.last);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error 10000: aSecComSouMono::Decompress -> Block does not fit  65535"});
}

TEST_F(SecComSou, TruncatedFilesEndWhereTheirBytesEnd) {
    const auto wac = EncodeWac(Tone(2560, 1), 22050);  // ten blocks
    auto cut = wac.file;
    cut.resize(cut.size() / 2);
    Write("cut.wac", cut);
    aSecComSouMono m;
    ASSERT_TRUE(m.Init("cut.wac"));
    const auto got = Samples(DrainAll(m, 2048));
    ASSERT_GT(got.size(), 0u);
    ASSERT_LT(got.size(), wac.decoded.size());
    // A block whose code is cut off is dropped whole, so the output remains a multiple of 256
    // samples and an exact prefix of the full sound.
    EXPECT_EQ(got.size() % 256, 0u);
    EXPECT_EQ(got, std::vector<std::int16_t>(wac.decoded.begin(), wac.decoded.begin() + got.size()));
    bool readError = false;
    // The text must match the decoder's message letter for letter, including its spelling.
    for (const auto& l : log.Lines()) readError |= l == "Error 10000: aSecComSouMono::Decompress -> raed Error";
    EXPECT_TRUE(readError);
}

TEST_F(SecComSou, TheLastBlockMayLackItsTrailer) {
    const auto wac = EncodeWac(Tone(600, 1), 22050);
    auto file = wac.file;
    // A mono block's trailer is 2 bytes and a stereo one's is 8. With 600 samples the last mono
    // block is also a partial one: 1200 bytes are two blocks of 512 and 176 more.
    file.resize(file.size() - 2);
    Write("t.wac", file);
    aSecComSouMono m;
    ASSERT_TRUE(m.Init("t.wac"));
    EXPECT_EQ(Samples(DrainAll(m, 4096)), wac.decoded);
    auto was = EncodeWas(Tone(600, 2), 22050, 1000);
    ASSERT_TRUE(was);
    file = was->file;
    file.resize(file.size() - 8);
    Write("t.was", file);
    aSecComSou s;
    ASSERT_TRUE(s.Init("t.was"));
    EXPECT_EQ(Samples(DrainAll(s, 4096)), was->decoded);
}

}  // namespace
