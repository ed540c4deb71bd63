/*
 * Rebuilds 16-bit samples by summing deltas. InitBuf zeroes the running state before opening the
 * source; blocks must then be decoded in stream order, since each starts from the sample and delta
 * the last one left.
 */
#include "engine/compression/aSecComLxiMono.h"

#include "engine/core/ByteReader.h"

bool aSecComLxiMono::InitBuf(const char* path) {
    ResetSample();
    return aSecComLxi::InitBuf(path, 1);
}

std::int32_t aSecComLxiMono::DecodeBlock(const std::uint8_t* in, std::size_t n, std::uint8_t* out) {
    std::uint32_t s = static_cast<std::uint16_t>(sample_);
    std::uint32_t d = static_cast<std::uint16_t>(delta_);
    std::size_t p = 3;
    for (int i = 0; i < kBlockSamples; ++i) {
        const std::uint32_t w = LoadBE32Padded(in, n, p >> 3) << (p & 7);
        if (w & 0x80000000u) {
            ++p;
        } else {
            const std::uint32_t u = (w << 1) >> 22;
            // u = 515 gives v = -3, so d becomes 0xFF40, which is -192 in 16 bits; u = 512 gives
            // 0.
            const std::int32_t v = u >= 512 ? 512 - static_cast<std::int32_t>(u) : static_cast<std::int32_t>(u);
            d = static_cast<std::uint32_t>(v * 64) & 0xFFFFu;
            p += 11;
        }
        s = (s + d) & 0xFFFFu;
        StoreLE16(out + 2 * i, static_cast<std::uint16_t>(s));
    }
    sample_ = static_cast<std::int16_t>(s);
    delta_ = static_cast<std::int16_t>(d);
    return kBlockBytes;
}
