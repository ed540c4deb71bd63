// The colour-key blit of the 16-bit display, one row at a time: 24- or
// 32-bit pixels (blue, green, red first) become screen pixels, and black
// ones leave the screen as it was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/VectorPath.h"

// How the three bytes of a picture pixel become a 16-bit screen pixel: red
// and green are masked and shifted left, blue masked and shifted right.
struct aColourKey16 {
    std::uint32_t redMask8 = 0, redShift = 0;
    std::uint32_t greenMask8 = 0, greenShift = 0;
    std::uint32_t blueMask8 = 0, blueShift = 0;
};

// n pixels from src, step bytes apart (3 or 4), onto n screen pixels at
// dst. The plain loop is the reference; the others run the given vector
// path (lowered to what the processor runs) or the best one, and must match
// it bit for bit.
void ColourKeyRow16Reference(std::uint8_t* dst, const std::uint8_t* src, std::int64_t n, int step,
                             const aColourKey16& k);
void ColourKeyRow16(std::uint8_t* dst, const std::uint8_t* src, std::int64_t n, int step, const aColourKey16& k,
                    VectorPath path);
// rows rows of n pixels, each pitch bytes after the last (a pitch may be
// negative), as ColourKeyRow16 draws each; the paths' setup is made once.
void ColourKeyRect16(std::uint8_t* dst, std::ptrdiff_t dstPitch, const std::uint8_t* src, std::ptrdiff_t srcPitch,
                     std::int64_t n, std::int64_t rows, int step, const aColourKey16& k,
                     VectorPath path = BestVectorPath());
constexpr VectorPath kColourKeyRow16WidestPath = VectorPath::kAvx512;
