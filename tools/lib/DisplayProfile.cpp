/*
 * Fills the global Shell's pixel format from channel masks. Any value of bits other than 32
 * selects 5-6-5, and depth, masks, shifts and widths are replaced together so that they describe
 * one format.
 */
#include "tools/lib/DisplayProfile.h"

#include "engine/shell/Shell.h"
#include "engine/image/aScreenFormat.h"

void SetDisplayProfile(std::int32_t bits) {
    const aScreenFormat f = bits == 32 ? aScreenFormat::FromMasks(32, 0xFF0000, 0xFF00, 0xFF)
                                       : aScreenFormat::FromMasks(16, 0xF800, 0x07E0, 0x001F);
    Shell.displayBits = f.bits;
    Shell.redMask = f.redMask;
    Shell.greenMask = f.greenMask;
    Shell.blueMask = f.blueMask;
    Shell.redShift = f.redShift;
    Shell.greenShift = f.greenShift;
    Shell.blueShift = f.blueShift;
    Shell.redWidth = f.redWidth;
    Shell.greenWidth = f.greenWidth;
    Shell.blueWidth = f.blueWidth;
}
