// The sound device: secondary buffers of PCM samples mixed into one output of
// 22050 Hz, 16-bit stereo, with the controls and position notifications the
// engine's sound code was written against.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace plat {

class Event;

constexpr std::uint16_t kWaveFormatPcm = 1;

// The fixed part of a wave format, as a RIFF "fmt " chunk holds it.
struct WaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

// Buffer description flags; a created buffer reports them back from Caps,
// with one of the two location bits.
constexpr std::uint32_t kSoundCapsPrimary = 0x1;
constexpr std::uint32_t kSoundCapsStatic = 0x2;
constexpr std::uint32_t kSoundCapsLocHardware = 0x4;
constexpr std::uint32_t kSoundCapsLocSoftware = 0x8;
constexpr std::uint32_t kSoundCapsCtrlFrequency = 0x20;
constexpr std::uint32_t kSoundCapsCtrlPan = 0x40;
constexpr std::uint32_t kSoundCapsCtrlVolume = 0x80;
constexpr std::uint32_t kSoundCapsCtrlPositionNotify = 0x100;
constexpr std::uint32_t kSoundCapsGetCurrentPosition2 = 0x10000;

// Status bits.
constexpr std::uint32_t kSoundStatusPlaying = 0x1;
constexpr std::uint32_t kSoundStatusLost = 0x2;
constexpr std::uint32_t kSoundStatusLooping = 0x4;

// A notification offset that fires when the buffer stops.
constexpr std::uint32_t kSoundNotifyAtStop = 0xFFFFFFFFu;

constexpr std::int32_t kSoundVolumeSilent = -10000;  // hundredths of a decibel
constexpr std::int32_t kSoundVolumeFull = 0;
constexpr std::int32_t kSoundPanLeft = -10000;
constexpr std::int32_t kSoundPanRight = 10000;

// What the device accepts for a secondary buffer.
constexpr std::uint32_t kSoundBufferMinBytes = 4;
constexpr std::uint32_t kSoundBufferMaxBytes = 0x0FFFFFFF;
constexpr std::uint32_t kSoundMinRate = 100;
constexpr std::uint32_t kSoundMaxRate = 200000;

constexpr std::uint32_t kSoundOutputRate = 22050;
// The longest mixing period: the audio callback never asks for more.
constexpr std::uint32_t kSoundPeriodFrames = 256;

// PCM with 1 or 2 channels of 8 or 16 bits, a block align that matches and a
// rate the device can resample.
bool IsPlayablePcm(const WaveFormat& format);

struct SoundBufferDesc {
    std::uint32_t flags = 0;
    std::uint32_t bytes = 0;  // 0 for the primary buffer
    WaveFormat format;        // unused for the primary buffer
};

// The one or two regions of a lock; the second is used when the locked range
// wraps past the end of the buffer.
struct SoundLock {
    std::uint8_t* p1 = nullptr;
    std::uint32_t n1 = 0;
    std::uint8_t* p2 = nullptr;
    std::uint32_t n2 = 0;
};

// An event set from the mixing thread when the play cursor reaches the
// offset, or when the buffer stops (kSoundNotifyAtStop).
struct SoundNotify {
    std::uint32_t offset = 0;
    Event* event = nullptr;
};

class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;

    // Locks bytes from offset (which must lie in the buffer); the range wraps
    // into a second region. The bytes written reach the buffer at Unlock; one
    // lock at a time. Fails on a lost buffer.
    virtual bool Lock(std::uint32_t offset, std::uint32_t bytes, SoundLock& lock) = 0;
    // The lock's pointers, with the counts written (at most those locked).
    virtual bool Unlock(const SoundLock& lock) = 0;
    // Plays from the current position, once to the end or looping.
    virtual bool Play(bool looping) = 0;
    // Stops and keeps the position; a playing buffer fires its stop events.
    virtual bool Stop() = 0;
    // Byte offsets of the play and write cursors.
    virtual bool GetPosition(std::uint32_t& play, std::uint32_t& write) = 0;
    virtual bool SetPosition(std::uint32_t play) = 0;
    virtual std::uint32_t Status() = 0;
    // Brings a lost buffer back, its contents cleared.
    virtual bool Restore() = 0;
    virtual std::uint32_t Caps() = 0;
    // -10000..0 hundredths of a decibel; needs kSoundCapsCtrlVolume.
    virtual bool SetVolume(std::int32_t volume) = 0;
    // -10000 (left) .. 10000 (right); needs kSoundCapsCtrlPan.
    virtual bool SetPan(std::int32_t pan) = 0;
    // The primary buffer only.
    virtual bool SetFormat(const WaveFormat& format) = 0;
    // Replaces the notifications; refused while playing, and without
    // kSoundCapsCtrlPositionNotify.
    virtual bool SetNotifications(std::span<const SoundNotify> notes) = 0;
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // False when there is no device: the game then plays no sound.
    virtual bool Open() = 0;
    // Stops the output; buffers stay valid but are no longer heard.
    virtual void Close() = 0;
    // Null for a size outside the device's range, a format that is not
    // playable PCM, or a device that is not open.
    virtual std::unique_ptr<SoundBuffer> CreateBuffer(const SoundBufferDesc& desc) = 0;
};

}  // namespace plat
