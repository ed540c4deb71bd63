// The ambient-sound transition between two screens: the items of the screen
// left and of the screen entered sorted into four groups (stop at once, fade
// out and stop, fade to the new volume and pan, start), the fades stepped
// over the frames of the transition movie or finished at once.
#pragma once

#include <cstdint>

#include "engine/core/aPtrArray.h"

class aSoundItem;

class aSoundHandler {
public:
    aSoundHandler();
    ~aSoundHandler() { DeInit(); }
    aSoundHandler(const aSoundHandler&) = delete;
    aSoundHandler& operator=(const aSoundHandler&) = delete;

    bool Init();
    void DeInit();
    void Clear();
    // The screens' item lists (aSoundItem), not owned.
    void SetActList(aPtrArray* list) { actList_ = list; }
    void SetNextList(aPtrArray* list) { nextList_ = list; }
    void StopActList(bool stop);
    // False when either list is missing.
    bool PrepareTransition();
    // False when a fade would have no steps.
    bool SetFadeSteps(std::int32_t n);
    void StopList();
    // One step of each fade for frame k; a fade whose steps are done ends.
    void FadeOut(std::int32_t k);
    void FadeToTarget(std::int32_t k);
    void StartList();
    // 1 or -1; anything else is refused.
    bool SetLR(std::int32_t sign);
    static std::int32_t GetLR();

    // 1 while a transition is pending; the callers set it.
    std::uint8_t GetState() const { return state_; }
    void SetState(std::uint8_t state) { state_ = state; }
    aPtrArray* ActList() const { return actList_; }
    const aPtrArray& StopGroup() const { return stop_; }
    const aPtrArray& FadeOutGroup() const { return fadeOut_; }
    const aPtrArray& FadeToTargetGroup() const { return fadeTo_; }
    const aPtrArray& StartGroup() const { return start_; }

private:
    static void Empty(aPtrArray& group);

    std::uint8_t state_ = 0;
    aPtrArray* actList_ = nullptr;
    aPtrArray* nextList_ = nullptr;
    // Refer to items of the two lists; never own them.
    aPtrArray stop_, fadeOut_, fadeTo_, start_;
};

// The stereo sign: -1.0 at start and after every Init; the preferences swap
// the channels with it.
float GetStereoSign();
