// Writes compressed Targa pictures (.tgc): a Targa file image cut into
// chunks, each coded with the cache-coded bit code (16-bit literals, 6-bit
// cache indexes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/lib/CacheCodeEncoder.h"

struct TgcOptions {
    // Decoded bytes per chunk (even). Every chunk whose code does not end on
    // a byte decodes one spare value; the reader tolerates 64 spare bytes in
    // all, so a picture should not be cut into more than 32 chunks.
    std::size_t chunkBytes = 65536;
    CacheCodeMode mode = CacheCodeMode::Best;
};

// The container of a whole in-memory Targa file (header and rows).
std::vector<std::uint8_t> WriteTgc(std::span<const std::uint8_t> targa, const TgcOptions& options = {});

// One chunk as stored: n, m, then the n code bytes.
std::vector<std::uint8_t> TgcChunk(std::span<const std::uint8_t> codes, std::uint32_t decodedBytes);
