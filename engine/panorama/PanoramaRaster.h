// The panorama rasteriser: fills the 640x448 picture area tile by tile from a
// node's code map and converted codebook, stepping the source position in
// 16.16 fixed point between the corners the camera set-up projected.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/VectorPath.h"

// Tile and grid layout of the picture area.
constexpr int kPanoramaTileSize = 16;
constexpr int kPanoramaTilesAcross = 40;
constexpr int kPanoramaTilesDown = 28;
constexpr int kPanoramaViewWidth = kPanoramaTileSize * kPanoramaTilesAcross;  // 640
constexpr int kPanoramaViewHeight = kPanoramaTileSize * kPanoramaTilesDown;   // 448
// The grid tables are 64 x 64 although only 29 rows of 41 corners are used.
constexpr int kPanoramaGridSize = 64;

// The base image is 2048 pixels wide, one 16-bit code for 4 pixels.
constexpr int kPanoramaWidth = 2048;
constexpr int kPanoramaCodesPerRow = kPanoramaWidth / 4;
constexpr std::int32_t kPanoramaWidthFixed = kPanoramaWidth * 65536;
// Every 16-bit code has a codebook entry, so the inner loop checks none.
constexpr std::size_t kPanoramaCodebookEntries = 65536;
constexpr std::size_t kPanoramaCodebookPixels = kPanoramaCodebookEntries * 4;

// Float to 16.16 fixed point, truncated toward zero. Values out of range
// saturate and NaN gives 0: the grid comes from trigonometry on saved
// camera values, and a bad float must never become undefined behaviour.
std::int32_t PanoramaFix(double value);
// The in-place add of the fixed-point helpers, wrapping like the hardware.
inline void PanoramaFixAdd(std::int32_t& value, std::int32_t add) {
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(add));
}

// Corner coordinates of the projection grid, in panorama pixels 16.16;
// [row][column], row 0 .. 28, column 0 .. 40.
struct PanoramaGrid {
    std::int32_t x[kPanoramaGridSize][kPanoramaGridSize];
    std::int32_t y[kPanoramaGridSize][kPanoramaGridSize];
};

// Remembers which of the eight "Wrap error" lines were written since the
// node was loaded: a bad tile would otherwise log twice a frame for ever.
class PanoramaWrapLog {
public:
    enum Pair { AB, CA, DB, CD, BA, AC, BD, DC, kPairs };
    void Reset() { logged_ = 0; }
    void Report(Pair pair);
    bool Logged(Pair pair) const { return (logged_ >> pair) & 1u; }

private:
    std::uint8_t logged_ = 0;
};

// Moves the four corner x values of a tile onto one side of the seam, then
// checks them; pairs still half a panorama apart are reported to the log
// (when given) and the tile is drawn anyway.
void PanoramaSeamCorrect(std::int32_t& a, std::int32_t& b, std::int32_t& c, std::int32_t& d,
                         PanoramaWrapLog* log);

// Clamps every grid y into [lowest, highest] before the tiles are drawn.
void PanoramaClampGridY(PanoramaGrid& grid, std::int32_t lowest, std::int32_t highest);

// What the tiles are filled from. The code map holds 512 codes a row for
// every row a clamped grid can reach; the codebook holds
// kPanoramaCodebookPixels pixels (2 or 4 bytes each). The picture, when
// given, is the code map decoded through the codebook, 2048 pixels a row,
// plus kPanoramaPictureSpare pixels (the fast path reads 4 bytes where it
// wants 2); the fast path reads it in place of the two tables, so it must
// be kept decoded wherever the code map changes.
struct PanoramaSource {
    const std::uint16_t* codeMap = nullptr;
    const void* codebook = nullptr;
    const void* picture = nullptr;
    int pixelBytes = 2;
};
constexpr std::size_t kPanoramaPictureSpare = 2;

// Decodes rows [row0, row1) and columns [column0, column1) of the code map
// into the picture.
void PanoramaDecode(const PanoramaSource& src, void* picture, std::int32_t row0, std::int32_t row1,
                    std::int32_t column0, std::int32_t column1);

struct PanoramaCorner {
    std::int32_t x;
    std::int32_t y;
};

// One tile of 16 x 16 pixels with corners a (top-left), b (top-right), c
// (bottom-left) and d (bottom-right): seam correction, then the fill. dst is
// the tile's top-left pixel, pitch the destination row length in bytes.
void PanoramaFillTileReference(const PanoramaSource& src, PanoramaCorner a, PanoramaCorner b, PanoramaCorner c,
                               PanoramaCorner d, std::uint8_t* dst, std::ptrdiff_t pitch, PanoramaWrapLog* log);
void PanoramaFillTile(const PanoramaSource& src, PanoramaCorner a, PanoramaCorner b, PanoramaCorner c,
                      PanoramaCorner d, std::uint8_t* dst, std::ptrdiff_t pitch, PanoramaWrapLog* log);

// All 40 x 28 tiles from the grid (whose y values are already clamped),
// starting at dst (the top-left of the picture area). The reference uses
// the plain scalar tile loop over code map and codebook; the others read
// the decoded picture (the reference loop when there is none) with the
// given vector path, lowered to what the processor runs, or with the best
// one. kAvx2 is the widest path of this loop.
void PanoramaDrawTilesReference(const PanoramaSource& src, const PanoramaGrid& grid, std::uint8_t* dst,
                                std::ptrdiff_t pitch, PanoramaWrapLog* log);
void PanoramaDrawTiles(const PanoramaSource& src, const PanoramaGrid& grid, std::uint8_t* dst,
                       std::ptrdiff_t pitch, PanoramaWrapLog* log, VectorPath path);
void PanoramaDrawTiles(const PanoramaSource& src, const PanoramaGrid& grid, std::uint8_t* dst,
                       std::ptrdiff_t pitch, PanoramaWrapLog* log);
constexpr VectorPath kPanoramaRasterWidestPath = VectorPath::kAvx2;
