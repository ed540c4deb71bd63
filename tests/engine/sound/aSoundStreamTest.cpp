// The streamed sounds on the headless device: the test moves the virtual
// clock one millisecond at a time and lets the refill thread answer each
// notification before moving on, so the output is exact.
#include "engine/sound/aSoundStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/sound/aSoundReaderSecCom.h"
#include "platform/Clock.h"
#include "platform/FaultyFileSystem.h"
#include "platform/Platform.h"
#include "tests/support/ByteText.h"
#include "tests/support/NotifyRefusingSound.h"
#include "tests/support/RefillStepper.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/SoundCodecWriter.h"
#include "tools/lib/WavWriter.h"

namespace {

// 16-bit stereo frames that never repeat within the sound.
std::vector<std::int16_t> Frames(std::size_t frames) {
    std::vector<std::int16_t> v;
    for (std::size_t i = 0; i < frames; ++i) {
        v.push_back(static_cast<std::int16_t>(i + 1));
        v.push_back(static_cast<std::int16_t>(-static_cast<std::int32_t>(i % 30000) - 1));
    }
    return v;
}

class SoundStream : public ::testing::Test {
protected:
    SoundStream() {
        EXPECT_TRUE(platform.sound.Open());
        platform.sound.SetCapture(true);
        platform.sound.SetRecordFired(true);
    }

    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        platform.WriteHostFile(name, Str(bytes));
    }

    // Starts the stream with the capture emptied, so the output begins with
    // the ring's first frame.
    void Start(aSoundStream& s) {
        platform.sound.TakeCaptured();
        ASSERT_TRUE(s.Start());
        // What an earlier play's stop fired was that thread's to answer.
        stepper.Mark(s);
    }

    // Moves the clock ms milliseconds, one at a time, each time waiting
    // until the refill thread has dealt with what fired.
    void Run(aSoundStream& s, std::uint32_t ms) {
        for (std::uint32_t i = 0; i < ms; ++i) stepper.Step(s);
    }

    std::vector<std::int16_t> Output() { return platform.sound.TakeCaptured(); }

    // Close must come back whatever the state; a hang fails the test.
    static void CloseWithin(aSoundStream& s) {
        auto done = std::async(std::launch::async, [&] { s.Close(); });
        ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "Close hangs";
    }

    TestPlatform platform;
    RefillStepper stepper{platform};
};

TEST_F(SoundStream, PartSizes) {
    struct Case {
        std::int32_t chunk;
        std::uint16_t channels, bits;
        std::uint32_t rate;
        int result;
        std::uint32_t part;
    };
    const Case cases[] = {
        // A quarter of 9 x 88200 bytes is 198450: up to a multiple of 4.
        {9, 2, 16, 22050, 0, 198452},
        {-100000, 2, 16, 22050, 0, 25000},
        {1, 1, 8, 11025, 0, 2756},
        {-10, 2, 16, 22050, 0, 4},
        {-3, 2, 16, 22050, aSoundStream::kErrBuffer, 0},  // a part of 0
        {0, 2, 16, 22050, aSoundStream::kErrBuffer, 0},
        // Four parts beyond what the device takes.
        {2000, 2, 16, 96000, aSoundStream::kErrBuffer, 0},
        {-2147483647 - 1, 2, 16, 22050, aSoundStream::kErrBuffer, 0},
    };
    for (const Case& c : cases) {
        WavSpec spec;
        spec.channels = c.channels;
        spec.bits = c.bits;
        spec.rate = c.rate;
        Write("a.wav", WriteWav(spec, std::vector<std::uint8_t>(64, 0x80)));
        aSoundStream s;
        EXPECT_EQ(s.Open(&platform.sound, "a.wav", c.chunk, false, 0), c.result) << c.chunk;
        if (c.result == 0) {
            EXPECT_EQ(s.PartSize(), c.part) << c.chunk;
            EXPECT_EQ(s.BufferSize(), 4 * c.part) << c.chunk;
            ASSERT_NE(s.Buffer(), nullptr);
        } else {
            EXPECT_EQ(s.Buffer(), nullptr);
        }
    }
}

TEST_F(SoundStream, FormatsAndFilesRefused) {
    const std::vector<std::uint8_t> samples(400, 1);
    WavSpec align0;
    align0.blockAlign = 0;
    WavSpec align3;
    align3.blockAlign = 3;
    WavSpec channels3;
    channels3.channels = 3;
    WavSpec bits12;
    bits12.bits = 12;
    WavSpec rate0;
    rate0.rate = 0;
    WavSpec adpcm;
    adpcm.formatTag = 2;
    adpcm.fmtExtra = {1, 2};
    for (const WavSpec& spec : {align0, align3, channels3, bits12, rate0, adpcm}) {
        Write("bad.wav", WriteWav(spec, samples));
        aSoundStream s;
        EXPECT_EQ(s.Open(&platform.sound, "bad.wav", -1000, true, 0), aSoundStream::kErrFormat);
        EXPECT_EQ(s.Buffer(), nullptr);
        EXPECT_FALSE(s.Start());
    }
    aSoundStream s;
    EXPECT_EQ(s.Open(&platform.sound, "missing.wav", -1000, false, 0), aSoundStream::kErrOpen);
    EXPECT_EQ(s.Open(&platform.sound, "missing.wac", -1000, false, 1), aSoundStream::kErrOpen);
    auto noData = WriteWav({}, {});
    noData.resize(noData.size() - 8);
    Write("nodata.wav", noData);
    EXPECT_EQ(s.Open(&platform.sound, "nodata.wav", -1000, false, 0), aSoundStream::kErrRewind);
    EXPECT_EQ(s.Open(nullptr, "bad.wav", -1000, false, 0), aSoundStream::kErrFormat);
}

TEST_F(SoundStream, SilenceIsMidpointForEightBitsAndZeroForSixteen) {
    struct Case {
        std::uint16_t bits;
        std::uint8_t silence;
    };
    for (const Case c : {Case{8, 0x80}, Case{16, 0x00}}) {
        WavSpec spec;
        spec.channels = 1;
        spec.bits = c.bits;
        Write("a.wav", WriteWav(spec, std::vector<std::uint8_t>(10, 0x11)));
        aSoundStream s;
        ASSERT_EQ(s.Open(&platform.sound, "a.wav", -400, false, 0), 0);
        plat::SoundLock l;
        ASSERT_TRUE(s.Buffer()->Lock(0, s.BufferSize(), l));
        for (std::uint32_t i = 0; i < l.n1; ++i) ASSERT_EQ(l.p1[i], i < 10 ? 0x11 : c.silence) << i;
        s.Buffer()->Unlock(l);
    }
}

TEST_F(SoundStream, OneShotPlaysTheSourceExactlyThenStopsOnePartLater) {
    // part = 1000 bytes = 250 frames; the sounds are 10.5 parts, shorter
    // than one part, and RIFF sizes that lie.
    struct Case {
        const char* what;
        std::size_t frames;
        std::optional<std::uint32_t> riffSize;
    };
    const Case cases[] = {
        {"10.5 parts", 2625, std::nullopt},
        {"shorter than a part", 100, std::nullopt},
        {"RIFF size 0xFFFFFFFF", 2625, 0xFFFFFFFFu},
        {"RIFF size 0", 2625, 0u},
        {"exactly four parts", 1000, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto source = Frames(c.frames);
        WavSpec spec;
        spec.riffSize = c.riffSize;
        Write("a.wav", WriteWav(spec, PcmBytes(source)));
        aSoundStream s;
        ASSERT_EQ(s.Open(&platform.sound, "a.wav", -4000, false, 0), 0) << c.what;
        Start(s);
        // Long enough for the sound, the ring and well beyond.
        Run(s, static_cast<std::uint32_t>(c.frames * 1000 / 22050) + 300);
        EXPECT_TRUE(s.ThreadEnded()) << c.what;
        EXPECT_TRUE(s.DoneEvent().Wait(0)) << c.what;
        EXPECT_EQ(s.Buffer()->Status() & plat::kSoundStatusPlaying, 0u) << c.what;
        const auto out = Output();
        ASSERT_GE(out.size(), source.size()) << c.what;
        ASSERT_EQ(std::vector<std::int16_t>(out.begin(), out.begin() + source.size()), source) << c.what;
        // Silence after the sound: no stale part comes back.
        std::size_t heard = source.size();
        while (heard < out.size() && out[heard] == 0) ++heard;
        EXPECT_EQ(heard, out.size()) << c.what;
        CloseWithin(s);
    }
}

TEST_F(SoundStream, StopsOnePartAfterTheLastSampleWhateverTheSizeClaims) {
    // Frames rendered before the thread stopped the ring: at most the sound
    // plus two parts (the part in which it ended and one of silence).
    const auto source = Frames(2625);
    for (std::optional<std::uint32_t> riff : {std::optional<std::uint32_t>{}, std::optional<std::uint32_t>{0xFFFFFFFFu}}) {
        WavSpec spec;
        spec.riffSize = riff;
        Write("a.wav", WriteWav(spec, PcmBytes(source)));
        aSoundStream s;
        ASSERT_EQ(s.Open(&platform.sound, "a.wav", -4000, false, 0), 0);
        Start(s);
        std::uint32_t ms = 0;
        while (!s.ThreadEnded() && ms < 5000) {
            Run(s, 1);
            ++ms;
        }
        ASSERT_TRUE(s.ThreadEnded());
        // 2625 frames = 119 ms; two parts more = 22.7 ms.
        EXPECT_LE(ms, 119u + 23u + 2u);
        EXPECT_GE(ms, 119u);
        CloseWithin(s);
    }
}

TEST_F(SoundStream, LoopingStreamNeverStops) {
    const auto source = Frames(600);  // 2.4 parts: loops across part edges
    Write("a.wav", WriteWav({}, PcmBytes(source)));
    aSoundStream s;
    ASSERT_EQ(s.Open(&platform.sound, "a.wav", -4000, true, 0), 0);
    Start(s);
    Run(s, 400);  // 8820 frames: 14.7 loops
    EXPECT_FALSE(s.ThreadEnded());
    EXPECT_NE(s.Buffer()->Status() & plat::kSoundStatusPlaying, 0u);
    const auto out = Output();
    ASSERT_GE(out.size(), 2u * 8800);
    for (std::size_t i = 0; i < 2 * 8800; ++i) ASSERT_EQ(out[i], source[i % source.size()]) << i;
    CloseWithin(s);
    EXPECT_TRUE(s.DoneEvent().Wait(0));
}

TEST_F(SoundStream, LoopingCompressedSoundPlaysAgainFromItsFirstSample) {
    // The running sample and delta start again at 0 on every pass.
    std::vector<std::int16_t> mono;
    for (int i = 0; i < 700; ++i) mono.push_back(static_cast<std::int16_t>((i % 50) * 600 - 15000));
    const auto wac = EncodeWac(mono, 22050);
    Write("a.wac", wac.file);
    aSoundStream s;
    ASSERT_EQ(s.Open(&platform.sound, "a.wac", -4000, true, 1), 0);
    Start(s);
    Run(s, 200);  // 4410 frames: six passes and more
    EXPECT_FALSE(s.ThreadEnded());
    const auto out = Output();
    ASSERT_GE(out.size(), 2u * 4400);
    for (std::size_t i = 0; i < 4400; ++i) ASSERT_EQ(out[2 * i], wac.decoded[i % wac.decoded.size()]) << i;
    CloseWithin(s);
}

TEST_F(SoundStream, LoopingEmptySoundStaysSilentWithoutSpinning) {
    Write("empty.wav", WriteWav({}, {}));
    const std::vector<std::vector<std::uint8_t>> none;
    Write("empty.wac", AssembleWac(none, 1, 44, CanonicalWaveHeader(1, 22050, 16, 0)));
    for (auto [name, type] : {std::pair{"empty.wav", 0}, std::pair{"empty.wac", 1}}) {
        aSoundStream s;
        ASSERT_EQ(s.Open(&platform.sound, name, -4000, true, type), 0) << name;
        Start(s);
        Run(s, 100);
        const auto out = Output();
        for (std::int16_t v : out) ASSERT_EQ(v, 0) << name;
        CloseWithin(s);
    }
}

TEST_F(SoundStream, CompressedReaderReportsItsLastBlock88BytesShort) {
    auto was = EncodeWas(Frames(300), 22050, 1000);  // 1200 bytes: blocks of 1000 and 200
    ASSERT_TRUE(was);
    Write("a.was", was->file);
    aSoundReaderSecCom r(2);
    const aWaveFormatEx* format = nullptr;
    ASSERT_EQ(r.Open("a.was", &format), 0);
    EXPECT_EQ(format->wf.channels, 2);
    EXPECT_EQ(r.Size(), 44u + 1200u);
    ASSERT_EQ(r.Rewind(), 0);
    std::vector<std::uint8_t> buf(2000, 0xEE);
    std::uint32_t got = 0;
    ASSERT_EQ(r.Read(1000, buf.data(), &got), 0);
    EXPECT_EQ(got, 1000u);
    ASSERT_EQ(r.Read(1000, buf.data() + 1000, &got), 0);
    EXPECT_EQ(got, 200u - 88u);
    ASSERT_EQ(r.Read(1000, buf.data(), &got), 0);
    EXPECT_EQ(got, 0u);
    // A last piece below 88 bytes reports nothing rather than a negative.
    ASSERT_EQ(r.Rewind(), 0);
    ASSERT_EQ(r.Read(1150, buf.data(), &got), 0);
    EXPECT_EQ(got, 1150u);
    ASSERT_EQ(r.Read(1000, buf.data(), &got), 0);
    EXPECT_EQ(got, 0u);

    // Mono: the total ends inside the last block, whose rest is kept back,
    // so the last piece is not the one marked last and nothing is cut.
    const auto wac = EncodeWac(Frames(300), 22050);  // 600 samples
    Write("a.wac", wac.file);
    aSoundReaderSecCom m(1);
    ASSERT_EQ(m.Open("a.wac", &format), 0);
    EXPECT_EQ(format->wf.channels, 1);
    ASSERT_EQ(m.Rewind(), 0);
    std::uint32_t total = 0;
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(m.Read(1000, buf.data(), &got), 0);
        total += got;
    }
    EXPECT_EQ(total, 1200u);
}

TEST_F(SoundStream, CompressedSoundsPlayTheirSamplesAndATruncatedOneStops) {
    // Mono .wac and stereo .was, whole and cut in half.
    const auto mono = Frames(1500);  // used as 3000 mono samples
    const auto wac = EncodeWac(mono, 22050);
    auto stereo = Frames(1500);
    for (auto& v : stereo) v = static_cast<std::int16_t>(v * 16);
    auto was = EncodeWas(stereo, 22050, 1000);
    ASSERT_TRUE(was);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        const std::vector<std::int16_t>* decoded;
        int type;
        bool cut;
    };
    auto cutWac = wac.file;
    cutWac.resize(cutWac.size() / 2);
    const Case cases[] = {
        {"a.wac", wac.file, &wac.decoded, 1, false},
        {"a.was", was->file, &was->decoded, 2, false},
        {"cut.wac", cutWac, &wac.decoded, 1, true},
    };
    for (const Case& c : cases) {
        Write(c.name, c.file);
        aSoundStream s;
        ASSERT_EQ(s.Open(&platform.sound, c.name, -4000, false, c.type), 0) << c.name;
        Start(s);
        std::uint32_t ms = 0;
        while (!s.ThreadEnded() && ms < 5000) {
            Run(s, 1);
            ++ms;
        }
        ASSERT_TRUE(s.ThreadEnded()) << c.name;
        const auto out = Output();
        // Mono comes out on both channels.
        const int channels = c.type == 1 ? 1 : 2;
        std::size_t frames = 0;
        for (; frames < out.size() / 2; ++frames) {
            const std::size_t k = frames * channels;
            if (k >= c.decoded->size()) break;
            if (out[2 * frames] != (*c.decoded)[k]) break;
        }
        const std::size_t total = c.decoded->size() / channels;
        if (c.cut) {
            EXPECT_GT(frames, 0u) << c.name;
            EXPECT_LT(frames, total / 2 + 256) << c.name;
        } else {
            // Stereo: all but the 88 bytes the reader leaves off the last
            // block; mono ends inside its last block and loses nothing.
            EXPECT_EQ(frames, c.type == 1 ? total : total - 88 / (2 * channels)) << c.name;
        }
        for (std::size_t i = 2 * frames; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << c.name << " " << i;
        // Stopped at the second notification after the last real byte, so
        // within two parts of it, give or take a millisecond.
        const std::size_t partFrames = 1000 / (2 * channels);
        EXPECT_LE(ms * 22050 / 1000, frames + 2 * partFrames + 23) << c.name;
        CloseWithin(s);
    }
}

// The game moves the virtual clock in strides far faster than real time and
// reads the buffer's state without waiting for the refill thread, which here
// is slowed further by reads that each take 2 ms of real time. The sound is
// still heard whole and stops at the same virtual time on every run: 2625
// frames in parts of 250, so the stop comes at the notification after the
// one that finds the sound heard whole, frame 2750, in the 20 ms stride that
// ends at 140 ms.
TEST_F(SoundStream, StopsAtTheSameVirtualTimeHoweverLateTheRefillThreadRuns) {
    const auto source = Frames(2625);
    Write("a.wav", WriteWav({}, PcmBytes(source)));
    plat::RealClock wall;
    plat::FaultyFileSystem slow(*platform.host, wall);
    slow.Add({.pathContains = "a.wav", .slowReadMs = 2});
    plat::Services services = plat::Current();
    services.files = &slow;
    const plat::Services previous = plat::Install(services);
    for (int run = 0; run < 10; ++run) {
        ASSERT_TRUE(platform.sound.Open());  // the output starts again at frame 0
        aSoundStream s;
        ASSERT_EQ(s.Open(&platform.sound, "a.wav", -4000, false, 0), 0);
        platform.sound.TakeCaptured();
        ASSERT_TRUE(s.Start());
        EXPECT_EQ(StrideUntilStopped(platform, *s.Buffer(), 20, 1000), 140u) << "run " << run;
        EXPECT_TRUE(HeardThenSilent(Output(), source)) << "run " << run;
        CloseWithin(s);
    }
    plat::Install(previous);
}

// Without its notifications nothing would refill the ring, which would then
// repeat its first four parts for ever: Start gives up and plays nothing.
TEST_F(SoundStream, StartGivesUpWhenTheNotificationsAreRefused) {
    Write("a.wav", WriteWav({}, PcmBytes(Frames(5000))));
    NotifyRefusingSound device(platform.sound);
    aSoundStream s;
    ASSERT_EQ(s.Open(&device, "a.wav", -4000, true, 0), 0);
    ExpectStartRefused(platform, s);
    CloseWithin(s);
}

TEST_F(SoundStream, CloseReturnsInEveryState) {
    Write("a.wav", WriteWav({}, PcmBytes(Frames(5000))));
    {
        aSoundStream s;  // never opened
        CloseWithin(s);
        CloseWithin(s);
    }
    {
        aSoundStream s;  // opened, never started
        ASSERT_EQ(s.Open(&platform.sound, "a.wav", -4000, false, 0), 0);
        CloseWithin(s);
    }
    {
        aSoundStream s;  // playing
        ASSERT_EQ(s.Open(&platform.sound, "a.wav", -4000, true, 0), 0);
        Start(s);
        Run(s, 30);
        CloseWithin(s);
        EXPECT_TRUE(s.DoneEvent().Wait(0));
    }
    {
        aSoundStream s;  // stopped by the caller, then closed
        ASSERT_EQ(s.Open(&platform.sound, "a.wav", -4000, true, 0), 0);
        Start(s);
        Run(s, 10);
        s.StopBuffer();
        Run(s, 5);
        EXPECT_TRUE(s.ThreadEnded());
        CloseWithin(s);
    }
    {
        aSoundStream s;  // the play fails: the buffer is lost
        ASSERT_EQ(s.Open(&platform.sound, "a.wav", -4000, false, 0), 0);
        platform.sound.LoseAllBuffers();
        EXPECT_FALSE(s.Start());
        EXPECT_FALSE(s.Playing());
        CloseWithin(s);
    }
    {
        aSoundStream s;  // lost while playing: the refill lock fails
        ASSERT_EQ(s.Open(&platform.sound, "a.wav", -4000, true, 0), 0);
        Start(s);
        Run(s, 20);
        platform.sound.LoseAllBuffers();
        Run(s, 30);
        EXPECT_TRUE(s.ThreadEnded());
        CloseWithin(s);
    }
    {
        aSoundStream s;  // started twice, then reopened while playing
        ASSERT_EQ(s.Open(&platform.sound, "a.wav", -4000, true, 0), 0);
        Start(s);
        Run(s, 10);
        Start(s);
        Run(s, 10);
        ASSERT_EQ(s.Open(&platform.sound, "a.wav", -4000, false, 0), 0);
        CloseWithin(s);
    }
}

}  // namespace
