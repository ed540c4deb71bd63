// The deterministic display: an in-memory back buffer whose pitch is
// deliberately wider than a row (code that assumes packed rows shows its
// fault), counters of presents and of the frames they sent (an unchanged
// frame is not sent again), a copy of the last presented frame, and
// injectable failures of each start-up step and lost surfaces. A present
// sleeps one refresh period on the installed clock, as a flip that waits for
// the display does.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/SoftwareBackBuffer.h"

namespace plat {

class HeadlessDisplay final : public SoftwareBackBuffer {
public:
    enum class Step { Device, Mode, Primary2Video, Primary1Video, Primary1Any, BackBuffer };

    // Bytes after each row of the back buffer, filled with a guard pattern.
    static constexpr std::int32_t kPitchPadding = 72;
    static constexpr std::uint8_t kGuard = 0xA5;

    bool CreateDevice() override;
    bool SetMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel) override;
    bool CreatePrimary(int backBuffers, bool videoMemory) override;
    bool AttachBackBuffer() override;
    PixelFormat Format() const override;

    void ReleasePrimary() override;
    void ReleaseDevice() override;

    PresentResult Present() override;
    bool IsLost() override { return lost_; }
    bool Restore() override;

    Frame LastFrame() const override;

    // Test controls.
    void Fail(Step step, bool fail = true);
    // The 16-bit layout the mode reports (RGB565 unless told otherwise).
    void SetFormat16(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask);
    // The surface is lost until restored; its contents are gone.
    void LoseSurface();
    // Presents per second of the clock; 0 presents without waiting.
    void SetRefreshRate(std::uint32_t hz) {
        refreshHz_ = hz;
        paced_ = 0;
        pacedMs_ = 0;
    }

    // Presents asked for, whether or not they sent a frame (SentCount).
    std::uint64_t PresentCount() const { return presents_; }
    std::uint64_t RestoreCount() const { return restores_; }
    int BackBufferCount() const { return backBuffers_; }
    bool InVideoMemory() const { return videoMemory_; }
    bool HasDevice() const { return device_; }
    bool HasPrimary() const { return !back_.empty(); }
    bool HasBackBuffer() const { return attached_; }
    std::int32_t Pitch() const { return pitch_; }
    // False when something wrote into the padding after a row.
    bool PaddingIntact() const;

private:
    bool Failing(Step step, const char* reason);

    std::set<Step> failing_;
    bool device_ = false;
    std::uint32_t masks16_[3] = {0xF800, 0x07E0, 0x001F};
    int backBuffers_ = 0;
    bool videoMemory_ = false;
    std::uint64_t presents_ = 0;
    std::uint64_t restores_ = 0;
    std::uint32_t refreshHz_ = 60;
    std::uint64_t paced_ = 0;    // presents at this rate
    std::uint64_t pacedMs_ = 0;  // milliseconds slept for them
};

}  // namespace plat
