/*
 * Draws pictures with per-pixel alpha on a 16-bit surface in two stages. ScreenPreAlpha runs once
 * on the loaded pixels and packs the colour, already multiplied by its alpha, together with that
 * alpha into the same 32 bits. AlphaBlit16 then clips the picture and hands each visible row to
 * AlphaBlendRow16, which picks the AVX2 or the scalar loop. The masks used for blending must
 * describe the same screen format as the conversion did, because the packed colour cannot be told
 * apart afterwards. Converting the same pixels twice would destroy them.
 */
#include "engine/image/AlphaBlit.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KESTRIN_ALPHABLIT_AVX2
#include <immintrin.h>
#endif

void ScreenPreAlpha(std::uint32_t* pixels, std::int32_t count) {
    ScreenPreAlpha(pixels, count, CurrentScreenFormat());
}

void ScreenPreAlpha(std::uint32_t* pixels, std::int32_t count, const aScreenFormat& f) {
    if (!pixels) return;
    // Channels wider than 8 bits cannot occur on a 16-bit screen; clamping
    // keeps the shifts defined whatever the format says.
    auto down = [](std::int32_t width) { return static_cast<std::uint32_t>(std::clamp(8 - width, 0, 8)); };
    // A channel loses its low bits to fit the screen: a width of 5 gives a shift of 3, so 255
    // becomes 31.
    const std::uint32_t rd = down(f.redWidth), gd = down(f.greenWidth), bd = down(f.blueWidth);
    const std::uint32_t rs = static_cast<std::uint32_t>(std::clamp(f.redShift, 0, 31));
    const std::uint32_t gs = static_cast<std::uint32_t>(std::clamp(f.greenShift, 0, 31));
    const std::uint32_t bs = static_cast<std::uint32_t>(std::clamp(f.blueShift, 0, 31));
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint32_t p = pixels[i];
        std::uint32_t alpha = p >> 24;
        // Single precision, as the pictures were always converted.
        float a = static_cast<float>(alpha) * 0.003921569f;
        // The cast truncates. Red 255 at alpha 128 scales to 128; with a 5-bit red at shift 11
        // that is 16 << 11 = 0x8000, and the alpha lands in bits 16-23 as 0x80.
        auto scale = [a](std::uint32_t v) { return static_cast<std::uint32_t>(static_cast<float>(v) * a); };
        std::uint32_t b = scale(p & 0xFF), g = scale((p >> 8) & 0xFF), r = scale((p >> 16) & 0xFF);
        pixels[i] = ((r >> rd) << rs | (g >> gd) << gs | (b >> bd) << bs) | alpha << 16;
    }
}

// The source is already multiplied by its alpha, so just the screen pixel is scaled, by (255 -
// alpha) / 256. Each channel is worked on in place under its mask, without shifting it down first.
void AlphaBlendRow16Reference(std::uint16_t* dst, const std::uint32_t* src, std::uint32_t rm, std::uint32_t gm,
                              std::uint32_t bm, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint32_t s = src[i];
        std::uint32_t alpha = (s >> 16) & 0xFF;
        // Skipping is more than a shortcut: the formula would multiply the screen pixel by 255 /
        // 256 and darken it, turning a channel value of 31 into 30.
        if (alpha == 0) continue;
        if (alpha == 255) {
            dst[i] = static_cast<std::uint16_t>(s);
            continue;
        }
        std::uint32_t d = dst[i];
        std::uint32_t inv = 255 - alpha;
        // The outer mask removes the fraction that the product leaves below the channel. With mask
        // 0xF800, s = 0x8000, d = 0xF800 and alpha 128, the screen part is 0xF800 * 127 >> 8 =
        // 0x7B08; the sum 0xFB08 is masked to 0xF800.
        std::uint32_t r = ((s & rm) + (((d & rm) * inv) >> 8)) & rm;
        std::uint32_t g = ((s & gm) + (((d & gm) * inv) >> 8)) & gm;
        std::uint32_t b = ((s & bm) + (((d & bm) * inv) >> 8)) & bm;
        dst[i] = static_cast<std::uint16_t>(r | g | b);
    }
}

#ifdef KESTRIN_ALPHABLIT_AVX2

namespace {

// Expects inv as (255 - alpha) << 8, not as the plain difference. It carries the same target
// attribute as its caller, since an always_inline function can be inlined only where its
// instruction set is enabled.
__attribute__((target("avx2"), always_inline)) inline __m256i BlendChannel(__m256i colour, __m256i d, __m256i inv,
                                                                           __m256i mask) {
    return _mm256_and_si256(
        _mm256_add_epi16(_mm256_and_si256(colour, mask), _mm256_mulhi_epu16(_mm256_and_si256(d, mask), inv)), mask);
}

// 16 pixels a pass in 16-bit lanes. The scalar blend's ((d & m) x inv) >> 8
// is the high half of (d & m) x (inv << 8), which fits 16 bits, so one
// multiply-high a channel gives it exactly; the sum's carry out of the lane
// is what the channel's mask drops anyway. Clear and opaque pixels take the
// screen's and the picture's pixel whole, as the scalar loop does. The last
// pixels of a row go through the scalar loop.
__attribute__((target("avx2"))) void AlphaBlendRow16Avx2(std::uint16_t* dst, const std::uint32_t* src,
                                                          std::uint32_t rm, std::uint32_t gm, std::uint32_t bm,
                                                          std::int32_t count) {
    // Clears the alpha bits before packing; packus saturates, so any 32-bit value above 0xFFFF
    // would otherwise come out as 0xFFFF.
    const __m256i low16 = _mm256_set1_epi32(0xFFFF);
    const __m256i byte = _mm256_set1_epi16(0xFF);
    const __m256i redMask = _mm256_set1_epi16(static_cast<short>(rm));
    const __m256i greenMask = _mm256_set1_epi16(static_cast<short>(gm));
    const __m256i blueMask = _mm256_set1_epi16(static_cast<short>(bm));
    const __m256i zero = _mm256_setzero_si256();
    std::int32_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m256i s0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i s1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i + 8));
        // packus works within 128-bit halves; the permute restores the order.
        const __m256i colour = _mm256_permute4x64_epi64(
            _mm256_packus_epi32(_mm256_and_si256(s0, low16), _mm256_and_si256(s1, low16)), 0xD8);
        const __m256i alpha = _mm256_and_si256(
            _mm256_permute4x64_epi64(_mm256_packus_epi32(_mm256_srli_epi32(s0, 16), _mm256_srli_epi32(s1, 16)), 0xD8),
            byte);
        // For a byte, XOR with 0xFF equals 255 - alpha: 128 gives 127, stored here as 0x7F00.
        const __m256i inv = _mm256_slli_epi16(_mm256_xor_si256(alpha, byte), 8);
        __m256i* out = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = _mm256_loadu_si256(out);
        __m256i v = _mm256_or_si256(_mm256_or_si256(BlendChannel(colour, d, inv, redMask),
                                                    BlendChannel(colour, d, inv, greenMask)),
                                    BlendChannel(colour, d, inv, blueMask));
        // The comparison sets all 16 bits of a matching lane, so the bytewise blend moves whole
        // pixels and never half of one.
        v = _mm256_blendv_epi8(v, colour, _mm256_cmpeq_epi16(alpha, byte));
        v = _mm256_blendv_epi8(v, d, _mm256_cmpeq_epi16(alpha, zero));
        _mm256_storeu_si256(out, v);
    }
    // A row of 37 pixels takes two vector passes and leaves 5 for this call; a row shorter than 16
    // is blended here entirely.
    AlphaBlendRow16Reference(dst + i, src + i, rm, gm, bm, count - i);
}

}  // namespace

#endif

void AlphaBlendRow16(std::uint16_t* dst, const std::uint32_t* src, std::uint32_t rm, std::uint32_t gm,
                     std::uint32_t bm, std::int32_t count, VectorPath path) {
#ifdef KESTRIN_ALPHABLIT_AVX2
    // Where the AVX2 code is not compiled in, the scalar loop below serves every requested path.
    if (VectorPathFor(path, kAlphaBlendRow16WidestPath) == VectorPath::kAvx2)
        return AlphaBlendRow16Avx2(dst, src, rm, gm, bm, count);
#endif
    AlphaBlendRow16Reference(dst, src, rm, gm, bm, count);
}

void AlphaBlit16(const std::uint32_t* pixels, std::uint8_t* surface, std::int32_t pitch, const aBlitRect& dest,
                 const aBlitRect& clip) {
    aScreenFormat f = CurrentScreenFormat();
    AlphaBlit16(pixels, surface, pitch, dest, clip, f.redMask, f.greenMask, f.blueMask);
}

void AlphaBlit16(const std::uint32_t* pixels, std::uint8_t* surface, std::int32_t pitch, const aBlitRect& dest,
                 const aBlitRect& clip, std::uint32_t rm, std::uint32_t gm, std::uint32_t bm, VectorPath path) {
    if (!pixels || !surface) return;
    // The edges are widened to 64 bits so that the differences and row offsets below cannot
    // overflow. The clip rectangle has to lie inside the surface, as nothing else here bounds the
    // writes.
    const std::int64_t cl = std::max<std::int64_t>(dest.left, clip.left);
    const std::int64_t ct = std::max<std::int64_t>(dest.top, clip.top);
    const std::int64_t cr = std::min<std::int64_t>(dest.right, clip.right);
    const std::int64_t cb = std::min<std::int64_t>(dest.bottom, clip.bottom);
    if (cl >= cr || ct >= cb) return;
    const std::int64_t destWidth = std::int64_t{dest.right} - dest.left;
    const std::int64_t destHeight = std::int64_t{dest.bottom} - dest.top;
    // The part of the picture cut off at the left and top. With dest.top = -2, clip.top = 0 and a
    // height of 10, ly is 2 and the first row drawn is source row 10 - 1 - 2 = 7.
    const std::int64_t lx = cl - dest.left, ly = ct - dest.top;
    const std::int32_t width = static_cast<std::int32_t>(cr - cl);
    for (std::int64_t i = 0; i < cb - ct; ++i) {
        auto* row = reinterpret_cast<std::uint16_t*>(surface + (ct + i) * pitch + cl * 2);
        // The picture holds its rows bottom row first.
        const std::uint32_t* src = pixels + (destHeight - 1 - ly - i) * destWidth + lx;
        AlphaBlendRow16(row, src, rm, gm, bm, width, path);
    }
}
