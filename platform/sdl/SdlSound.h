// The sound device on SDL2 audio: the software mixer pulled by the audio
// callback in periods of at most 256 frames. When no audio device can be
// opened the game runs silent: a thread of its own then takes the place of
// the callback, rendering the mixer up to the installed clock once a period
// and dropping the output, so play positions, notifications and refills move
// on in real time as with a device.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/SoftwareSound.h"

namespace plat {

class SdlSound final : public SoftwareSound {
public:
    SdlSound() = default;
    ~SdlSound() override;

    bool Open() override;
    void Close() override;
    // True while open without an audio device.
    bool Silent() const { return silent_; }

private:
    void StartSilent();
    void StopSilent();
    void RunSilent();

    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    bool silent_ = false;
    // Standard error hears once that the game runs silent, not at every
    // reopening.
    bool toldSilent_ = false;

    std::thread silentThread_;
    std::mutex silentLock_;
    std::condition_variable silentWake_;
    bool silentStop_ = false;
};

}  // namespace plat
