// Checks a screenshot file written by a program.
#pragma once

#include <cstdint>
#include <string>

// Empty when the bytes are a 640x480 24-bit BMP, top row first, every pixel
// black; otherwise what is wrong.
inline std::string BlackScreenshotProblem(const std::string& bmp) {
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at])) |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at + 3])) << 24;
    };
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') return "not a BMP file";
    const std::uint32_t offset = u32(10);
    const auto width = static_cast<std::int32_t>(u32(18));
    const auto height = static_cast<std::int32_t>(u32(22));
    const std::uint32_t bits = u32(28) & 0xFFFF;
    if (width != 640 || height != -480 || bits != 24)
        return "size " + std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(bits) + " bits";
    if (bmp.size() != offset + 640u * 3u * 480u) return "pixel data of " + std::to_string(bmp.size() - offset) + " bytes";
    for (std::size_t i = offset; i < bmp.size(); ++i)
        if (bmp[i] != 0) return "a pixel that is not black at byte " + std::to_string(i - offset);
    return "";
}
