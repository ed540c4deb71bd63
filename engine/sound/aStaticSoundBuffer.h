// A sound held whole in one device buffer: a RIFF wave file loaded at once.
// The samples are kept, so that a lost buffer can be filled again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sound/aWaveFile.h"
#include "platform/Sound.h"

class aStaticSoundBuffer {
public:
    // Static, with frequency, pan and volume control.
    static constexpr std::uint32_t kFlags = 0x100E2;

    ~aStaticSoundBuffer() { Release(); }

    // Any failure leaves no buffer, and nothing is logged: the sound stays
    // silent.
    void Load(plat::SoundDevice* device, const char* path);
    void Release();
    void Play(bool loop);
    void StopBuffer();
    void RestoreIfLost();

    plat::SoundBuffer* Buffer() const { return buffer_.get(); }
    bool InHardware() const { return inHardware_ != 0; }
    std::uint32_t Size() const { return size_; }

private:
    bool CopyIn();

    std::unique_ptr<aWaveFormatEx> format_;
    std::unique_ptr<plat::SoundBuffer> buffer_;
    std::vector<std::uint8_t> data_;
    std::uint32_t size_ = 0;
    std::uint32_t inHardware_ = 0;
};

// PCM of 1 or 2 channels of 8 or 16 bits, a block align that matches them
// and a rate: what the sound code can size and fill buffers for.
bool IsStreamablePcm(const plat::WaveFormat& f);
