// A sound played from a ring of four parts in one looping device buffer,
// while a refill thread reads the part just played anew from a sample
// reader. At the end of a sound that does not loop the thread fills silence
// and stops the buffer one part after the last sound was heard.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/sound/aSoundReader.h"
#include "platform/Event.h"
#include "platform/Sound.h"

class aSoundStream {
public:
    // Pan, volume and position notification.
    static constexpr std::uint32_t kFlags = 0x101C0;
    static constexpr int kErrOpen = -100;    // the reader cannot open the file
    static constexpr int kErrFormat = -101;  // not PCM the ring can hold
    static constexpr int kErrBuffer = -102;  // no buffer of that size
    static constexpr int kErrRewind = -103;  // the reader cannot rewind

    aSoundStream() = default;
    ~aSoundStream() { Close(); }
    aSoundStream(const aSoundStream&) = delete;
    aSoundStream& operator=(const aSoundStream&) = delete;

    // chunk >= 1: a part is a quarter of that many seconds; chunk <= 0: a
    // quarter of -chunk bytes. type 0 reads a RIFF wave file, 1 a ".wac",
    // any other a ".was". 0, or one of the codes above.
    int Open(plat::SoundDevice* device, const char* path, std::int32_t chunk, bool loop, int type);
    // Plays the ring from its start with the refill thread; false when it
    // could not be armed or played.
    bool Start();
    void StopBuffer();
    // Stops and ends the refill thread, then frees everything; returns in
    // every state.
    void Close();

    plat::SoundBuffer* Buffer() const { return buffer_.get(); }
    std::uint32_t PartSize() const { return partSize_; }
    std::uint32_t BufferSize() const { return bufferSize_; }
    bool Playing() const { return playing_; }
    // Set by the refill thread when it has stopped the buffer.
    plat::Event& DoneEvent() { return doneEvent_; }
    // Wakes the refill thread has dealt with, and whether it has ended
    // (tests step the clock against them).
    std::uint32_t Wakes() const { return wakes_.load(std::memory_order_acquire); }
    bool ThreadEnded() const { return threadEnded_.load(std::memory_order_acquire); }

private:
    // The fill rule for one locked region.
    void Fill(std::uint8_t* p, std::uint32_t n, bool firstFill);
    void Silence(std::uint8_t* p, std::uint32_t n) const;
    // One notification: false when the part could not be locked.
    bool Refill();
    void UpdatePlayed();
    void ThreadMain();
    // Ends a running refill thread and waits for it.
    void JoinThread();

    const aWaveFormatEx* format_ = nullptr;
    std::unique_ptr<aSoundReader> reader_;
    std::unique_ptr<plat::SoundBuffer> buffer_;
    std::uint32_t bufferSize_ = 0;
    std::uint32_t partSize_ = 0;
    std::uint32_t writeOffset_ = 0;
    std::uint64_t played_ = 0;
    std::uint64_t delivered_ = 0;  // bytes the reader gave since Open
    std::uint32_t lastPosition_ = 0;
    std::atomic<bool> stopRequested_{false};
    bool loop_ = false;
    bool end_ = false;
    std::thread thread_;
    plat::Event notifyEvent_;
    plat::Event stopEvent_;
    bool playing_ = false;
    plat::Event doneEvent_;
    std::atomic<bool> quit_{false};
    std::atomic<std::uint32_t> wakes_{0};
    std::atomic<bool> threadEnded_{false};
};
