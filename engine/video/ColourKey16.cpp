#include "engine/video/ColourKey16.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KESTRIN_COLOURKEY_AVX512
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

#ifdef KESTRIN_COLOURKEY_AVX512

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

bool HasAvx512() {
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
    return has;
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

void ColourKeyRow16Scalar(std::uint8_t* dst, const std::uint8_t* src, std::int64_t n, int step,
                          const aColourKey16& k) {
    if (!Packed::Fits(k)) return ColourKeyRow16Reference(dst, src, n, step, k);
    const Packed packed(k);
    if (step == 4)
        RowScalar<4>(dst, src, n, packed);
    else if (step == 3)
        RowScalar<3>(dst, src, n, packed);
    else
        ColourKeyRow16Reference(dst, src, n, step, k);
}

void ColourKeyRow16(std::uint8_t* dst, const std::uint8_t* src, std::int64_t n, int step, const aColourKey16& k) {
#ifdef KESTRIN_COLOURKEY_AVX512
    if (HasAvx512() && Packed::Fits(k) && (step == 3 || step == 4)) {
        const Packed packed(k);
        if (step == 4)
            RowAvx512<4>(dst, src, n, packed);
        else
            RowAvx512<3>(dst, src, n, packed);
        return;
    }
#endif
    ColourKeyRow16Scalar(dst, src, n, step, k);
}

bool ColourKeyRow16IsVector() {
#ifdef KESTRIN_COLOURKEY_AVX512
    return HasAvx512();
#else
    return false;
#endif
}
