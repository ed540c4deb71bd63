// The 640x480 picture in a window of any size: as large as fits with its
// shape kept, centred, the rest of the window black. The display draws
// through it and the window maps the pointer back through it, so the two
// always agree on where the picture lies.
#pragma once

#include <cstdint>

#include "platform/Window.h"

namespace plat {

struct Letterbox {
    std::int32_t x = 0;  // where the picture lies in the window
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pictureWidth = 0;
    std::int32_t pictureHeight = 0;
};

Letterbox FitPicture(std::int32_t windowWidth, std::int32_t windowHeight, std::int32_t pictureWidth,
                     std::int32_t pictureHeight);
// A window point as a picture point, held inside the picture.
Point WindowToPicture(const Letterbox& box, std::int32_t x, std::int32_t y);
// The window point at the middle of a picture pixel.
Point PictureToWindow(const Letterbox& box, std::int32_t x, std::int32_t y);

}  // namespace plat
