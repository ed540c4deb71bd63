// Where an animation's notifications go: the game world implements it and
// hands them to the scene scripts. The engine never calls the world directly.
#pragma once

#include <cstdint>

class aAnimationSink {
public:
    virtual ~aAnimationSink() = default;
    // Every call passes the animation's id and its name ("" when none); frames
    // are 1-based. The world may change anything before the call returns.
    virtual void AniNewFrameEvent(std::uint32_t id, const char* name, std::int32_t frame,
                                  std::int32_t frameCount) = 0;
    virtual void AniStopEvent(std::uint32_t id, const char* name, std::int32_t frame,
                              std::uint32_t holdDuration) = 0;
    // phase 1: the wait begins; 2: it ends.
    virtual void AniLoopWaitEvent(std::int32_t phase, std::uint32_t id, const char* name, std::int32_t frame,
                                  std::uint32_t duration) = 0;
    virtual void AniFrameWaitEvent(std::int32_t phase, std::uint32_t id, const char* name, std::int32_t frame,
                                   std::uint32_t duration) = 0;
};

// The application's sink; null when there is none, and the notifications are
// dropped. The application sets it when it is made and clears it before it
// goes.
aAnimationSink* GetAppAnimationSink();
void SetAppAnimationSink(aAnimationSink* sink);
