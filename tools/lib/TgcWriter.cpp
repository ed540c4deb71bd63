/*
 * Cuts a Targa image into pieces, codes each piece on its own and stores the chunks behind their
 * count and the total decoded size. Each chunk records its own two lengths.
 */
#include "tools/lib/TgcWriter.h"

#include <algorithm>

#include "engine/core/ByteReader.h"

std::vector<std::uint8_t> TgcChunk(std::span<const std::uint8_t> codes, std::uint32_t decodedBytes) {
    ByteWriter w;
    w.U32(static_cast<std::uint32_t>(codes.size()));
    w.U32(decodedBytes);
    w.Bytes(codes);
    return w.Take();
}

std::vector<std::uint8_t> WriteTgc(std::span<const std::uint8_t> targa, const TgcOptions& options) {
    // Rounding down to an even size keeps 16-bit values whole across chunks, and the floor of 2
    // keeps the loop advancing: 65537 becomes 65536, and 0 becomes 2.
    const std::size_t step = options.chunkBytes < 2 ? 2 : options.chunkBytes & ~std::size_t{1};
    ByteWriter w;
    w.U32(static_cast<std::uint32_t>((targa.size() + step - 1) / step));
    w.U32(static_cast<std::uint32_t>(targa.size()));
    for (std::size_t at = 0; at < targa.size(); at += step) {
        const auto piece = targa.subspan(at, std::min(step, targa.size() - at));
        const auto values = ValuesOfBytes(piece);
        // 16-bit literals can carry any value, so the encoding cannot fail.
        const auto stream = EncodeCacheCodes(values, 16, 6, 0, options.mode);
        w.Bytes(TgcChunk(stream->bytes, static_cast<std::uint32_t>(piece.size())));
    }
    return w.Take();
}
