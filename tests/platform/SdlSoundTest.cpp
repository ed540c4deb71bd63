#include "platform/sdl/SdlSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/Clock.h"
#include "platform/Platform.h"

#include "platform/Event.h"
#include "tests/support/TestPlatform.h"

namespace {

plat::WaveFormat Stereo16() {
    plat::WaveFormat f;
    f.formatTag = plat::kWaveFormatPcm;
    f.channels = 2;
    f.samplesPerSec = 22050;
    f.bitsPerSample = 16;
    f.blockAlign = 4;
    f.avgBytesPerSec = 88200;
    return f;
}

// Plays 50 ms once with a stop notification.
std::unique_ptr<plat::SoundBuffer> PlayShort(plat::SoundDevice& device, plat::Event& stop) {
    auto b = device.CreateBuffer({plat::kSoundCapsCtrlPositionNotify, 4 * 1102, Stereo16()});
    if (!b) return b;
    plat::SoundNotify n{plat::kSoundNotifyAtStop, &stop};
    EXPECT_TRUE(b->SetNotifications({&n, 1}));
    EXPECT_TRUE(b->Play(false));
    return b;
}

class SdlSound : public ::testing::Test {
protected:
    void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~SdlSound() override { unsetenv("SDL_AUDIODRIVER"); }
    TestPlatform platform;
};

TEST_F(SdlSound, WithoutAnAudioDeviceItRunsSilentOnTheClock) {
    UseDriver("no-such-driver");
    plat::SdlSound sound;
    ASSERT_TRUE(sound.Open());
    EXPECT_TRUE(sound.Silent());
    plat::Event stop;
    auto b = PlayShort(sound, stop);
    ASSERT_TRUE(b);
    platform.clock.Advance(40);
    EXPECT_EQ(b->Status(), plat::kSoundStatusPlaying);
    EXPECT_FALSE(stop.Wait(0));
    platform.clock.Advance(20);
    EXPECT_EQ(b->Status(), 0u);
    EXPECT_TRUE(stop.Wait(0));
    b.reset();
    sound.Close();
}

// Without an audio device the buffers are still consumed in real time, as a
// device would: a looping stream sees its notifications while nobody calls
// the device (a movie's refill thread waits for them before it locks).
// Standard error hears once that the game runs silent.
TEST_F(SdlSound, WithoutAnAudioDeviceBuffersMoveOnByThemselves) {
    UseDriver("no-such-driver");
    plat::RealClock real;
    plat::Services services = plat::Current();
    services.clock = &real;
    const plat::Services previous = plat::Install(services);
    plat::SdlSound sound;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(sound.Open());
    sound.Close();
    ASSERT_TRUE(sound.Open());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(sound.Silent());
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("the game runs silent"), std::string::npos) << said;

    // 100 ms looping, a notification at its middle and one at its end.
    auto b = sound.CreateBuffer({plat::kSoundCapsCtrlPositionNotify, 4 * 2205, Stereo16()});
    ASSERT_TRUE(b);
    plat::Event half, end;
    const plat::SoundNotify notes[] = {{4 * 1102, &half}, {4 * 2205 - 1, &end}};
    ASSERT_TRUE(b->SetNotifications(notes));
    ASSERT_TRUE(b->Play(true));
    const std::uint32_t t0 = real.Now();
    int fired = 0;
    for (int i = 0; i < 3; ++i) {
        fired += half.Wait(5000);
        fired += end.Wait(5000);
    }
    EXPECT_EQ(fired, 6);
    // Three turns of a 100 ms buffer take about 300 ms of the clock.
    EXPECT_GE(real.Now() - t0, 240u);
    b.reset();
    sound.Close();
    plat::Install(previous);
}

TEST_F(SdlSound, TheAudioCallbackPlaysBuffersToTheirEnd) {
    UseDriver("dummy");
    plat::SdlSound sound;
    ASSERT_TRUE(sound.Open());
    if (sound.Silent()) GTEST_SKIP() << "no dummy audio driver in this SDL";
    plat::Event stop;
    auto b = PlayShort(sound, stop);
    ASSERT_TRUE(b);
    // Real time: the callback runs on SDL's audio thread.
    EXPECT_TRUE(stop.Wait(5000));
    EXPECT_EQ(b->Status(), 0u);
    EXPECT_GE(sound.FramesRendered(), 1102u);
    b.reset();
    sound.Close();
}

}  // namespace
