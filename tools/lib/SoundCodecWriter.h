// Encoders of the compressed sound files: ".was" (stereo, cache codes of
// 12-bit values) and ".wac" (mono, the 10-bit delta code).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tools/lib/CacheCodeEncoder.h"

struct EncodedSound {
    std::vector<std::uint8_t> file;
    // The samples the decoder gives back: the input as near as the code can
    // carry it.
    std::vector<std::int16_t> decoded;
};

// Interleaved stereo samples, each cut to its top 12 bits, in blocks of
// blockBytes decoded bytes (the last block shorter). A block must not decode
// to more than one second of sound plus 1024 bytes. Empty when a value
// cannot be coded in the mode.
std::optional<EncodedSound> EncodeWas(std::span<const std::int16_t> interleaved, std::uint32_t rate,
                                      std::size_t blockBytes = 8192, CacheCodeMode mode = CacheCodeMode::Best);

// Mono samples in blocks of 256; each sample is repeated with the last delta
// when that hits it exactly, else given a new delta of 64 x v, v the nearest
// in -511..511 that keeps the sample in range. The last block is filled up
// by repeating the last delta; the total counts only the samples given.
EncodedSound EncodeWac(std::span<const std::int16_t> mono, std::uint32_t rate);

// The blocks of a file as parts, for fixtures that need to bend them.
struct WasBlock {
    std::vector<std::uint8_t> codes;
    std::uint32_t decodedBytes = 0;
};
// block count, total, header, first lengths, then each block followed by the
// next block's lengths (zeros after the last).
std::vector<std::uint8_t> AssembleWas(std::span<const WasBlock> blocks, std::uint32_t blockCount,
                                      std::uint32_t total, std::span<const std::uint8_t> header);
// block count plus one, total, header, first length, then each block
// followed by the next block's length (zero after the last).
std::vector<std::uint8_t> AssembleWac(std::span<const std::vector<std::uint8_t>> blocks,
                                      std::uint32_t storedCount, std::uint32_t total,
                                      std::span<const std::uint8_t> header);
