#include "platform/SoftwareBackBuffer.h"

namespace plat {

bool SoftwareBackBuffer::Lock(SurfaceLock& out) {
    if (!attached_ || lost_ || locked_) return false;
    locked_ = true;
    out.pixels = back_.data();
    out.pitch = pitch_;
    out.width = width_;
    out.height = height_;
    return true;
}

bool SoftwareBackBuffer::Fill(const Rect& area, std::uint32_t colour) {
    if (!attached_ || lost_ || locked_) return false;
    FillSurface(SurfaceLock{back_.data(), pitch_, width_, height_}, bits_, area, colour);
    return true;
}

Frame SoftwareBackBuffer::PresentedOrBlack(const PixelFormat& format) const {
    if (front_.presented) return front_;
    Frame black;
    black.width = bits_ ? width_ : 640;
    black.height = bits_ ? height_ : 480;
    black.format = format;
    black.pitch = black.width * (black.format.bitsPerPixel / 8);
    black.pixels.assign(static_cast<std::size_t>(black.pitch) * static_cast<std::size_t>(black.height), 0);
    return black;
}

}  // namespace plat
