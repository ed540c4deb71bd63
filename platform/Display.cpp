/*
 * Holds the pixel arithmetic that works on plain memory: filling a surface and reading a frame's
 * pixel back. The read-back takes each channel's place from its mask and widens the value to 8
 * bits, so 16-bit and 32-bit layouts share one path. The fill expects a colour already in the
 * surface's format and converts nothing.
 */
#include "platform/Display.h"

#include <algorithm>
#include <bit>

namespace plat {

ChannelLayout LayoutOf(std::uint32_t mask) {
    // A zero mask would give a shift of 32, which is undefined on a 32-bit value.
    if (mask == 0) return {};
    ChannelLayout c;
    c.shift = std::countr_zero(mask);
    // For 0x07E0 the shift is 5 and the width 6.
    c.width = std::countr_one(mask >> c.shift);
    return c;
}

std::uint8_t WidenChannel(std::uint32_t value, std::int32_t width) {
    if (width <= 0) return 0;
    if (width >= 8) return static_cast<std::uint8_t>(value >> (width - 8));
    // Repeat the bits downwards so that the largest value becomes 255.
    std::uint32_t out = 0;
    // A 5-bit 16 (10000) is repeated to 1000010000, ten bits, and dropping the lowest two gives
    // 132.
    int filled = 0;
    while (filled < 8) {
        out = (out << width) | value;
        filled += width;
    }
    return static_cast<std::uint8_t>(out >> (filled - 8));
}

void FillSurface(const SurfaceLock& surface, std::int32_t bitsPerPixel, const Rect& area, std::uint32_t colour) {
    const std::int32_t left = std::max(area.left, 0);
    const std::int32_t top = std::max(area.top, 0);
    const std::int32_t right = std::min(area.right, surface.width);
    const std::int32_t bottom = std::min(area.bottom, surface.height);
    // Without this an empty span would hand std::fill a reversed range; an empty height simply
    // ends the loop below.
    if (left >= right) return;
    for (std::int32_t y = top; y < bottom; ++y) {
        std::uint8_t* row = surface.pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch;
        if (bitsPerPixel == 16) {
            auto* p = reinterpret_cast<std::uint16_t*>(row);
            std::fill(p + left, p + right, static_cast<std::uint16_t>(colour));
        } else if (bitsPerPixel == 32) {
            auto* p = reinterpret_cast<std::uint32_t*>(row);
            std::fill(p + left, p + right, colour);
        }
    }
}

std::uint32_t Frame::Rgb(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const int bytes = format.bitsPerPixel / 8;
    if (bytes != 2 && bytes != 4) return 0;
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch) +
                           static_cast<std::size_t>(x) * static_cast<std::size_t>(bytes);
    // Guards against a pixel buffer shorter than the frame's size and pitch claim.
    if (at + static_cast<std::size_t>(bytes) > pixels.size()) return 0;
    // The lowest byte comes first in memory, whatever the host's own byte order.
    std::uint32_t p = pixels[at] | (pixels[at + 1] << 8);
    if (bytes == 4) p |= (static_cast<std::uint32_t>(pixels[at + 2]) << 16) | (static_cast<std::uint32_t>(pixels[at + 3]) << 24);
    auto channel = [p](std::uint32_t mask) {
        ChannelLayout c = LayoutOf(mask);
        return static_cast<std::uint32_t>(WidenChannel((p & mask) >> c.shift, c.width));
    };
    return (channel(format.redMask) << 16) | (channel(format.greenMask) << 8) | channel(format.blueMask);
}

}  // namespace plat
