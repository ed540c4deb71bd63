/*
 * Drawing goes straight into a block of memory, by lock or by fill, and both are refused while the
 * buffer is detached, lost or already locked. The rest compares that memory with the last
 * presented frame, or hands out a copy of that frame.
 */
#include "platform/SoftwareBackBuffer.h"

#include <cstring>

namespace plat {

bool SoftwareBackBuffer::Lock(SurfaceLock& out) {
    if (!attached_ || lost_ || locked_) return false;
    locked_ = true;
    // The pointer leads into back_ itself, so the vector must not be resized while the lock is
    // held.
    out.pixels = back_.data();
    out.pitch = pitch_;
    out.width = width_;
    out.height = height_;
    return true;
}

bool SoftwareBackBuffer::Fill(const Rect& area, std::uint32_t colour) {
    if (!attached_ || lost_ || locked_) return false;
    // Builds the surface description directly, without going through Lock, so locked_ stays false.
    FillSurface(SurfaceLock{back_.data(), pitch_, width_, height_}, bits_, area, colour);
    return true;
}

// The masks are compared as well as the depth, since equal 16-bit values mean different colours in
// 5-5-5 and 5-6-5 layouts.
bool SoftwareBackBuffer::ShownInThisMode() const {
    const PixelFormat format = Format();
    const auto rowBytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(bits_ / 8);
    return front_.presented && front_.width == width_ && front_.height == height_ &&
           front_.format.bitsPerPixel == bits_ && front_.format.redMask == format.redMask &&
           front_.format.greenMask == format.greenMask && front_.format.blueMask == format.blueMask &&
           static_cast<std::size_t>(front_.pitch) == rowBytes &&
           front_.pixels.size() >= rowBytes * static_cast<std::size_t>(height_);
}

bool SoftwareBackBuffer::SameAsShown() const {
    if (!ShownInThisMode()) return false;
    const auto rowBytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(bits_ / 8);
    // Keeps the comparison below from reading past the end of back_.
    if (rowBytes > static_cast<std::size_t>(pitch_) ||
        back_.size() < static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height_))
        return false;
    // Goes row by row because the back buffer's rows may be longer than their pixels, while the
    // kept frame's are packed. At 640 pixels of 16 bits, 1280 bytes a row are compared and any
    // padding is ignored.
    for (std::int32_t y = 0; y < height_; ++y) {
        const std::uint8_t* back = back_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch_);
        const std::uint8_t* front = front_.pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        if (std::memcmp(back, front, rowBytes) != 0) return false;
    }
    return true;
}

Frame SoftwareBackBuffer::PresentedOrBlack(const PixelFormat& format) const {
    if (front_.presented) return front_;
    Frame black;
    // A bits_ of zero means that no mode has been set.
    black.width = bits_ ? width_ : 640;
    black.height = bits_ ? height_ : 480;
    black.format = format;
    black.pitch = black.width * (black.format.bitsPerPixel / 8);
    black.pixels.assign(static_cast<std::size_t>(black.pitch) * static_cast<std::size_t>(black.height), 0);
    return black;
}

}  // namespace plat
