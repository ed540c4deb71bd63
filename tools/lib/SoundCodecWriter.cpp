/*
 * Encodes 16-bit samples into two block-based sound formats and returns, beside each file, the
 * samples its lossy coding keeps. The Encode functions cut the samples into blocks and code them,
 * then hand the blocks with a wave header to the matching Assemble function, which writes the
 * container.
 */
#include "tools/lib/SoundCodecWriter.h"

#include <algorithm>

#include "engine/core/ByteReader.h"
#include "tools/lib/WavWriter.h"

// Sizes are chained: each block is followed by the code size and decoded size of the next, the
// first pair stands before the first block, and a pair of zeros ends the file. The two counts at
// the front are written as given.
std::vector<std::uint8_t> AssembleWas(std::span<const WasBlock> blocks, std::uint32_t blockCount,
                                      std::uint32_t total, std::span<const std::uint8_t> header) {
    ByteWriter w;
    w.U32(blockCount);
    w.U32(total);
    w.Bytes(header);
    w.U32(blocks.empty() ? 0 : static_cast<std::uint32_t>(blocks[0].codes.size()));
    w.U32(blocks.empty() ? 0 : blocks[0].decodedBytes);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        w.Bytes(blocks[i].codes);
        const bool more = i + 1 < blocks.size();
        w.U32(more ? static_cast<std::uint32_t>(blocks[i + 1].codes.size()) : 0);
        w.U32(more ? blocks[i + 1].decodedBytes : 0);
    }
    return w.Take();
}

// Chained in the same way, but with one 16-bit size per link, so a block has to stay below 65536
// bytes.
std::vector<std::uint8_t> AssembleWac(std::span<const std::vector<std::uint8_t>> blocks,
                                      std::uint32_t storedCount, std::uint32_t total,
                                      std::span<const std::uint8_t> header) {
    ByteWriter w;
    w.U32(storedCount);
    w.U32(total);
    w.Bytes(header);
    w.U16(blocks.empty() ? 0 : static_cast<std::uint16_t>(blocks[0].size()));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        w.Bytes(blocks[i]);
        w.U16(i + 1 < blocks.size() ? static_cast<std::uint16_t>(blocks[i + 1].size()) : 0);
    }
    return w.Take();
}

std::optional<EncodedSound> EncodeWas(std::span<const std::int16_t> interleaved, std::uint32_t rate,
                                      std::size_t blockBytes, CacheCodeMode mode) {
    EncodedSound r;
    // `blockBytes` counts decoded bytes, two a sample; 0 or 1 still gives one sample a block,
    // which keeps the loop moving.
    const std::size_t perBlock = std::max<std::size_t>(1, blockBytes / 2);
    std::vector<WasBlock> blocks;
    for (std::size_t at = 0; at < interleaved.size(); at += perBlock) {
        const std::size_t n = std::min(perBlock, interleaved.size() - at);
        std::vector<std::uint16_t> values(n);
        for (std::size_t i = 0; i < n; ++i) {
            // The low four bits are dropped before coding, so 1000 comes back as 992 and -1 as
            // -16.
            values[i] = static_cast<std::uint16_t>(interleaved[at + i]) & 0xFFF0u;
            r.decoded.push_back(static_cast<std::int16_t>(values[i]));
        }
        auto codes = EncodeCacheCodes(values, 12, 6, 4, mode);
        if (!codes) return std::nullopt;
        blocks.push_back({std::move(codes->bytes), static_cast<std::uint32_t>(2 * n)});
    }
    const auto data = static_cast<std::uint32_t>(2 * interleaved.size());
    r.file = AssembleWas(blocks, static_cast<std::uint32_t>(blocks.size()), 44 + data,
                         CanonicalWaveHeader(2, rate, 16, data));
    return r;
}

EncodedSound EncodeWac(std::span<const std::int16_t> mono, std::uint32_t rate) {
    EncodedSound r;
    std::vector<std::vector<std::uint8_t>> blocks;
    // Both carry over from block to block, so a block can be decoded only after those before it.
    std::int32_t s = 0, d = 0;  // as the decoder keeps them, 16-bit
    const std::size_t blockCount = (mono.size() + 255) / 256;
    for (std::size_t b = 0; b < blockCount; ++b) {
        BitWriter w;
        w.Put(0, 3);
        for (std::size_t i = b * 256; i < (b + 1) * 256; ++i) {
            const bool given = i < mono.size();
            // The last block is filled up to 256 samples by aiming at the prediction itself, which
            // costs one bit a sample.
            const std::int32_t target = given ? mono[i] : static_cast<std::int16_t>(s + d);
            // One bit says that the last step is repeated; any other step takes a 0 bit and ten
            // more.
            if (static_cast<std::int16_t>(s + d) == target) {
                w.Put(1, 1);
            } else {
                // The step is measured from the decoded value, so rounding errors do not add up.
                // From 0 to 1000 is 15.6 units of 64, rounded to 16, and the decoder lands on
                // 1024.
                const double q = (static_cast<double>(target) - s) / 64.0;
                std::int32_t v = std::clamp(static_cast<std::int32_t>(q < 0 ? q - 0.5 : q + 0.5), -511, 511);
                while (s + v * 64 > 32767) --v;
                while (s + v * 64 < -32768) ++v;
                d = v * 64;
                w.Put(0, 1);
                // Sign and magnitude, with 512 as the sign bit: -5 is stored as 517.
                w.Put(static_cast<std::uint32_t>(v >= 0 ? v : 512 - v), 10);
            }
            s = static_cast<std::int16_t>(s + d);
            if (given) r.decoded.push_back(static_cast<std::int16_t>(s));
        }
        blocks.push_back(w.Bytes());
    }
    const auto data = static_cast<std::uint32_t>(2 * mono.size());
    // The stored count is one above the number of blocks: 600 samples give 3 blocks, a count of 4
    // and a total of 44 + 1200 = 1244.
    r.file = AssembleWac(blocks, static_cast<std::uint32_t>(blocks.size() + 1), 44 + data,
                         CanonicalWaveHeader(1, rate, 16, data));
    return r;
}
