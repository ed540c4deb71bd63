/*
 * Checks whether a wave format can be played; the average byte rate is not looked at.
 */
#include "platform/Sound.h"

namespace plat {

bool IsPlayablePcm(const WaveFormat& f) {
    if (f.formatTag != kWaveFormatPcm) return false;
    if (f.channels != 1 && f.channels != 2) return false;
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
    // Stereo 16-bit needs 2 x 16 / 8 = 4.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8) return false;
    return f.samplesPerSec >= kSoundMinRate && f.samplesPerSec <= kSoundMaxRate;
}

}  // namespace plat
