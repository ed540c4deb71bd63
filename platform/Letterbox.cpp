/*
 * The largest centred rectangle with the picture's shape is computed in whole numbers, and points
 * are then mapped through it both ways. Products are taken in 64 bits so that large sizes do not
 * overflow.
 */
#include "platform/Letterbox.h"

#include <algorithm>

namespace plat {

Letterbox FitPicture(std::int32_t windowWidth, std::int32_t windowHeight, std::int32_t pictureWidth,
                     std::int32_t pictureHeight) {
    Letterbox box;
    box.pictureWidth = pictureWidth;
    box.pictureHeight = pictureHeight;
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) {
        // A minimised window: nothing is seen, the pointer maps one to one.
        box.width = pictureWidth;
        box.height = pictureHeight;
        return box;
    }
    const std::int64_t ww = windowWidth, wh = windowHeight, pw = pictureWidth, ph = pictureHeight;
    // Compares the two shapes by cross-multiplying, which avoids fractions. For a 640x480 picture,
    // a 640x600 window is limited by width and gets 640x480 at y = 60; a 1000x480 window is
    // limited by height and gets x = 180.
    if (ww * ph <= wh * pw) {
        box.width = windowWidth;
        box.height = static_cast<std::int32_t>(ww * ph / pw);
    } else {
        box.height = windowHeight;
        box.width = static_cast<std::int32_t>(wh * pw / ph);
    }
    // In a very thin window the division can reach 0: 1 * 480 / 640. WindowToPicture divides by
    // these sizes and gives up on zero.
    box.width = std::max(box.width, 1);
    box.height = std::max(box.height, 1);
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

Point WindowToPicture(const Letterbox& box, std::int32_t x, std::int32_t y) {
    if (box.width <= 0 || box.height <= 0 || box.pictureWidth <= 0 || box.pictureHeight <= 0) return {};
    auto map = [](std::int64_t v, std::int64_t at, std::int64_t size, std::int64_t picture) {
        // The picture pixel under the middle of the window pixel, rounded
        // down, so points left of the picture stay left of it.
        const std::int64_t num = (2 * (v - at) + 1) * picture, den = 2 * size;
        // C++ division rounds towards zero, so negative values are rounded down by hand. In a box
        // 1280 wide at 0 with a picture 640 wide, window x = 3 gives 4480 / 2560, so pixel 1.
        const std::int64_t p = num >= 0 ? num / den : -((-num + den - 1) / den);
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(p, 0, picture - 1));
    };
    return Point{map(x, box.x, box.width, box.pictureWidth), map(y, box.y, box.height, box.pictureHeight)};
}

Point PictureToWindow(const Letterbox& box, std::int32_t x, std::int32_t y) {
    if (box.pictureWidth <= 0 || box.pictureHeight <= 0) return {};
    auto map = [](std::int64_t v, std::int64_t at, std::int64_t size, std::int64_t picture) {
        v = std::clamp<std::int64_t>(v, 0, picture - 1);
        // With the same box, pixel 1 gives (1280 + 640) / 640 = 3, which WindowToPicture maps back
        // to 1.
        return static_cast<std::int32_t>(at + (v * size + size / 2) / picture);
    };
    return Point{map(x, box.x, box.width, box.pictureWidth), map(y, box.y, box.height, box.pictureHeight)};
}

}  // namespace plat
