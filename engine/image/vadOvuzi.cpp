/*
 * Works row by row on 32-bit pixels, stepping through memory by the pitch and touching only width
 * pixels of a row. Pre-multiplying a picture once in place means the blend only has to scale the
 * destination before adding.
 */
#include "engine/image/vadOvuzi.h"

#include <cstring>

void vadOvuzi32Copy(CvadOvuziContext dst, CvadOvuziContext src, std::int32_t width, std::int32_t height) {
    if (!dst.pixels || !src.pixels || width <= 0 || height <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(width) * 4;
    for (std::int32_t y = 0; y < height; ++y)
        std::memcpy(dst.pixels + std::int64_t{y} * dst.pitch, src.pixels + std::int64_t{y} * src.pitch, bytes);
}

void vadOvuzi32CopyAlpha(CvadOvuziContext dst, CvadOvuziContext src, std::int32_t width, std::int32_t height) {
    if (!dst.pixels || !src.pixels || width <= 0 || height <= 0) return;
    for (std::int32_t y = 0; y < height; ++y) {
        auto* d = reinterpret_cast<std::uint32_t*>(dst.pixels + std::int64_t{y} * dst.pitch);
        const auto* s = reinterpret_cast<const std::uint32_t*>(src.pixels + std::int64_t{y} * src.pitch);
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint32_t sp = s[x];
            std::uint32_t alpha = sp >> 24;
            if (alpha == 0) continue;
            if (alpha == 255) {
                // The top byte is cleared here as in the mixed case below, so a pixel written by
                // the blend carries no alpha in the destination.
                d[x] = sp & 0x00FFFFFF;
                continue;
            }
            std::uint32_t dp = d[x];
            std::uint32_t inv = 255 - alpha;
            // Source 100 with alpha 128 over 200 gives 100 + (200 * 127 >> 8) = 199. A source that
            // was not pre-multiplied could pass 255, and the mask would wrap it.
            std::uint32_t b = ((sp & 0xFF) + (((dp & 0xFF) * inv) >> 8)) & 0xFF;
            std::uint32_t g = ((sp & 0xFF00) + (((dp & 0xFF00) * inv) >> 8)) & 0xFF00;
            std::uint32_t r = ((sp & 0xFF0000) + (((dp & 0xFF0000) * inv) >> 8)) & 0xFF0000;
            d[x] = r | g | b;
        }
    }
}

void vadOvuzi32PreAlpha(std::uint8_t* pixels, std::int32_t stride, std::int32_t width, std::int32_t height) {
    if (!pixels || width <= 0 || height <= 0) return;
    for (std::int32_t y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + std::int64_t{y} * stride);
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t alpha = p >> 24;
            // The cast truncates: a channel of 200 at alpha 128 becomes 100. A second pass over
            // the same pixels would darken them again.
            const float a = static_cast<float>(alpha) * 0.003921569f;
            auto scale = [a](std::uint32_t v) { return static_cast<std::uint32_t>(static_cast<float>(v) * a); };
            row[x] = alpha << 24 | scale((p >> 16) & 0xFF) << 16 | scale((p >> 8) & 0xFF) << 8 | scale(p & 0xFF);
        }
    }
}
