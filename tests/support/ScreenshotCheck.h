// Reads and checks the screenshot files the programs and tools write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The pixels of a 640x480 24-bit BMP written top row first, as 0xRRGGBB in
// rows from the top; empty when the bytes are something else, with what is
// wrong in `problem`.
inline std::vector<std::uint32_t> ReadScreenshot(const std::string& bmp, std::string& problem) {
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at])) |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at + 3])) << 24;
    };
    problem.clear();
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') {
        problem = "not a BMP file";
        return {};
    }
    const std::uint32_t offset = u32(10);
    const auto width = static_cast<std::int32_t>(u32(18));
    const auto height = static_cast<std::int32_t>(u32(22));
    const std::uint32_t bits = u32(28) & 0xFFFF;
    if (width != 640 || height != -480 || bits != 24) {
        problem = "size " + std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(bits) +
                  " bits";
        return {};
    }
    if (bmp.size() != offset + 640u * 3u * 480u) {
        problem = "pixel data of " + std::to_string(bmp.size() - offset) + " bytes";
        return {};
    }
    std::vector<std::uint32_t> px(640 * 480);
    for (std::size_t i = 0; i < px.size(); ++i) {
        const std::size_t at = offset + i * 3;
        px[i] = static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at])) |
                static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at + 1])) << 8 |
                static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at + 2])) << 16;
    }
    return px;
}

// Empty when the bytes are a 640x480 screenshot with every pixel black;
// otherwise what is wrong.
inline std::string BlackScreenshotProblem(const std::string& bmp) {
    std::string problem;
    const std::vector<std::uint32_t> px = ReadScreenshot(bmp, problem);
    if (!problem.empty()) return problem;
    for (std::size_t i = 0; i < px.size(); ++i)
        if (px[i] != 0) return "a pixel that is not black at (" + std::to_string(i % 640) + ", " +
                               std::to_string(i / 640) + ")";
    return "";
}
