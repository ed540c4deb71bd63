/*
 * Plays a numbered run of frames against a millisecond clock and reports frame changes and waits
 * to the application's animation sink. Step is the centre: Held decides whether a pause or wait
 * stops the animation, FramesDue turns elapsed time into frames, Advance moves by them in the play
 * mode, and Report tells the sink. Frames count from 0 in the fields but from 1 in parameters,
 * return values and events. Init must succeed before Start, and Start before Step has an effect.
 * LoadSave stores ticks as distances from the save's tick.
 */
#include "engine/animation/aAnimation.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <new>
#include <optional>

#include "engine/core/ByteReader.h"
#include "engine/animation/aAnimationSink.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIo.h"
#include "platform/Platform.h"

namespace {

// The frame period of a rate: 1000 / fps truncated. A rate that is not
// positive, not finite or so slow that its period needs more than 32 bits
// has none.
std::optional<std::uint32_t> PeriodOf(float framesPerSecond) {
    // Written as a negated comparison, like the one below, so that a NaN would fail it too.
    if (!std::isfinite(framesPerSecond) || !(framesPerSecond > 0.0f)) return std::nullopt;
    const float period = 1000.0f / framesPerSecond;
    // Converting a float of 2^32 or more to 32 bits is undefined, hence the check before the cast.
    // 30 frames a second give 33; 2000 give 0, which is still a valid period.
    if (!(period < 4294967296.0f)) return std::nullopt;
    return static_cast<std::uint32_t>(period);
}

void LogRate(const char* msg, float framesPerSecond) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(framesPerSecond));
    ErrorLog.ErrorString(10000, msg, text);
}

// A tick stored relative to the save's tick; 0 (off) and 1 (armed) are
// states, not ticks, and stay as they are.
std::uint32_t Relative(std::uint32_t value, std::uint32_t now) { return value > 1 ? now - value : value; }

// The state of a wait that begins now; 0 and 1 mean off and armed, so a wait
// that begins on those ticks starts at 2.
std::uint32_t WaitStamp(std::uint32_t now) { return now > 1 ? now : 2; }

// Limits a zero-based frame to the run: frame 12 of 10 becomes 9. The count is tested first, as an
// empty run would otherwise give -1.
std::int32_t Clamp(std::int32_t frame, std::int32_t frameCount) {
    if (frame < 0 || frameCount < 1) return 0;
    return frame >= frameCount ? frameCount - 1 : frame;
}

}  // namespace

aAnimation::aAnimation() = default;

aAnimation::~aAnimation() { Reset(); }

// Does not return null, so events can pass the name on unchecked.
const char* aAnimation::GetName() const { return name_ && name_->Text() ? name_->Text() : ""; }

// The old name is kept when the allocation fails; a null name is stored as empty text.
bool aAnimation::SetName(const char* name) {
    std::unique_ptr<aString> s(new (std::nothrow) aString(name ? name : ""));
    if (!s) return false;
    name_ = std::move(s);
    return true;
}

// Shared by Init and Reset. The divisor starts at 1 because Held divides by it, and firstStep_ at
// 1 so the first step shows the current frame without moving.
void aAnimation::ClearWaitsAndCounts() {
    holdDuration_ = 0;
    loopWaitState_ = 0;
    loopWaitDivisor_ = 1;
    loopWaitFrame_ = 1;
    loopWaitDuration_ = 0;
    frameWaitFrame_ = 0;
    frameWaitDuration_ = 0;
    frameWaitState_ = 0;
    firstStep_ = 1;
    lastStepTick_ = 0;
    cycleCount_ = 0;
    stepCount_ = 0;
    stepped_ = 0;
    lastReported_ = kNoneReported;
    randomJump_ = 0;
    reserved_ = -1;
}

// The start frame counts from 1. frameCount_ has to be set before SetStartFrame, which checks
// against it; a run with no frames therefore fails here.
bool aAnimation::Init(std::int32_t frameCount, float framesPerSecond, std::int32_t startFrame,
                      std::uint32_t playFlags, std::uint32_t drawingOrder) {
    framesPerSecond_ = framesPerSecond;
    id_ = 0;
    frameCount_ = frameCount;
    if (!SetStartFrame(startFrame)) {
        ErrorLog.ErrorLong(10000, "aAnimation::Init -> Wrong Start Frame number", startFrame);
        return false;
    }
    // When several modes are set, the first in this order wins; with none, playMode_ keeps the
    // value it had.
    for (std::uint32_t mode : {kForward, kBackward, kPingPong, kPingPongBack}) {
        if (playFlags & mode) {
            playMode_ = mode;
            break;
        }
    }
    savedPlayMode_ = playMode_;
    drawingOrder_ = drawingOrder;
    rewindOnStart_ = 1;
    timingMode_ = 1;
    // Backward modes begin at the last frame, and the start frame is their lower end: with 10
    // frames and start frame 3 they run from 9 down to 2, counted from 0.
    if (playMode_ == kBackward || playMode_ == kPingPongBack) current_ = frameCount_ - 1;
    playing_ = 0;
    paused_ = 0;
    holdStart_ = 0;
    showWhileHeld_ = 1;
    stopAtCycleEnd_ = (playFlags & kStopAtCycleEnd) ? 1 : 0;
    ClearWaitsAndCounts();
    const std::optional<std::uint32_t> period = PeriodOf(framesPerSecond);
    // Without a period the animation shows its frame and never advances.
    if (!period) LogRate("aAnimation::Init -> Wrong frames per second", framesPerSecond);
    // stalled_ is needed beside the period, since a period of 0 also belongs to valid rates above
    // 1000.
    framePeriod_ = period.value_or(0);
    stalled_ = period ? 0 : 1;
    direction_ = playMode_ == kPingPong ? 1 : playMode_ == kPingPongBack ? 2 : 0;
    return true;
}

void aAnimation::Reset() {
    name_.reset();
    id_ = 0;
    frameCount_ = 0;
    framesPerSecond_ = 0;
    startFrame_ = 0;
    playMode_ = 0;
    savedPlayMode_ = 0;
    drawingOrder_ = 0;
    rewindOnStart_ = 1;
    timingMode_ = 1;
    current_ = 0;
    playing_ = 0;
    paused_ = 0;
    holdStart_ = 0;
    showWhileHeld_ = 0;
    stopAtCycleEnd_ = 0;
    ClearWaitsAndCounts();
    framePeriod_ = 0;
    direction_ = 0;
    stalled_ = 0;
}

void aAnimation::Start(std::uint32_t now) {
    playing_ = 1;
    // Without the rewind, playing goes on from the current frame and in the current direction.
    if (rewindOnStart_) {
        if (playMode_ == kForward || playMode_ == kPingPong) current_ = startFrame_;
        if (playMode_ == kBackward || playMode_ == kPingPongBack) current_ = frameCount_ - 1;
        if (playMode_ == kPingPong) direction_ = 1;
        if (playMode_ == kPingPongBack) direction_ = 2;
    }
    // Forgetting the last report makes the first step announce its frame even if it was the last
    // one shown.
    lastReported_ = kNoneReported;
    lastStepTick_ = now;
    cycleCount_ = 0;
    // Begins at 1, so the first due step makes it 2. With randomJump_ at 5 the jumps come at
    // counts 6, 11 and so on, after every fifth step.
    stepCount_ = 1;
}

// The current frame stays; firstStep_ makes the next playing step show it before moving on.
void aAnimation::Stop() {
    playing_ = 0;
    firstStep_ = 1;
}

std::int32_t aAnimation::StepNow() { return Step(plat::TickCount()); }

std::int32_t aAnimation::Step(std::uint32_t now) {
    if (!playing_) return current_ + 1;
    // The first step only reports, ahead of any pause or wait, so the opening frame is not skipped
    // even if much time has passed since Start.
    if (firstStep_) {
        firstStep_ = 0;
        if (lastReported_ == current_ + 1) return lastReported_;
        return Report();
    }
    if (Held(now)) return current_ + 1;
    bool stopped = false;
    if (const std::uint64_t n = FramesDue(now); n > 0) {
        // The time left over is dropped: in timing mode 2, 100 ms at a period of 33 give 3 frames
        // and the odd millisecond is lost.
        lastStepTick_ = now;
        ++stepCount_;
        stepped_ = 1;
        if (randomJump_ != 0 && stepCount_ % static_cast<std::uint32_t>(randomJump_) == 1) {
            // d comes from a save; the product is taken in 64 bits. The
            // result stays below the frame count for any d.
            const std::int64_t d = randomJump_;
            const std::int64_t r = plat::Rand();
            // The run is cut into d sections and the jump goes to the start of one. With 100
            // frames, d = 4 and a random 20000: 25 * (80000 / 32768 = 2) = 50. If d exceeds the
            // frame count, the first factor is 0 and so is the frame.
            current_ = static_cast<std::int32_t>((frameCount_ / d) * (r * d / 32768));
        } else {
            stopped = Advance(n);
        }
    }
    // The frame on which a cycle end stops the animation is returned and noted, but no new-frame
    // event is sent for it.
    if (stopped) {
        lastReported_ = current_ + 1;
        return lastReported_;
    }
    // An unchanged frame sends no second event.
    if (lastReported_ == current_ + 1) return lastReported_;
    return Report();
}

// Mode 1 gives at most one frame however long the gap, and mode 2 catches up. Mode 1 needs more
// than a full period: at 33, an elapsed 33 gives nothing and 34 gives one frame, while mode 2
// already steps at 33.
std::uint64_t aAnimation::FramesDue(std::uint32_t now) const {
    if (stalled_) return 0;
    // Unsigned subtraction stays right when the tick counter wraps: from 4294967290 to 10 it gives
    // 16.
    const std::uint32_t elapsed = now - lastStepTick_;
    // A period of 0 (a rate above 1000 frames a second) would divide by
    // zero; it steps one frame at a time instead.
    if (timingMode_ == 2 && framePeriod_ != 0) return elapsed / framePeriod_;
    if (timingMode_ == 1 || timingMode_ == 2) return elapsed > framePeriod_ ? 1 : 0;
    return 0;
}

// More than a query: it starts and ends the waits and sends their events, so Step calls it once
// per step. The pause flag comes first, then the timed hold, the frame wait and the loop wait.
bool aAnimation::Held(std::uint32_t now) {
    aAnimationSink* sink = GetAppAnimationSink();
    if (paused_) return true;
    if (holdStart_ != 0) {
        if (now - holdStart_ <= holdDuration_) return true;
        // The hold is cleared before the event, with its duration copied, so a new Pause made by
        // the event's handler is not wiped out afterwards.
        const std::uint32_t duration = holdDuration_;
        holdStart_ = 0;
        holdDuration_ = 0;
        if (sink) sink->AniStopEvent(id_, GetName(), current_ + 1, duration);
    }
    if (frameWaitState_ == 1) {
        // Requiring stepped_ means the wait begins only after the animation has moved, not on a
        // frame it merely stands on.
        if (current_ == frameWaitFrame_ && stepped_ == 1) {
            frameWaitState_ = WaitStamp(now);
            if (sink) sink->AniFrameWaitEvent(1, id_, GetName(), current_ + 1, frameWaitDuration_);
            return true;
        }
    } else if (frameWaitState_ > 1) {
        if (now - frameWaitState_ <= frameWaitDuration_) return true;
        // The end of a frame wait brings back the saved play mode. The state goes to 0, so this
        // wait happens once, unlike the loop wait, which is armed again.
        playMode_ = savedPlayMode_;
        frameWaitState_ = 0;
        stepped_ = 0;
        if (sink) sink->AniFrameWaitEvent(2, id_, GetName(), current_ + 1, frameWaitDuration_);
    }
    // A frame wait that is still armed keeps loop waits from starting; one that has just ended
    // lets them be checked in the same call.
    if (frameWaitState_ != 0) return false;
    if (loopWaitState_ == 1) {
        // A divisor of 0 is taken as 1 (a record can hold one).
        const std::uint32_t divisor = loopWaitDivisor_ == 0 ? 1 : static_cast<std::uint32_t>(loopWaitDivisor_);
        // With a divisor of 3 the wait comes in cycles 0, 3, 6 and so on.
        if (current_ == loopWaitFrame_ && cycleCount_ % divisor == 0 && stepped_ == 1) {
            loopWaitState_ = WaitStamp(now);
            if (sink) sink->AniLoopWaitEvent(1, id_, GetName(), current_ + 1, loopWaitDuration_);
            return true;
        }
    } else if (loopWaitState_ > 1) {
        if (now - loopWaitState_ <= loopWaitDuration_) return true;
        loopWaitState_ = 1;
        // Without this the rearmed wait would start again at once, as the animation still stands
        // on the wait frame.
        stepped_ = 0;
        if (sink) sink->AniLoopWaitEvent(2, id_, GetName(), current_ + 1, loopWaitDuration_);
    }
    return false;
}

// Moves by n frames and returns true only when the end of a cycle stopped the animation.
bool aAnimation::Advance(std::uint64_t n) {
    // n can be near 2^32 after a long gap in timing mode 2: 64 bits, and an
    // overflow goes to the wrap frame, never to a remainder.
    const std::int64_t current = current_;
    const std::int64_t step = static_cast<std::int64_t>(n);
    bool wrapped = false;
    switch (playMode_) {
        case kForward:
            // The overshoot is dropped: with 10 frames, frame 8 plus 5 goes to the start frame,
            // not to 3.
            if (current + step >= frameCount_) {
                current_ = startFrame_;
                wrapped = true;
            } else {
                current_ = static_cast<std::int32_t>(current + step);
            }
            break;
        case kBackward:
            if (current - step < startFrame_) {
                current_ = frameCount_ - 1;
                wrapped = true;
            } else {
                current_ = static_cast<std::int32_t>(current - step);
            }
            break;
        case kPingPong:
        case kPingPongBack:
            // Each turn counts as a cycle, so there and back makes two. The end frame lasts two
            // steps: with 5 frames, a step of 1 from frame 4 reaches 5, which only reverses the
            // direction and leaves 4 in place.
            if (direction_ == 1) {
                if (current + step >= frameCount_) {
                    direction_ = 2;
                    current_ = frameCount_ - 1;
                    wrapped = true;
                } else {
                    current_ = static_cast<std::int32_t>(current + step);
                }
            } else if (direction_ == 2) {
                if (current - step < startFrame_) {
                    current_ = startFrame_;
                    direction_ = 1;
                    wrapped = true;
                } else {
                    current_ = static_cast<std::int32_t>(current - step);
                }
            }
            break;
        default:
            break;
    }
    if (!wrapped) return false;
    ++cycleCount_;
    if (!stopAtCycleEnd_) return false;
    Stop();
    return true;
}

std::int32_t aAnimation::Report() {
    // Noted before the call: the scripts may step or change this animation.
    const std::int32_t frame = current_ + 1;
    // Set ahead of the event, so a step made from inside the handler does not announce the same
    // frame again.
    lastReported_ = frame;
    if (aAnimationSink* sink = GetAppAnimationSink()) sink->AniNewFrameEvent(id_, GetName(), frame, frameCount_);
    return frame;
}

void aAnimation::SetActiveFrame(std::int32_t frame) {
    // Widened to 64 bits because subtracting 1 from the lowest 32-bit value would overflow.
    if (std::int64_t{frame} - 1 >= frameCount_) {
        ErrorLog.ErrorLong(10000, "aAnimation::SetActiveFrame(INT f) -> frame number is too big", frame);
        return;
    }
    if (frame < 1) {
        ErrorLog.ErrorLong(10000, "aAnimation::SetActiveFrame(INT f) -> frame number is too small", frame);
        return;
    }
    current_ = frame - 1;
}

// Takes a frame from 1 to the frame count and also moves the current frame there; a refused value
// changes neither.
bool aAnimation::SetStartFrame(std::int32_t frame) {
    if (frame < 1 || frame > frameCount_) {
        ErrorLog.ErrorLong(10000, "aAnimation::SetStartFrame -> Start frame number is wrong", frame);
        return false;
    }
    startFrame_ = frame - 1;
    current_ = frame - 1;
    return true;
}

// Step ends the hold by itself once more than the duration has passed since start. A start of 0
// means no hold, so nothing is held then.
void aAnimation::Pause(std::uint32_t start, std::uint32_t duration) {
    holdStart_ = start;
    holdDuration_ = duration;
}

// Mode 1 reads the record; other values write it. Both halves must keep the same field order and
// widths, 101 bytes in all. The name and id_ are not part of the record.
bool aAnimation::LoadSave(aFileIo* fp, std::uint8_t mode, std::uint32_t now) {
    if (!fp) {
        ErrorLog.Error(10000, "aAnimation::LoadSave -> fp == NULL");
        return false;
    }
    if (mode != 1) {
        ByteWriter w;
        w.I32(frameCount_);
        w.U32(std::bit_cast<std::uint32_t>(framesPerSecond_));
        w.I32(startFrame_);
        w.U32(playMode_);
        w.U32(savedPlayMode_);
        w.U32(drawingOrder_);
        w.U8(rewindOnStart_);
        w.U8(timingMode_);
        w.I32(current_);
        w.U8(playing_);
        w.U8(paused_);
        // Ticks are saved as time already passed: a hold begun at 5000 and saved at 5300 stores
        // 300. Loaded at 90000 it becomes 89700, so the same 300 ms have gone by.
        w.U32(Relative(holdStart_, now));
        w.U8(showWhileHeld_);
        w.U8(stopAtCycleEnd_);
        w.U32(holdDuration_);
        w.U32(Relative(loopWaitState_, now));
        w.I32(loopWaitDivisor_);
        w.I32(loopWaitFrame_);
        w.U32(loopWaitDuration_);
        w.I32(frameWaitFrame_);
        w.U32(frameWaitDuration_);
        w.U32(Relative(frameWaitState_, now));
        w.U8(firstStep_);
        // Only 0 is special here, since 1 is an ordinary tick for the last step, so Relative does
        // not fit.
        w.U32(lastStepTick_ == 0 ? 0 : now - lastStepTick_);
        w.U32(framePeriod_);
        w.U8(direction_);
        w.U32(cycleCount_);
        w.U32(stepCount_);
        w.U8(stepped_);
        w.I32(lastReported_);
        w.I32(randomJump_);
        w.I32(reserved_);
        if (!fp->Write(w.Data().data(), kRecordSize)) {
            ErrorLog.Error(10000, "aAnimation::LoadSave -> Writing error");
            return false;
        }
        return true;
    }

    std::uint8_t record[kRecordSize];
    // Read whole before any field is touched, so a failed read leaves the animation as it was.
    if (!fp->Read(record, kRecordSize)) {
        ErrorLog.Error(10000, "aAnimation::LoadSave -> Reading error");
        return false;
    }
    ByteReader r(record);
    // These fields need converting or checking first; the others go straight into the members.
    std::int32_t frameCount, startFrame, current;
    std::uint32_t rate, holdStart, loopWaitState, frameWaitState, lastStep;
    r.I32(frameCount);
    r.U32(rate);
    r.I32(startFrame);
    r.U32(playMode_);
    r.U32(savedPlayMode_);
    r.U32(drawingOrder_);
    r.U8(rewindOnStart_);
    r.U8(timingMode_);
    r.I32(current);
    r.U8(playing_);
    r.U8(paused_);
    r.U32(holdStart);
    r.U8(showWhileHeld_);
    r.U8(stopAtCycleEnd_);
    r.U32(holdDuration_);
    r.U32(loopWaitState);
    r.I32(loopWaitDivisor_);
    r.I32(loopWaitFrame_);
    r.U32(loopWaitDuration_);
    r.I32(frameWaitFrame_);
    r.U32(frameWaitDuration_);
    r.U32(frameWaitState);
    r.U8(firstStep_);
    r.U32(lastStep);
    r.U32(framePeriod_);
    r.U8(direction_);
    r.U32(cycleCount_);
    r.U32(stepCount_);
    r.U8(stepped_);
    r.I32(lastReported_);
    r.I32(randomJump_);
    r.I32(reserved_);

    // Subtracting from the present tick undoes the saved distance, so the same function serves
    // both directions.
    holdStart_ = Relative(holdStart, now);
    loopWaitState_ = Relative(loopWaitState, now);
    frameWaitState_ = Relative(frameWaitState, now);
    lastStepTick_ = lastStep == 0 ? 0 : now - lastStep;

    // The record is read into an animation that its owner made with the
    // same values: the frame count stays the registered one, and the frames
    // that select pictures and level states are kept inside it.
    if (frameCount != frameCount_)
        ErrorLog.Error2Int(10000, "aAnimation::LoadSave -> Frame count differs", frameCount, frameCount_);
    if (Clamp(startFrame, frameCount_) != startFrame)
        ErrorLog.ErrorLong(10000, "aAnimation::LoadSave -> Start frame out of range", startFrame);
    if (Clamp(current, frameCount_) != current)
        ErrorLog.ErrorLong(10000, "aAnimation::LoadSave -> Current frame out of range", current);
    startFrame_ = Clamp(startFrame, frameCount_);
    current_ = Clamp(current, frameCount_);
    if (loopWaitDivisor_ == 0) {
        ErrorLog.ErrorLong(10000, "aAnimation::LoadSave -> Loop wait divisor is wrong", 0);
        loopWaitDivisor_ = 1;
    }
    framesPerSecond_ = std::bit_cast<float>(rate);
    // The record has no stalled flag, so it is worked out again from the rate, while the period
    // itself comes from the record.
    stalled_ = PeriodOf(framesPerSecond_) ? 0 : 1;
    if (stalled_) LogRate("aAnimation::LoadSave -> Wrong frames per second", framesPerSecond_);
    return true;
}
