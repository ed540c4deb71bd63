// Writes plain Windows bitmaps as the engine reads them: 24 bits, no
// compression, rows bottom row first, each padded to a multiple of 4 bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The whole file from rows given top row first, width x 3 bytes each (blue,
// green, red).
std::vector<std::uint8_t> WriteBmp24(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> topDownRows);
