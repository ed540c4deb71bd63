/*
 * Copies a row of pixels to two places: byte for byte into the kept copy, and into the window's
 * 32-bit pixels, expanding them first if they are 5-6-5. The expansion has an AVX2 loop and a
 * scalar loop, which also finishes the pixels left over by the first. Both must keep the same
 * constants and shifts, or the picture would depend on the processor.
 */
#include "platform/WindowRows.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KESTRIN_ROWS_AVX2 1
#endif

namespace plat {

namespace {

// The multiplies and shifts give exactly SDL's values, in 16-bit lanes the
// compiler vectorises with the baseline instructions.
void ExpandScalar(const std::uint8_t* src, std::uint32_t* dst, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) {
        std::uint16_t p;
        std::memcpy(&p, src + i * 2, 2);
        // Multiply and shift stand in for the division by 31: 31 * 1053 = 32643, and shifted right
        // by 7 that is 255. The largest product still fits 16 bits, so the AVX2 loop can keep just
        // the low halves.
        const std::uint16_t r = static_cast<std::uint16_t>((p >> 11) * 1053) >> 7;
        // The masks leave the high half times 8 and the low half times 4. Full green gives 56 *
        // 259 >> 6 = 226 plus 28, which is 254 and not 255.
        const std::uint16_t g = (static_cast<std::uint16_t>(((p >> 5) & 56) * 259) >> 6) + ((p >> 3) & 28);
        const std::uint16_t b = static_cast<std::uint16_t>((p & 31) * 1053) >> 7;
        dst[i] = 0xFF000000u | std::uint32_t{r} << 16 | static_cast<std::uint32_t>(g << 8 | b);
    }
}

#ifdef KESTRIN_ROWS_AVX2
// Sixteen pixels a step, the same arithmetic as the scalar loop; the tail
// is the scalar loop's.
__attribute__((target("avx2"))) void ExpandAvx2(const std::uint8_t* src, std::uint8_t* kept, std::uint32_t* dst,
                                                std::int32_t n) {
    const __m256i k1053 = _mm256_set1_epi16(1053);
    const __m256i k259 = _mm256_set1_epi16(259);
    const __m256i k31 = _mm256_set1_epi16(31);
    const __m256i k56 = _mm256_set1_epi16(56);
    const __m256i k28 = _mm256_set1_epi16(28);
    const __m256i alpha = _mm256_set1_epi16(static_cast<short>(0xFF00));
    std::int32_t i = 0;
    // A row of 20 pixels takes one step here and leaves 4 to the tail; testing i + 16 keeps loads
    // and stores inside the row.
    for (; i + 16 <= n; i += 16) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i * 2));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(kept + i * 2), p);
        const __m256i r = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(p, 11), k1053), 7);
        const __m256i gHigh =
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(p, 5), k56), k259), 6);
        const __m256i g = _mm256_add_epi16(gHigh, _mm256_and_si256(_mm256_srli_epi16(p, 3), k28));
        const __m256i b = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(p, k31), k1053), 7);
        const __m256i gb = _mm256_or_si256(_mm256_slli_epi16(g, 8), b);
        const __m256i ar = _mm256_or_si256(alpha, r);
        // The unpacks work within each 128-bit half: pixels 0-3 and 8-11,
        // then 4-7 and 12-15.
        const __m256i lo = _mm256_unpacklo_epi16(gb, ar);
        const __m256i hi = _mm256_unpackhi_epi16(gb, ar);
        // 0x20 joins the lower halves into pixels 0-7, and 0x31 the upper halves into pixels 8-15,
        // which restores the row's order.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_permute2x128_si256(lo, hi, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 8), _mm256_permute2x128_si256(lo, hi, 0x31));
    }
    if (i < n) {
        std::memcpy(kept + i * 2, src + i * 2, static_cast<std::size_t>(n - i) * 2);
        ExpandScalar(src + i * 2, dst + i, n - i);
    }
}
#endif

}  // namespace

void ShowRow565(const std::uint8_t* src, std::uint8_t* kept, std::uint32_t* dst, std::int32_t n, VectorPath path) {
    // Must come before the size casts, where a negative count would turn into a huge one.
    if (n <= 0) return;
#ifdef KESTRIN_ROWS_AVX2
    if (VectorPathFor(path, VectorPath::kAvx2) == VectorPath::kAvx2) {
        ExpandAvx2(src, kept, dst, n);
        return;
    }
#endif
    std::memcpy(kept, src, static_cast<std::size_t>(n) * 2);
    ExpandScalar(src, dst, n);
}

void ShowRow8888(const std::uint8_t* src, std::uint8_t* kept, std::uint32_t* dst, std::int32_t n) {
    if (n <= 0) return;
    std::memcpy(kept, src, static_cast<std::size_t>(n) * 4);
    std::memcpy(dst, src, static_cast<std::size_t>(n) * 4);
}

}  // namespace plat
