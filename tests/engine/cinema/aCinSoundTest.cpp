// The movie sound track on the headless device: the test moves the virtual
// clock a millisecond at a time and lets the refill thread answer each
// notification before moving on, so the output is exact. The track is
// 22050 Hz 16-bit stereo, the device's own output format, so what is heard
// is the queued bytes themselves.
#include "engine/cinema/aCinSound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

#include "tests/support/NotifyRefusingSound.h"
#include "tests/support/RefillStepper.h"
#include "tests/support/TestPlatform.h"

namespace {

// n stereo frames that never repeat, starting at frame `from`.
std::vector<std::uint8_t> Pcm(std::size_t from, std::size_t n) {
    std::vector<std::uint8_t> v(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
        const auto l = static_cast<std::int16_t>(from + i + 1);
        const auto r = static_cast<std::int16_t>(-static_cast<std::int32_t>((from + i) % 30000) - 1);
        std::memcpy(&v[4 * i], &l, 2);
        std::memcpy(&v[4 * i + 2], &r, 2);
    }
    return v;
}

std::vector<std::int16_t> CinSoundSamples(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return s;
}

class CinSoundStream : public ::testing::Test {
protected:
    CinSoundStream() {
        EXPECT_TRUE(platform.sound.Open());
        platform.sound.SetCapture(true);
        platform.sound.SetRecordFired(true);
    }

    void Start(aCinSound& s) {
        platform.sound.TakeCaptured();
        stepper.Mark(s);
        ASSERT_TRUE(s.Start());
    }

    // Moves the clock ms milliseconds, each time waiting until the refill
    // thread has dealt with what fired.
    void Run(aCinSound& s, std::uint32_t ms) {
        for (std::uint32_t i = 0; i < ms; ++i) stepper.Step(s);
    }

    static void StopWithin(aCinSound& s) {
        auto done = std::async(std::launch::async, [&] { s.Stop(); });
        ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "Stop hangs";
    }

    TestPlatform platform;
    RefillStepper stepper{platform};
};

TEST_F(CinSoundStream, CreateSizesPartsAndRefusesFormats) {
    struct Case {
        int channels, bits;
        std::uint32_t rate;
        std::int32_t chunk;
        bool ok;
        std::uint32_t part;
    };
    const Case cases[] = {
        {2, 16, 22050, -16384, true, 4096},
        {1, 8, 11025, -16384, true, 4096},
        {2, 8, 22050, -16385, true, 4096},  // 4096 bytes, already a multiple of 2
        {2, 16, 22050, -16388, true, 4100},  // 4097 up to a multiple of 4
        {2, 16, 22050, 1, true, 22052},      // a second: 88200 / 4 up to 4
        {2, 16, 22050, 0, true, 0},          // 0 seconds: no buffer
        {2, 0, 22050, -16384, false, 0},     // block align 0
        {3, 16, 22050, -16384, false, 0},
        {1, 12, 22050, -16384, false, 0},
        {1, 16, 0, -16384, false, 0},
        {1, 16, 96001, -16384, false, 0},
    };
    for (const Case& c : cases) {
        aCinSound s;
        const bool ok = s.Create(&platform.sound, c.channels, c.bits, c.rate, c.chunk);
        EXPECT_EQ(ok, c.ok && c.part != 0) << c.channels << " " << c.bits << " " << c.rate << " " << c.chunk;
        if (ok) {
            EXPECT_EQ(s.PartSize(), c.part);
            EXPECT_EQ(s.BufferSize(), 4 * c.part);
            EXPECT_EQ(s.Format().blockAlign, c.channels * c.bits / 8);
            EXPECT_EQ(s.Format().avgBytesPerSec, c.rate * s.Format().blockAlign);
        } else {
            EXPECT_EQ(s.Buffer(), nullptr);
        }
    }
    aCinSound none;
    EXPECT_FALSE(none.Create(nullptr, 2, 16, 22050, -16384));
}

// Records kept ahead of play are heard as they stand, then silence; once the
// queue has stayed empty for a whole buffer the thread stops the sound.
TEST_F(CinSoundStream, RecordsThenSilenceThenTheSoundEnds) {
    aCinSound s;
    ASSERT_TRUE(s.Create(&platform.sound, 2, 16, 22050, -16384));
    std::vector<std::uint8_t> all = Pcm(0, 4096);  // the first record fills the buffer
    s.Append(all);
    Start(s);
    std::size_t frames = 4096;
    for (int i = 0; i < 6; ++i) {
        // Each record goes in well before the cursor can reach it.
        const std::vector<std::uint8_t> rec = Pcm(frames, 1500 + 37 * i);
        frames += 1500 + 37 * i;
        all.insert(all.end(), rec.begin(), rec.end());
        s.Append(rec);
        Run(s, 60);
    }
    Run(s, 1500);
    EXPECT_TRUE(s.ThreadEnded());
    EXPECT_EQ(s.Buffer()->Status() & plat::kSoundStatusPlaying, 0u);
    const std::vector<std::int16_t> out = platform.sound.TakeCaptured();
    const std::vector<std::int16_t> want = CinSoundSamples(all);
    ASSERT_GE(out.size(), want.size() + 2 * 4096);
    EXPECT_TRUE(std::equal(want.begin(), want.end(), out.begin()));
    for (std::size_t i = want.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "sample " << i;
    EXPECT_EQ(s.Queued(), 0u);
    StopWithin(s);
}

// A first record shorter than the buffer: silence fills the rest of the
// first buffer and what comes later is heard from the next time round.
TEST_F(CinSoundStream, ShortFirstRecordLeavesTheFirstBufferSilent) {
    aCinSound s;
    ASSERT_TRUE(s.Create(&platform.sound, 2, 16, 22050, -16384));
    const std::vector<std::uint8_t> first = Pcm(0, 250);
    s.Append(first);
    Start(s);
    const std::vector<std::uint8_t> second = Pcm(250, 3000);
    s.Append(second);
    Run(s, 400);
    const std::vector<std::int16_t> out = platform.sound.TakeCaptured();
    ASSERT_GE(out.size(), 2u * (4096 + 3000));
    const std::vector<std::int16_t> a = CinSoundSamples(first), b = CinSoundSamples(second);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), out.begin()));
    for (std::size_t i = a.size(); i < 2 * 4096; ++i) ASSERT_EQ(out[i], 0) << "sample " << i;
    EXPECT_TRUE(std::equal(b.begin(), b.end(), out.begin() + 2 * 4096));
    StopWithin(s);
}

// The movie moves the virtual clock in strides far faster than real time and
// never waits for the refill thread, yet the track is heard whole and ends
// at the same virtual time on every run: 6000 frames queued, parts of 1024;
// the queue runs dry at frame 2048, stays dry for a whole buffer by the
// notification at 5120, and the next one, at frame 6144, ends the sound, in
// the 20 ms stride that ends at 280 ms.
TEST_F(CinSoundStream, EndsAtTheSameVirtualTimeWhateverTheStrides) {
    const std::vector<std::uint8_t> first = Pcm(0, 4096), second = Pcm(4096, 1904);
    std::vector<std::int16_t> want = CinSoundSamples(first);
    const std::vector<std::int16_t> rest = CinSoundSamples(second);
    want.insert(want.end(), rest.begin(), rest.end());
    for (int run = 0; run < 10; ++run) {
        ASSERT_TRUE(platform.sound.Open());  // the output starts again at frame 0
        aCinSound s;
        ASSERT_TRUE(s.Create(&platform.sound, 2, 16, 22050, -16384));
        s.Append(first);
        s.Append(second);
        platform.sound.TakeCaptured();
        ASSERT_TRUE(s.Start());
        EXPECT_EQ(StrideUntilStopped(platform, *s.Buffer(), 20, 2000), 280u) << "run " << run;
        EXPECT_TRUE(HeardThenSilent(platform.sound.TakeCaptured(), want)) << "run " << run;
        StopWithin(s);
    }
}

// volume x 10000 - 10000 hundredths of a decibel, from percent x 0.01.
TEST_F(CinSoundStream, VolumeFollowsItsLinearLaw) {
    struct Case {
        float percent;
        float volume;
        double gain;
    };
    const Case cases[] = {
        {100, 1.0f, 1.0},
        {150, 1.0f, 1.0},
        {90, 0.9f, std::pow(10.0, -1000 / 2000.0)},
        {50, 0.5f, std::pow(10.0, -5000 / 2000.0)},
        {0, 0.0f, 0.0},
        {-20, 0.0f, 0.0},
    };
    for (const Case& c : cases) {
        aCinSound s;
        EXPECT_FLOAT_EQ(s.Volume(), 1.0f);
        ASSERT_TRUE(s.Create(&platform.sound, 2, 16, 22050, -16384));
        s.SetVolume(c.percent);
        EXPECT_NEAR(s.Volume(), c.volume, 1e-6) << c.percent;
        std::vector<std::uint8_t> loud(16384);
        for (std::size_t i = 0; i < loud.size(); i += 2) {
            loud[i] = 0x80;  // 16000 = 0x3E80
            loud[i + 1] = 0x3E;
        }
        s.Append(loud);
        Start(s);
        Run(s, 20);
        const std::vector<std::int16_t> out = platform.sound.TakeCaptured();
        ASSERT_GT(out.size(), 100u);
        EXPECT_NEAR(out[100], 16000 * c.gain, 1.0) << c.percent;
        StopWithin(s);
    }
}

// Stop ends the thread and frees the queue whatever the state: never
// created, created and never started, playing, and after the sound ended.
TEST_F(CinSoundStream, StopAlwaysReturnsAndFreesTheQueue) {
    {
        aCinSound s;
        s.Append(Pcm(0, 100));
        StopWithin(s);
        EXPECT_EQ(s.Queued(), 0u);
    }
    {
        aCinSound s;
        ASSERT_TRUE(s.Create(&platform.sound, 2, 16, 22050, -16384));
        s.Append(Pcm(0, 100));
        s.Append(Pcm(100, 100));
        StopWithin(s);
        EXPECT_EQ(s.Queued(), 0u);
        EXPECT_EQ(s.Buffer(), nullptr);
        StopWithin(s);
    }
    {
        aCinSound s;
        ASSERT_TRUE(s.Create(&platform.sound, 2, 16, 22050, -16384));
        s.Append(Pcm(0, 8000));
        s.Append(Pcm(8000, 8000));
        Start(s);
        Run(s, 100);
        EXPECT_TRUE(s.Playing());
        StopWithin(s);
        EXPECT_FALSE(s.Playing());
        EXPECT_EQ(s.Queued(), 0u);
    }
    {
        aCinSound s;
        ASSERT_TRUE(s.Create(&platform.sound, 2, 16, 22050, -16384));
        Start(s);  // nothing queued at all
        Run(s, 1000);
        EXPECT_TRUE(s.ThreadEnded());
        StopWithin(s);
    }
    {
        // Stopped while the clock stands still: no notification will come.
        aCinSound s;
        ASSERT_TRUE(s.Create(&platform.sound, 2, 16, 22050, -16384));
        s.Append(Pcm(0, 8000));
        Start(s);
        StopWithin(s);
    }
}

// A buffer that refuses its notifications would loop its first fill for ever,
// as nothing would wake the refill thread: Start gives up and plays nothing.
TEST_F(CinSoundStream, StartGivesUpWhenTheNotificationsAreRefused) {
    NotifyRefusingSound device(platform.sound);
    aCinSound s;
    ASSERT_TRUE(s.Create(&device, 2, 16, 22050, -16384));
    s.Append(Pcm(0, 8000));
    ExpectStartRefused(platform, s);
    StopWithin(s);
}

// The main thread appends while the refill thread takes and frees.
TEST_F(CinSoundStream, ConcurrentAppendWhileRefilling) {
    aCinSound s;
    ASSERT_TRUE(s.Create(&platform.sound, 2, 16, 22050, -1024));
    std::vector<std::uint8_t> all;
    Start(s);
    std::size_t frames = 0;
    for (int i = 0; i < 200; ++i) {
        const std::vector<std::uint8_t> rec = Pcm(frames, 30);
        frames += 30;
        all.insert(all.end(), rec.begin(), rec.end());
        s.Append(rec);
        Run(s, 1);
    }
    Run(s, 200);
    const std::vector<std::int16_t> out = platform.sound.TakeCaptured();
    const std::vector<std::int16_t> want = CinSoundSamples(all);
    // The first buffer (256 frames) was filled before anything was queued.
    ASSERT_GE(out.size(), 512 + want.size());
    EXPECT_TRUE(std::equal(want.begin(), want.end(), out.begin() + 512));
    StopWithin(s);
}

}  // namespace
