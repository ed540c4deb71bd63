/*
 * Turns a base picture, its codebook and the level images into one packed container held in
 * memory. Image headers go in as plain bytes, while code maps and codebooks are cache-coded first
 * and preceded by their coded length. The node record is built first and each channel record is
 * appended to it. One value that cannot be coded makes the whole result empty.
 */
#include "tools/lib/PackedNodeWriter.h"

#include <bit>

#include "engine/core/ByteReader.h"

std::array<std::uint8_t, 52> PackedImageHeader::Bytes() const {
    ByteWriter w;
    w.U32(width);
    w.U32(height);
    w.U32(bytesPerPixel);
    for (float a : angles) w.U32(std::bit_cast<std::uint32_t>(a));
    w.I32(x0);
    w.I32(x1);
    w.I32(y0);
    w.I32(y1);
    w.U32(size);
    w.U32(stride);
    std::array<std::uint8_t, 52> out{};
    std::copy(w.Data().begin(), w.Data().end(), out.begin());
    return out;
}

// A right or bottom edge of 0 stands for the full width or height. With width 2048, height 960,
// two bytes per pixel and a zero rectangle, stride becomes 4096 and size 960 * 4096 = 3932160.
PackedImageHeader& PackedImageHeader::Normalise() {
    const std::int64_t right = x1 == 0 ? width : x1;
    const std::int64_t bottom = y1 == 0 ? height : y1;
    stride = static_cast<std::uint32_t>((right - x0) * bytesPerPixel);
    size = static_cast<std::uint32_t>((bottom - y0) * static_cast<std::int64_t>(stride));
    return *this;
}

namespace {

std::optional<CacheCodeStream> Code(std::span<const std::uint8_t> bytes, int literalBits, CacheCodeMode mode) {
    return EncodeCacheCodes(ValuesOfBytes(bytes), literalBits, 6, 0, mode);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> WritePackedNodeRecord(const PackedImage& base,
                                                               std::span<const std::uint8_t> codebook,
                                                               CacheCodeMode mode) {
    auto map = Code(base.codeMap, 13, mode);
    // Codebook entries are pixels that may use all 16 bits, so the 13-bit literals of the code map
    // would be too narrow.
    auto book = Code(codebook, 16, mode);
    if (!map || !book) return std::nullopt;
    ByteWriter w;
    // The length counts the coded map alone, not the 52 header bytes that stand between it and the
    // map.
    w.U32(static_cast<std::uint32_t>(map->bytes.size()));
    w.Bytes(base.header.data(), base.header.size());
    w.Bytes(map->bytes);
    w.U32(static_cast<std::uint32_t>(book->bytes.size()));
    w.Bytes(book->bytes);
    return w.Take();
}

std::optional<std::vector<std::uint8_t>> WritePackedChannelRecord(const PackedChannel& channel, CacheCodeMode mode) {
    ByteWriter w;
    w.U32(static_cast<std::uint32_t>(channel.states.size()));
    w.U32(channel.a);
    w.U32(channel.b);
    for (const auto& s : channel.states) {
        auto map = Code(s.codeMap, 13, mode);
        if (!map) return std::nullopt;
        w.U32(static_cast<std::uint32_t>(map->bytes.size()));
        w.Bytes(s.header.data(), s.header.size());
        w.Bytes(map->bytes);
    }
    return w.Take();
}

std::optional<std::vector<std::uint8_t>> WritePackedNode(const PackedImage& base,
                                                         std::span<const std::uint8_t> codebook,
                                                         std::span<const PackedChannel> channels,
                                                         CacheCodeMode mode) {
    auto out = WritePackedNodeRecord(base, codebook, mode);
    if (!out) return std::nullopt;
    for (const auto& c : channels) {
        auto rec = WritePackedChannelRecord(c, mode);
        if (!rec) return std::nullopt;
        // No channel count is stored; the records simply follow one another.
        out->insert(out->end(), rec->begin(), rec->end());
    }
    return out;
}
