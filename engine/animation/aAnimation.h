// The frame sequencer behind every animation: how many frames, how fast, in
// which direction, whether to stop at the end, holds and waits; it tells the
// application (through its animation sink) when the shown frame changes. It
// is stepped once per drawn frame by its owner, so it only runs while shown.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/aString.h"

class aFileIo;

class aAnimation {
public:
    // Play modes.
    static constexpr std::uint32_t kForward = 4;
    static constexpr std::uint32_t kBackward = 8;
    static constexpr std::uint32_t kPingPong = 16;      // starts forward
    static constexpr std::uint32_t kPingPongBack = 32;  // starts backward
    // Play flag bit: stop on completing a cycle.
    static constexpr std::uint32_t kStopAtCycleEnd = 2;
    static constexpr std::int32_t kRecordSize = 101;
    static constexpr std::int32_t kNoneReported = -5;

    aAnimation();
    ~aAnimation();
    aAnimation(const aAnimation&) = delete;
    aAnimation& operator=(const aAnimation&) = delete;

    // startFrame is 1-based. The first of the flag bits 4, 8, 16, 32 that is
    // set gives the play mode (none: the mode stays); bit 2 stops at the end
    // of a cycle.
    bool Init(std::int32_t frameCount, float framesPerSecond, std::int32_t startFrame, std::uint32_t playFlags,
              std::uint32_t drawingOrder);
    void Reset();
    void Start(std::uint32_t now);
    void Stop();
    // Advances by the time passed since the last advance; the current frame,
    // 1-based.
    std::int32_t Step(std::uint32_t now);
    std::int32_t StepNow();
    void SetActiveFrame(std::int32_t frame);
    bool SetStartFrame(std::int32_t frame);
    // Holds the frame for duration ms from start.
    void Pause(std::uint32_t start, std::uint32_t duration);
    // mode 1 reads the record, any other mode writes it; tick values are
    // stored relative to now.
    bool LoadSave(aFileIo* fp, std::uint8_t mode, std::uint32_t now);

    std::uint32_t GetID() const { return id_; }
    void SetID(std::uint32_t id) { id_ = id; }
    // The name, "" when none.
    const char* GetName() const;
    bool SetName(const char* name);

    // 1: one frame when more than a period has passed; 2: as many frames as
    // whole periods have passed.
    void SetTimingMode(std::uint8_t mode) { timingMode_ = mode; }
    std::uint8_t GetTimingMode() const { return timingMode_; }
    void SetRewindOnStart(std::uint8_t on) { rewindOnStart_ = on; }
    std::uint8_t GetRewindOnStart() const { return rewindOnStart_; }
    void SetPaused(std::uint8_t paused) { paused_ = paused; }
    std::uint8_t GetPaused() const { return paused_; }

    // The current frame, 0-based.
    std::int32_t GetActiveFrame() const { return current_; }
    std::int32_t GetFrameCount() const { return frameCount_; }
    std::int32_t GetStartFrame() const { return startFrame_; }
    float GetFramesPerSecond() const { return framesPerSecond_; }
    std::uint32_t GetFramePeriod() const { return framePeriod_; }
    std::uint32_t GetPlayMode() const { return playMode_; }
    std::uint32_t GetDrawingOrder() const { return drawingOrder_; }
    std::uint8_t IsPlaying() const { return playing_; }
    std::uint8_t GetStopAtCycleEnd() const { return stopAtCycleEnd_; }
    std::uint8_t GetShowWhileHeld() const { return showWhileHeld_; }
    std::uint32_t GetHoldStart() const { return holdStart_; }
    std::uint32_t GetHoldDuration() const { return holdDuration_; }
    std::uint32_t GetLoopWaitState() const { return loopWaitState_; }
    std::uint32_t GetCycleCount() const { return cycleCount_; }
    std::uint32_t GetStepCount() const { return stepCount_; }
    std::int32_t GetLastReported() const { return lastReported_; }
    std::uint32_t GetLastStepTick() const { return lastStepTick_; }

private:
    // How many frames the time since the last advance is worth.
    std::uint64_t FramesDue(std::uint32_t now) const;
    // The holds and waits; true when this step is held.
    bool Held(std::uint32_t now);
    // Moves n frames by the play mode; true when the animation stopped.
    bool Advance(std::uint64_t n);
    std::int32_t Report();
    // The holds, waits and step counts as a fresh animation has them.
    void ClearWaitsAndCounts();

    std::uint32_t id_ = 0;
    std::unique_ptr<aString> name_;
    std::int32_t frameCount_ = 0;
    float framesPerSecond_ = 0;
    std::int32_t startFrame_ = 0;
    std::uint32_t playMode_ = 0;
    std::uint32_t savedPlayMode_ = 0;
    std::uint32_t drawingOrder_ = 0;
    std::uint8_t rewindOnStart_ = 1;
    std::uint8_t timingMode_ = 1;
    std::int32_t current_ = 0;
    std::uint8_t playing_ = 0;
    std::uint8_t paused_ = 0;
    std::uint32_t holdStart_ = 0;
    std::uint8_t showWhileHeld_ = 0;
    std::uint8_t stopAtCycleEnd_ = 0;
    std::uint32_t holdDuration_ = 0;
    std::uint32_t loopWaitState_ = 0;
    std::int32_t loopWaitDivisor_ = 1;
    std::int32_t loopWaitFrame_ = 1;
    std::uint32_t loopWaitDuration_ = 0;
    std::int32_t frameWaitFrame_ = 0;
    std::uint32_t frameWaitDuration_ = 0;
    std::uint32_t frameWaitState_ = 0;
    std::uint8_t firstStep_ = 1;
    std::uint32_t lastStepTick_ = 0;
    std::uint32_t framePeriod_ = 0;
    std::uint8_t direction_ = 0;
    std::uint32_t cycleCount_ = 0;
    std::uint32_t stepCount_ = 0;
    std::uint8_t stepped_ = 0;
    std::int32_t lastReported_ = kNoneReported;
    std::int32_t randomJump_ = 0;
    std::int32_t reserved_ = -1;
    // Not in the record: set when the frame rate gives no usable period, so
    // the animation never advances.
    std::uint8_t stalled_ = 0;
};
