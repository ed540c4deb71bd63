// The sound device on SDL2 audio: the software mixer pulled by the audio
// callback in periods of at most 256 frames. When no audio device can be
// opened the game runs silent: the mixer then renders on demand against the
// installed clock, so sounds still end on time.
#pragma once

#include <cstdint>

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
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    bool silent_ = false;
};

}  // namespace plat
