// The sound track of a movie: PCM records queued as the movie is read, played
// from one looping device buffer of four parts that a refill thread of its
// own tops up a part at a time from the queue. When the queue stays empty for
// a whole buffer the thread stops the sound.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Event.h"
#include "platform/Sound.h"

class aCinSound {
public:
    // Position notification, volume, pan, frequency, current position 2.
    static constexpr std::uint32_t kFlags = 0x101E0;

    aCinSound();
    ~aCinSound() { Stop(); }
    aCinSound(const aCinSound&) = delete;
    aCinSound& operator=(const aCinSound&) = delete;

    // chunk >= 1: the buffer holds that many seconds; chunk <= 0: -chunk
    // bytes. Parts are a quarter of it, rounded up to the block align. False
    // for a format other than 1 or 2 channels of 8 or 16 bits at 1 to 96000
    // samples a second, or when the device gives no buffer.
    bool Create(plat::SoundDevice* device, int channels, int bits, std::uint32_t rate, std::int32_t chunk);
    // Queues a chunk of PCM in the buffer's format; empty chunks are dropped.
    void Append(std::vector<std::uint8_t> data);
    // Fills the buffer from the queue, starts the refill thread and plays.
    bool Start();
    // Stops the sound, ends the refill thread and releases the buffer and
    // whatever is still queued; returns in every state.
    void Stop();
    // percent x 0.01, clamped to 0..1; the buffer is attenuated by
    // volume x 10000 - 10000 hundredths of a decibel.
    void SetVolume(float percent);

    float Volume() const { return volume_; }
    const plat::WaveFormat& Format() const { return format_; }
    std::uint32_t PartSize() const { return partSize_; }
    std::uint32_t BufferSize() const { return bufferSize_; }
    plat::SoundBuffer* Buffer() const { return buffer_.get(); }
    bool Playing() const { return playing_; }
    // Chunks still queued.
    std::size_t Queued();
    // Notifications the refill thread has dealt with, and whether it has
    // stopped the sound (tests step the clock against them).
    std::uint32_t Wakes() const { return wakes_.load(std::memory_order_acquire); }
    bool ThreadEnded() const { return threadEnded_.load(std::memory_order_acquire); }

private:
    // Copies queued bytes into the region and silences what the queue cannot
    // give; false when it ran dry. Used-up chunks are unlinked under the lock
    // and freed after it, by the caller's thread.
    bool Fill(std::uint8_t* p, std::uint32_t n);
    void ApplyVolume();
    void ThreadMain();
    // The part at the write position, refilled; false when it cannot be locked.
    bool Refill();
    void EndSound();

    plat::WaveFormat format_;
    std::unique_ptr<plat::SoundBuffer> buffer_;
    std::uint32_t bufferSize_ = 0;
    std::uint32_t partSize_ = 0;
    // The refill thread's own, set by Start before it runs.
    std::uint32_t writePosition_ = 0;
    std::int64_t remaining_ = 0;
    bool ending_ = false;
    std::thread thread_;
    plat::Event notifyEvent_;
    plat::Event stopEvent_;
    plat::Event doneEvent_;
    std::atomic<bool> quit_{false};
    bool playing_ = false;
    float volume_ = 1.0f;

    // The queue: the main thread appends at the back, Fill takes from the
    // front. headOffset_ counts the bytes of the front chunk already used.
    std::mutex queueLock_;
    std::deque<std::vector<std::uint8_t>> queue_;
    std::uint32_t headOffset_ = 0;

    std::atomic<std::uint32_t> wakes_{0};
    std::atomic<bool> threadEnded_{false};
};
