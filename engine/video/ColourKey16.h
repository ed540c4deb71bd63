// The colour-key blit of the 16-bit display, one row at a time: 24- or
// 32-bit pixels (blue, green, red first) become screen pixels, and black
// ones leave the screen as it was.
#pragma once

#include <cstdint>

// How the three bytes of a picture pixel become a 16-bit screen pixel: red
// and green are masked and shifted left, blue masked and shifted right.
struct aColourKey16 {
    std::uint32_t redMask8 = 0, redShift = 0;
    std::uint32_t greenMask8 = 0, greenShift = 0;
    std::uint32_t blueMask8 = 0, blueShift = 0;
};

// n pixels from src, step bytes apart (3 or 4), onto n screen pixels at
// dst. The plain loop is the reference; the other runs the fastest loop the
// processor has and must match it bit for bit.
void ColourKeyRow16Reference(std::uint8_t* dst, const std::uint8_t* src, std::int64_t n, int step,
                             const aColourKey16& k);
void ColourKeyRow16(std::uint8_t* dst, const std::uint8_t* src, std::int64_t n, int step, const aColourKey16& k);
// The same without vector instructions, as a processor without them runs
// ColourKeyRow16.
void ColourKeyRow16Scalar(std::uint8_t* dst, const std::uint8_t* src, std::int64_t n, int step,
                          const aColourKey16& k);
// Whether ColourKeyRow16 runs vector code on this processor.
bool ColourKeyRow16IsVector();
