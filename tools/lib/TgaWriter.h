// Writes Targa pictures as the engine reads them: type 2 (uncompressed true
// colour), 24 or 32 bits, no identification field, rows bottom row first.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The 18-byte header: type 2, width and height, bits; the descriptor byte
// carries the alpha bits (8 for 32-bit pictures) as Targa writers set it.
std::vector<std::uint8_t> TgaHeader(std::int16_t width, std::int16_t height, std::uint8_t bits);

// The whole file from rows given top row first, width x bits / 8 bytes each
// (blue, green, red and alpha); the file holds them bottom row first.
std::vector<std::uint8_t> WriteTga(std::int16_t width, std::int16_t height, std::uint8_t bits,
                                   std::span<const std::uint8_t> topDownRows);
