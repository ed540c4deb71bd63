// Turns a picture into what a cinema frame codes: a codebook of its
// distinct pixel blocks and the grid of their indices.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/lib/CinemaCodebookPacker.h"

struct CinemaPictureCode {
    std::vector<CinemaEntry> codebook;  // entry 0 unused (zero), blocks from 1
    std::vector<std::uint16_t> grid;
    std::uint32_t blocksPerRow = 0;
    std::uint32_t rows = 0;
};

// pixels: width x height 32-bit pixels, rows in the decoder's order, which
// is the picture's bottom row first (the row the display draws lowest is
// the file's first). Pixels right of the last whole block are not coded.
// Interlaced: only the rows the decoder codes (0, 2, 4, ... and, for an even
// height, the last), every channel halved as the decoder doubles it back.
// previous (not interlaced): the picture the decoder already holds; blocks
// equal to it at the same place become index 0, "keep".
// False when the picture has more than 4095 distinct blocks.
bool CinemaPictureToCodebook(std::span<const std::uint32_t> pixels, std::uint32_t width, std::uint32_t height,
                             int pixelsPerBlock, bool interlaced, CinemaPictureCode& out,
                             std::span<const std::uint32_t> previous = {});

// The picture row a grid row lands in.
std::uint32_t CinemaGridRowToPictureRow(std::uint32_t gridRow, std::uint32_t height, bool interlaced);
