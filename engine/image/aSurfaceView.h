// With the images: an image draws itself into such a view; the video device
// hands it the locked back buffer.
// A locked drawing surface as the blitters see it: pixels, row pitch, size
// and the channel layout of its pixels.
#pragma once

#include <cstdint>

struct aSurfaceView {
    std::uint8_t* pixels = nullptr;
    std::int32_t pitch = 0;  // bytes from one row to the next
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;  // 16 or 32
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
};

// Where a channel mask sits and how many bits it has.
struct aChannel {
    std::uint32_t shift = 0;
    std::uint32_t width = 0;

    static aChannel FromMask(std::uint32_t mask) {
        aChannel c;
        if (mask == 0) return c;
        while (!(mask & 1u)) {
            mask >>= 1;
            ++c.shift;
        }
        while (mask & 1u) {
            mask >>= 1;
            ++c.width;
        }
        return c;
    }

    // An 8-bit value placed in the channel: its top bits, or, for a channel
    // wider than 8 bits, the value in its top 8.
    std::uint32_t Place(std::uint32_t v8) const {
        if (width == 0) return 0;
        if (width <= 8) return (v8 >> (8 - width)) << shift;
        return v8 << (shift + width - 8);
    }
};
