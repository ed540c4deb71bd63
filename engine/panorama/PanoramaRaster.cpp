/*
 * Draws a panorama view as tiles of 16 x 16 pixels, each filled by walking in 16.16 fixed point
 * between the four picture positions of its corners. The tile loop takes the corners from the
 * grid, shifts their x values where the tile crosses the seam, and hands them to a fill function.
 * The reference fill looks each pixel up through the code map and the codebook; the fast fills
 * read a picture that PanoramaDecode made from those two beforehand. So a change to either one has
 * to be decoded before the fast fills show it. Both ways take the same steps and find the same
 * pixels as long as the picture is in step.
 */
#include "engine/panorama/PanoramaRaster.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/aErrorLog.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Says that the vector code can be compiled, not that the processor runs it: FastFill picks it by
// the path it is given.
#define KESTRIN_PANORAMA_AVX2 1
#endif

std::int32_t PanoramaFix(double value) {
    double f = value * 65536.0;
    // True for NaN alone. It has to be caught here, because NaN fails both range tests below and
    // would reach the cast.
    if (!(f == f)) return 0;
    if (f >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (f <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(f);
}

void PanoramaWrapLog::Report(Pair pair) {
    // Indexed by the pair, so the order has to follow the Pair enum.
    static const char* const kLines[kPairs] = {"Wrap error AB", "Wrap error CA", "Wrap error DB", "Wrap error CD",
                                               "Wrap error BA", "Wrap error AC", "Wrap error BD", "Wrap error DC"};
    // One bit a pair: a tile that keeps failing from frame to frame logs its line once while the
    // bit stays set.
    std::uint8_t bit = static_cast<std::uint8_t>(1u << pair);
    if (logged_ & bit) return;
    logged_ |= bit;
    ErrorLog.Error(0, kLines[pair]);
}

namespace {

// Held in 64 bits to match Diff. An edge of a tile is taken to span less than half the panorama,
// so a difference of half or more means that the edge crosses the seam.
constexpr std::int64_t kWidth = kPanoramaWidthFixed;
constexpr std::int64_t kHalf = kWidth / 2;

// Differences are compared in 64 bits, so saturated grid values cannot
// overflow; within the panorama they give the 32-bit results.
inline std::int64_t Diff(std::int32_t p, std::int32_t q) {
    return static_cast<std::int64_t>(p) - static_cast<std::int64_t>(q);
}

// Moves a corner one full turn to the right. The fills mask the column to 11 bits, so the corner
// still reads the same column, and just its distance to the other corners changes.
inline void AddWidth(std::int32_t& v) { PanoramaFixAdd(v, kPanoramaWidthFixed); }

// Arithmetic shift of a wrapped 32-bit difference: the step of an edge or
// a row over 16 pixels.
inline std::int32_t Step(std::uint32_t to, std::uint32_t from) {
    // Two corners 32 pixels apart give 0x200000 >> 4 = 0x20000, a step of 2 pixels. The shift
    // rounds down, so a difference of -1 gives a step of -1, not 0.
    return static_cast<std::int32_t>(to - from) >> 4;
}

// Corners a and b are the top left and right, c and d the bottom ones. The left edge walks from a
// to c and the right edge from b to d, and each row walks from left to right between them.
// Positions are unsigned so that overflow wraps instead of being undefined.
template <class Pixel>
void FillScalar(const std::uint16_t* map, const Pixel* book, PanoramaCorner a, PanoramaCorner b, PanoramaCorner c,
                PanoramaCorner d, std::uint8_t* dst, std::ptrdiff_t pitch) {
    std::uint32_t lx = static_cast<std::uint32_t>(a.x), ly = static_cast<std::uint32_t>(a.y);
    std::uint32_t rx = static_cast<std::uint32_t>(b.x), ry = static_cast<std::uint32_t>(b.y);
    // An edge is cut into 16 steps and the last row stands at the fifteenth, so c and d themselves
    // are not drawn here: the tile below starts from them.
    const std::int32_t lsx = Step(static_cast<std::uint32_t>(c.x), lx);
    const std::int32_t lsy = Step(static_cast<std::uint32_t>(c.y), ly);
    const std::int32_t rsx = Step(static_cast<std::uint32_t>(d.x), rx);
    const std::int32_t rsy = Step(static_cast<std::uint32_t>(d.y), ry);
    for (int row = 0; row < kPanoramaTileSize; ++row) {
        // Taken anew for each row, because the two edges may move apart or together on the way
        // down.
        const std::uint32_t dx = static_cast<std::uint32_t>(Step(rx, lx));
        const std::uint32_t dy = static_cast<std::uint32_t>(Step(ry, ly));
        std::uint32_t x = lx, y = ly;
        std::uint8_t* out = dst;
        for (int i = 0; i < kPanoramaTileSize; ++i) {
            // The mask wraps a column past the seam back to the start of the row. The line below
            // has no such wrap at the picture's height, so y has to lie inside the picture
            // already.
            const std::uint32_t column = (x >> 16) & 0x7FF;
            const std::uint32_t line = (y >> 16) & 0xFFF;
            // A code stands for four pixels side by side in one row. Column 1030 reads the code at
            // 1030 >> 2 = 257 in its row, then pixel 1030 & 3 = 2 of that codebook entry.
            const std::uint32_t code = map[line * kPanoramaCodesPerRow + (column >> 2)];
            const Pixel p = book[code * 4 + (column & 3)];
            // Copied as bytes, since dst is a byte pointer that need not be aligned for the pixel
            // type.
            std::memcpy(out, &p, sizeof p);
            out += sizeof p;
            x += dx;
            y += dy;
        }
        dst += pitch;
        lx += static_cast<std::uint32_t>(lsx);
        ly += static_cast<std::uint32_t>(lsy);
        rx += static_cast<std::uint32_t>(rsx);
        ry += static_cast<std::uint32_t>(rsy);
    }
}

// The same walk over the decoded picture: one read a pixel.
template <class Pixel>
void FillPictureScalar(const Pixel* picture, PanoramaCorner a, PanoramaCorner b, PanoramaCorner c, PanoramaCorner d,
                       std::uint8_t* dst, std::ptrdiff_t pitch) {
    std::uint32_t lx = static_cast<std::uint32_t>(a.x), ly = static_cast<std::uint32_t>(a.y);
    std::uint32_t rx = static_cast<std::uint32_t>(b.x), ry = static_cast<std::uint32_t>(b.y);
    const std::int32_t lsx = Step(static_cast<std::uint32_t>(c.x), lx);
    const std::int32_t lsy = Step(static_cast<std::uint32_t>(c.y), ly);
    const std::int32_t rsx = Step(static_cast<std::uint32_t>(d.x), rx);
    const std::int32_t rsy = Step(static_cast<std::uint32_t>(d.y), ry);
    for (int row = 0; row < kPanoramaTileSize; ++row) {
        const std::uint32_t dx = static_cast<std::uint32_t>(Step(rx, lx));
        const std::uint32_t dy = static_cast<std::uint32_t>(Step(ry, ly));
        std::uint32_t x = lx, y = ly;
        Pixel out[kPanoramaTileSize];
        // y >> 5 brings the line number from bit 16 down to bit 11, which is the line times 2048,
        // and the mask clears the fraction left below it. For y = 3.5, 0x38000 >> 5 = 0x1C00,
        // masked 0x1800 = 3 x 2048.
        for (int i = 0; i < kPanoramaTileSize; ++i) {
            // (row x 512 + column / 4) x 4 + column mod 4 = row x 2048 + column
            out[i] = picture[((y >> 5) & (0xFFFu << 11)) | ((x >> 16) & 0x7FF)];
            x += dx;
            y += dy;
        }
        std::memcpy(dst, out, sizeof out);
        dst += pitch;
        lx += static_cast<std::uint32_t>(lsx);
        ly += static_cast<std::uint32_t>(lsy);
        rx += static_cast<std::uint32_t>(rsx);
        ry += static_cast<std::uint32_t>(rsy);
    }
}

#ifdef KESTRIN_PANORAMA_AVX2

// The picture walk, 16 pixels a row: the positions of a row are left +
// k x step (what the scalar loop's repeated adds give, wrapping alike),
// made 8 at a time in vectors, and the pixels are read one by one into
// vectors that are stored whole. No gather instruction: on many processors
// with AVX2 (AMD's before Zen 4, Intel's with the Downfall microcode) an
// 8-lane gather costs more than the 8 plain reads it stands for, and the
// loop was then hardly faster than the scalar walk.
template <int PixelBytes>
__attribute__((target("avx2"))) void FillPictureAvx2(const void* picture, PanoramaCorner a, PanoramaCorner b,
                                                       PanoramaCorner c, PanoramaCorner d, std::uint8_t* dst,
                                                       std::ptrdiff_t pitch) {
    std::uint32_t lx = static_cast<std::uint32_t>(a.x), ly = static_cast<std::uint32_t>(a.y);
    std::uint32_t rx = static_cast<std::uint32_t>(b.x), ry = static_cast<std::uint32_t>(b.y);
    const std::int32_t lsx = Step(static_cast<std::uint32_t>(c.x), lx);
    const std::int32_t lsy = Step(static_cast<std::uint32_t>(c.y), ly);
    const std::int32_t rsx = Step(static_cast<std::uint32_t>(d.x), rx);
    const std::int32_t rsy = Step(static_cast<std::uint32_t>(d.y), ry);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i columnMask = _mm256_set1_epi32(0x7FF);
    const __m256i rowMask = _mm256_set1_epi32(0xFFF << 11);
    // Holds the picture index of each pixel in the row. The aligned stores below need the 32 bytes
    // of alignment.
    alignas(32) std::uint32_t at[kPanoramaTileSize];
    for (int row = 0; row < kPanoramaTileSize; ++row) {
        const std::uint32_t dx = static_cast<std::uint32_t>(Step(rx, lx));
        const std::uint32_t dy = static_cast<std::uint32_t>(Step(ry, ly));
        const __m256i x0 = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(lx)),
                                            _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(dx))));
        const __m256i y0 = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(ly)),
                                            _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(dy))));
        // Pixels 8 to 15 are the first eight moved on by 8 steps, which saves a second
        // multiplication.
        const __m256i x1 = _mm256_add_epi32(x0, _mm256_set1_epi32(static_cast<int>(dx << 3)));
        const __m256i y1 = _mm256_add_epi32(y0, _mm256_set1_epi32(static_cast<int>(dy << 3)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(at),
                           _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(y0, 5), rowMask),
                                           _mm256_and_si256(_mm256_srli_epi32(x0, 16), columnMask)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(at + 8),
                           _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(y1, 5), rowMask),
                                           _mm256_and_si256(_mm256_srli_epi32(x1, 16), columnMask)));
        __m128i* out = reinterpret_cast<__m128i*>(dst);
        // Both branches write one row of 16 pixels: four vectors of four 32-bit pixels, or two
        // vectors of eight 16-bit ones. The stores are unaligned, as dst and pitch promise
        // nothing.
        if constexpr (PixelBytes == 4) {
            const int* p = static_cast<const int*>(picture);
            for (int k = 0; k < 4; ++k) {
                const std::uint32_t* four = at + k * 4;
                __m128i v = _mm_cvtsi32_si128(p[four[0]]);
                v = _mm_insert_epi32(v, p[four[1]], 1);
                v = _mm_insert_epi32(v, p[four[2]], 2);
                v = _mm_insert_epi32(v, p[four[3]], 3);
                _mm_storeu_si128(out + k, v);
            }
        } else {
            const std::uint16_t* p = static_cast<const std::uint16_t*>(picture);
            for (int k = 0; k < 2; ++k) {
                const std::uint32_t* eight = at + k * 8;
                // Sets lane 0 and clears the rest, which the inserts then fill one by one.
                __m128i v = _mm_cvtsi32_si128(p[eight[0]]);
                v = _mm_insert_epi16(v, p[eight[1]], 1);
                v = _mm_insert_epi16(v, p[eight[2]], 2);
                v = _mm_insert_epi16(v, p[eight[3]], 3);
                v = _mm_insert_epi16(v, p[eight[4]], 4);
                v = _mm_insert_epi16(v, p[eight[5]], 5);
                v = _mm_insert_epi16(v, p[eight[6]], 6);
                v = _mm_insert_epi16(v, p[eight[7]], 7);
                _mm_storeu_si128(out + k, v);
            }
        }
        dst += pitch;
        lx += static_cast<std::uint32_t>(lsx);
        ly += static_cast<std::uint32_t>(lsy);
        rx += static_cast<std::uint32_t>(rsx);
        ry += static_cast<std::uint32_t>(rsy);
    }
}

#endif

// Any pixel size other than 4 is read as 16-bit pixels.
void FillReference(const PanoramaSource& src, PanoramaCorner a, PanoramaCorner b, PanoramaCorner c,
                   PanoramaCorner d, std::uint8_t* dst, std::ptrdiff_t pitch) {
    if (src.pixelBytes == 4)
        FillScalar(src.codeMap, static_cast<const std::uint32_t*>(src.codebook), a, b, c, d, dst, pitch);
    else
        FillScalar(src.codeMap, static_cast<const std::uint16_t*>(src.codebook), a, b, c, d, dst, pitch);
}

void FillPicture(const PanoramaSource& src, PanoramaCorner a, PanoramaCorner b, PanoramaCorner c, PanoramaCorner d,
                 std::uint8_t* dst, std::ptrdiff_t pitch) {
    // Without a decoded picture the codes still give the same pixels, by the slower way.
    if (!src.picture) return FillReference(src, a, b, c, d, dst, pitch);
    if (src.pixelBytes == 4)
        FillPictureScalar(static_cast<const std::uint32_t*>(src.picture), a, b, c, d, dst, pitch);
    else
        FillPictureScalar(static_cast<const std::uint16_t*>(src.picture), a, b, c, d, dst, pitch);
}

// Must be called just where the processor runs AVX2. Without a picture, or in a build for another
// architecture, it falls through to the scalar fill.
void FillAvx2(const PanoramaSource& src, PanoramaCorner a, PanoramaCorner b, PanoramaCorner c, PanoramaCorner d,
              std::uint8_t* dst, std::ptrdiff_t pitch) {
#ifdef KESTRIN_PANORAMA_AVX2
    if (src.picture) {
        if (src.pixelBytes == 4)
            FillPictureAvx2<4>(src.picture, a, b, c, d, dst, pitch);
        else
            FillPictureAvx2<2>(src.picture, a, b, c, d, dst, pitch);
        return;
    }
#endif
    FillPicture(src, a, b, c, d, dst, pitch);
}

using FillFn = void (*)(const PanoramaSource&, PanoramaCorner, PanoramaCorner, PanoramaCorner, PanoramaCorner,
                        std::uint8_t*, std::ptrdiff_t);

// The fast fill of a path: the walk over the decoded picture, in vectors
// where the processor runs them.
FillFn FastFill(VectorPath path) {
    return VectorPathFor(path, kPanoramaRasterWidestPath) == VectorPath::kAvx2 ? FillAvx2 : FillPicture;
}

// Draws the tiles row by row. The grid has one more row and column of corners than there are
// tiles, and dst needs room for 16 lines of pitch bytes for each row of tiles.
void DrawTilesWith(FillFn fill, const PanoramaSource& src, const PanoramaGrid& grid, std::uint8_t* dst,
                   std::ptrdiff_t pitch, PanoramaWrapLog* log) {
    const std::ptrdiff_t across = static_cast<std::ptrdiff_t>(kPanoramaTileSize) * src.pixelBytes;
    for (int r = 0; r < kPanoramaTilesDown; ++r) {
        std::uint8_t* rowStart = dst + static_cast<std::ptrdiff_t>(r) * kPanoramaTileSize * pitch;
        for (int c = 0; c < kPanoramaTilesAcross; ++c) {
            // Copies, because the seam correction changes them. Neighbouring tiles share corners,
            // and a corner shifted for one tile may have to stay in place for the next.
            std::int32_t ax = grid.x[r][c], bx = grid.x[r][c + 1];
            std::int32_t cx = grid.x[r + 1][c], dx = grid.x[r + 1][c + 1];
            PanoramaSeamCorrect(ax, bx, cx, dx, log);
            fill(src, {ax, grid.y[r][c]}, {bx, grid.y[r][c + 1]}, {cx, grid.y[r + 1][c]},
                 {dx, grid.y[r + 1][c + 1]}, rowStart + c * across, pitch);
        }
    }
}

}  // namespace

// Shifts corners by whole turns until the edges no longer jump across the seam, so that the fills
// walk the short way. The order matters, as each test sees what the earlier ones moved. In columns
// of 2048, a = 2040, b = 10, c = 2042, d = 12 become 2040, 2058, 2042, 2060.
void PanoramaSeamCorrect(std::int32_t& a, std::int32_t& b, std::int32_t& c, std::int32_t& d, PanoramaWrapLog* log) {
    if (Diff(a, b) < kHalf) {
        // The bottom left corner is still before the seam and the top left one past it, so the
        // other three move up to join c: 5, 15, 2045, 8 become 2053, 2063, 2045, 2056.
        if (Diff(c, a) >= kHalf) {
            AddWidth(a);
            AddWidth(b);
            AddWidth(d);
        } else if (Diff(d, b) >= kHalf) {
            AddWidth(b);
        } else if (Diff(c, d) >= kHalf) {
            AddWidth(d);
        }
    } else {
        // The test of d below needs b as it was. With a = 2040, b = 10, c = 2030, d = 2046 the
        // bottom edge has not crossed, and d - 10 = 2036 leaves it alone; against the moved b,
        // 2058, it would be shifted wrongly.
        const std::int32_t oldB = b;
        AddWidth(b);
        if (Diff(c, d) >= kHalf) {
            AddWidth(d);
        } else if (Diff(d, oldB) < kHalf) {
            AddWidth(d);
            AddWidth(c);
        }
    }
    // The seam runs between the top and the bottom edge: 2040, 2046, 3, 9 passes the tests above
    // unchanged, and here c and d become 2051 and 2057.
    if (Diff(a, c) >= kHalf && Diff(b, d) >= kHalf) {
        AddWidth(d);
        AddWidth(c);
    }
    // Puts right a d that was moved along with a and b although it lay on c's side. 5, 8, 2044,
    // 2046 is 2053, 2056, 2044, 4094 by now; this step makes b 4104 and c 4092, and the next
    // brings a to 4101, so the four are close together again.
    if (Diff(d, b) >= kHalf && Diff(d, c) >= kHalf) {
        AddWidth(b);
        AddWidth(c);
    }
    if (Diff(c, a) >= kHalf && Diff(b, a) >= kHalf) AddWidth(a);

    // What follows just reports edges that are still half a turn or more long. Diff is signed, so
    // each of the four edges is tested both ways round.
    if (!log) return;
    struct Check {
        const std::int32_t& first;
        const std::int32_t& second;
        PanoramaWrapLog::Pair pair;
    };
    const Check checks[] = {{a, b, PanoramaWrapLog::AB}, {c, a, PanoramaWrapLog::CA}, {d, b, PanoramaWrapLog::DB},
                            {c, d, PanoramaWrapLog::CD}, {b, a, PanoramaWrapLog::BA}, {a, c, PanoramaWrapLog::AC},
                            {b, d, PanoramaWrapLog::BD}, {d, c, PanoramaWrapLog::DC}};
    for (const Check& check : checks)
        if (Diff(check.first, check.second) >= kHalf) log->Report(check.pair);
}

// Limits both ends inclusively, and has to run before the drawing, which does not clamp. The lower
// limit needs a little room below it, because steps round down: from y = 1 to y = 0 the step is
// -1, and the last row stands at -14.
void PanoramaClampGridY(PanoramaGrid& grid, std::int32_t lowest, std::int32_t highest) {
    for (auto& row : grid.y)
        for (std::int32_t& y : row) {
            if (y < lowest) y = lowest;
            if (y > highest) y = highest;
        }
}

// The corners come by value, so the correction does not reach the caller's.
void PanoramaFillTileReference(const PanoramaSource& src, PanoramaCorner a, PanoramaCorner b, PanoramaCorner c,
                               PanoramaCorner d, std::uint8_t* dst, std::ptrdiff_t pitch, PanoramaWrapLog* log) {
    PanoramaSeamCorrect(a.x, b.x, c.x, d.x, log);
    FillReference(src, a, b, c, d, dst, pitch);
}

// Chooses the fill anew at each call; for a whole grid PanoramaDrawTiles chooses it once.
void PanoramaFillTile(const PanoramaSource& src, PanoramaCorner a, PanoramaCorner b, PanoramaCorner c,
                      PanoramaCorner d, std::uint8_t* dst, std::ptrdiff_t pitch, PanoramaWrapLog* log) {
    PanoramaSeamCorrect(a.x, b.x, c.x, d.x, log);
    FastFill(BestVectorPath())(src, a, b, c, d, dst, pitch);
}

void PanoramaDrawTilesReference(const PanoramaSource& src, const PanoramaGrid& grid, std::uint8_t* dst,
                                std::ptrdiff_t pitch, PanoramaWrapLog* log) {
    DrawTilesWith(FillReference, src, grid, dst, pitch, log);
}

void PanoramaDrawTiles(const PanoramaSource& src, const PanoramaGrid& grid, std::uint8_t* dst, std::ptrdiff_t pitch,
                       PanoramaWrapLog* log, VectorPath path) {
    DrawTilesWith(FastFill(path), src, grid, dst, pitch, log);
}

void PanoramaDrawTiles(const PanoramaSource& src, const PanoramaGrid& grid, std::uint8_t* dst, std::ptrdiff_t pitch,
                       PanoramaWrapLog* log) {
    PanoramaDrawTiles(src, grid, dst, pitch, log, BestVectorPath());
}

namespace {

// Writes the pixels of rows [row0, row1) and columns [column0, column1) and leaves the others
// alone. The columns need not start at a whole code: [6, 9) takes pixels 2 and 3 of code 1, then
// pixel 0 of code 2.
template <class Pixel>
void Decode(const PanoramaSource& src, Pixel* picture, std::int32_t row0, std::int32_t row1, std::int32_t column0,
            std::int32_t column1) {
    const Pixel* book = static_cast<const Pixel*>(src.codebook);
    for (std::int32_t row = row0; row < row1; ++row) {
        const std::uint16_t* codes = src.codeMap + static_cast<std::ptrdiff_t>(row) * kPanoramaCodesPerRow;
        Pixel* out = picture + static_cast<std::ptrdiff_t>(row) * kPanoramaWidth;
        for (std::int32_t column = column0; column < column1; ++column)
            out[column] = book[static_cast<std::uint32_t>(codes[column >> 2]) * 4 + (column & 3)];
    }
}

}  // namespace

// Does nothing when a buffer is missing. The rectangle is not checked, so the caller keeps it
// inside the picture; an empty one writes nothing.
void PanoramaDecode(const PanoramaSource& src, void* picture, std::int32_t row0, std::int32_t row1,
                    std::int32_t column0, std::int32_t column1) {
    if (!src.codeMap || !src.codebook || !picture) return;
    if (src.pixelBytes == 4)
        Decode(src, static_cast<std::uint32_t*>(picture), row0, row1, column0, column1);
    else
        Decode(src, static_cast<std::uint16_t*>(picture), row0, row1, column0, column1);
}
