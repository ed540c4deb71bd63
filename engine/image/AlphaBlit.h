// Kept with the images: the image readers' alpha step calls it at load, before
// the video device uses its blits.
// Alpha pictures on the 16-bit screen: 32-bit pixels pre-multiplied once at
// load into the screen's format, then blended per frame with one multiply
// per channel and no division.
#pragma once

#include <cstdint>

#include "platform/VectorPath.h"
#include "engine/image/aScreenFormat.h"

struct aBlitRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

// Turns count 32-bit pixels (blue, green, red, alpha) in place into the
// screen pixel of the pre-multiplied colour in the low 16 bits and the alpha
// in bits 16-23, for the display's format.
void ScreenPreAlpha(std::uint32_t* pixels, std::int32_t count);
void ScreenPreAlpha(std::uint32_t* pixels, std::int32_t count, const aScreenFormat& format);

// Blends count pre-alpha pixels over a 16-bit row: the plain loop is the
// reference; the other runs the given vector path (lowered to what the
// processor runs) and must match it bit for bit.
void AlphaBlendRow16Reference(std::uint16_t* dst, const std::uint32_t* src, std::uint32_t redMask,
                              std::uint32_t greenMask, std::uint32_t blueMask, std::int32_t count);
void AlphaBlendRow16(std::uint16_t* dst, const std::uint32_t* src, std::uint32_t redMask, std::uint32_t greenMask,
                     std::uint32_t blueMask, std::int32_t count, VectorPath path);
constexpr VectorPath kAlphaBlendRow16WidestPath = VectorPath::kAvx2;

// Blends a pre-alpha picture (rows bottom row first, destination-width
// pixels each) into the part of a 16-bit surface where the destination and
// the clip rectangles meet, on the given vector path or the best one.
void AlphaBlit16(const std::uint32_t* pixels, std::uint8_t* surface, std::int32_t pitch, const aBlitRect& dest,
                 const aBlitRect& clip);
void AlphaBlit16(const std::uint32_t* pixels, std::uint8_t* surface, std::int32_t pitch, const aBlitRect& dest,
                 const aBlitRect& clip, std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask,
                 VectorPath path = BestVectorPath());
