// Writes .cnm stills: 16-bit 5-5-5 pictures as a codebook of 4-pixel blocks,
// a nibble code stream with recent-code cache references, and a list of
// compound phrases.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct CnmOptions {
    bool cache = true;      // repeat recent codes as cache references
    bool compounds = true;  // code frequent pairs of blocks as compound phrases
};

// A still frame from its parts, for hand-made fixtures: the 20-byte header
// (pixels per entry 4), the codebook (4 pixels an entry), the code stream
// and the phrase list.
std::vector<std::uint8_t> BuildCnmFrame(std::span<const std::uint16_t> codebook, std::span<const std::uint8_t> stream,
                                        std::span<const std::uint8_t> phrases, std::uint16_t entries);

// Codes a picture of width x height pixels, rows bottom first, as a still
// frame. Rows are padded with zero pixels to a multiple of 4, the stride of
// the image the decoder fills. False when the picture has more than 2048
// distinct blocks.
bool EncodeCnmFrame(std::span<const std::uint16_t> pixels, std::uint32_t width, std::uint32_t height,
                    std::vector<std::uint8_t>& frame, const CnmOptions& options = {});

// The .cnm file: the 64-byte header (width at 23, height at 27), the record
// type 'S' and the frame.
std::vector<std::uint8_t> CnmFile(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> frame);
