// Writes block-coded pictures (.bma): the picture's pixels as one run, bottom
// row first, cut into groups of 3; each distinct group is a table entry and
// the run a list of entry indexes. The last three pixels also go into the
// header, since the index list may stop short of them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tools/lib/CacheCodeEncoder.h"

// The header and both streams. The header's 54 unused bytes are zero.
std::vector<std::uint8_t> BmaFile(std::int32_t width, std::int32_t height, std::uint16_t entries,
                                  std::uint16_t pixelsPerEntry, std::uint32_t lastTwo, std::uint16_t last,
                                  std::span<const std::uint8_t> indexStream, std::span<const std::uint8_t> tableStream);

// A picture of width x height 16-bit pixels given top row first. Fails when
// it has fewer than 3 pixels or more than 65535 distinct groups.
std::optional<std::vector<std::uint8_t>> WriteBma(std::span<const std::uint16_t> topDownPixels, std::int32_t width,
                                                  std::int32_t height, CacheCodeMode mode = CacheCodeMode::Best);
