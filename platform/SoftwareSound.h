// The software mixer behind both sound backends: buffers of any playable PCM
// format resampled, scaled and summed into 22050 Hz 16-bit stereo periods of
// at most 256 frames. The audio callback pulls periods with Mix; without one
// (headless, or no audio device) the output is rendered on demand up to the
// clock's time before every operation, so positions and notifications follow
// the clock exactly. In lockstep (the headless device, on a virtual clock that
// the game moves far faster than real time) the render also stops at each
// notification until the threads it woke have done their work and wait
// again, so a stream's refill and stop land at the same virtual time on
// every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Sound.h"

namespace plat {

class SoftwareSound : public SoundDevice {
public:
    // With a clock the device renders on demand against it.
    explicit SoftwareSound(Clock* clock = nullptr);
    ~SoftwareSound() override;
    SoftwareSound(const SoftwareSound&) = delete;
    SoftwareSound& operator=(const SoftwareSound&) = delete;

    bool Open() override;
    void Close() override;
    std::unique_ptr<SoundBuffer> CreateBuffer(const SoundBufferDesc& desc) override;

    // Mixes the next frames of interleaved stereo output and fires the
    // notifications they reach, on the calling thread.
    void Mix(std::int16_t* out, std::size_t frames);
    // Renders up to the clock's time; nothing without a clock.
    void Pump();
    // Frames mixed since Open.
    std::uint64_t FramesRendered();

    // A notification as it fired, for tests.
    struct Fired {
        const SoundBuffer* buffer;
        std::uint32_t offset;
        Event* event;
    };

protected:
    // Switches to rendering on demand (an audio device that did not open).
    void SetClock(Clock* clock);
    // Keeps the threads that notifications wake in step with the clock.
    void SetLockstep(bool lockstep);

    void SetFailOpen(bool fail);
    void SetHardware(bool hardware);
    void SetCapture(bool capture);
    std::vector<std::int16_t> TakeCaptured();
    void SetRecordFired(bool record);
    std::vector<Fired> TakeFired();
    // As when another program takes the device: every buffer stops and
    // reports itself lost until restored.
    void LoseAllBuffers();

private:
    struct Voice;
    class Secondary;
    class Primary;
    class Turn;
    friend class Secondary;
    friend class Primary;
    friend class Turn;

    // Renders up to the clock, letting the woken threads work at each stop.
    void CatchUp(std::unique_lock<std::mutex>& hold);
    // Waits, off the lock, until the threads woken so far wait again.
    void LetWokenWork(std::unique_lock<std::mutex>& hold);
    // Renders up to the clock, or up to the first period that woke a thread.
    void PumpLocked();
    // Output frames (1 to a period) until the next notification of a playing
    // voice fires: a lockstep render stops right on it.
    std::uint64_t FramesToNextNote() const;
    void MixLocked(std::int16_t* out, std::uint32_t frames);
    void MixVoice(Voice& v, std::int32_t* acc, std::uint32_t frames);
    void FireStop(Voice& v);
    void Fire(Voice& v, std::uint32_t offset, Event* event);
    void Remove(Voice* v);

    std::mutex lock_;
    Clock* clock_;
    bool open_ = false;
    bool failOpen_ = false;
    bool hardware_ = false;
    bool capture_ = false;
    bool recordFired_ = false;
    bool lockstep_ = false;
    int paused_ = 0;  // woken threads at work: the render waits for them
    WokenThreads woken_;
    std::uint32_t lastTick_ = 0;
    std::uint64_t elapsedMs_ = 0;
    std::uint64_t rendered_ = 0;
    std::vector<Voice*> voices_;
    std::vector<std::int16_t> captured_;
    std::vector<Fired> fired_;
    std::vector<std::int16_t> scratch_;
};

}  // namespace plat
