/*
 * Ties a mixer sound to the volume, pan and fade settings a screen gives it. Init finds the sound
 * by id and fills in the settings, Play and Stop drive the mixer, and the angle methods turn a
 * direction into a pan. volume and pan are the lasting values that LoadSave stores; the cur,
 * target and step fields belong to a running fade, which the sound handler computes. SetVolume,
 * SetPan, Play and Stop do nothing without a sound device.
 */
#include "engine/sound/aSoundItem.h"

#include <algorithm>
#include <cmath>

#include "engine/sound/Noice.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIo.h"
#include "engine/sound/aSoundHandler.h"

namespace {
// Degrees to radians with pi taken as 3.141592.
constexpr double kDegToRad = 0.01745328888888889;
}  // namespace

bool aSoundItem::Init(std::uint32_t soundId, std::int32_t v, std::int32_t p, std::uint8_t en,
                      std::uint32_t cont, std::uint32_t leave, std::int32_t frames, float angle,
                      std::int32_t range) {
    ownerId = 0;
    ownerType = 0;
    CNoice* s = NoiceIdFind(soundId);
    // On failure only the owner fields have been reset; the sound and settings are still those
    // from before the call.
    if (!s) {
        ErrorLog.ErrorLong(10000, "aSoundItem::Init -> Sound ID does not exist -> ", static_cast<std::int32_t>(soundId));
        return false;
    }
    // At least 2 frames are needed, so that fadeFrames below is at least 1 and a fade has a step
    // to divide by.
    if (frames <= 1) {
        ErrorLog.ErrorLong(10000, "aSoundItem::Init -> Fade number of frames have to be greater than 1 -> ", frames);
        return false;
    }
    sound = s;
    // Stored directly as well, since SetVolume and SetPan return without storing when there is no
    // device.
    volume = v;
    pan = p;
    enabled = en;
    continueMode = cont;
    leaveMode = leave;
    // SetPanRange and SetAngle ignore values outside their ranges and keep the earlier ones,
    // without making Init fail.
    SetPanRange(range);
    SetAngle(angle);
    fadeFrames = frames - 1;
    curVolume = curPan = targetVolume = targetPan = volumeStep = panStep = fadeSteps = 0;
    SetVolume(v);
    SetPan(p);
    return true;
}

bool aSoundItem::InitAmbient(std::uint32_t soundId, std::int32_t v, std::int32_t p, std::uint8_t en,
                             std::uint32_t cont, std::uint32_t leave, std::int32_t frames) {
    // No angle offset, and a pan range of 20.
    return Init(soundId, v, p, en, cont, leave, frames, 0.0f, 20);
}

void aSoundItem::SetVolume(std::int32_t v) {
    if (!NoiceIsDevice()) return;
    if (sound) sound->SetVolume(v);
    volume = v;
}

void aSoundItem::SetPan(std::int32_t p) {
    if (!NoiceIsDevice()) return;
    if (sound) sound->SetPan(p);
    pan = p;
}

void aSoundItem::Play() {
    if (!NoiceIsDevice() || !sound) return;
    if (sound->IsPlaying()) sound->Stop();
    // A fade changes the mixer sound but not the item, so the item's own values are put back
    // before playing.
    sound->SetVolume(volume);
    sound->SetPan(pan);
    sound->Play(1);
    sound->watch = 1;
}

void aSoundItem::Stop() {
    if (!NoiceIsDevice() || !sound) return;
    if (sound->IsPlaying()) sound->Stop();
}

// The sine of the angle plus offset is scaled to the pan range, cut towards zero and given the
// stereo sign. With 45 degrees, no offset, range 20 and sign -1: 0.707 * 20 = 14.14, cut to 14,
// gives -14.
std::int32_t aSoundItem::PanForAngle(float degrees) const {
    const double s = std::sin(static_cast<double>(degrees) * kDegToRad + static_cast<double>(angleOffset));
    return static_cast<std::int32_t>(std::trunc(s * panRange)) * aSoundHandler::GetLR();
}

void aSoundItem::SetPanByAngle(float degrees) { SetPan(PanForAngle(degrees)); }

// Changes only the stored pan, even without a device; the mixer gets it at the next Play.
void aSoundItem::SetStartPanByAngle(float degrees) { pan = PanForAngle(degrees); }

void aSoundItem::SetPanRange(std::int32_t range) {
    if (range >= 0 && range <= 100) panRange = range;
}

void aSoundItem::SetAngle(float degrees) {
    if (degrees < -360.0f || degrees > 360.0f) return;
    // The sign is taken in when the angle is set, while PanForAngle reads it afresh at each call.
    // 90 degrees with sign -1 gives an offset of about -1.57 radians.
    angleOffset = static_cast<float>(GetStereoSign() * degrees * kDegToRad);
}

bool aSoundItem::LoadSave(aFileIo* fp, std::uint8_t mode) {
    if (!fp) {
        ErrorLog.Error(10000, "aSoundItem::LoadSave -> fp == NULL");
        return false;
    }
    // Mode 1 reads and any other value writes. Both use the order volume, pan, enabled, which must
    // stay the same for saved games to load.
    if (mode == 1) {
        // Read into locals first, so a failed read leaves the item unchanged.
        std::int32_t v = 0, p = 0;
        std::uint8_t en = 0;
        if (!fp->ReadI32(v) || !fp->ReadI32(p) || !fp->ReadU8(en)) {
            ErrorLog.Error(10000, "aSoundItem::LoadSave -> Reading error");
            return false;
        }
        // The fades compute with both values: a saved game must not carry
        // them out of range.
        volume = std::clamp(v, 0, 100);
        pan = std::clamp(p, -100, 100);
        enabled = en;
        // The mixer has not been told of the loaded values; Play hands them over.
        return true;
    }
    if (!fp->WriteI32(volume) || !fp->WriteI32(pan) || !fp->WriteU8(enabled)) {
        ErrorLog.Error(10000, "aSoundItem::LoadSave -> Writing error");
        return false;
    }
    return true;
}
