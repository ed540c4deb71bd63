// The display's pixel format as the drawing code converts colours with: bits
// per pixel and, per channel, its mask, shift and width.
#pragma once

#include <cstdint>

struct aScreenFormat {
    std::int32_t bits = 0;
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0;
    std::int32_t redShift = 0, greenShift = 0, blueShift = 0;
    std::int32_t redWidth = 0, greenWidth = 0, blueWidth = 0;

    // An empty mask gives shift 0 and width 0.
    static aScreenFormat FromMasks(std::int32_t bits, std::uint32_t red, std::uint32_t green, std::uint32_t blue);
};

// The format of the display the game draws on, as the shell found it.
aScreenFormat CurrentScreenFormat();
