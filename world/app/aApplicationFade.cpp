// The two full-screen transitions: a fade of the screen to a colour and a
// dissolve between two pictures, both clocked by an animation at 15 frames
// a second with the per-byte steps worked out first.
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>

#include "engine/animation/aAnimation.h"
#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"
#include "engine/sound/aDialogHandler.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Platform.h"
#include "world/app/EscapeWait.h"
#include "world/app/FadeSteps.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"

namespace {

constexpr float kClockRate = 15.0f;

std::span<std::uint8_t> PixelBytes(aImage& image) {
    return {image.Pixels(), static_cast<std::size_t>(std::int64_t{image.Stride()} * image.Height())};
}

// The zeroed block of steps, 1024 bytes larger than the pixels need, as the
// game allocated it; null (logged with the text) when it cannot be had.
std::unique_ptr<std::int16_t[]> NewSteps(std::size_t pixelBytes, const char* failure) {
    auto block = std::unique_ptr<std::int16_t[]>(new (std::nothrow) std::int16_t[pixelBytes + 512]());
    if (!block) ErrorLog.Error(kWorldErrorCode, failure);
    return block;
}

// The clock of a transition: steps frames at 15 a second, forward. A count
// below 1 is refused by its Init; null (logged with the texts) then.
std::unique_ptr<aAnimation> NewClock(std::int32_t steps, const char* noClock, const char* initFailed) {
    auto clock = std::unique_ptr<aAnimation>(new (std::nothrow) aAnimation());
    if (!clock) {
        ErrorLog.Error(kWorldErrorCode, noClock);
        return nullptr;
    }
    if (!clock->Init(steps, kClockRate, 1, aAnimation::kForward, 0)) {
        ErrorLog.Error(kWorldErrorCode, initFailed);
        return nullptr;
    }
    return clock;
}

// Runs the clock over the steps: each turn moves the picture one step and
// shows it, then waits for the clock's next frame. A slow frame skips steps
// (the caller's last picture completes the transition); a clock that has
// come round, or Escape, ends it. True when Escape ended it.
template <typename Show>
bool RunSteps(aAnimation& clock, std::int32_t steps, aImage& picture, std::span<const std::int16_t> stepBytes,
              Show show) {
    clock.SetTimingMode(2);
    clock.Start(plat::TickCount());
    std::int32_t f = 1;
    while (f <= steps) {
        fadesteps::Apply(PixelBytes(picture), stepBytes);
        show();
        // A clock of one frame never shows another: its completed cycles
        // tell that it has come round.
        const std::uint32_t cycles = clock.GetCycleCount();
        std::int32_t g = clock.StepNow();
        while (g == f && clock.GetCycleCount() == cycles) {
            plat::SleepMs(1);
            g = clock.StepNow();
        }
        if (g < f || clock.GetCycleCount() != cycles) return false;
        if (EscapeDown()) return true;
        f = g;
    }
    return false;
}

}  // namespace

std::int32_t aApplication::FadOut(std::int32_t steps, std::int32_t r, std::int32_t g, std::int32_t b,
                                  std::uint32_t hold) {
    WaitEscapeReleased();
    auto picture = std::unique_ptr<aImage>(new (std::nothrow) aImage());
    if (!picture) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::FadOut -> pi == NULL");
        return 0;
    }
    if (!picture->Create(24, 1, 640, 480)) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::FadOut -> Can not create image");
        return 0;
    }
    if (!vbf || !vbf->CopyBufferToImage(picture.get(), 0, 0)) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::FadOut -> Can not copy buffer to Image");
        return 0;
    }
    const std::span<std::uint8_t> pixels = PixelBytes(*picture);
    auto stepBlock = NewSteps(pixels.size(), "aApplication::FadOut -> hglb == NULL");
    if (!stepBlock) return 0;
    const std::span<std::int16_t> stepBytes(stepBlock.get(), pixels.size());
    // The picture's bytes are blue, green, red; a target is a byte as the
    // final fill takes it. No steps leaves the block zero (the game divided
    // by 0 here); the clock refuses the fade below.
    const std::uint8_t target[3] = {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g),
                                    static_cast<std::uint8_t>(r)};
    fadesteps::ComputeToColour(pixels, target, 3, stepBytes, steps);

    auto clock = NewClock(steps, "aApplication::FadOut -> pa == NULL", "aApplication::FadOut -> Init FAILED");
    if (!clock) return 0;
    bool skipped = RunSteps(*clock, steps, *picture, stepBytes, [&] { vbf->DisplayAt(picture.get(), 0, 0); });

    picture->Fill(static_cast<std::uint32_t>(target[2]) | static_cast<std::uint32_t>(target[1]) << 8 |
                  static_cast<std::uint32_t>(target[0]) << 16);
    vbf->DisplayAt(picture.get(), 0, 0);
    if (!skipped && WaitEsc(hold) == 2) skipped = true;
    return skipped ? 2 : 1;
}

namespace {

// One picture of a dissolve: below the band the system space says, the
// subtitles over it, then shown.
void ShowDissolve(aApplication& app, aImage& picture, std::int32_t top) {
    aVideoDeviceRaw* device = app.GetVideoDevice();
    device->Update(&picture, 0, top, kUpdateDisplay);
    if (aDialogHandler* dialogs = app.GetDiaHan()) dialogs->Update();
    device->Flip();
}

}  // namespace

std::int32_t aApplication::DisFad(const char* in, const char* out, std::int32_t steps, std::uint32_t hold,
                                  std::int32_t loadFrom, std::int32_t source) {
    WaitEscapeReleased();
    if (source == 0) source = GetSpaArt(GetSpace());
    const bool fromArchive = source == 102;
    const char readFrom = fromArchive ? 'f' : 'e';
    const std::string root = loadFrom == 1 ? GetCDPath() : GetInstallPath();
    auto pathOf = [&](const char* name) {
        const std::string n = name ? name : "";
        if (fromArchive) return "\\IMAGE\\" + n;
        return root + "DATA\\" + GetActSpaDirNam() + "\\IMAGE\\" + n;
    };
    const std::int32_t space = GetSpace();
    auto load = [&](const char* name) -> std::unique_ptr<aImage> {
        const std::string path = pathOf(name);
        auto picture = std::unique_ptr<aImage>(new (std::nothrow) aImage());
        if (!picture) {
            ErrorLog.ErrorString(0, "aApplication::DisFad -> ip == NULL -> ", path.c_str());
            return nullptr;
        }
        if (!picture->Load(path.c_str(), readFrom, space, loadFrom, 1)) {
            ErrorLog.ErrorString(0, "aApplication::DisFad -> Load failed -> ", path.c_str());
            return nullptr;
        }
        return picture;
    };
    std::unique_ptr<aImage> from = load(in);
    if (!from) return 0;
    std::unique_ptr<aImage> to = load(out);
    if (!to) return 0;

    if (from->Height() != to->Height()) {
        ErrorLog.Error2Int(kWorldErrorCode, "aApplication::DisFad -> Height is not the same -> ", from->Height(),
                           to->Height());
        return 0;
    }
    if (from->Width() != to->Width()) {
        ErrorLog.Error2Int(kWorldErrorCode, "aApplication::DisFad -> Height is not the same -> ", from->Width(),
                           to->Width());
        return 0;
    }
    const std::int32_t bits = fromArchive ? 32 : 24;
    if (from->Bits() != bits) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::DisFad -> IN -> Only true color image is are supported -> ",
                           from->Bits());
        return 0;
    }
    if (to->Bits() != bits) {
        ErrorLog.ErrorLong(kWorldErrorCode,
                           fromArchive ? "aApplication::DisFad -> OUT -> Only true color image is are supported -> "
                                       : "aApplication::DisFad -> OUT -> Only true color image s are supported -> ",
                           to->Bits());
        return 0;
    }
    if (!vbf) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::DisFad -> vbf == NULL");
        return 0;
    }

    const std::span<std::uint8_t> pixels = PixelBytes(*from);
    auto stepBlock = NewSteps(pixels.size(), "aApplication::DisFad -> hglb == NULL");
    if (!stepBlock) return 0;
    const std::span<std::int16_t> stepBytes(stepBlock.get(), pixels.size());
    // No steps leaves the block zero (the game divided by 0 here); the clock
    // refuses the dissolve below.
    fadesteps::Compute(pixels, PixelBytes(*to), stepBytes, steps);

    auto clock = NewClock(steps, "aApplication::DisFadOut -> pa == NULL", "aApplication::DisFad -> Init FAILED");
    if (!clock) return 0;
    const std::int32_t top = VarGetByte(90904);
    bool skipped = RunSteps(*clock, steps, *from, stepBytes, [&] { ShowDissolve(*this, *from, top); });
    ShowDissolve(*this, *to, top);
    if (!skipped && WaitEsc(hold) == 2) skipped = true;
    return skipped ? 2 : 1;
}
