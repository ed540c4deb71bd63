// The movie player headless: 30-frame movies made by the writer, played
// through the read-ahead thread onto a recording device, their sound onto
// the headless mixer. The clock is the test's: every millisecond the player
// sleeps is rendered and answered by the refill thread before the next, so
// the sound heard is exact.
#include "engine/cinema/aCinMov.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/sound/Noice.h"
#include "engine/shell/Shell.h"
#include "engine/cinema/aCinMovScene.h"
#include "engine/sound/aSoundHandler.h"
#include "engine/sound/aSoundItem.h"
#include "engine/image/aImage.h"
#include "engine/video/aVideoDevice.h"
#include "platform/VirtualKey.h"
#include "tests/support/FakeAppPaths.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RefillStepper.h"
#include "tests/support/SoundFixture.h"
#include "tests/support/SubtitleScreen.h"
#include "tests/support/TestPlatform.h"
#include "tools/lib/Ci2Writer.h"
#include "tools/lib/CinemaPicture.h"

namespace {

constexpr std::uint32_t kWidth = 64;
constexpr std::uint32_t kHeight = 32;
constexpr int kFrames = 30;
constexpr std::size_t kFrameSound = 5880;  // 1/15 s of 22050 Hz 16-bit stereo

std::uint64_t Hash(const std::uint8_t* p, std::size_t n, std::uint64_t h = 1469598103934665603ull) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Picture k: blocks that differ from frame to frame, fewer than 4096.
std::vector<std::uint32_t> CinMovPicture(int k) {
    std::vector<std::uint32_t> px(kWidth * kHeight);
    for (std::uint32_t y = 0; y < kHeight; ++y)
        for (std::uint32_t x = 0; x < kWidth; ++x)
            px[y * kWidth + x] = 0xFF000000u | static_cast<std::uint32_t>(k * 0x050301 + (x / 4) * 0x0A00 + y * 7);
    return px;
}

std::uint64_t PictureHash(int k) {
    const std::vector<std::uint32_t> px = CinMovPicture(k);
    return Hash(reinterpret_cast<const std::uint8_t*>(px.data()), px.size() * 4);
}

CinemaFrame CinMovFrame(int k) {
    CinemaPictureCode code;
    const std::vector<std::uint32_t> px = CinMovPicture(k);
    EXPECT_TRUE(CinemaPictureToCodebook(px, kWidth, kHeight, 4, false, code));
    return BuildCinemaFrame(kWidth, kHeight, 4, false, code.grid, &code.codebook,
                            static_cast<std::uint16_t>(code.codebook.size() - 1));
}

// Sound bytes numbered from `from` (16-bit samples that never repeat).
std::vector<std::uint8_t> MoviePcm(std::size_t from, std::size_t bytes) {
    std::vector<std::uint8_t> v(bytes);
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        const auto s = static_cast<std::int16_t>(((from + i) / 2) % 30000 + 1);
        std::memcpy(&v[i], &s, 2);
    }
    return v;
}

class FakeScene final : public aCinMovScene {
public:
    plat::SoundDevice* MovieSoundDevice() override { return device; }
    bool SoundVolume(float& percent) override {
        percent = volume;
        return hasVolume;
    }
    aSoundHandler* GetSouHan() override { return sounds; }
    void DrawCloseUp(std::int32_t id) override {
        closeUps += id == 1;
        if (onCloseUp) onCloseUp();
    }

    plat::SoundDevice* device = nullptr;
    bool hasVolume = false;
    float volume = 100;
    aSoundHandler* sounds = nullptr;
    int closeUps = 0;
    std::function<void()> onCloseUp;
};

// Plays with a hang made a failure.
void PlayWithin(aCinMov& movie, std::int32_t y = 16) {
    auto done = std::async(std::launch::async, [&] { movie.Play(0, y); });
    ASSERT_EQ(done.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "Play hangs";
}

// Hashes every picture it is given; Flip may move the clock.
class HashingDevice final : public aVideoDevice {
public:
    void Update(aImage* image, std::int32_t x, std::int32_t y, std::uint8_t mode) override {
        std::uint64_t h = Hash(nullptr, 0);
        for (std::int32_t r = 0; r < image->Height(); ++r)
            h = Hash(image->Pixels() + static_cast<std::size_t>(r) * image->Stride(),
                     static_cast<std::size_t>(image->Width()) * 4, h);
        hashes.push_back(h);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 16);
        EXPECT_EQ(mode, kUpdateDisplay);
    }
    std::int32_t Flip() override {
        if (onFlip) onFlip(++flips);
        return 0;
    }

    std::vector<std::uint64_t> hashes;
    int flips = 0;
    std::function<void(int)> onFlip;
};

// The player's clock: each millisecond is rendered, and the refill thread's
// answer to what fired is awaited before the next.
class SoundStepClock final : public plat::Clock {
public:
    SoundStepClock(TestPlatform& p, aCinMov& movie) : p_(p), movie_(movie), stepper_(p) {}
    std::uint32_t Now() override { return p_.clock.Now(); }
    void Sleep(std::uint32_t ms) override {
        for (std::uint32_t i = 0; i < (ms == 0 ? 1 : ms); ++i) stepper_.Step(movie_.Sound());
    }
    void Mark() { stepper_.Mark(movie_.Sound()); }

private:
    TestPlatform& p_;
    aCinMov& movie_;
    RefillStepper stepper_;
};

class CinMovStream : public ::testing::Test {
protected:
    CinMovStream() {
        paths.install = "";
        EXPECT_TRUE(platform.sound.Open());
        platform.sound.SetCapture(true);
        platform.sound.SetRecordFired(true);
    }

    // The hashes of frames, for comparing with what the device was given.
    static std::vector<std::uint64_t> Hashes(const std::vector<int>& frames) {
        std::vector<std::uint64_t> v;
        for (int k : frames) v.push_back(PictureHash(k));
        return v;
    }
    static std::vector<int> AllFrames() {
        std::vector<int> v;
        for (int k = 0; k < kFrames; ++k) v.push_back(k);
        return v;
    }

    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        platform.WriteHostFile(name, std::string(bytes.begin(), bytes.end()));
    }

    TestPlatform platform;
    FakeAppPaths paths;
    FakeScene scene;
    HashingDevice device;
    LogCapture log;
};

TEST_F(CinMovStream, FramesShownInOrderWithTheCloseUp) {
    Ci2Header h{static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};
    Ci2Writer w(h, {Ci2SoundChannel{2, 16, 22050}});
    for (int k = 0; k < kFrames; ++k) {
        w.AddSound('A', MoviePcm(0, 100));  // another track: skipped
        w.AddFrame(CinMovFrame(k), k % 3 == 0 ? 'U' : 'S');
    }
    ASSERT_TRUE(w.WriteFile(platform.HostPath("mov.ci2")));
    aCinMov movie(&scene);
    ASSERT_TRUE(movie.Init("", "mov.ci2", &device, 0, 1));
    EXPECT_FALSE(movie.SubtitlesOn());
    EXPECT_NEAR(movie.FramePeriod(), 1000.0f / 15, 1e-3);
    platform.window.KeyDown('A');
    PlayWithin(movie);
    EXPECT_EQ(device.hashes, Hashes(AllFrames()));
    EXPECT_EQ(scene.closeUps, kFrames);
    EXPECT_EQ(platform.window.QueuedEvents(), 0u);  // key events discarded
    EXPECT_TRUE(log.Lines().empty());
    movie.Close();
    movie.Close();
}

TEST_F(CinMovStream, SoundTrackIsHeardAsWritten) {
    struct Case {
        std::size_t first;   // bytes of the first record
        std::size_t second;  // and of the second, before frame 1
        bool shortFirst;
    };
    for (const Case c : {Case{4 * kFrameSound, kFrameSound, false}, Case{1000, 3 * kFrameSound, true}}) {
        Ci2Header h{static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};
        Ci2Writer w(h, {Ci2SoundChannel{2, 16, 22050}, Ci2SoundChannel{1, 8, 11025}});
        std::vector<std::uint8_t> all = MoviePcm(0, c.first);
        w.AddSound('Z', all);
        for (int k = 0; k < kFrames; ++k) {
            if (k >= 1 && k <= 16) {
                const std::vector<std::uint8_t> rec = MoviePcm(all.size(), k == 1 ? c.second : kFrameSound);
                all.insert(all.end(), rec.begin(), rec.end());
                w.AddSound('Z', rec);
            }
            w.AddSound('A', MoviePcm(0, 300));
            w.AddFrame(CinMovFrame(k));
        }
        ASSERT_TRUE(w.WriteFile(platform.HostPath("mov.ci2")));
        scene.device = &platform.sound;
        aCinMov movie(&scene);
        SoundStepClock clock(platform, movie);
        plat::Services services = plat::Current();
        services.clock = &clock;
        const plat::Services previous = plat::Install(services);
        ASSERT_TRUE(movie.Init("", "mov.ci2", &device, 0, 1));
        EXPECT_TRUE(movie.SoundOn());
        platform.sound.TakeCaptured();
        clock.Mark();
        PlayWithin(movie);
        plat::Install(previous);
        EXPECT_EQ(device.hashes, Hashes(AllFrames()));
        device.hashes.clear();
        EXPECT_TRUE(movie.Sound().ThreadEnded()) << "an empty queue for a buffer ends the sound";

        std::vector<std::int16_t> want(all.size() / 2);
        std::memcpy(want.data(), all.data(), want.size() * 2);
        if (c.shortFirst) {
            // The first record, silence to the end of the first buffer, the rest.
            want.insert(want.begin() + 500, 8192 - 500, 0);
        }
        // The output from where the track starts: the movie polls Escape
        // before its first record, so the device ran a moment before it.
        std::vector<std::int16_t> out = platform.sound.TakeCaptured();
        const auto begin = std::find_if(out.begin(), out.end(), [](std::int16_t v) { return v != 0; });
        ASSERT_LT(begin - out.begin(), 200);
        out.erase(out.begin(), begin);
        ASSERT_GE(out.size(), want.size() + 2 * 4096);
        EXPECT_TRUE(std::equal(want.begin(), want.end(), out.begin())) << c.first;
        std::size_t loud = 0;
        for (std::size_t i = want.size(); i < out.size(); ++i) loud += out[i] != 0;
        EXPECT_EQ(loud, 0u) << c.first;
        EXPECT_TRUE(log.Lines().empty());
    }
}

// The first three pictures shown have black bands above and below them on
// the screen; later ones leave the screen there alone.
TEST_F(CinMovStream, BlackBandsOnTheFirstThreeFrames) {
    ResetShell();
    platform.display.SetRefreshRate(0);
    ASSERT_TRUE(InitDirectDraw());
    ASSERT_TRUE(InitDisplayMode(640, 480, 16));
    plat::Display& screen = platform.display;
    ASSERT_TRUE(screen.Fill({0, 0, 640, 480}, 0xFFFF));
    // Each frame, before it is shown: are both bands black? Then they are
    // painted over, so a band found black again was filled again.
    std::vector<bool> black;
    scene.onCloseUp = [&] {
        bool all = true;
        {
            plat::ScopedLock lock(screen);
            ASSERT_TRUE(lock);
            for (int y : {0, 15, 464, 479})
                for (int x : {0, 321, 639}) {
                    const std::uint8_t* q = lock.Pixels() + y * lock.Pitch() + x * 2;
                    all = all && q[0] == 0 && q[1] == 0;
                }
            // Just outside the bands the screen is not touched.
            for (int y : {16, 463}) {
                const std::uint8_t* q = lock.Pixels() + y * lock.Pitch() + 600 * 2;
                EXPECT_EQ(q[0] | q[1] << 8, 0xFFFF) << y;
            }
        }
        black.push_back(all);
        ASSERT_TRUE(screen.Fill({0, 0, 640, 16}, 0xFFFF));
        ASSERT_TRUE(screen.Fill({0, 464, 640, 480}, 0xFFFF));
    };
    Ci2Header h{static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};
    Ci2Writer w(h);
    for (int k = 0; k < 6; ++k) w.AddFrame(CinMovFrame(k), 'U');
    ASSERT_TRUE(w.WriteFile(platform.HostPath("mov.ci2")));
    aCinMov movie(&scene);
    ASSERT_TRUE(movie.Init("", "mov.ci2", &device, 0, 1));
    PlayWithin(movie);
    EXPECT_EQ(black, (std::vector<bool>{true, true, true, false, false, false}));
    ResetShell();
}

// On a clock that jumps, late S frames are dropped and late U frames kept.
TEST_F(CinMovStream, LateSFramesDroppedAndUFramesKept) {
    Ci2Header h{static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};
    Ci2Writer w(h);
    for (int k = 0; k < kFrames; ++k) w.AddFrame(CinMovFrame(k), k == 7 || k == 9 ? 'U' : 'S');
    ASSERT_TRUE(w.WriteFile(platform.HostPath("mov.ci2")));
    // After frame 5 is shown the clock leaps a third of a second.
    device.onFlip = [&](int flip) {
        if (flip == 6) platform.clock.Advance(400);
    };
    aCinMov movie(&scene);
    ASSERT_TRUE(movie.Init("", "mov.ci2", &device, 0, 1));
    PlayWithin(movie);
    // Frames 6 and 8 come too late; from frame 10 the movie is on time again.
    std::vector<int> shown = {0, 1, 2, 3, 4, 5, 7, 9};
    for (int k = 10; k < kFrames; ++k) shown.push_back(k);
    EXPECT_EQ(device.hashes, Hashes(shown));
}

// Escape ends the movie at once, once it is released.
TEST_F(CinMovStream, EscapeEndsTheMovie) {
    Ci2Header h{static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};
    Ci2Writer w(h, {Ci2SoundChannel{2, 16, 22050}});
    for (int k = 0; k < kFrames; ++k) {
        w.AddSound('Z', MoviePcm(0, kFrameSound));
        w.AddFrame(CinMovFrame(k));
    }
    ASSERT_TRUE(w.WriteFile(platform.HostPath("mov.ci2")));
    scene.device = &platform.sound;
    aCinMov movie(&scene);
    ASSERT_TRUE(movie.Init("", "mov.ci2", &device, 0, 1));
    const std::uint32_t t0 = platform.clock.Now();
    platform.window.At(t0 + 340, [](plat::HeadlessWindow& win) { win.KeyDown(plat::key::Escape); });
    platform.window.At(t0 + 400, [](plat::HeadlessWindow& win) { win.KeyUp(plat::key::Escape); });
    PlayWithin(movie);
    ASSERT_GE(device.hashes.size(), 3u);
    EXPECT_LT(device.hashes.size(), 10u);
    std::vector<int> first;
    for (std::size_t k = 0; k < device.hashes.size(); ++k) first.push_back(static_cast<int>(k));
    EXPECT_EQ(device.hashes, Hashes(first));
    EXPECT_GE(platform.clock.Now(), t0 + 400);  // held until released
    EXPECT_EQ(platform.window.QueuedEvents(), 0u);
    EXPECT_FALSE(movie.Sound().Playing());
}

// The installed clock with its sleeps counted.
class CountingClock final : public plat::Clock {
public:
    explicit CountingClock(plat::Clock& clock) : clock_(clock) {}
    std::uint32_t Now() override { return clock_.Now(); }
    void Sleep(std::uint32_t ms) override {
        ++sleeps;
        clock_.Sleep(ms);
    }
    int sleeps = 0;

private:
    plat::Clock& clock_;
};

// Between frames the player waits for the frame's time or for input rather
// than in steps of a millisecond, and Escape or a close that comes during a
// long wait ends the movie when it comes.
TEST_F(CinMovStream, TheWaitBetweenFramesEndsOnEscapeOrACloseWhenItComes) {
    Ci2Header h{static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};
    Ci2Writer w(h);
    for (int k = 0; k < kFrames; ++k) w.AddFrame(CinMovFrame(k));
    ASSERT_TRUE(w.WriteFile(platform.HostPath("mov.ci2")));
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "close" : "escape");
        device.hashes.clear();
        CountingClock clock(platform.clock);
        plat::Services services = plat::Current();
        services.clock = &clock;
        const plat::Services previous = plat::Install(services);
        aCinMov movie(&scene);
        ASSERT_TRUE(movie.Init("", "mov.ci2", &device, 0, 1));
        movie.SetFramePeriod(1000.0f);  // a frame a second
        const std::uint32_t t0 = platform.clock.Now();
        int sleepsBefore = -1;
        platform.window.At(t0 + 2500, [close, &clock, &sleepsBefore](plat::HeadlessWindow& win) {
            sleepsBefore = clock.sleeps;
            if (close)
                win.RequestClose();
            else
                win.KeyDown(plat::key::Escape);
        });
        // Held a tenth of a second, as a person does.
        const std::uint32_t end = close ? 2500 : 2600;
        if (!close) platform.window.At(t0 + end, [](plat::HeadlessWindow& win) { win.KeyUp(plat::key::Escape); });
        PlayWithin(movie);
        plat::Install(previous);
        // Frames 0 to 2 came (each up to 50 ms early); frame 3 was awaited.
        EXPECT_EQ(device.hashes, Hashes({0, 1, 2}));
        EXPECT_GE(platform.clock.Now() - t0, end);
        EXPECT_LE(platform.clock.Now() - t0, end + 10);
        EXPECT_GE(sleepsBefore, 0);
        EXPECT_LT(sleepsBefore, 30);  // a millisecond at a time made thousands
        EXPECT_EQ(platform.window.CloseRequested(), close);  // left for the shell
        plat::WindowEvent e;
        while (platform.window.PeekEvent(e)) {
        }
    }
}

// A track the file does not have: no sound, track 1 read and dropped, the
// others skipped, every frame shown.
TEST_F(CinMovStream, MissingChannelPlaysSilent) {
    Ci2Header h{static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};
    Ci2Writer w(h, {Ci2SoundChannel{2, 16, 22050}});
    for (int k = 0; k < kFrames; ++k) {
        w.AddSound('Z', MoviePcm(0, kFrameSound));
        w.AddSound('B', MoviePcm(0, 77));
        w.AddFrame(CinMovFrame(k));
    }
    ASSERT_TRUE(w.WriteFile(platform.HostPath("mov.ci2")));
    scene.device = &platform.sound;
    aCinMov movie(&scene);
    ASSERT_TRUE(movie.Init("", "mov.ci2", &device, 0, 2));
    EXPECT_FALSE(movie.SoundOn());
    EXPECT_EQ(movie.SoundChannel(), 1);
    platform.sound.TakeCaptured();
    PlayWithin(movie);
    EXPECT_EQ(device.hashes, Hashes(AllFrames()));
    for (std::int16_t s : platform.sound.TakeCaptured()) ASSERT_EQ(s, 0);
    EXPECT_TRUE(log.Lines().empty());
}

// Channel records the buffer cannot hold play the movie without sound.
TEST_F(CinMovStream, BadChannelRecordsPlayWithoutSound) {
    const Ci2SoundChannel bad[] = {{2, 0, 22050}, {3, 16, 22050}, {1, 12, 22050}, {1, 16, 0}, {1, 16, 96001}};
    for (const Ci2SoundChannel& ch : bad) {
        Ci2Header h{static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};
        Ci2Writer w(h, {ch});
        for (int k = 0; k < 3; ++k) {
            w.AddSound('Z', MoviePcm(0, 1000));
            w.AddFrame(CinMovFrame(k));
        }
        ASSERT_TRUE(w.WriteFile(platform.HostPath("mov.ci2")));
        scene.device = &platform.sound;
        aCinMov movie(&scene);
        ASSERT_TRUE(movie.Init("", "mov.ci2", &device, 0, 1));
        EXPECT_FALSE(movie.SoundOn()) << int(ch.channels) << " " << int(ch.bits) << " " << ch.rate;
        PlayWithin(movie);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error 0: aCinMov::Init -> Wrong sound format 1"})
            << int(ch.channels) << " " << int(ch.bits) << " " << ch.rate;
        log.Clear();
    }
    EXPECT_EQ(device.hashes.size(), 15u);
}

// A sound record's size comes from the file: up to 10,000,000 bytes it is
// read or skipped (here the file ends first: the read fails, the skip runs
// past the end and the next record's type cannot be read), above that it is
// refused at once, on the track played and on another alike.
TEST_F(CinMovStream, SoundRecordsAboveTenMillionBytesAreRefused) {
    struct Case {
        char track;
        std::uint32_t size;
        std::vector<std::string> log;
    };
    const std::vector<std::string> tried = {"Error 5: aFileIo::Read -> Trying:  1", "Error 5: aFileIo::Read -> Trying:  2",
                                            "Error 5: aFileIo::Read -> Trying:  3"};
    const std::string played = "Error 10000: CIN PLAYED:  big.ci2";
    const Case cases[] = {
        {'Z', 10000000,
         {tried[0], tried[1], tried[2], played, "Error 10000: aCinMov::ReadSound -> Can not read Cin isImage -> Sound",
          played, "Error 10000: aCinMov::Play -> Can not read Sound ->   3"}},
        {'Z', 10000001,
         {"Error 0: aCinMov::ReadSound -> numberOfBytes has wrong value  10000001", played,
          "Error 10000: aCinMov::Play -> Can not read Sound ->   3"}},
        {'A', 10000000,
         {tried[0], tried[1], tried[2], played, "Error 10000: aCinMov::Play -> Can not read Cin typeCinData ->  3"}},
        {'A', 10000001,
         {"Error 0: aCinMov::SkipSound -> numberOfBytes has wrong value  10000001", played,
          "Error 10000: aCinMov::Play -> Can not Skip Sound ->   3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.track << " " << c.size);
        Ci2Header h{static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};
        h.frameCount = kFrames;
        Ci2Writer w(h, {Ci2SoundChannel{2, 16, 22050}, Ci2SoundChannel{2, 16, 22050}});
        for (int k = 0; k < 3; ++k) w.AddFrame(CinMovFrame(k));
        std::vector<std::uint8_t> bytes = w.Bytes();
        // The record's type and size, then far fewer bytes than it claims.
        bytes.push_back(static_cast<std::uint8_t>(c.track));
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(c.size >> (8 * i)));
        bytes.resize(bytes.size() + 3 * aCinMov::kSoundPiece, 0x11);
        Write("big.ci2", bytes);
        scene.device = &platform.sound;
        aCinMov movie(&scene);
        ASSERT_TRUE(movie.Init("", "big.ci2", &device, 0, 1));
        PlayWithin(movie);
        EXPECT_FALSE(movie.IsOpen());
        EXPECT_EQ(device.hashes, Hashes({0, 1, 2}));
        device.hashes.clear();
        EXPECT_EQ(log.Lines(), c.log);
        log.Clear();
    }
}

// A rate of 0 plays at 15 frames a second with its log line.
TEST_F(CinMovStream, RateZeroPlaysAtFifteen) {
    Ci2Header h{static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};
    h.rate100 = 0;
    Ci2Writer w(h);
    for (int k = 0; k < kFrames; ++k) w.AddFrame(CinMovFrame(k));
    ASSERT_TRUE(w.WriteFile(platform.HostPath("mov.ci2")));
    aCinMov movie(&scene);
    ASSERT_TRUE(movie.Init("", "mov.ci2", &device, 0, 1));
    EXPECT_NEAR(movie.FramePeriod(), 1000.0f / 15, 1e-3);
    const std::uint32_t t0 = platform.clock.Now();
    PlayWithin(movie);
    EXPECT_EQ(device.hashes, Hashes(AllFrames()));
    // 29 frame periods less the lead.
    EXPECT_GE(platform.clock.Now() - t0, 1933u - 50u);
    EXPECT_LT(platform.clock.Now() - t0, 2100u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "Error 0: aCinMov::Init -> Wrong frame rate 0");
}

// A bad record type and a file that ends early stop the movie, logged.
TEST_F(CinMovStream, BadRecordsEndTheMovie) {
    Ci2Header h{static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};
    h.frameCount = kFrames;
    Ci2Writer w(h);
    for (int k = 0; k < 10; ++k) w.AddFrame(CinMovFrame(k));
    std::vector<std::uint8_t> bytes = w.Bytes();
    Write("short.ci2", bytes);
    bytes.push_back('Q');
    const std::vector<std::uint8_t> more = [&] {
        Ci2Writer tail(h);
        tail.AddFrame(CinMovFrame(10));
        return tail.Bytes();
    }();
    bytes.insert(bytes.end(), more.begin(), more.end());
    Write("q.ci2", bytes);
    {
        aCinMov movie(&scene);
        ASSERT_TRUE(movie.Init("", "q.ci2", &device, 0, 1));
        PlayWithin(movie);
        EXPECT_FALSE(movie.IsOpen());
        const std::vector<std::string> want = {
            "Error 10000: CIN PLAYED:  q.ci2",
            "Error 10000: aCinMov::Play -> Error in typeCinData ->  10",
            "Error 10000: aCinMov::Play -> Error in typeCinData ->  81",
        };
        EXPECT_EQ(log.Lines(), want);
    }
    log.Clear();
    {
        aCinMov movie(&scene);
        ASSERT_TRUE(movie.Init("", "short.ci2", &device, 0, 1));
        PlayWithin(movie);
        EXPECT_FALSE(movie.IsOpen());
        ASSERT_GE(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines().end()[-2], "Error 10000: CIN PLAYED:  short.ci2");
        EXPECT_EQ(log.Lines().back(), "Error 10000: aCinMov::Play -> Can not read Cin typeCinData ->  10");
    }
    EXPECT_EQ(device.hashes.size(), 20u);
}

// A 2 MB sound record, on the track played and on another, is read or
// skipped without waiting beyond the read-ahead window.
TEST_F(CinMovStream, TwoMegabyteSoundRecordsNeverHang) {
    for (const char track : {'Z', 'A'}) {
        Ci2Header h{static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};
        Ci2Writer w(h, {Ci2SoundChannel{2, 16, 22050}, Ci2SoundChannel{2, 16, 22050}});
        for (int k = 0; k < kFrames; ++k) {
            if (k == 2) w.AddSound(track, MoviePcm(0, 2 * 1024 * 1024));
            w.AddFrame(CinMovFrame(k));
        }
        ASSERT_TRUE(w.WriteFile(platform.HostPath("big.ci2")));
        scene.device = &platform.sound;
        aCinMov movie(&scene);
        ASSERT_TRUE(movie.Init("", "big.ci2", &device, 0, 1));
        PlayWithin(movie);
        EXPECT_EQ(device.hashes, Hashes(AllFrames())) << track;
        device.hashes.clear();
        EXPECT_TRUE(log.Lines().empty()) << track;
    }
}

TEST_F(CinMovStream, InitFailures) {
    aCinMov movie(&scene);
    EXPECT_FALSE(movie.Init("", "mov.ci2", nullptr, 0, 1));
    EXPECT_FALSE(movie.Init("", "none.ci2", &device, 0, 1));
    platform.WriteHostFile("bad.ci2", "not a movie");
    EXPECT_FALSE(movie.Init("", "bad.ci2", &device, 0, 1));
    EXPECT_FALSE(movie.IsOpen());
    const std::vector<std::string> lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Error 10000: aCinMov::Init -> Video buffer is NULL mov.ci2");
    EXPECT_EQ(lines.back(), "Error 10000: aCinMov::Init -> Can not read Cin Frame Size bad.ci2");
    // Play without a movie runs its clean-up and returns.
    PlayWithin(movie);
}

// The movie in its scene: the mixer on the headless device with two ambient
// sounds moving to the next screen, the dialogue handler with a font on a
// 32-bit screen.
class CinMovStreamScene : public ::testing::Test, public SoundFixture {
protected:
    CinMovStreamScene() {
        OpenDevice();
        for (std::uint32_t id : {1u, 2u}) {
            const std::string name = "amb" + std::to_string(id) + ".wav";
            WriteWave(name, 100);
            EXPECT_TRUE(NoiceAdd(id, 2, name.c_str(), 0, 0, false, 0));
        }
        // Sound 1 fades from 100 to 40 over the movie; sound 2 is not on
        // the next screen and fades out over its own 9 steps.
        Item(next, 1, 40, 10);
        Item(act, 1, 100, 10)->Play();
        Item(act, 2, 100, 10)->Play();
        sounds.Init();
        sounds.SetActList(&act);
        sounds.SetNextList(&next);
        sounds.SetState(1);
        EXPECT_TRUE(sounds.PrepareTransition());
        scene.sounds = &sounds;

        Ci2Header h{static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};
        Ci2Writer w(h);
        for (int k = 0; k < kFrames; ++k) w.AddFrame(CinMovFrame(k));
        EXPECT_TRUE(w.WriteFile(p.HostPath("mov.ci2")));
    }
    ~CinMovStreamScene() override {
        sounds.DeInit();
        for (aSoundItem* i : items) delete i;
    }

    aSoundItem* Item(aPtrArray& list, std::uint32_t sound, std::int32_t volume, std::int32_t frames) {
        auto* i = new aSoundItem;
        items.push_back(i);
        EXPECT_TRUE(i->InitAmbient(sound, volume, 0, 1, 1, 1, frames));
        list.Add(i);
        return i;
    }
    bool Playing(std::uint32_t id) { return NoiceIdFind(id)->IsPlaying(); }
    // Whether anything is drawn in the subtitle band at the bottom.
    bool SubtitleShown() {
        plat::ScopedLock lock(p.display);
        for (std::int32_t y = 430; y < 480; ++y)
            for (std::int32_t x = 0; x < 640; ++x) {
                std::uint32_t v;
                std::memcpy(&v, lock.Pixels() + y * lock.Pitch() + x * 4, 4);
                if (v & 0xFFFFFF) return true;
            }
        return false;
    }

    SubtitleScreen screen{p, dialogs};
    aPtrArray act, next;
    aSoundHandler sounds;
    std::vector<aSoundItem*> items;
    FakeScene scene;
    HashingDevice device;
};

// The subtitles of mov.dia run from the movie's start: drawn over each
// frame until their end is reported, like any dialogue's; the ambient
// sounds fade frame by frame.
TEST_F(CinMovStreamScene, SubtitlesAndFadesFollowTheFrames) {
    WriteLyrics("mov.", "0 The gate opens\r\n1000 end\r\n");
    aCinMov movie(&scene);
    ASSERT_TRUE(movie.Init("", "mov.ci2", &device, 0, 1));
    EXPECT_TRUE(movie.SubtitlesOn());
    std::vector<bool> subtitle;
    std::vector<std::int32_t> volume1;
    std::vector<bool> playing2;
    scene.onCloseUp = [&] {
        subtitle.push_back(dialogs.IsPlaying(aCinMov::kSubtitleDialogue) && SubtitleShown());
        volume1.push_back(NoiceIdFind(1)->volume);
        playing2.push_back(Playing(2));
        p.display.Fill({0, 0, 640, 480}, 0);
    };
    PlayWithin(movie);
    ASSERT_EQ(subtitle.size(), static_cast<std::size_t>(kFrames));
    // 1000 ms is frame 15's time; a frame may be shown up to 50 ms early.
    const auto shown = static_cast<int>(std::find(subtitle.begin(), subtitle.end(), false) - subtitle.begin());
    EXPECT_GE(shown, 14);
    EXPECT_LE(shown, 16);
    EXPECT_EQ(std::count(subtitle.begin(), subtitle.end(), true), shown);
    EXPECT_EQ(log.Matching("MediaEndEvent 500001,"), std::vector<std::string>{"MediaEndEvent 500001,5,4097"});
    EXPECT_EQ(dialogs.Count(), 0);
    // 29 steps from 100 to 40, the first after frame 0.
    EXPECT_EQ(volume1.front(), 100);
    EXPECT_TRUE(std::is_sorted(volume1.rbegin(), volume1.rend()));
    EXPECT_GT(volume1[15], 40);
    EXPECT_EQ(NoiceIdFind(1)->volume, 40);
    EXPECT_TRUE(Playing(1));
    for (int k = 0; k < kFrames; ++k) EXPECT_EQ(playing2[k], k <= 9) << k;
    EXPECT_TRUE(errors.Lines().empty()) << testing::PrintToString(errors.Lines());
}

// Escape completes every fade at once; the subtitles are taken away.
TEST_F(CinMovStreamScene, EscapeCompletesTheFades) {
    WriteLyrics("mov.", "0 The gate opens\r\n100000 end\r\n");
    aCinMov movie(&scene);
    ASSERT_TRUE(movie.Init("", "mov.ci2", &device, 0, 1));
    const std::uint32_t t0 = p.clock.Now();
    p.window.At(t0 + 140, [](plat::HeadlessWindow& win) { win.KeyDown(plat::key::Escape); });
    p.window.At(t0 + 220, [](plat::HeadlessWindow& win) { win.KeyUp(plat::key::Escape); });
    PlayWithin(movie);
    EXPECT_LT(device.hashes.size(), 5u);
    EXPECT_EQ(NoiceIdFind(1)->volume, 40);
    EXPECT_FALSE(Playing(2));
    EXPECT_EQ(sounds.FadeOutGroup().count, 0);
    EXPECT_EQ(dialogs.Count(), 0);
    EXPECT_TRUE(errors.Lines().empty()) << testing::PrintToString(errors.Lines());
}

// Fades the movie cannot give (a movie of 1 frame has no step) stop the
// screen's sounds and drop the transition.
TEST_F(CinMovStreamScene, RefusedFadesStopTheSounds) {
    Ci2Header h{static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};
    Ci2Writer w(h);
    w.AddFrame(CinMovFrame(0));
    ASSERT_TRUE(w.WriteFile(p.HostPath("one.ci2")));
    aCinMov movie(&scene);
    ASSERT_TRUE(movie.Init("", "one.ci2", &device, 0, 1));
    EXPECT_EQ(sounds.GetState(), 0);
    EXPECT_FALSE(Playing(1));
    EXPECT_FALSE(Playing(2));
    PlayWithin(movie);
    EXPECT_EQ(device.hashes.size(), 1u);
}

}  // namespace
