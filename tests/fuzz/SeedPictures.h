// Small pictures and movies for the fuzz targets' seeds, in the forms the
// encoders take, and the one picture format without an encoder in tools/lib
// (BMP) laid out by hand.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/lib/SampleMovie.h"

// 5-5-5 pixels, top row first, with repeats so that codebooks and caches
// have something to share.
inline std::vector<std::uint16_t> SeedPixels555(std::int32_t width, std::int32_t height) {
    std::vector<std::uint16_t> px(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint16_t>(((i / 3) * 0x1234u) & 0x7FFF);
    return px;
}

// Rows of blue, green, red (and alpha) bytes, top row first.
inline std::vector<std::uint8_t> SeedRows(std::int32_t width, std::int32_t height, int bytesPerPixel) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * bytesPerPixel);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>(i * 37 + (i / 7) * 11);
    return rows;
}

// A 24-bit BMP file with a 40-byte info header, bottom row first, rows
// padded to 4 bytes.
inline std::vector<std::uint8_t> SeedBmp(std::int32_t width, std::int32_t height) {
    const int bits = 24;
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * (bits / 8) + 3) / 4 * 4;
    const std::uint32_t pixels = stride * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> f;
    auto u16 = [&](std::uint32_t v) {
        f.push_back(static_cast<std::uint8_t>(v));
        f.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    f.push_back('B');
    f.push_back('M');
    u32(54 + pixels);                      // file size
    u32(0);                                // reserved
    u32(54);                               // pixel data offset
    u32(40);                               // info header size
    u32(static_cast<std::uint32_t>(width));
    u32(static_cast<std::uint32_t>(height));  // positive: bottom row first
    u16(1);                                // planes
    u16(static_cast<std::uint32_t>(bits));
    u32(0);                                // no compression
    u32(pixels);
    u32(2835);                             // 72 dpi, both ways
    u32(2835);
    u32(0);                                // colours used
    u32(0);                                // colours important
    const std::vector<std::uint8_t> rows = SeedRows(width, height, bits / 8);
    for (std::int32_t y = height - 1; y >= 0; --y) {
        const std::size_t row = static_cast<std::size_t>(y) * width * (bits / 8);
        f.insert(f.end(), rows.begin() + row, rows.begin() + row + static_cast<std::size_t>(width) * (bits / 8));
        f.resize(f.size() + (stride - static_cast<std::uint32_t>(width) * (bits / 8)), 0);
    }
    return f;
}

// A 32 x 16 sample movie of a few frames and 0 to 3 sound tracks.
inline std::vector<std::uint8_t> SeedMovie(std::uint32_t frames, std::uint32_t tracks) {
    SampleMovieOptions movie;
    movie.width = 32;
    movie.height = 16;
    movie.frames = frames;
    movie.tracks = tracks;
    return SampleMovieBytes(movie);
}
