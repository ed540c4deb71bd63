#include "engine/image/AlphaBlit.h"

#include <algorithm>
#include <cstring>

void ScreenPreAlpha(std::uint32_t* pixels, std::int32_t count) {
    ScreenPreAlpha(pixels, count, CurrentScreenFormat());
}

void ScreenPreAlpha(std::uint32_t* pixels, std::int32_t count, const aScreenFormat& f) {
    if (!pixels) return;
    // Channels wider than 8 bits cannot occur on a 16-bit screen; clamping
    // keeps the shifts defined whatever the format says.
    auto down = [](std::int32_t width) { return static_cast<std::uint32_t>(std::clamp(8 - width, 0, 8)); };
    const std::uint32_t rd = down(f.redWidth), gd = down(f.greenWidth), bd = down(f.blueWidth);
    const std::uint32_t rs = static_cast<std::uint32_t>(std::clamp(f.redShift, 0, 31));
    const std::uint32_t gs = static_cast<std::uint32_t>(std::clamp(f.greenShift, 0, 31));
    const std::uint32_t bs = static_cast<std::uint32_t>(std::clamp(f.blueShift, 0, 31));
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint32_t p = pixels[i];
        std::uint32_t alpha = p >> 24;
        // Single precision, as the pictures were always converted.
        float a = static_cast<float>(alpha) * 0.003921569f;
        auto scale = [a](std::uint32_t v) { return static_cast<std::uint32_t>(static_cast<float>(v) * a); };
        std::uint32_t b = scale(p & 0xFF), g = scale((p >> 8) & 0xFF), r = scale((p >> 16) & 0xFF);
        pixels[i] = ((r >> rd) << rs | (g >> gd) << gs | (b >> bd) << bs) | alpha << 16;
    }
}

void AlphaBlendRow16(std::uint16_t* dst, const std::uint32_t* src, std::uint32_t rm, std::uint32_t gm,
                     std::uint32_t bm, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint32_t s = src[i];
        std::uint32_t alpha = (s >> 16) & 0xFF;
        if (alpha == 0) continue;
        if (alpha == 255) {
            dst[i] = static_cast<std::uint16_t>(s);
            continue;
        }
        std::uint32_t d = dst[i];
        std::uint32_t inv = 255 - alpha;
        std::uint32_t r = ((s & rm) + (((d & rm) * inv) >> 8)) & rm;
        std::uint32_t g = ((s & gm) + (((d & gm) * inv) >> 8)) & gm;
        std::uint32_t b = ((s & bm) + (((d & bm) * inv) >> 8)) & bm;
        dst[i] = static_cast<std::uint16_t>(r | g | b);
    }
}

void AlphaBlit16(const std::uint32_t* pixels, std::uint8_t* surface, std::int32_t pitch, const aBlitRect& dest,
                 const aBlitRect& clip) {
    aScreenFormat f = CurrentScreenFormat();
    AlphaBlit16(pixels, surface, pitch, dest, clip, f.redMask, f.greenMask, f.blueMask);
}

void AlphaBlit16(const std::uint32_t* pixels, std::uint8_t* surface, std::int32_t pitch, const aBlitRect& dest,
                 const aBlitRect& clip, std::uint32_t rm, std::uint32_t gm, std::uint32_t bm) {
    if (!pixels || !surface) return;
    const std::int64_t cl = std::max<std::int64_t>(dest.left, clip.left);
    const std::int64_t ct = std::max<std::int64_t>(dest.top, clip.top);
    const std::int64_t cr = std::min<std::int64_t>(dest.right, clip.right);
    const std::int64_t cb = std::min<std::int64_t>(dest.bottom, clip.bottom);
    if (cl >= cr || ct >= cb) return;
    const std::int64_t destWidth = std::int64_t{dest.right} - dest.left;
    const std::int64_t destHeight = std::int64_t{dest.bottom} - dest.top;
    const std::int64_t lx = cl - dest.left, ly = ct - dest.top;
    const std::int32_t width = static_cast<std::int32_t>(cr - cl);
    for (std::int64_t i = 0; i < cb - ct; ++i) {
        auto* row = reinterpret_cast<std::uint16_t*>(surface + (ct + i) * pitch + cl * 2);
        // The picture holds its rows bottom row first.
        const std::uint32_t* src = pixels + (destHeight - 1 - ly - i) * destWidth + lx;
        AlphaBlendRow16(row, src, rm, gm, bm, width);
    }
}
