#include "platform/sdl/SdlSound.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
