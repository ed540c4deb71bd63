/*
 * Plays a display in memory: callers draw into a back buffer, and presenting copies its visible
 * pixels to a front frame that can be read back. Setup runs in order, device, mode, primary
 * surface, then attached back buffer, and a step called too early fails with a reason in error_.
 * Chosen steps can be made to fail and the surface can be lost on demand, which lets a caller's
 * fallbacks be exercised. Each row ends in guard bytes that reveal writes past its width.
 */
#include "platform/headless/HeadlessDisplay.h"

#include <algorithm>
#include <cstring>

#include "platform/Platform.h"

namespace plat {

// Writes the reason only if the step is set to fail. The setting is not used up, so the step goes
// on failing until Fail clears it.
bool HeadlessDisplay::Failing(Step step, const char* reason) {
    if (!failing_.count(step)) return false;
    error_ = reason;
    return true;
}

void HeadlessDisplay::Fail(Step step, bool fail) {
    if (fail)
        failing_.insert(step);
    else
        failing_.erase(step);
}

void HeadlessDisplay::SetFormat16(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask) {
    masks16_[0] = redMask;
    masks16_[1] = greenMask;
    masks16_[2] = blueMask;
}

bool HeadlessDisplay::CreateDevice() {
    if (Failing(Step::Device, "headless: no display device")) return false;
    device_ = true;
    return true;
}

bool HeadlessDisplay::SetMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel) {
    if (!device_) {
        error_ = "headless: no display device";
        return false;
    }
    if (Failing(Step::Mode, "headless: display mode refused")) return false;
    // A refused mode leaves the earlier size and depth in place. An accepted one does not resize
    // the back buffer; that takes a new CreatePrimary.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || (bitsPerPixel != 16 && bitsPerPixel != 32)) {
        error_ = "headless: unsupported display mode";
        return false;
    }
    width_ = width;
    height_ = height;
    bits_ = bitsPerPixel;
    return true;
}

bool HeadlessDisplay::CreatePrimary(int backBuffers, bool videoMemory) {
    if (!bits_) {
        error_ = "headless: no display mode";
        return false;
    }
    // The three failures are separate so that a caller's retreat can be stopped at any stage: two
    // back buffers in video memory, one there, then a surface outside it.
    if (backBuffers >= 2 && videoMemory && Failing(Step::Primary2Video, "headless: no room for two back buffers"))
        return false;
    if (backBuffers == 1 && videoMemory && Failing(Step::Primary1Video, "headless: no room in video memory"))
        return false;
    if (!videoMemory && Failing(Step::Primary1Any, "headless: no room for a primary surface")) return false;
    backBuffers_ = backBuffers;
    videoMemory_ = videoMemory;
    // At 640 pixels and 16 bits a row is 1280 bytes plus the padding, so drawing code has to step
    // by the pitch and not by the width.
    pitch_ = width_ * (bits_ / 8) + kPitchPadding;
    back_.assign(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height_), 0);
    for (std::int32_t y = 0; y < height_; ++y) {
        std::uint8_t* pad = back_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch_) +
                            static_cast<std::size_t>(width_) * static_cast<std::size_t>(bits_ / 8);
        std::memset(pad, kGuard, kPitchPadding);
    }
    // Drops the picture shown by an earlier primary, whose size or format may differ.
    front_ = Frame{};
    lost_ = false;
    return true;
}

bool HeadlessDisplay::AttachBackBuffer() {
    if (back_.empty()) {
        error_ = "headless: no primary surface";
        return false;
    }
    if (Failing(Step::BackBuffer, "headless: no back buffer attached")) return false;
    attached_ = true;
    return true;
}

PixelFormat HeadlessDisplay::Format() const {
    if (back_.empty()) return {};
    if (bits_ == 16) return PixelFormat{16, masks16_[0], masks16_[1], masks16_[2]};
    return PixelFormat{32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu};
}

// An empty back_ is how the other methods know that there is no primary. The front frame is left
// alone.
void HeadlessDisplay::ReleasePrimary() {
    attached_ = false;
    back_.clear();
    back_.shrink_to_fit();
    backBuffers_ = 0;
}

void HeadlessDisplay::ReleaseDevice() {
    ReleasePrimary();
    device_ = false;
    // With the depth at zero, CreatePrimary refuses until a mode is set again.
    bits_ = 0;
}

PresentResult HeadlessDisplay::Present() {
    if (!attached_) {
        error_ = "headless: no back buffer";
        return PresentResult::Failed;
    }
    // A lost surface returns before the counting and the pacing, so such a call takes no time on
    // the clock.
    if (lost_) return PresentResult::SurfaceLost;
    if (!SameAsShown()) {
        // The front frame is stored without padding, so its rows are closer together than the back
        // buffer's and are copied one by one.
        const std::int32_t rowBytes = width_ * (bits_ / 8);
        front_.width = width_;
        front_.height = height_;
        front_.pitch = rowBytes;
        front_.format = Format();
        front_.presented = true;
        front_.pixels.resize(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height_));
        for (std::int32_t y = 0; y < height_; ++y)
            std::memcpy(front_.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes),
                        back_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch_),
                        static_cast<std::size_t>(rowBytes));
        ++sent_;
    }
    // Every present keeps the display's time, sent or not.
    ++presents_;
    if (refreshHz_) {
        // Whole milliseconds on the clock, the fractions carried, so that 60
        // presents take exactly a second.
        ++paced_;
        // The wait is the total due so far minus the total already slept. At 60 Hz the first three
        // waits are 16, 17 and 17 ms, and after 60 presents the total is 1000. Rounding each wait
        // by itself would let the error add up.
        std::uint64_t ms = paced_ * 1000 / refreshHz_ - pacedMs_;
        if (ms) {
            pacedMs_ += ms;
            SleepMs(static_cast<std::uint32_t>(ms));
        }
    }
    return PresentResult::Ok;
}

void HeadlessDisplay::LoseSurface() {
    if (back_.empty()) return;
    lost_ = true;
    // The fill wipes the padding as well, so the guard bytes are written again; otherwise
    // PaddingIntact would report an overrun that nobody made.
    std::fill(back_.begin(), back_.end(), 0);
    for (std::int32_t y = 0; y < height_; ++y)
        std::memset(back_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch_) +
                        static_cast<std::size_t>(width_) * static_cast<std::size_t>(bits_ / 8),
                    kGuard, kPitchPadding);
}

bool HeadlessDisplay::Restore() {
    if (back_.empty()) {
        error_ = "headless: no primary surface";
        return false;
    }
    // Only the mark is cleared. The pixels stay zero until the caller draws them again.
    lost_ = false;
    ++restores_;
    return true;
}

Frame HeadlessDisplay::LastFrame() const {
    // Chosen from the depth and not through Format(), which is empty once the primary has been
    // released.
    return PresentedOrBlack(bits_ == 16 ? PixelFormat{16, masks16_[0], masks16_[1], masks16_[2]}
                                        : PixelFormat{32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu});
}

// With 640 pixels at 16 bits the check of each row starts at byte 1280. A stray write that happens
// to equal kGuard goes unnoticed, and without a buffer the answer is true.
bool HeadlessDisplay::PaddingIntact() const {
    if (back_.empty()) return true;
    for (std::int32_t y = 0; y < height_; ++y) {
        const std::uint8_t* pad = back_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch_) +
                                  static_cast<std::size_t>(width_) * static_cast<std::size_t>(bits_ / 8);
        for (std::int32_t i = 0; i < kPitchPadding; ++i)
            if (pad[i] != kGuard) return false;
    }
    return true;
}

}  // namespace plat
