// A frame's rows written into a window's XRGB8888 pixels, with a copy of
// each row kept on the way: the window needs the pixels and the display the
// frame it showed, and one pass over the row gives both.
#pragma once

#include <cstdint>

#include "platform/VectorPath.h"

namespace plat {

// n 5-6-5 pixels from src into dst as SDL's own blit expands them into an
// XRGB8888 window: each 5-bit channel v becomes v * 255 / 31 rounded down;
// green is expanded from its two 3-bit halves apart, as high * 8 * 255 / 63
// plus low * 255 / 63, each rounded down. The 2n source bytes are copied to
// kept. The AVX2 path runs only where the processor has it (kAvx512 takes
// the AVX2 loop); every path writes the same pixels.
void ShowRow565(const std::uint8_t* src, std::uint8_t* kept, std::uint32_t* dst, std::int32_t n,
                VectorPath path = BestVectorPath());

// n XRGB8888 pixels from src into dst, and the 4n bytes to kept.
void ShowRow8888(const std::uint8_t* src, std::uint8_t* kept, std::uint32_t* dst, std::int32_t n);

}  // namespace plat
