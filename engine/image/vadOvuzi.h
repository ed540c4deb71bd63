// Kept with the images: the image readers' alpha step calls it at load, before
// the video device uses its blits.
// The 32-bit blits of the 32-bit colour display: a plain block copy and a
// pre-multiplied alpha blend, on image contexts of pointer and pitch.
#pragma once

#include <cstdint>

struct CvadOvuziContext {
    std::uint8_t* pixels = nullptr;
    std::int32_t pitch = 0;  // bytes from one row to the next
};

// Copies a width x height block of 32-bit pixels.
void vadOvuzi32Copy(CvadOvuziContext dst, CvadOvuziContext src, std::int32_t width, std::int32_t height);
// Blends a width x height block of pre-multiplied 32-bit pixels (alpha in
// the top byte) over the destination, by the rules of the 16-bit blend:
// alpha 0 leaves the destination, 255 copies the colour, anything else adds
// the colour to the destination scaled by (255 - alpha) / 256.
void vadOvuzi32CopyAlpha(CvadOvuziContext dst, CvadOvuziContext src, std::int32_t width, std::int32_t height);
// Pre-multiplies a width x height block of 32-bit pixels (blue, green, red,
// alpha) in place, rows stride bytes apart: each channel times alpha / 255 in
// single precision, as the 16-bit pictures are converted; alpha stays in the
// top byte, as vadOvuzi32CopyAlpha reads it.
void vadOvuzi32PreAlpha(std::uint8_t* pixels, std::int32_t stride, std::int32_t width, std::int32_t height);
