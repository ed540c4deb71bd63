#include "engine/image/aScreenFormat.h"

// The display format is one of the shell's process-wide values, set with the mode.
#include "engine/shell/Shell.h"

namespace {

void Layout(std::uint32_t mask, std::int32_t& shift, std::int32_t& width) {
    shift = 0;
    width = 0;
    if (!mask) return;
    while (!(mask & 1u)) {
        mask >>= 1;
        ++shift;
    }
    while (mask & 1u) {
        mask >>= 1;
        ++width;
    }
}

}  // namespace

aScreenFormat aScreenFormat::FromMasks(std::int32_t bits, std::uint32_t red, std::uint32_t green,
                                       std::uint32_t blue) {
    aScreenFormat f;
    f.bits = bits;
    f.redMask = red;
    f.greenMask = green;
    f.blueMask = blue;
    Layout(red, f.redShift, f.redWidth);
    Layout(green, f.greenShift, f.greenWidth);
    Layout(blue, f.blueShift, f.blueWidth);
    return f;
}

aScreenFormat CurrentScreenFormat() {
    // The values the shell took from the display when it set the mode.
    aScreenFormat f;
    f.bits = Shell.displayBits;
    f.redMask = Shell.redMask;
    f.greenMask = Shell.greenMask;
    f.blueMask = Shell.blueMask;
    f.redShift = Shell.redShift;
    f.greenShift = Shell.greenShift;
    f.blueShift = Shell.blueShift;
    f.redWidth = Shell.redWidth;
    f.greenWidth = Shell.greenWidth;
    f.blueWidth = Shell.blueWidth;
    return f;
}
