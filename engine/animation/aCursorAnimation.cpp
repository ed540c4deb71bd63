// Animated cursors: an animation of Targa frames drawn at the pointer.
#include "engine/animation/aCursor.h"

#include "engine/core/aErrorLog.h"
#include "platform/Platform.h"

// Binds a cursor's id, name and hot spot, kept in the base class, to an animation that supplies
// the picture. The long Init runs the short one first, then sets up and starts the animation under
// the same name; the short one alone gives the animation no frames. Drawing, loading and unloading
// go straight to the animation.
bool aCursorAnimation::Init(std::int32_t id, const char* name, std::int32_t type, std::uint8_t flag) {
    if (!aCursor::Init(id, name, type, flag)) {
        ErrorLog.ErrorString(10000, "aCursorAnimation::Init -> Can not init aCursor1", name);
        return false;
    }
    return true;
}

bool aCursorAnimation::Init(std::int32_t id, const char* name, std::int32_t type, std::uint8_t flag,
                            std::int32_t a, float b, std::uint32_t c, std::int32_t d, char e) {
    if (!Init(id, name, type, flag)) {
        ErrorLog.ErrorString(10000, "aCursorAnimation::Init(for animation) -> Can not init aCursor", name);
        return false;
    }
    // Frames "<name>.0001.tga" on, blended like the picture cursors, loaded
    // at once when the cursor is.
    constexpr std::int32_t kTga = 1;
    constexpr std::uint8_t kAlpha = 3;
    if (!animation_.Init(name, kTga, 0, 0, 0, kAlpha, a, b, 1, c, flag == 1 ? 1 : 0, 0,
                         static_cast<std::uint8_t>(d), e)) {
        ErrorLog.ErrorString(10000, "aCursorAnimation::Init -> Can not init Animation", name);
        return false;
    }
    animation_.Start(plat::TickCount());
    return true;
}

void aCursorAnimation::DeInit() {
    aCursor::DeInit();
    animation_.DeInit();
}

void aCursorAnimation::Draw(aDeviceContext, std::int32_t x, std::int32_t y) {
    // With hot spot (5, 3) and the pointer at (100, 80) the frame is played at (95, 77), which
    // puts the hot spot on the pointer.
    animation_.PlayFrame(x - hotX_, y - hotY_);
}

bool aCursorAnimation::Alloc() { return animation_.Alloc(); }

void aCursorAnimation::DeAlloc() { animation_.DeAlloc(); }
