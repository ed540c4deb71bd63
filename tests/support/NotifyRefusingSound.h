// A sound device whose buffers refuse position notifications, as a device
// without that capability does; everything else is the wrapped device's.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>

#include "platform/Sound.h"
#include "tests/support/TestPlatform.h"

// Wraps another sound device, passing calls through and putting each new buffer inside a wrapper
// that also forwards, except that SetNotifications reports failure. A stream on it therefore gets
// a working buffer and is refused only when it asks for position notifications. The wrapped device
// is held by reference and must outlive this one, while each wrapper owns its inner buffer.
// ExpectStartRefused then checks that such a stream stays stopped and silent.
class NotifyRefusingSound final : public plat::SoundDevice {
public:
    explicit NotifyRefusingSound(plat::SoundDevice& inner) : inner_(inner) {}

    bool Open() override { return inner_.Open(); }
    void Close() override { inner_.Close(); }
    std::unique_ptr<plat::SoundBuffer> CreateBuffer(const plat::SoundBufferDesc& desc) override {
        auto buffer = inner_.CreateBuffer(desc);
        // A failed creation stays null, so the caller sees the failure instead of a wrapper whose
        // every forwarded call would go through a null pointer.
        if (!buffer) return nullptr;
        return std::make_unique<Buffer>(std::move(buffer));
    }

private:
    class Buffer final : public plat::SoundBuffer {
    public:
        explicit Buffer(std::unique_ptr<plat::SoundBuffer> inner) : inner_(std::move(inner)) {}
        bool Lock(std::uint32_t offset, std::uint32_t bytes, plat::SoundLock& lock) override {
            return inner_->Lock(offset, bytes, lock);
        }
        bool Unlock(const plat::SoundLock& lock) override { return inner_->Unlock(lock); }
        bool Play(bool looping) override { return inner_->Play(looping); }
        bool Stop() override { return inner_->Stop(); }
        bool GetPosition(std::uint32_t& play, std::uint32_t& write) override {
            return inner_->GetPosition(play, write);
        }
        bool SetPosition(std::uint32_t play) override { return inner_->SetPosition(play); }
        std::uint32_t Status() override { return inner_->Status(); }
        bool Restore() override { return inner_->Restore(); }
        std::uint32_t Caps() override { return inner_->Caps(); }
        bool SetVolume(std::int32_t volume) override { return inner_->SetVolume(volume); }
        bool SetPan(std::int32_t pan) override { return inner_->SetPan(pan); }
        bool SetFormat(const plat::WaveFormat& format) override { return inner_->SetFormat(format); }
        // The inner buffer is never asked, so no notification gets registered on it.
        bool SetNotifications(std::span<const plat::SoundNotify>) override { return false; }

    private:
        std::unique_ptr<plat::SoundBuffer> inner_;
    };

    plat::SoundDevice& inner_;
};

// A stream (aSoundStream, aCinSound) on such a device gives up at Start:
// its buffer neither plays nor is heard while the clock moves on.
template <class Stream>
void ExpectStartRefused(TestPlatform& platform, Stream& s) {
    // Sound captured before this point is dropped, so the check at the end judges only what
    // follows Start.
    platform.sound.TakeCaptured();
    EXPECT_FALSE(s.Start());
    EXPECT_FALSE(s.Playing());
    // The buffer must still exist after the refused Start, since its status is read through it.
    EXPECT_EQ(s.Buffer()->Status() & plat::kSoundStatusPlaying, 0u);
    platform.clock.Advance(200);
    for (std::int16_t v : platform.sound.TakeCaptured()) ASSERT_EQ(v, 0);
}
