// kestrin-inspect on damaged files: what could be read is written, and the
// tool fails with the engine's lines on standard error, so that a script
// converting a folder knows which outputs are not whole.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/image/aImage.h"
#include "engine/image/aImageFileRegistry.h"
#include "engine/cinema/aImageFileReaders.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/ByteText.h"
#include "tools/lib/BmaWriter.h"
#include "tools/lib/SampleMovie.h"
#include "tools/lib/SoundCodecWriter.h"
#include "tools/lib/TgaWriter.h"
#include "tools/lib/TgcWriter.h"
#include "tools/lib/WavWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The arguments go to the child as a list with no shell between, so names need no quoting.
ChildRun Inspect(const TestPlatform& p, const std::vector<std::string>& args) {
    std::vector<std::string> argv{KESTRIN_TOOLS_DIR "/kestrin-inspect"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunChild(argv, p.Dir());
}

// Takes its own copy, so the caller's bytes stay whole for further cases. n must not exceed the
// size, as resize would then pad with zeros instead of cutting.
Bytes Cut(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
}

// Returns "" when the part is found, so that comparing the result with "" prints the whole text on
// a failure.
std::string Contains(const std::string& text, const std::string& part) {
    return text.find(part) == std::string::npos ? "'" + part + "' not in:\n" + text : "";
}

// The 16-bit PCM file the tool writes for these samples.
std::string Wav16(std::uint16_t channels, std::uint32_t rate, const std::vector<std::int16_t>& samples) {
    WavSpec spec;
    spec.channels = channels;
    spec.rate = rate;
    return Str(WriteWav(spec, PcmBytes(samples)));
}

// n counts single samples, not frames, and must not exceed v.size().
std::vector<std::int16_t> Head(const std::vector<std::int16_t>& v, std::size_t n) {
    return std::vector<std::int16_t>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
}

// File offset of the code bytes of block k: each block is followed by the
// next block's lengths (`trailer` bytes, the code length first).
std::size_t BlockAt(const Bytes& file, std::size_t firstAt, std::size_t trailer, int k) {
    // For trailer 2 the length is the 16-bit value just before the block; for trailer 8 it is the
    // first of two 32-bit values there. With firstAt 54, trailer 2 and lengths of 100 and 90,
    // block 1 starts at 54 + 100 + 2 = 156 and block 2 at 156 + 90 + 2 = 248.
    std::size_t at = firstAt;
    for (int i = 0; i < k; ++i) {
        const std::size_t len = trailer == 2 ? LoadLE16(file.data() + at - 2) : LoadLE32(file.data() + at - 8);
        at += len + trailer;
    }
    return at;
}

// Whether the tool wrote a picture of that size.
bool WrotePicture(const TestPlatform& p, const std::string& name, std::int32_t width, std::int32_t height) {
    // The registry is shared by the whole process: it is emptied before the readers are
    // registered, so that none is entered twice, and again at the end, so that nothing carries
    // over to the next test.
    aImageFileRegistry::Clear();
    RegisterImageFileReaders();
    aImage img;
    // The emptiness check comes first, so a picture that was not written gives false without a
    // load being tried.
    const bool ok = !p.ReadHostFile(name).empty() && img.Load(name.c_str(), 'e', 0, 0, 0) &&
                    img.Width() == width && img.Height() == height;
    aImageFileRegistry::Clear();
    return ok;
}

}  // namespace

// Each damaged sound must yield exit status 1, the engine's line on standard error, and a valid
// WAV holding exactly the samples of the blocks before the damage.
TEST(KestrinInspectDamaged, CutAndOversizedSoundsKeepWhatWasDecoded) {
    TestPlatform p;
    std::vector<std::int16_t> mono, stereo;
    // The values run from -3072 to 3072, well inside 16 bits.
    for (int i = 0; i < 1000; ++i) mono.push_back(static_cast<std::int16_t>((i % 97 - 48) * 64));
    for (int i = 0; i < 2000; ++i) stereo.push_back(static_cast<std::int16_t>((i % 50) * 16));
    const EncodedSound wac = EncodeWac(mono, 11025);  // 4 blocks of 256 samples
    const std::optional<EncodedSound> was = EncodeWas(stereo, 22050, 1000);  // 4 blocks of 250 frames
    ASSERT_TRUE(was);
    // Inside the third block: the first two are decoded.
    const std::size_t wacCut = BlockAt(wac.file, 54, 2, 2) + 3;
    const std::size_t wasCut = BlockAt(was->file, 60, 8, 2) + 3;
    // The first block's length more than its buffer holds: nothing decoded.
    Bytes wacLong = wac.file;
    // The first block's code starts at 54 in this format, so its 16-bit length lies at 52.
    StoreLE16(wacLong.data() + 52, 2000);
    Bytes wasLong = was->file;
    // Here the code starts at 60 behind 8 bytes of lengths, which puts the 32-bit code length at
    // 52 as well.
    StoreLE32(wasLong.data() + 52, 200000);

    // Two whole blocks are 2 * 256 = 512 samples in the mono file and 2 * 250 frames * 2 channels
    // = 1000 in the stereo one. Cutting at 60 leaves 6 bytes of the first mono block, so that WAV
    // has a header and no samples.
    struct Case {
        const char* file;
        Bytes bytes;
        std::string wav;  // what is written
        std::string line;
    } cases[] = {
        {"cut.wac", Cut(wac.file, wacCut), Wav16(1, 11025, Head(wac.decoded, 512)),
         "Error 10000: aSecComSouMono::Decompress -> raed Error\n"},
        {"cut.was", Cut(was->file, wasCut), Wav16(2, 22050, Head(was->decoded, 1000)),
         "Error 10000: aSecComSou::Decompress -> raed Error\n"},
        {"cutfirst.wac", Cut(wac.file, 60), Wav16(1, 11025, {}),
         "Error 10000: aSecComSouMono::Decompress -> raed Error\n"},
        {"long.wac", wacLong, Wav16(1, 11025, {}), "Error 10000: aSecComSouMono::Decompress -> Block does not fit  2000\n"},
        {"long.was", wasLong, Wav16(2, 22050, {}),
         "Error 10000: aSecComSou::Decompress -> Block does not fit  200000, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        p.WriteHostFile(c.file, Str(c.bytes));
        const ChildRun r = Inspect(p, {"sound", c.file, "out.wav"});
        EXPECT_EQ(r.status, 1) << r.err;
        // Only part of the text is compared, since the expected line for long.was stops before the
        // second number.
        EXPECT_EQ(Contains(r.err, c.line), "");
        EXPECT_EQ(p.ReadHostFile("out.wav"), c.wav);
    }
    // The whole files still convert with success and a quiet log.
    p.WriteHostFile("whole.wac", Str(wac.file));
    const ChildRun whole = Inspect(p, {"sound", "whole.wac", "out.wav"});
    EXPECT_EQ(whole.status, 0);
    EXPECT_EQ(whole.err, "");
    // The comparison is with the samples that went in, not with wac.decoded, so it also requires
    // that coding them loses nothing.
    EXPECT_EQ(p.ReadHostFile("out.wav"), Wav16(1, 11025, mono));
}

// A picture cut short must still be written at its full width and height, with exit status 1
// telling that its content is not whole.
TEST(KestrinInspectDamaged, PicturesRunningPastTheFileAreWrittenAsRead) {
    TestPlatform p;
    Bytes px;
    for (int i = 0; i < 8 * 6; ++i) px.insert(px.end(), {static_cast<std::uint8_t>(i * 5), 7, 9, 255});
    TgcOptions small;
    small.chunkBytes = 64;  // several chunks: the cut falls into the last
    const Bytes tgc = WriteTgc(WriteTga(8, 6, 32, px), small);
    std::vector<std::uint16_t> px16;
    // The largest value is 47 * 331 = 15557, so the cast to 16 bits drops nothing.
    for (int i = 0; i < 8 * 6; ++i) px16.push_back(static_cast<std::uint16_t>(i * 331));
    const Bytes bma = *WriteBma(px16, 8, 6);
    aImage rgb;
    ASSERT_TRUE(rgb.Create(24, 2, 4, 3));
    // A row is 4 pixels of 3 bytes, so x counts bytes up to 12 and the image holds the values 0 to
    // 35, each once.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 12; ++x) rgb.Row(y)[x] = static_cast<std::uint8_t>(y * 12 + x);
    RegisterImageFileReaders();
    ASSERT_TRUE(rgb.Save("whole.bmp"));
    // Emptied again right after the save, as WrotePicture registers the readers anew for its own
    // load.
    aImageFileRegistry::Clear();
    const std::string bmp = p.ReadHostFile("whole.bmp");

    // A 12-byte BMP row needs no padding, so taking 14 bytes off the end removes the row stored
    // last and 2 bytes of the one before it.
    struct Case {
        const char* file;
        std::string bytes;
        std::string line;
        std::int32_t width, height;
    } cases[] = {
        {"cut.tgc", Str(Cut(tgc, tgc.size() - 3)), "aImageFileTgc::Init -> Chunk runs past the input ->  cut.tgc\n", 8, 6},
        {"cut.bma", Str(Cut(bma, bma.size() - 2)),
         "aImageFileBma::ReadImage -> Streams run past the end of the file ->  cut.bma\n", 8, 6},
        {"cut.bmp", bmp.substr(0, bmp.size() - 14), "Error 10000: aImageFileBMP::ReadRow256\n", 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        p.WriteHostFile(c.file, c.bytes);
        // Without this, the output of the case before could satisfy WrotePicture: the first two
        // cases expect the same size.
        std::remove(p.HostPath("out.bmp").c_str());
        const ChildRun r = Inspect(p, {"image", c.file, "out.bmp"});
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(Contains(r.err, c.line), "");
        EXPECT_TRUE(WrotePicture(p, "out.bmp", c.width, c.height));
    }
    // The uncut BMP shows that the failures above come from the cuts and not from the way the file
    // was made.
    const ChildRun whole = Inspect(p, {"image", "whole.bmp", "out.bmp"});
    EXPECT_EQ(whole.status, 0);
    EXPECT_EQ(whole.err, "");
}

TEST(KestrinInspectDamaged, ACutMovieKeepsItsFramesAndSoundSoFar) {
    TestPlatform p;
    SampleMovieOptions o;
    o.width = 64;
    o.height = 32;
    o.frames = 4;
    const Bytes movie = SampleMovieBytes(o);
    // This has to stop the test: with an empty movie, size() - 40 below would wrap round to a huge
    // length.
    ASSERT_FALSE(movie.empty());
    // Into the last frame's record.
    p.WriteHostFile("cut.ci2", Str(Cut(movie, movie.size() - 40)));
    // The output folder is made here, before the tool is told to write into it.
    ASSERT_EQ(mkdir(p.HostPath("out").c_str(), 0755), 0);
    const ChildRun r = Inspect(p, {"movie", "cut.ci2", "out"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Contains(r.err, "Error 10000: aCinema::SControl -> Error reading data\n"), "");
    // Frames are numbered from 0, so of the four, frame0002 is the last whole one and frame0003 is
    // the one the cut falls into.
    EXPECT_TRUE(WrotePicture(p, "out/frame0002.bmp", 64, 32));
    EXPECT_EQ(p.ReadHostFile("out/frame0003.bmp"), "");
    // The track as far as its records were read: the tone from its start.
    const std::string wav = p.ReadHostFile("out/track1.wav");
    // A canonical WAV header takes 44 bytes; anything beyond that is sound, and there must be
    // some.
    ASSERT_GT(wav.size(), 44u);
    // The length is taken from the file itself, so the test fixes what the sound is and not how
    // much of it was read before the cut.
    const std::size_t bytes = wav.size() - 44;
    Bytes want = CanonicalWaveHeader(2, 22050, 16, static_cast<std::uint32_t>(bytes));
    // The expected sound is generated afresh for that many bytes from the start of track 1, so a
    // gap or a shift in the written track shows up as a difference.
    const Bytes pcm = SampleMovieSound(1, 0, bytes);
    want.insert(want.end(), pcm.begin(), pcm.end());
    EXPECT_EQ(wav, Str(want));
}
