// The first phase of a cinema movie frame: its grid of codebook indices,
// read from the index bit stream. Two decoders give the same grid, history
// and result: the plain reference, mode by mode as the format reads, and
// the one the codec runs, branch-free in the rows below the first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct CinemaGrid {
    std::uint16_t* seq = nullptr;      // total indices, row after row
    std::uint64_t blocksPerRow = 0;    // a
    std::uint64_t total = 0;           // a x grid rows
    unsigned literalBits = 0;          // the bit length of the entry count, 0 to 16
    // One ring of 16 indices per index value and its write cursor, cleared
    // by the caller before each frame.
    std::uint16_t* history = nullptr;  // 4096 x 16
    std::uint8_t* cursor = nullptr;    // 4096
};

struct CinemaGridResult {
    const char* fault = nullptr;  // the log text, null when the grid is whole
    std::uint64_t at = 0;         // the index being decoded when it failed
};

CinemaGridResult CinemaDecodeGridReference(const CinemaGrid& grid, std::span<const std::uint8_t> stream);
// Where it meets anything the reference would refuse, it clears the rings
// and leaves the whole grid to the reference, so faults read the same.
CinemaGridResult CinemaDecodeGrid(const CinemaGrid& grid, std::span<const std::uint8_t> stream);
