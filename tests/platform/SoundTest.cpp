/*
 * Drives a software sound device sample by sample and checks what its buffers play, report and
 * refuse. Most tests pull frames through Render, which mixes directly and leaves the clock alone;
 * two near the end advance the virtual clock and let the device render by itself. The fixture
 * opens the device and turns on recording of output and of fired notifications before a test body
 * runs. Test data are mostly ramps whose left sample equals the frame number, so a misplaced
 * cursor shows up as a wrong value. The last test adds a thread that answers notifications, to
 * check that rendering waits for it.
 */
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/ByteReader.h"
#include "platform/Event.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/VirtualClock.h"

namespace {

using plat::SoundBuffer;

// Default flags for test buffers. Volume, pan and notifications depend on their control flags, so
// tests of refusal pass a smaller set.
constexpr std::uint32_t kAllControls = plat::kSoundCapsCtrlPan | plat::kSoundCapsCtrlVolume |
                                       plat::kSoundCapsCtrlPositionNotify |
                                       plat::kSoundCapsGetCurrentPosition2;

plat::WaveFormat Pcm(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    plat::WaveFormat f;
    f.formatTag = plat::kWaveFormatPcm;
    f.channels = channels;
    f.samplesPerSec = rate;
    f.bitsPerSample = bits;
    // Two channels of 16 bits give 4 bytes. The division truncates, so 12-bit mono comes out as 1.
    f.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    // Needs blockAlign set first: 22050 * 4 = 88200. A test that changes blockAlign afterwards
    // leaves this rate as it was.
    f.avgBytesPerSec = rate * f.blockAlign;
    return f;
}

class Sound : public ::testing::Test {
protected:
    Sound() : sound(clock) {
        // A fatal gtest assertion cannot be used in a constructor, so a failed open is recorded
        // and the test body still runs.
        EXPECT_TRUE(sound.Open());
        sound.SetCapture(true);
        sound.SetRecordFired(true);
    }

    // Returns null when the device refuses the format, size or flags, so callers check the pointer
    // before use. The buffer is exactly as long as bytes and is filled from offset 0.
    std::unique_ptr<SoundBuffer> Make(const plat::WaveFormat& f, const std::vector<std::uint8_t>& bytes,
                                      std::uint32_t flags = kAllControls) {
        auto b = sound.CreateBuffer({flags, static_cast<std::uint32_t>(bytes.size()), f});
        if (!b) return b;
        Fill(*b, 0, bytes);
        return b;
    }
    // Returns void because the fatal assertions return from the function. A failed lock therefore
    // ends only the fill, and the caller carries on with a test already marked failed.
    static void Fill(SoundBuffer& b, std::uint32_t offset, const std::vector<std::uint8_t>& bytes) {
        plat::SoundLock l;
        ASSERT_TRUE(b.Lock(offset, static_cast<std::uint32_t>(bytes.size()), l));
        // A range that runs past the buffer's end comes back as two pieces, the second at the
        // buffer's start, so the source is split at n1. With no wrap n2 is 0 and the second copy
        // is skipped.
        std::memcpy(l.p1, bytes.data(), l.n1);
        if (l.n2) std::memcpy(l.p2, bytes.data() + l.n1, l.n2);
        ASSERT_TRUE(b.Unlock(l));
    }
    // Mixes exactly n frames and returns them.
    std::vector<std::int16_t> Render(std::size_t n) {
        // Left and right samples alternate, so frame k sits at out[2 * k] and out[2 * k + 1].
        std::vector<std::int16_t> out(2 * n);
        sound.Mix(out.data(), n);
        // Empties the capture record, so frames returned here cannot turn up in a later
        // TakeCaptured.
        sound.TakeCaptured();
        return out;
    }

    // Declared before sound, which takes it in its constructor: members are built in this order
    // and destroyed in reverse.
    plat::VirtualClock clock;
    plat::HeadlessSound sound;
};

// 16-bit stereo frames of the given left and right values.
std::vector<std::uint8_t> Frames16(const std::vector<std::pair<std::int16_t, std::int16_t>>& frames) {
    ByteWriter w;
    for (auto [l, r] : frames) {
        w.I16(l);
        w.I16(r);
    }
    return w.Take();
}

// A ramp of n stereo frames: left i, right -i.
std::vector<std::uint8_t> Ramp(int n) {
    // The opposite signs reveal swapped channels. A frame is 4 bytes, so the value k is found at
    // byte 4 * k. Up to 32768 frames fit before the 16-bit value wraps.
    std::vector<std::pair<std::int16_t, std::int16_t>> f;
    for (int i = 0; i < n; ++i) f.push_back({static_cast<std::int16_t>(i), static_cast<std::int16_t>(-i)});
    return Frames16(f);
}

TEST_F(Sound, CreationRefusesWhatTheDeviceRefused) {
    struct Case {
        const char* what;
        std::uint32_t bytes;
        plat::WaveFormat format;
        bool ok;
    };
    plat::WaveFormat adpcm = Pcm(1, 22050, 16);
    adpcm.formatTag = 2;
    plat::WaveFormat badAlign = Pcm(2, 22050, 16);
    // 16-bit stereo needs 4, so the alignment contradicts the other fields.
    badAlign.blockAlign = 2;
    plat::WaveFormat zeroAlign = Pcm(1, 22050, 8);
    zeroAlign.blockAlign = 0;
    plat::WaveFormat threeChannels = Pcm(2, 22050, 16);
    threeChannels.channels = 3;
    // 3 * 16 / 8 = 6, and the 1200 bytes asked for are whole frames of that size, so the channel
    // count alone is at fault.
    threeChannels.blockAlign = 6;
    // The accepted rows sit beside the refused ones: 3 bytes of 8-bit mono are whole frames yet
    // too few, while 4 bytes are enough.
    const Case cases[] = {
        {"size 0", 0, Pcm(2, 22050, 16), false},
        {"size 3", 3, Pcm(1, 22050, 8), false},
        {"size beyond the device", plat::kSoundBufferMaxBytes + 1, Pcm(2, 22050, 16), false},
        {"non-PCM tag", 1000, adpcm, false},
        {"block align 2 for 16-bit stereo", 1000, badAlign, false},
        {"block align 0", 1000, zeroAlign, false},
        {"3 channels", 1200, threeChannels, false},
        {"12 bits", 1000, Pcm(1, 22050, 12), false},
        {"rate 0", 1000, Pcm(1, 0, 16), false},
        {"rate beyond the device", 1000, Pcm(1, 200001, 16), false},
        {"smallest buffer, 8-bit mono 11025 Hz", 4, Pcm(1, 11025, 8), true},
        {"16-bit stereo 44100 Hz", 4000, Pcm(2, 44100, 16), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sound.CreateBuffer({kAllControls, c.bytes, c.format}) != nullptr, c.ok) << c.what;
}

TEST_F(Sound, NoBuffersWithoutAnOpenDevice) {
    // A second device on the same clock, left unopened. It must refuse before Open is called and
    // again after an Open that failed.
    plat::HeadlessSound closed(clock);
    EXPECT_EQ(closed.CreateBuffer({0, 100, Pcm(1, 22050, 16)}), nullptr);
    closed.SetFailOpen(true);
    EXPECT_FALSE(closed.Open());
    EXPECT_EQ(closed.CreateBuffer({0, 100, Pcm(1, 22050, 16)}), nullptr);
}

TEST_F(Sound, OneShotAtTheOutputRatePlaysItsBytesExactlyThenStops) {
    plat::Event stop;
    auto b = Make(Pcm(2, 22050, 16), Ramp(300));
    ASSERT_TRUE(b);
    plat::SoundNotify n{plat::kSoundNotifyAtStop, &stop};
    ASSERT_TRUE(b->SetNotifications({&n, 1}));
    ASSERT_TRUE(b->Play(false));
    EXPECT_EQ(b->Status(), plat::kSoundStatusPlaying);
    // Asks for 100 frames more than the buffer holds, so the end of the data falls inside a single
    // mix and the rest must be silence. Sample 600 is the left half of frame 300.
    auto out = Render(400);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(out[2 * i], i);
        ASSERT_EQ(out[2 * i + 1], -i);
    }
    for (int i = 600; i < 800; ++i) ASSERT_EQ(out[i], 0);
    EXPECT_EQ(b->Status(), 0u);
    // A wait of 0 polls the event without blocking.
    EXPECT_TRUE(stop.Wait(0));
    // Starting from 1 shows that GetPosition really wrote the 0: a finished one-shot has its
    // cursor back at the start.
    std::uint32_t play = 1, write = 1;
    ASSERT_TRUE(b->GetPosition(play, write));
    EXPECT_EQ(play, 0u);
}

TEST_F(Sound, EightBitMono11025IsResampledToSixteenBitStereo) {
    // Samples 0, 16384, -16384, 32512; each output frame between two source
    // frames is their mean, and the last one holds its value.
    auto b = Make(Pcm(1, 11025, 8), {0x80, 0xC0, 0x40, 0xFF});
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->Play(false));
    auto out = Render(10);
    // 8-bit samples are centred on 0x80 and scaled by 256: 0xC0 gives 64 * 256 = 16384. The fourth
    // value is the mean (16384 - 16384) / 2 = 0, the sixth (-16384 + 32512) / 2 = 8064. Four
    // source frames make eight output frames, then silence.
    const std::int16_t expected[] = {0, 8192, 16384, 0, -16384, 8064, 32512, 32512, 0, 0};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(out[2 * i], expected[i]) << i;
        EXPECT_EQ(out[2 * i + 1], expected[i]) << i;
    }
    EXPECT_EQ(b->Status(), 0u);
}

TEST_F(Sound, LoopingWrapsAndNotificationsFireInOffsetOrder) {
    plat::Event a, b, end, stop;
    auto buf = Make(Pcm(2, 22050, 16), Ramp(100));  // 400 bytes
    ASSERT_TRUE(buf);
    // Given out of order: the device fires them by offset.
    const plat::SoundNotify notes[] = {
        {80, &b}, {plat::kSoundNotifyAtStop, &stop}, {40, &a}, {396, &end}};
    ASSERT_TRUE(buf->SetNotifications(notes));
    ASSERT_TRUE(buf->Play(true));
    EXPECT_EQ(buf->Status(), plat::kSoundStatusPlaying | plat::kSoundStatusLooping);

    Render(9);  // the cursor stands at byte 36
    EXPECT_TRUE(sound.TakeFired().empty());
    // 21 frames of 4 bytes move the cursor by 84.
    Render(21);  // 36 -> 120: both offsets reached in one render
    auto fired = sound.TakeFired();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].offset, 40u);
    EXPECT_EQ(fired[1].offset, 80u);
    EXPECT_TRUE(a.Wait(0));
    EXPECT_TRUE(b.Wait(0));

    auto out = Render(150);  // 30 .. 99, then the wrap to 0 .. 79
    for (int i = 0; i < 150; ++i) ASSERT_EQ(out[2 * i], (30 + i) % 100) << i;
    fired = sound.TakeFired();
    ASSERT_EQ(fired.size(), 3u);
    // Byte 396 starts the last frame, so it is passed just before the cursor returns to 0 and
    // comes ahead of the second round of 40 and 80.
    EXPECT_EQ(fired[0].offset, 396u);  // reached at the wrap
    EXPECT_EQ(fired[1].offset, 40u);
    EXPECT_EQ(fired[2].offset, 80u);
    EXPECT_TRUE(end.Wait(0));
    // Wrapping is not a stop, so the stop event stays unset until Stop is called.
    EXPECT_FALSE(stop.Wait(0));

    ASSERT_TRUE(buf->Stop());
    fired = sound.TakeFired();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].offset, plat::kSoundNotifyAtStop);
    EXPECT_TRUE(stop.Wait(0));
    ASSERT_TRUE(buf->Stop());  // already stopped: no second stop event
    EXPECT_TRUE(sound.TakeFired().empty());
}

TEST_F(Sound, NotificationsAreSetOnlyWhileStopped) {
    plat::Event e;
    auto b = Make(Pcm(2, 22050, 16), Ramp(100));
    ASSERT_TRUE(b);
    const plat::SoundNotify ok{100, &e};
    ASSERT_TRUE(b->Play(true));
    // The same notification is accepted after Stop, which shows that the refusal comes from
    // playing and not from the offset.
    EXPECT_FALSE(b->SetNotifications({&ok, 1}));
    ASSERT_TRUE(b->Stop());
    EXPECT_TRUE(b->SetNotifications({&ok, 1}));
    // Offsets must lie below the buffer size; 400 is the first one outside these 400 bytes.
    const plat::SoundNotify pastEnd{400, &e};
    EXPECT_FALSE(b->SetNotifications({&pastEnd, 1}));
    const plat::SoundNotify noEvent{100, nullptr};
    EXPECT_FALSE(b->SetNotifications({&noEvent, 1}));
    // Created without the position-notify flag, so even a valid notification is refused.
    auto plain = Make(Pcm(2, 22050, 16), Ramp(100), plat::kSoundCapsCtrlVolume);
    EXPECT_FALSE(plain->SetNotifications({&ok, 1}));
}

TEST_F(Sound, VolumeAndPanFollowTheDecibelLaw) {
    struct Case {
        std::int32_t volume, pan;
        int left, right;  // of a constant 20000 on both channels
    };
    // Units are hundredths of a decibel, so the gain is 10^(value / 2000): -600 gives 0.501.
    // Volume and pan add up on the attenuated side: for -1000 and -1000 the left gets -1000 (6325)
    // and the right -2000 (2000). For -5000 and 6000 the left reaches -11000 and is silent.
    const Case cases[] = {
        {0, 0, 20000, 20000},         {-600, 0, 10024, 10024},   // -6 dB: x 0.501
        {-2000, 0, 2000, 2000},       {-10000, 0, 0, 0},          // -20 dB, silent
        {0, 2000, 2000, 20000},       {0, -2000, 20000, 2000},    // pan attenuates the other side
        {0, 10000, 0, 20000},         {0, -10000, 20000, 0},
        {-1000, -1000, 6325, 2000},   {-5000, 6000, 0, 63},      // below -10000 together: silent
    };
    for (const Case& c : cases) {
        // The buffer is looping and is destroyed at the end of the pass. If it kept sounding, the
        // next case would read the sum of both.
        auto b = Make(Pcm(2, 22050, 16), Frames16({{20000, 20000}, {20000, 20000}}));
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->SetVolume(c.volume));
        ASSERT_TRUE(b->SetPan(c.pan));
        ASSERT_TRUE(b->Play(true));
        auto out = Render(1);
        EXPECT_NEAR(out[0], c.left, 1) << c.volume << " " << c.pan;
        EXPECT_NEAR(out[1], c.right, 1) << c.volume << " " << c.pan;
    }
    auto b = Make(Pcm(2, 22050, 16), Ramp(4));
    // Volume runs from -10000 to 0 and pan from -10000 to 10000; these values lie one step
    // outside.
    EXPECT_FALSE(b->SetVolume(1));
    EXPECT_FALSE(b->SetVolume(-10001));
    EXPECT_FALSE(b->SetPan(10001));
    EXPECT_FALSE(b->SetPan(-10001));
    auto fixed = Make(Pcm(2, 22050, 16), Ramp(4), plat::kSoundCapsCtrlPositionNotify);
    EXPECT_FALSE(fixed->SetVolume(-100));
    EXPECT_FALSE(fixed->SetPan(100));
}

TEST_F(Sound, VoicesSumWithSaturation) {
    auto a = Make(Pcm(2, 22050, 16), Frames16({{30000, -30000}, {100, -100}}));
    auto b = Make(Pcm(2, 22050, 16), Frames16({{30000, -30000}, {200, -200}}));
    ASSERT_TRUE(a->Play(false));
    ASSERT_TRUE(b->Play(false));
    auto out = Render(2);
    // The sum 60000 is clamped to the 16-bit limit; plain wrapping would give -5536. The second
    // frame stays in range and must come out as the exact sum.
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
    EXPECT_EQ(out[2], 300);
    EXPECT_EQ(out[3], -300);
}

TEST_F(Sound, StatusLossAndRestore) {
    plat::Event stop;
    auto b = Make(Pcm(2, 22050, 16), Ramp(100));
    ASSERT_TRUE(b);
    plat::SoundNotify n{plat::kSoundNotifyAtStop, &stop};
    ASSERT_TRUE(b->SetNotifications({&n, 1}));
    EXPECT_EQ(b->Status(), 0u);
    ASSERT_TRUE(b->Play(false));
    EXPECT_EQ(b->Status(), plat::kSoundStatusPlaying);
    // Play on a buffer that is already playing succeeds and switches it to looping.
    ASSERT_TRUE(b->Play(true));
    EXPECT_EQ(b->Status(), plat::kSoundStatusPlaying | plat::kSoundStatusLooping);

    sound.LoseAllBuffers();
    // Loss replaces the playing and looping bits and counts as a stop, so the stop event is set.
    // Until Restore, locking and playing are refused and the mix is silent.
    EXPECT_EQ(b->Status(), plat::kSoundStatusLost);
    EXPECT_TRUE(stop.Wait(0));
    plat::SoundLock l;
    EXPECT_FALSE(b->Lock(0, 4, l));
    EXPECT_FALSE(b->Play(false));
    EXPECT_EQ(Render(4), std::vector<std::int16_t>(8, 0));

    ASSERT_TRUE(b->Restore());
    EXPECT_EQ(b->Status(), 0u);
    // The contents are gone: the owner refills them.
    ASSERT_TRUE(b->SetPosition(0));
    ASSERT_TRUE(b->Play(false));
    EXPECT_EQ(Render(4), std::vector<std::int16_t>(8, 0));
    ASSERT_TRUE(b->Stop());
    Fill(*b, 0, Ramp(100));
    // Stop keeps the cursor, which the silent render left at frame 4. Without this reset the
    // sample checked below would be 6 instead of 2.
    ASSERT_TRUE(b->SetPosition(0));
    ASSERT_TRUE(b->Play(false));
    auto out = Render(3);
    EXPECT_EQ(out[4], 2);
}

TEST_F(Sound, SetPositionMovesTheCursorByWholeFrames) {
    auto b = Make(Pcm(2, 22050, 16), Ramp(100));
    ASSERT_TRUE(b);
    std::uint32_t play = 0, write = 0;
    // Rounded down to a frame boundary: 201 / 4 = 50, and 50 * 4 = 200.
    ASSERT_TRUE(b->SetPosition(201));  // inside frame 50
    ASSERT_TRUE(b->GetPosition(play, write));
    EXPECT_EQ(play, 200u);
    EXPECT_FALSE(b->SetPosition(400));
    ASSERT_TRUE(b->Play(false));
    auto out = Render(10);
    EXPECT_EQ(out[0], 50);
    EXPECT_EQ(out[18], 59);
    ASSERT_TRUE(b->GetPosition(play, write));
    // 200 plus ten frames of 4 bytes.
    EXPECT_EQ(play, 240u);
    ASSERT_TRUE(b->Stop());  // a stop keeps the position
    ASSERT_TRUE(b->GetPosition(play, write));
    EXPECT_EQ(play, 240u);
}

TEST_F(Sound, LockWrapsIntoTwoRegionsAndOnlyOneLockAtATime) {
    auto b = Make(Pcm(2, 22050, 16), Ramp(100));
    ASSERT_TRUE(b);
    plat::SoundLock l;
    ASSERT_TRUE(b->Lock(300, 200, l));
    // From byte 300 there are 100 bytes to the end; the other 100 are bytes 0 to 99.
    EXPECT_EQ(l.n1, 100u);
    EXPECT_EQ(l.n2, 100u);
    // Byte 300 is the left sample of frame 300 / 4 = 75.
    EXPECT_EQ(LoadLE16(l.p1), 75);  // the current contents
    plat::SoundLock second;
    EXPECT_FALSE(b->Lock(0, 4, second));
    std::memset(l.p1, 0, l.n1);
    std::memset(l.p2, 0, l.n2);
    // Unlock takes only the regions that Lock handed out. The refused call leaves the lock
    // standing, so the correct one still succeeds, and a repeat then finds nothing locked.
    plat::SoundLock wrong = l;
    wrong.p1 += 4;
    EXPECT_FALSE(b->Unlock(wrong));
    ASSERT_TRUE(b->Unlock(l));
    EXPECT_FALSE(b->Unlock(l));
    // The offset must be below the size of 400, and the length must lie between 1 and 400.
    EXPECT_FALSE(b->Lock(400, 4, l));
    EXPECT_FALSE(b->Lock(0, 401, l));
    EXPECT_FALSE(b->Lock(0, 0, l));
    ASSERT_TRUE(b->Play(false));
    auto out = Render(100);
    // The two cleared regions were frames 75 to 99 and 0 to 24, so the old ramp survives from 25
    // to 74. The four checks sit on both sides of the two borders.
    EXPECT_EQ(out[2 * 24], 0);
    EXPECT_EQ(out[2 * 25], 25);
    EXPECT_EQ(out[2 * 74], 74);
    EXPECT_EQ(out[2 * 75], 0);
}

TEST_F(Sound, TheClockDrivesTheOutput) {
    auto b = Make(Pcm(2, 22050, 16), Ramp(2205));  // 100 ms
    ASSERT_TRUE(b);
    sound.TakeCaptured();
    // Counts are taken relative to this point, and the capture was emptied just before, so its
    // first frame is the buffer's first.
    const auto start = sound.FramesRendered();
    ASSERT_TRUE(b->Play(false));
    clock.Advance(50);
    EXPECT_EQ(b->Status(), plat::kSoundStatusPlaying);
    std::uint32_t play = 0, write = 0;
    ASSERT_TRUE(b->GetPosition(play, write));
    // 50 ms are 1102.5 frames, so the cursor is compared with the device's own count, at 4 bytes a
    // frame, and not with a fixed number.
    EXPECT_EQ(play, (sound.FramesRendered() - start) * 4);
    // 110 ms in total, past the 100 ms the buffer lasts.
    clock.Advance(60);
    EXPECT_EQ(b->Status(), 0u);
    auto out = sound.TakeCaptured();
    ASSERT_GE(out.size(), 2u * 2205);
    for (int i = 0; i < 2205; ++i) ASSERT_EQ(out[2 * i], i);
    clock.Advance(1000);
    // 50 + 60 + 1000 ms give 24475.5 frames, and the integer division drops the half. The count
    // goes on after the buffer has ended.
    EXPECT_EQ(sound.FramesRendered() - start, 22050u * 1110 / 1000);
}

TEST_F(Sound, PrimaryBufferCarriesTheOutputFormat) {
    // A primary buffer takes no size, so 100 bytes are refused and 0 is accepted. It can be played
    // and given a format, but its memory cannot be locked.
    EXPECT_EQ(sound.CreateBuffer({plat::kSoundCapsPrimary, 100, {}}), nullptr);
    auto p = sound.CreateBuffer({plat::kSoundCapsPrimary, 0, {}});
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->Play(true));
    EXPECT_EQ(p->Status(), plat::kSoundStatusPlaying | plat::kSoundStatusLooping);
    EXPECT_TRUE(p->SetFormat(Pcm(2, 22050, 16)));
    plat::WaveFormat bad = Pcm(2, 22050, 16);
    bad.formatTag = 3;
    EXPECT_FALSE(p->SetFormat(bad));
    plat::SoundLock l;
    EXPECT_FALSE(p->Lock(0, 4, l));
}

TEST_F(Sound, CapsReportTheLocation) {
    auto b = Make(Pcm(1, 22050, 16), {0, 0, 0, 0}, plat::kSoundCapsStatic | plat::kSoundCapsCtrlVolume);
    EXPECT_EQ(b->Caps(), plat::kSoundCapsStatic | plat::kSoundCapsCtrlVolume | plat::kSoundCapsLocSoftware);
    // Switched after the buffer was made: Caps reports the location at the time of the call.
    sound.SetHardware(true);
    EXPECT_EQ(b->Caps() & plat::kSoundCapsLocHardware, plat::kSoundCapsLocHardware);
}

}  // namespace

namespace {

// A thread answering a buffer's notifications as a stream's refill thread
// does; each answer records where the output stood, and is slow in real time.
struct Answerer {
    explicit Answerer(plat::HeadlessSound& device, plat::SoundBuffer& buffer) : sound(device), buf(buffer) {
        thread = std::thread([this] {
            plat::Event* both[] = {&part, &quit};
            // WaitAny gives the index of the event that ended the wait, so part (0) runs the body
            // and quit (1) leaves the loop.
            while (plat::WaitAny(both, plat::kWaitForever) == 0) {
                // The delay gives a render that did not wait plenty of time to run on, which would
                // show in the recorded positions.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                std::uint32_t play = 0, write = 0;
                buf.GetPosition(play, write);
                seen.push_back({sound.FramesRendered(), play});
            }
        });
        plat::AwaitWaiter(part);
    }
    ~Answerer() {
        // Must come before the join, since the thread waits without a time limit. Being in the
        // destructor, it also runs when a fatal assertion ends the test early.
        quit.Set();
        thread.join();
    }
    plat::HeadlessSound& sound;
    plat::SoundBuffer& buf;
    plat::Event part, quit;
    // Written by the thread without a lock, so the test may read it only when no answer is in
    // progress.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> seen;  // frames rendered, play cursor
    // Started in the constructor body, when the events and the vector it uses already exist.
    std::thread thread;
};

}  // namespace

// However far the clock moves in one step, the headless device stops its
// render on each notification until the thread it woke has answered: the
// thread sees the output exactly at the notification's frame, never later,
// however slowly it runs.
TEST_F(Sound, LockstepRenderStopsOnEachNotificationUntilItIsAnswered) {
    auto b = Make(Pcm(2, 22050, 16), Ramp(1000));  // 4000 bytes, 250-frame parts
    ASSERT_TRUE(b);
    // Declared after the buffer, so the thread is joined before the buffer it queries is
    // destroyed.
    Answerer answer(sound, *b);
    // An offset of 4000 would be outside the buffer, so the last part is marked by its final byte,
    // which is passed at the wrap.
    const plat::SoundNotify notes[] = {{1000, &answer.part}, {2000, &answer.part}, {3000, &answer.part},
                                       {3999, &answer.part}};
    ASSERT_TRUE(b->SetNotifications(notes));
    const auto start = sound.FramesRendered();
    ASSERT_TRUE(b->Play(true));
    clock.Advance(200);  // 4410 frames in one step: 17 notifications
    sound.Pump();
    // 4410 / 250 = 17.64, so 17 part ends are passed.
    ASSERT_EQ(answer.seen.size(), 17u);
    for (std::size_t i = 0; i < answer.seen.size(); ++i) {
        EXPECT_EQ(answer.seen[i].first - start, 250 * (i + 1)) << i;
        // The fourth answer comes after 1000 frames, when the cursor has wrapped: 1000 * (4 % 4) =
        // 0.
        EXPECT_EQ(answer.seen[i].second, 1000 * ((i + 1) % 4)) << i;
    }
    EXPECT_EQ(sound.FramesRendered() - start, 4410u);
}
