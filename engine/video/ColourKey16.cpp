#include "engine/video/ColourKey16.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KESTRIN_COLOURKEY_VECTOR
#include <immintrin.h>
#endif

namespace {

std::uint16_t Screen16(std::uint32_t b, std::uint32_t g, std::uint32_t r, const aColourKey16& k) {
    return static_cast<std::uint16_t>(((g & k.greenMask8) << k.greenShift) | ((r & k.redMask8) << k.redShift) |
                                      ((b & k.blueMask8) >> k.blueShift));
}

// The three bytes read as one little-endian number 0x00RRGGBB: each channel
// is then one shift and one mask from its screen place (every layout has
// red shifted at most 16 and green at most 8 places left).
struct Packed {
    std::uint32_t redDown, redMask, greenDown, greenMask, blueDown, blueMask;

    explicit Packed(const aColourKey16& k)
        : redDown(16 - k.redShift),
          redMask(k.redMask8 << k.redShift),
          greenDown(8 - k.greenShift),
          greenMask(k.greenMask8 << k.greenShift),
          blueDown(k.blueShift),
          blueMask(k.blueMask8 >> k.blueShift) {}

    static bool Fits(const aColourKey16& k) { return k.redShift <= 16 && k.greenShift <= 8 && k.blueShift < 32; }
    std::uint32_t Pixel(std::uint32_t p) const {
        return ((p >> redDown) & redMask) | ((p >> greenDown) & greenMask) | ((p >> blueDown) & blueMask);
    }
};

template <int Step>
void RowScalar(std::uint8_t* dst, const std::uint8_t* src, std::int64_t n, const Packed& k) {
    for (std::int64_t i = 0; i < n; ++i, src += Step) {
        const std::uint32_t p = src[0] | src[1] << 8 | src[2] << 16;
        if (p) {
            const auto v = static_cast<std::uint16_t>(k.Pixel(p));
            std::memcpy(dst + i * 2, &v, 2);
        }
    }
}

#ifdef KESTRIN_COLOURKEY_VECTOR

// The constants of a row: byte orders and the channels' masks and shifts.
struct Key512 {
    __m512i gbOrder, rOrder, redMask, greenMask, blueMask;
    __m128i redUp, greenDown, blueDown;
};

// 32 pixels from the 128 bytes lo:hi onto out, where lanes allow.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi"), always_inline)) inline void Pass512(
    std::uint8_t* out, __m512i lo, __m512i hi, __mmask32 lanes, const Key512& c) {
    const __mmask32 all = 0xFFFFFFFFu;
    const __m512i gb = _mm512_permutex2var_epi8(lo, c.gbOrder, hi);
    const __m512i r = _mm512_maskz_permutex2var_epi8(0x5555555555555555ull, lo, c.rOrder, hi);
    // The zero-masked shifts: the plain ones trip the compiler's
    // uninitialised-value warning inside its own header.
    const __m512i v =
        _mm512_or_si512(_mm512_or_si512(_mm512_and_si512(_mm512_maskz_sll_epi16(all, r, c.redUp), c.redMask),
                                        _mm512_and_si512(_mm512_maskz_srl_epi16(all, gb, c.greenDown), c.greenMask)),
                        _mm512_and_si512(_mm512_maskz_srl_epi16(all, gb, c.blueDown), c.blueMask));
    const __m512i any = _mm512_or_si512(gb, r);
    _mm512_mask_storeu_epi16(out, _mm512_mask_test_epi16_mask(lanes, any, any), v);
}

// 32 pixels a pass, in 16-bit lanes: two byte permutes over the 96 or 128
// source bytes give each lane its green and blue bytes and, apart, its red
// one; three shifts and masks make the screen pixel, and the store is
// masked by the non-black lanes, so the screen is not even read. Whole
// passes load 128 bytes while that stays inside the row; the rest of the
// row is loaded and stored under masks.
template <int Step>
__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi"))) void RowAvx512(std::uint8_t* dst,
                                                                                   const std::uint8_t* src,
                                                                                   std::int64_t n, const Packed& k) {
    alignas(64) std::uint8_t greenBlue[64], red[64];
    for (int lane = 0; lane < 32; ++lane) {
        greenBlue[lane * 2] = static_cast<std::uint8_t>(lane * Step);
        greenBlue[lane * 2 + 1] = static_cast<std::uint8_t>(lane * Step + 1);
        red[lane * 2] = static_cast<std::uint8_t>(lane * Step + 2);
        red[lane * 2 + 1] = 0;  // cleared by the permute's mask
    }
    Key512 c;
    c.gbOrder = _mm512_load_si512(greenBlue);
    c.rOrder = _mm512_load_si512(red);
    // In 16-bit lanes red starts at bit 0 and green at bit 8.
    c.redMask = _mm512_set1_epi16(static_cast<short>(k.redMask));
    c.greenMask = _mm512_set1_epi16(static_cast<short>(k.greenMask));
    c.blueMask = _mm512_set1_epi16(static_cast<short>(k.blueMask));
    c.redUp = _mm_cvtsi32_si128(static_cast<int>(16 - k.redDown));
    c.greenDown = _mm_cvtsi32_si128(static_cast<int>(k.greenDown));
    c.blueDown = _mm_cvtsi32_si128(static_cast<int>(k.blueDown));
    const __mmask32 kAll = 0xFFFFFFFFu;
    std::int64_t i = 0;
    for (; (i + 32) * Step + (128 - 32 * Step) <= n * Step; i += 32) {
        const std::uint8_t* p = src + i * Step;
        Pass512(dst + i * 2, _mm512_loadu_si512(p), _mm512_loadu_si512(p + 64), kAll, c);
    }
    for (; i < n; i += 32) {
        const std::int64_t left = n - i < 32 ? n - i : 32;
        const std::int64_t bytes = left * Step;
        const __mmask64 loMask = bytes >= 64 ? ~0ull : (1ull << bytes) - 1;
        const __mmask64 hiMask = bytes >= 128 ? ~0ull : bytes <= 64 ? 0 : (1ull << (bytes - 64)) - 1;
        const std::uint8_t* p = src + i * Step;
        const __m512i lo = _mm512_maskz_loadu_epi8(loMask, p);
        const __m512i hi = _mm512_maskz_loadu_epi8(hiMask, p + 64);
        const auto lanes = static_cast<__mmask32>(left == 32 ? 0xFFFFFFFFu : (1u << left) - 1);
        Pass512(dst + i * 2, lo, hi, lanes, c);
    }
}

// The AVX2 loop, 16 pixels a pass in 16-bit lanes as above, without the
// byte permute across a whole register and the masked store. AVX2's byte
// shuffle stays within 128-bit halves, so the pass's bytes are read as two
// 32-byte loads, the second kB bytes on, chosen so that every byte a half
// needs lies in the same half of one of them; a shuffle of each and an or
// give each lane its green and blue bytes, two more its red one. With
// 32-bit pixels each half makes 4 pixels of each load and a 64-bit permute
// puts them back in order. The black lanes take the screen's own pixels
// back in a blend. Whole passes only; the last pixels of a row go through
// the scalar loop. The constants are made once for all the rows.
template <int Step>
__attribute__((target("avx2"))) void RectAvx2(std::uint8_t* dst, std::ptrdiff_t dstPitch, const std::uint8_t* src,
                                               std::ptrdiff_t srcPitch, std::int64_t n, std::int64_t rows,
                                               const Packed& k) {
    constexpr int kB = Step == 3 ? 16 : 32;
    alignas(32) std::int8_t firstGb[32], secondGb[32], firstR[32], secondR[32];
    for (int half = 0; half < 2; ++half)
        for (int j = 0; j < 8; ++j) {
            const int pixel = Step == 3 ? half * 8 + j : (j < 4 ? half * 4 + j : 4 + half * 4 + j);
            const int at = half * 16 + j * 2;
            std::int8_t* first[3] = {&firstGb[at], &firstGb[at + 1], &firstR[at]};
            std::int8_t* second[3] = {&secondGb[at], &secondGb[at + 1], &secondR[at]};
            for (int c = 0; c < 3; ++c) {
                const int byte = pixel * Step + c - half * 16;
                const bool inFirst = byte >= 0 && byte < 16;
                *first[c] = static_cast<std::int8_t>(inFirst ? byte : -1);
                *second[c] = static_cast<std::int8_t>(inFirst ? -1 : byte - kB);
            }
            firstR[at + 1] = secondR[at + 1] = -1;
        }
    const __m256i gbFirst = _mm256_load_si256(reinterpret_cast<const __m256i*>(firstGb));
    const __m256i gbSecond = _mm256_load_si256(reinterpret_cast<const __m256i*>(secondGb));
    const __m256i rFirst = _mm256_load_si256(reinterpret_cast<const __m256i*>(firstR));
    const __m256i rSecond = _mm256_load_si256(reinterpret_cast<const __m256i*>(secondR));
    const __m256i redMask = _mm256_set1_epi16(static_cast<short>(k.redMask));
    const __m256i greenMask = _mm256_set1_epi16(static_cast<short>(k.greenMask));
    const __m256i blueMask = _mm256_set1_epi16(static_cast<short>(k.blueMask));
    const __m128i redUp = _mm_cvtsi32_si128(static_cast<int>(16 - k.redDown));
    const __m128i greenDown = _mm_cvtsi32_si128(static_cast<int>(k.greenDown));
    const __m128i blueDown = _mm_cvtsi32_si128(static_cast<int>(k.blueDown));
    const __m256i zero = _mm256_setzero_si256();
    for (std::int64_t row = 0; row < rows; ++row, dst += dstPitch, src += srcPitch) {
    std::int64_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const std::uint8_t* p = src + i * Step;
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + kB));
        const __m256i gb = _mm256_or_si256(_mm256_shuffle_epi8(first, gbFirst), _mm256_shuffle_epi8(second, gbSecond));
        const __m256i r = _mm256_or_si256(_mm256_shuffle_epi8(first, rFirst), _mm256_shuffle_epi8(second, rSecond));
        __m256i v = _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(_mm256_sll_epi16(r, redUp), redMask),
                                                          _mm256_and_si256(_mm256_srl_epi16(gb, greenDown), greenMask)),
                                          _mm256_and_si256(_mm256_srl_epi16(gb, blueDown), blueMask));
        __m256i black = _mm256_cmpeq_epi16(_mm256_or_si256(gb, r), zero);
        if constexpr (Step == 4) {
            v = _mm256_permute4x64_epi64(v, 0xD8);
            black = _mm256_permute4x64_epi64(black, 0xD8);
        }
        __m256i* out = reinterpret_cast<__m256i*>(dst + i * 2);
        _mm256_storeu_si256(out, _mm256_blendv_epi8(v, _mm256_loadu_si256(out), black));
    }
    RowScalar<Step>(dst + i * 2, src + i * Step, n - i, k);
    }
}

#endif

}  // namespace

void ColourKeyRow16Reference(std::uint8_t* dst, const std::uint8_t* src, std::int64_t n, int step,
                             const aColourKey16& k) {
    for (std::int64_t i = 0; i < n; ++i, src += step) {
        std::uint32_t b = src[0], g = src[1], r = src[2];
        if (b | g | r) {
            const std::uint16_t v = Screen16(b, g, r, k);
            std::memcpy(dst + i * 2, &v, 2);
        }
    }
}

void ColourKeyRect16(std::uint8_t* dst, std::ptrdiff_t dstPitch, const std::uint8_t* src, std::ptrdiff_t srcPitch,
                     std::int64_t n, std::int64_t rows, int step, const aColourKey16& k, VectorPath path) {
    if (!Packed::Fits(k) || (step != 3 && step != 4)) {
        for (std::int64_t row = 0; row < rows; ++row)
            ColourKeyRow16Reference(dst + row * dstPitch, src + row * srcPitch, n, step, k);
        return;
    }
    const Packed packed(k);
    const VectorPath run = VectorPathFor(path, kColourKeyRow16WidestPath);
#ifdef KESTRIN_COLOURKEY_VECTOR
    if (run == VectorPath::kAvx2)
        return step == 4 ? RectAvx2<4>(dst, dstPitch, src, srcPitch, n, rows, packed)
                         : RectAvx2<3>(dst, dstPitch, src, srcPitch, n, rows, packed);
#endif
    for (std::int64_t row = 0; row < rows; ++row, dst += dstPitch, src += srcPitch) {
        switch (run) {
#ifdef KESTRIN_COLOURKEY_VECTOR
            case VectorPath::kAvx512:
                step == 4 ? RowAvx512<4>(dst, src, n, packed) : RowAvx512<3>(dst, src, n, packed);
                break;
#endif
            default:
                step == 4 ? RowScalar<4>(dst, src, n, packed) : RowScalar<3>(dst, src, n, packed);
                break;
        }
    }
}

void ColourKeyRow16(std::uint8_t* dst, const std::uint8_t* src, std::int64_t n, int step, const aColourKey16& k,
                    VectorPath path) {
    ColourKeyRect16(dst, 0, src, 0, n, 1, step, k, path);
}
