// Writers of the packed panorama container (".lxc" in packed mode): a node
// record with the base image's code map and codebook, then one channel
// record per level with its state images, every stream cache-coded.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tools/lib/CacheCodeEncoder.h"

// The 13 fields of an image header, 52 bytes little-endian.
struct PackedImageHeader {
    std::uint32_t width = 0, height = 0, bytesPerPixel = 2;
    float angles[4] = {0, 0, 0, 0};
    std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    std::uint32_t size = 0, stride = 0;  // stored as given; readers recompute them

    std::array<std::uint8_t, 52> Bytes() const;
    // size and stride as the readers recompute them from the rectangle.
    PackedImageHeader& Normalise();
};

// One image as stored: header bytes and code map bytes (16-bit codes,
// little-endian; codes above 8191 cannot be written, the code map's literals
// being 13 bits wide).
struct PackedImage {
    std::array<std::uint8_t, 52> header{};
    std::vector<std::uint8_t> codeMap;
};

struct PackedChannel {
    std::uint32_t a = 0;  // the level's enable value (its float bits)
    std::uint32_t b = 0;  // its default state word
    std::vector<PackedImage> states;
};

// The node record alone; the codebook is 129600 bytes. Empty when a code
// cannot be coded.
std::optional<std::vector<std::uint8_t>> WritePackedNodeRecord(const PackedImage& base,
                                                               std::span<const std::uint8_t> codebook,
                                                               CacheCodeMode mode = CacheCodeMode::Best);
std::optional<std::vector<std::uint8_t>> WritePackedChannelRecord(const PackedChannel& channel,
                                                                  CacheCodeMode mode = CacheCodeMode::Best);
// The whole container: the node record, then the channel records in level order.
std::optional<std::vector<std::uint8_t>> WritePackedNode(const PackedImage& base,
                                                         std::span<const std::uint8_t> codebook,
                                                         std::span<const PackedChannel> channels,
                                                         CacheCodeMode mode = CacheCodeMode::Best);
