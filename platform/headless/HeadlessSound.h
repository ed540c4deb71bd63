// The deterministic sound device: the software mixer rendering on demand
// against a (virtual) clock, in lockstep with the threads its notifications
// wake, with what tests need to look inside: the exact output, the
// notifications in the order they fired, an injected device loss and a
// device that cannot be opened.
#pragma once

#include "platform/SoftwareSound.h"

namespace plat {

class HeadlessSound final : public SoftwareSound {
public:
    explicit HeadlessSound(Clock& clock) : SoftwareSound(&clock) { SetLockstep(true); }

    using SoftwareSound::LoseAllBuffers;
    using SoftwareSound::SetCapture;
    using SoftwareSound::SetFailOpen;
    using SoftwareSound::SetHardware;
    using SoftwareSound::SetRecordFired;
    using SoftwareSound::TakeCaptured;
    using SoftwareSound::TakeFired;
};

}  // namespace plat
