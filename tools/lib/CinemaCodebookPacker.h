// Packs a cinema codebook: entry 0 as it stands, every later entry coded
// lane by lane against the one before it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// One codebook entry: four 32-bit pixels, of which blocks of 2 pixels use
// the first two.
using CinemaEntry = std::array<std::uint32_t, 4>;

// entries[0] is written raw (pixelsPerBlock x 4 bytes); entries 1..size-1
// follow as the delta-coded bit stream, each lane taking the cheaper of a
// literal and the narrowest delta width.
std::vector<std::uint8_t> PackCinemaCodebook(std::span<const CinemaEntry> entries, int pixelsPerBlock);
