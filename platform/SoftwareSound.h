// The software mixer behind both sound backends: buffers of any playable PCM
// format resampled, scaled and summed into 22050 Hz 16-bit stereo periods of
// at most 256 frames. The audio callback pulls periods with Mix; without one
// (headless, or no audio device) the output is rendered on demand up to the
// clock's time before every operation, so positions and notifications follow
// the clock exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Clock.h"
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
    friend class Secondary;
    friend class Primary;

    void PumpLocked();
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
    std::uint32_t lastTick_ = 0;
    std::uint64_t elapsedMs_ = 0;
    std::uint64_t rendered_ = 0;
    std::vector<Voice*> voices_;
    std::vector<std::int16_t> captured_;
    std::vector<Fired> fired_;
    std::vector<std::int16_t> scratch_;
};

}  // namespace plat
