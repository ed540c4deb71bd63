// Codes cinema movie frames: an index grid in the decoder's modes, mirroring
// its state (history rings, groups of 8, neighbours, deltas, literals), and
// the packed codebook after it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/lib/CinemaCodebookPacker.h"

struct CinemaGridOptions {
    enum class Choice {
        Cheapest,  // the fewest bits for every index and group
        Random,    // any mode that gives the index, picked at random
    };
    Choice choice = Choice::Cheapest;
    std::uint32_t seed = 1;
    bool groups = true;  // copy groups of 8 that repeat the row above
};

// The bit stream of a grid of rows x blocksPerRow indices, read with
// literals as wide as entryCount's bit length. Every index must fit that
// width.
std::vector<std::uint8_t> EncodeCinemaGrid(std::span<const std::uint16_t> grid, std::uint32_t blocksPerRow,
                                           std::uint32_t rows, std::uint16_t entryCount,
                                           const CinemaGridOptions& options = {});

// One movie frame: header fields and data (the index stream, then the
// packed codebook when there is one).
struct CinemaFrame {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t pixelsPerBlock = 4;
    std::uint16_t entryCount = 0;
    std::uint32_t codebookOffset = 0;  // equal to data.size() without a codebook
    std::vector<std::uint8_t> data;

    // The 47-byte header as stored; bytes 20 to 46 are zero.
    std::vector<std::uint8_t> HeaderBytes() const;
};

// A frame coding `grid` for a picture of width x height (grid rows: height,
// or height / 2 + 1 for interlaced movies). With a codebook, entryCount is
// codebook.size() - 1 and the frame carries it; without, the frame uses the
// decoder's current codebook and entryCount only sets the literal width.
CinemaFrame BuildCinemaFrame(std::uint32_t width, std::uint32_t height, int pixelsPerBlock, bool interlaced,
                             std::span<const std::uint16_t> grid, const std::vector<CinemaEntry>* codebook,
                             std::uint16_t entryCount, const CinemaGridOptions& options = {});
