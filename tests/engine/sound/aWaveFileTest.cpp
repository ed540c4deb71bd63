/*
 * Checks how WAV files are read at three levels: the functions that walk the chunks, the reader
 * that hands out the data in pieces, and the static buffer that plays it. The tests build a file
 * in memory, often with one header field falsified, write it to the test platform and open it by
 * name. WaveLoadFile takes the whole file in one call; otherwise WaveOpen yields the format,
 * WaveStartDataRead finds the data chunk, and WaveRead then uses up that chunk's count, so the
 * three must run in this order.
 */
#include "engine/sound/aWaveFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/sound/aSoundReaderWave.h"
#include "engine/sound/aStaticSoundBuffer.h"
#include "tests/support/ByteText.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/WavWriter.h"

namespace {

// Starts 3, 10, 17 and repeats only after 256 bytes, since 7 is odd. Data read from a slightly
// wrong offset therefore doesn't match.
std::vector<std::uint8_t> Ramp(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return v;
}

class WaveFile : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        platform.WriteHostFile(name, Str(bytes));
    }
    TestPlatform platform;
};

TEST_F(WaveFile, HandMadeCanonicalFile) {
    // 8-bit mono 11025 Hz, three samples, then the pad byte.
    const std::vector<std::uint8_t> file = {
        'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E',        // RIFF, size 40, form
        'f', 'm', 't', ' ', 16, 0, 0, 0,                            // "fmt ", 16 bytes
        1, 0, 1, 0, 0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0, 1, 0, 8, 0,  // PCM, 1 ch, 11025, 11025 B/s, align 1, 8 bits
        'd', 'a', 't', 'a', 3, 0, 0, 0, 0x80, 0xFF, 0x00, 0,        // data, 3 bytes, pad
    };
    // The RIFF size of 40 is 4 for the form, 24 for the format chunk, 8 for the data header, 3
    // samples and the pad byte. The pad counts there but not in the data size, so 3 bytes must
    // come back.
    Write("a.wav", file);
    std::uint32_t size = 0;
    std::vector<std::uint8_t> data;
    std::unique_ptr<aWaveFormatEx> format;
    ASSERT_EQ(WaveLoadFile("a.wav", size, data, format), kWaveOk);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0x80, 0xFF, 0x00}));
    EXPECT_EQ(format->wf.samplesPerSec, 11025u);
    EXPECT_EQ(format->wf.channels, 1);
    EXPECT_EQ(format->wf.bitsPerSample, 8);
    EXPECT_TRUE(format->extra.empty());
}

TEST_F(WaveFile, ChunksAroundTheFormatAndDataAreSkipped) {
    WavSpec spec;
    // An odd chunk is followed by a pad byte that its size leaves out. A reader that forgot it
    // would look for the next chunk id one byte too early; the 5 bytes of "fact" test the same
    // just before the data.
    spec.beforeFmt = {{"JUNK", {1, 2, 3}}};                   // odd: padded
    spec.beforeData = {{"LIST", {'I', 'N', 'F', 'O'}}, {"fact", {9, 9, 9, 9, 9}}};
    spec.afterData = {{"cue ", {1}}};
    const auto samples = Ramp(1001);  // odd data size too
    Write("a.wav", WriteWav(spec, samples));
    std::uint32_t size = 0;
    std::vector<std::uint8_t> data;
    std::unique_ptr<aWaveFormatEx> format;
    ASSERT_EQ(WaveLoadFile("a.wav", size, data, format), kWaveOk);
    EXPECT_EQ(data, samples);

    // A format with extra bytes, as a non-PCM tag has them.
    WavSpec adpcm;
    adpcm.formatTag = 2;
    adpcm.fmtExtra = {0xAA, 0xBB, 0xCC};
    Write("b.wav", WriteWav(adpcm, samples));
    // The variables still hold the first file's results, so this load also has to replace the old
    // format.
    ASSERT_EQ(WaveLoadFile("b.wav", size, data, format), kWaveOk);
    EXPECT_EQ(format->wf.formatTag, 2);
    EXPECT_EQ(format->extra, (std::vector<std::uint8_t>{0xAA, 0xBB, 0xCC}));
}

// Three kinds of failure are told apart: a wrong header or format gives kWaveErrNotWave, a chunk
// that isn't there gives kRiffErrChunkNotFound, and missing sample bytes give kWaveErrCorrupt.
TEST_F(WaveFile, ResultCodes) {
    const auto samples = Ramp(64);
    WavSpec notRiff;
    notRiff.riff = "RIFX";
    WavSpec notWave;
    notWave.form = "AVI ";
    WavSpec shortFmt;
    shortFmt.fmtSize = 14;
    WavSpec noData = {};
    WavSpec cutExtra;
    cutExtra.formatTag = 3;
    cutExtra.fmtExtra = std::vector<std::uint8_t>(4, 1);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        int code;
    };
    auto noDataFile = WriteWav(noData, {});
    noDataFile.resize(noDataFile.size() - 8);  // the "data" chunk header gone
    // The cut below keeps 40 bytes: 12 of RIFF header, 8 of chunk header, 18 of format including
    // the field for the extra size, and 2 extra bytes.
    auto cutExtraFile = WriteWav(cutExtra, {});
    // The extra size says 4 but the file ends after 2 of them.
    cutExtraFile.resize(12 + 8 + 18 + 2);
    // The data chunk says 1,000,000 bytes; 64 are there.
    WavSpec huge;
    huge.dataSize = 1000000;
    const Case cases[] = {
        {"not RIFF", WriteWav(notRiff, samples), kWaveErrNotWave},
        {"not WAVE", WriteWav(notWave, samples), kWaveErrNotWave},
        {"fmt shorter than 16", WriteWav(shortFmt, samples), kWaveErrNotWave},
        {"extra bytes cut", cutExtraFile, kWaveErrNotWave},
        {"empty file", {}, kRiffErrChunkNotFound},
        {"no data chunk", noDataFile, kRiffErrChunkNotFound},
        {"data chunk beyond the file", WriteWav(huge, samples), kWaveErrCorrupt},
    };
    for (const Case& c : cases) {
        Write("c.wav", c.file);
        // Size and data start out filled so that the checks below prove a failed load resets them
        // instead of leaving old values for the caller.
        std::uint32_t size = 1;
        std::vector<std::uint8_t> data(5);
        std::unique_ptr<aWaveFormatEx> format;
        EXPECT_EQ(WaveLoadFile("c.wav", size, data, format), c.code) << c.what;
        EXPECT_EQ(size, 0u) << c.what;
        EXPECT_TRUE(data.empty()) << c.what;
        EXPECT_EQ(format, nullptr) << c.what;
    }
    std::unique_ptr<aWaveFile> f;
    std::unique_ptr<aWaveFormatEx> format;
    RiffChunk riff;
    EXPECT_EQ(WaveOpen("missing.wav", f, format, riff), kWaveErrCannotOpen);
    EXPECT_EQ(f, nullptr);
}

// A data chunk that claims more than the file holds fails with the same code
// as a read that runs short, but before anything is allocated for it: the
// caller's empty vector is never grown. One that claims exactly what is
// there loads.
TEST_F(WaveFile, DataChunkBeyondTheFileAllocatesNothing) {
    const auto samples = Ramp(64);
    struct Case {
        std::uint32_t claim;
        int code;
    };
    // 64 and 65 sit on either side of the limit. The last claim is for sums that wrap: the data
    // starts at byte 44, and 44 + 0xFFFFFFF0 is 28 in 32 bits, which would seem to fit in the
    // file.
    const Case cases[] = {{64, kWaveOk}, {65, kWaveErrCorrupt}, {1000000, kWaveErrCorrupt}, {0xFFFFFFF0u, kWaveErrCorrupt}};
    for (const Case& c : cases) {
        WavSpec spec;
        spec.dataSize = c.claim;
        Write("c.wav", WriteWav(spec, samples));
        std::uint32_t size = 1;
        std::vector<std::uint8_t> data;
        std::unique_ptr<aWaveFormatEx> format;
        EXPECT_EQ(WaveLoadFile("c.wav", size, data, format), c.code) << c.claim;
        if (c.code == kWaveOk) {
            EXPECT_EQ(data, samples);
            continue;
        }
        // Capacity rather than size, because a vector that was grown and then cleared would be
        // empty too but keep its memory.
        EXPECT_EQ(data.capacity(), 0u) << c.claim;
        EXPECT_EQ(size, 0u) << c.claim;
    }
}

TEST_F(WaveFile, ReadCountsDownTheDataChunk) {
    const auto samples = Ramp(100);
    Write("a.wav", WriteWav({}, samples));
    std::unique_ptr<aWaveFile> f;
    std::unique_ptr<aWaveFormatEx> format;
    // The data chunk carries the count of bytes still to read, so the same variable has to go into
    // each WaveRead.
    RiffChunk riff, data;
    ASSERT_EQ(WaveOpen("a.wav", f, format, riff), kWaveOk);
    ASSERT_EQ(WaveStartDataRead(*f, data, riff), kWaveOk);
    std::vector<std::uint8_t> got(200, 0xEE);
    std::uint32_t n = 0;
    ASSERT_EQ(WaveRead(*f, 60, got.data(), data, n), kWaveOk);
    EXPECT_EQ(n, 60u);
    // Asks for 60 with 100 - 60 = 40 left. Running into the end of the chunk is no error: the call
    // succeeds with the smaller count, and the next one succeeds with 0.
    ASSERT_EQ(WaveRead(*f, 60, got.data() + 60, data, n), kWaveOk);
    EXPECT_EQ(n, 40u);
    EXPECT_EQ(std::vector<std::uint8_t>(got.begin(), got.begin() + 100), samples);
    // The byte after the last sample keeps its filler, so the short read wrote nothing past its 40
    // bytes.
    EXPECT_EQ(got[100], 0xEE);
    ASSERT_EQ(WaveRead(*f, 60, got.data(), data, n), kWaveOk);
    EXPECT_EQ(n, 0u);

    // A data chunk longer than the file: the read runs dry.
    WavSpec cut;
    cut.dataSize = 500;
    Write("b.wav", WriteWav(cut, samples));
    // Opening accepts the false size, and so does the start of the data read; the failure shows up
    // in WaveRead, which still reports the 100 bytes it got.
    ASSERT_EQ(WaveOpen("b.wav", f, format, riff), kWaveOk);
    ASSERT_EQ(WaveStartDataRead(*f, data, riff), kWaveOk);
    EXPECT_EQ(WaveRead(*f, 200, got.data(), data, n), kWaveErrCorrupt);
    EXPECT_EQ(n, 100u);
}

TEST_F(WaveFile, ReaderSizeIsTheRiffSizeUnlessItIsBelowTheData) {
    const auto samples = Ramp(1000);
    struct Case {
        std::optional<std::uint32_t> riffSize;
        std::uint32_t size;
    };
    // The honest size is 1000 bytes of data plus 36 for the form, the format chunk and the data
    // header. A claim of 999 can't hold the data and is replaced by 1036, while 1000 just can and
    // stands, as does 0xFFFFFFFF.
    const Case cases[] = {{std::nullopt, 1036}, {0xFFFFFFFFu, 0xFFFFFFFFu}, {0, 1036}, {999, 1036}, {1000, 1000}};
    for (const Case& c : cases) {
        WavSpec spec;
        spec.riffSize = c.riffSize;
        Write("a.wav", WriteWav(spec, samples));
        aSoundReaderWave r;
        const aWaveFormatEx* format = nullptr;
        ASSERT_EQ(r.Open("a.wav", &format), 0);
        ASSERT_EQ(r.Rewind(), 0);
        EXPECT_EQ(r.Size(), c.size);
        std::vector<std::uint8_t> got(2000);
        std::uint32_t n = 0;
        EXPECT_EQ(r.Read(2000, got.data(), &n), 0);
        // The amount read follows the data chunk, whatever Size reports.
        EXPECT_EQ(n, 1000u);
    }
}

TEST_F(WaveFile, StaticBufferPlaysTheFileAndRefillsALostBuffer) {
    ASSERT_TRUE(platform.sound.Open());
    platform.sound.SetCapture(true);
    const auto samples = Ramp(400);  // 100 frames of 16-bit stereo
    Write("a.wav", WriteWav({}, samples));
    aStaticSoundBuffer b;
    b.Load(&platform.sound, "a.wav");
    ASSERT_NE(b.Buffer(), nullptr);
    // The flag for a buffer in software memory is masked out, so the comparison covers just the
    // flags the class asks for.
    EXPECT_EQ(b.Buffer()->Caps() & ~plat::kSoundCapsLocSoftware, aStaticSoundBuffer::kFlags);
    EXPECT_FALSE(b.InHardware());

    // Renders 120 frames for a sound of 100, which leaves 20 frames, samples 200 to 239, to show
    // that it doesn't loop. The capture is emptied before and after so that no output carries over
    // to the next use.
    auto play = [&] {
        platform.sound.TakeCaptured();
        b.Play(false);
        std::vector<std::int16_t> out(2 * 120);
        platform.sound.Mix(out.data(), 120);
        platform.sound.TakeCaptured();
        return out;
    };
    auto out = play();
    for (int i = 0; i < 200; ++i) ASSERT_EQ(static_cast<std::uint16_t>(out[i]), LoadLE16(samples.data() + 2 * i)) << i;
    for (int i = 200; i < 240; ++i) ASSERT_EQ(out[i], 0);

    platform.sound.LoseAllBuffers();
    // A restored buffer needs its samples written again; the second play checks that with sample
    // 5, which is bytes 10 and 11 of the data.
    b.RestoreIfLost();
    out = play();
    EXPECT_EQ(static_cast<std::uint16_t>(out[5]), LoadLE16(samples.data() + 10));

    // Formats the ring cannot hold, and files that fail, leave no buffer.
    WavSpec align0;
    align0.blockAlign = 0;
    WavSpec threeChannels;
    threeChannels.channels = 3;
    WavSpec adpcm;
    adpcm.formatTag = 2;
    WavSpec rate0;
    rate0.rate = 0;
    for (const WavSpec& s : {align0, threeChannels, adpcm, rate0}) {
        Write("bad.wav", WriteWav(s, samples));
        // The same object is loaded again and again, so a failed Load must also drop the buffer
        // that the good file left behind.
        b.Load(&platform.sound, "bad.wav");
        EXPECT_EQ(b.Buffer(), nullptr);
        b.Play(true);  // silent, no crash
    }
    Write("empty.wav", WriteWav({}, {}));
    b.Load(&platform.sound, "empty.wav");
    EXPECT_EQ(b.Buffer(), nullptr);
    b.Load(&platform.sound, "missing.wav");
    EXPECT_EQ(b.Buffer(), nullptr);
}

}  // namespace
