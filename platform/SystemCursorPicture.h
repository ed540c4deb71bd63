// The pictures of the system pointer shapes, for a game that draws them
// itself: 32x32 pixels, 0xAARRGGBB, top row first, not pre-multiplied. As
// with the system's icons, the arrows have their tip at the top-left pixel
// and the other shapes are centred on pixel (15, 15).
#pragma once

#include <array>
#include <cstdint>

#include "platform/Window.h"

namespace plat {

constexpr int kCursorPictureSize = 32;
using CursorPicture = std::array<std::uint32_t, kCursorPictureSize * kCursorPictureSize>;

// None is fully transparent.
CursorPicture SystemCursorPicture(SystemCursor shape);

}  // namespace plat
