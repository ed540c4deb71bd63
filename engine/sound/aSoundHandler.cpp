/*
 * Carries the ambient sounds over from the item list of one screen to that of the next. Once both
 * lists are set, PrepareTransition sorts the items into groups and SetFadeSteps divides each fade
 * into equal steps. FadeOut and FadeToTarget then advance the fades frame by frame, while StopList
 * and StartList deal with their groups in one go. The groups only borrow the items, so they must
 * be emptied before the screens delete them. The stereo sign kept here is also read by the sound
 * items when they compute a pan.
 */
#include "engine/sound/aSoundHandler.h"

#include <cmath>

#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "engine/core/aErrorLog.h"
#include "engine/sound/aSoundItem.h"

namespace {

// One value for the whole program: creating or initialising a handler sets it back to -1.
float stereoSign = -1.0f;

// A fade-out sinks or rises to this volume, not to silence; FadeOut then stops the sound.
constexpr float kFadeOutVolume = 40.0f;

aSoundItem* ItemAt(const aPtrArray* list, std::int32_t i) { return list ? list->Get<aSoundItem>(i) : nullptr; }

std::uint32_t SoundId(const aSoundItem* item) { return item && item->sound ? item->sound->id : 0; }

// The first item of the list that refers to the same mixer sound.
aSoundItem* Partner(const aPtrArray* list, const aSoundItem* item) {
    if (!item || !item->sound) return nullptr;
    for (std::int32_t i = 0; list && i < list->count; ++i) {
        aSoundItem* other = ItemAt(list, i);
        if (other && other->sound && SoundId(other) == SoundId(item)) return other;
    }
    return nullptr;
}

// Sets only the two ends of the fade, starting from the item's own values. SetSteps needs them, so
// it has to come later.
void FadeFrom(aSoundItem& x, float toVolume, float toPan) {
    x.curVolume = static_cast<float>(x.volume);
    x.curPan = static_cast<float>(x.pan);
    x.targetVolume = toVolume;
    x.targetPan = toPan;
}

// From volume 80 to 40 in 10 steps gives -4 a step. steps must not be zero; SetFadeSteps refuses
// such fades before calling.
void SetSteps(aSoundItem& x, float steps) {
    x.fadeSteps = steps;
    x.volumeStep = (x.targetVolume - x.curVolume) / steps;
    x.panStep = (x.targetPan - x.curPan) / steps;
}

// One step of the fade: the values reach the mixer sound, not the item,
// whose volume and pan are what its screen saves.
void Step(aSoundItem& x) {
    x.curPan += x.panStep;
    x.curVolume += x.volumeStep;
    if (!x.sound) return;
    // Fractions are cut only for the mixer and kept in the item: from 80 with a step of -2.5 the
    // mixer gets 77, then 75.
    x.sound->SetPan(static_cast<std::int32_t>(x.curPan));
    x.sound->SetVolume(static_cast<std::int32_t>(x.curVolume));
}

}  // namespace

float GetStereoSign() { return stereoSign; }

aSoundHandler::aSoundHandler() { stereoSign = -1.0f; }

bool aSoundHandler::Init() {
    state_ = 0;
    stereoSign = -1.0f;
    actList_ = nextList_ = nullptr;
    return true;
}

void aSoundHandler::DeInit() {
    Init();
    Empty(stop_);
    Empty(fadeOut_);
    Empty(fadeTo_);
    Empty(start_);
}

// Unlike DeInit this leaves the stereo sign alone, so swapped channels outlast a transition.
void aSoundHandler::Clear() {
    state_ = 0;
    actList_ = nextList_ = nullptr;
    Empty(stop_);
    Empty(fadeOut_);
    Empty(fadeTo_);
    Empty(start_);
}

void aSoundHandler::Empty(aPtrArray& group) {
    // Only forgets the pointers; the items belong to the screens' lists.
    group.count = 0;
    group.ClearTail();
}

void aSoundHandler::StopActList(bool stop) {
    if (!stop) return;
    for (std::int32_t i = 0; actList_ && i < actList_->count; ++i)
        if (aSoundItem* x = ItemAt(actList_, i)) x->Stop();
}

// Adds to the groups without emptying them, so call Clear between transitions, or items of the
// previous one would be handled again.
bool aSoundHandler::PrepareTransition() {
    if (!actList_ || !nextList_) return false;
    for (std::int32_t i = 0; i < actList_->count; ++i) {
        aSoundItem* x = ItemAt(actList_, i);
        if (!x || !x->sound) continue;
        aSoundItem* y = Partner(nextList_, x);
        // The next screen wants the same sound: the continue mode of the item being left decides.
        // Mode 1 lets it play on towards the new volume and pan, 2 fades it out and 3 stops it,
        // both before starting it anew. Other modes leave it untouched.
        if (y && y->enabled) {
            switch (x->continueMode) {
                case 1:
                    FadeFrom(*x, static_cast<float>(y->volume), static_cast<float>(y->pan));
                    fadeTo_.Add(x);
                    break;
                case 2:
                    FadeFrom(*x, kFadeOutVolume, static_cast<float>(x->pan));
                    fadeOut_.Add(x);
                    start_.Add(y);
                    break;
                case 3:
                    stop_.Add(x);
                    start_.Add(y);
                    break;
                default:
                    break;
            }
        } else if (!y || x->enabled) {
            switch (x->leaveMode) {
                case 1:
                    FadeFrom(*x, kFadeOutVolume, static_cast<float>(x->pan));
                    fadeOut_.Add(x);
                    break;
                case 2:
                    stop_.Add(x);
                    break;
                default:
                    break;
            }
        }
    }
    for (std::int32_t i = 0; i < nextList_->count; ++i) {
        aSoundItem* y = ItemAt(nextList_, i);
        if (!y) continue;
        aSoundItem* x = Partner(actList_, y);
        // Picks up sounds new to the next screen and those enabled only there. A new but disabled
        // item gets in too; StartList passes over it.
        if (!x || (!x->enabled && y->enabled)) start_.Add(y);
    }
    return true;
}

bool aSoundHandler::SetFadeSteps(std::int32_t n) {
    for (std::int32_t i = 0; i < fadeOut_.count; ++i) {
        aSoundItem* x = ItemAt(&fadeOut_, i);
        // A fade may be shorter than the transition but not longer. With n = 10, an item of 6 fade
        // frames gets 6 steps and one of 15 gets 9; n = 1 leaves none and fails. Items handled
        // before a failure keep their new steps.
        const std::int32_t steps = n >= x->fadeFrames ? x->fadeFrames : n - 1;
        if (steps <= 0) return false;
        SetSteps(*x, static_cast<float>(steps));
    }
    for (std::int32_t i = 0; i < fadeTo_.count; ++i) {
        if (n - 1 <= 0) return false;
        // These fades span the whole transition, whatever the item's own fade length.
        SetSteps(*ItemAt(&fadeTo_, i), static_cast<float>(n - 1));
    }
    return true;
}

void aSoundHandler::StopList() {
    if (!NoiceIsDevice()) return;
    for (std::int32_t i = 0; i < stop_.count; ++i)
        if (aSoundItem* x = ItemAt(&stop_, i)) x->Stop();
}

// Each call is one frame of the transition, so each takes one step.
void aSoundHandler::FadeOut(std::int32_t k) {
    if (!NoiceIsDevice()) return;
    // i moves on only when the item stays, because RemoveAt brings the next item to the same
    // index.
    for (std::int32_t i = 0; i < fadeOut_.count;) {
        aSoundItem* x = ItemAt(&fadeOut_, i);
        // With 9 steps and k counted from 0, frames 0 to 8 each take a step and frame 9 stops the
        // sound.
        if (x->fadeSteps > static_cast<float>(k)) {
            Step(*x);
            ++i;
        } else {
            x->Stop();
            fadeOut_.RemoveAt(i);
        }
    }
}

void aSoundHandler::FadeToTarget(std::int32_t k) {
    if (!NoiceIsDevice()) return;
    for (std::int32_t i = 0; i < fadeTo_.count; ++i) {
        aSoundItem* x = ItemAt(&fadeTo_, i);
        if (x->fadeSteps > static_cast<float>(k)) {
            Step(*x);
        } else if (x->sound) {
            // Sets the exact target, free of rounding from the added steps. The item stays in the
            // group, so later calls just set it again.
            x->sound->SetVolume(static_cast<std::int32_t>(x->targetVolume));
            x->sound->SetPan(static_cast<std::int32_t>(x->targetPan));
        }
    }
}

// A sound still playing is skipped, so one that is to restart must first have been stopped by
// StopList or by the end of its fade.
void aSoundHandler::StartList() {
    for (std::int32_t i = 0; i < start_.count; ++i) {
        aSoundItem* y = ItemAt(&start_, i);
        if (y && y->enabled && y->sound && !y->sound->IsPlaying()) y->Play();
    }
}

bool aSoundHandler::SetLR(std::int32_t sign) {
    if (sign != 1 && sign != -1) {
        ErrorLog.ErrorLong(0, "aSoundHandler::SetLR -> Argument not valid -> ", sign);
        return false;
    }
    stereoSign = static_cast<float>(sign);
    return true;
}

// The exact comparison of floats works because only 1 and -1 are ever stored.
std::int32_t aSoundHandler::GetLR() { return stereoSign == 1.0f ? 1 : -1; }
