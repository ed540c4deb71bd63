#include "engine/panorama/aPanoramaView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/panorama/CLumorixStream.h"
#include "platform/Platform.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kToRad = kPi / 180.0;
constexpr double kToDeg = 180.0 / kPi;

// Below 0 a row can only be reached by the floor rounding of the steps:
// edge and pixel steps together undershoot by at most 30 units of 16.16,
// so 32 keeps every read at row 0 or above with no test in the loop.
constexpr std::int32_t kLowestRow = 32;

using Vec = aPanoramaView::Vec;

Vec Add(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec Scale(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec Normalise(Vec a) {
    double n = std::sqrt(Dot(a, a));
    return n > 0.0 ? Scale(a, 1.0 / n) : a;
}

double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Float to integer, truncated, saturating; NaN gives 0.
std::int32_t ToInt(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// A camera value from a save may be anything; an infinite or NaN value is
// replaced, so that the wrap loops end and the grid stays defined.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Whether drawing the grid reads a pixel of any of the areas. A tile reads
// between its corners as the fill places them across the seam, its steps
// rounding down by less than a pixel; columns wrap at the panorama's width.
bool GridReadsAny(const PanoramaGrid& grid, const std::vector<PanoramaBuffers::Area>& areas) {
    if (areas.empty()) return false;
    for (int r = 0; r < kPanoramaTilesDown; ++r)
        for (int c = 0; c < kPanoramaTilesAcross; ++c) {
            std::int32_t a = grid.x[r][c], b = grid.x[r][c + 1], cc = grid.x[r + 1][c], d = grid.x[r + 1][c + 1];
            PanoramaSeamCorrect(a, b, cc, d, nullptr);
            std::int64_t left = std::min({a, b, cc, d}) >> 16, right = std::max({a, b, cc, d}) >> 16;
            const std::int64_t top = (std::min({grid.y[r][c], grid.y[r][c + 1], grid.y[r + 1][c], grid.y[r + 1][c + 1]}) >> 16) - 1;
            const std::int64_t bottom = std::max({grid.y[r][c], grid.y[r][c + 1], grid.y[r + 1][c], grid.y[r + 1][c + 1]}) >> 16;
            --left;
            const std::int64_t shift = (left >= 0 ? left : left - (kPanoramaWidth - 1)) / kPanoramaWidth * kPanoramaWidth;
            left -= shift;
            right -= shift;
            const bool all = right - left + 1 >= kPanoramaWidth;
            for (const PanoramaBuffers::Area& area : areas) {
                if (bottom < area.y0 || top >= area.y1) continue;
                if (all) return true;
                // left lies in [0, width); right may pass the seam.
                if (area.x0 <= right && area.x1 > left) return true;
                if (area.x0 + kPanoramaWidth <= right && area.x1 + kPanoramaWidth > left) return true;
            }
        }
    return false;
}

}  // namespace

aPanoramaView::aPanoramaView() = default;

void aPanoramaView::StartEffects(aPanoramaCamera& camera, std::uint32_t now) {
    effectStart = now;
    frameTick = now;
    for (auto& column : rippleWeights)
        for (float& w : column)
            w = static_cast<float>(plat::Rand()) * camera.rippleWeightRange / 32767.0f;
    for (float& r : camera.random) r = static_cast<float>(plat::Rand()) * camera.phaseRange / 32767.0f;
    wrapLog.Reset();
}

void aPanoramaView::SetImage(const CLumorixStream& stream) {
    source = stream.Source();
    const CLumorixImageHeader& base = stream.Base();
    if (!base.IsLoaded()) return;
    horizontalSpan = base.angle2 - base.angle1;
    horizontalCentre = (base.angle1 + base.angle2) / 2.0f;
    verticalSpan = base.angle4 - base.angle3;
    verticalCentre = (base.angle3 + base.angle4) / 2.0f;
    height = static_cast<std::int32_t>(base.height);
    heightF = static_cast<float>(base.height);
    lowestRow = kLowestRow;
    highestRow = (height - 2) * 65536;
}

void aPanoramaView::SetUpCamera(aPanoramaCamera& camera) {
    camera.fov = Finite(camera.fov, 85.0f);
    camera.yaw = Finite(camera.yaw, 0.0f);
    camera.pitch = Finite(camera.pitch, 0.0f);
    if (camera.fov < kPanoramaMinFov) camera.fov = kPanoramaMinFov;
    if (camera.fov > kPanoramaMaxFov) camera.fov = kPanoramaMaxFov;

    const double half = camera.fov * 0.5 * kToRad;
    const double k = std::sin(half) / 640.0;
    halfExtentX = static_cast<float>(640.0 * k);
    halfExtentY = static_cast<float>(448.0 * k);
    cosHalfFov = static_cast<float>(std::cos(half));
    horizontalFov = camera.fov;
    verticalFov = static_cast<float>(2.0 * std::asin(static_cast<double>(halfExtentY)) * kToDeg);

    // A far-off yaw is brought near first, so the loops stay short.
    if (std::fabs(camera.yaw) > 3600.0f) camera.yaw = std::fmod(camera.yaw, 360.0f);
    while (camera.yaw > 360.0f) camera.yaw -= 360.0f;
    while (camera.yaw < 0.0f) camera.yaw += 360.0f;

    const float m = (verticalSpan - verticalFov) * 0.5f - 5.0f;
    if (camera.pitch > verticalCentre + m) camera.pitch = verticalCentre + m;
    if (camera.pitch < verticalCentre - m) camera.pitch = verticalCentre - m;

    const double yaw = camera.yaw * kToRad, pitch = camera.pitch * kToRad;
    const Vec forward = Normalise({std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)});
    const Vec up = Normalise(Add({0.0, 1.0, 0.0}, Scale(forward, -forward.y)));
    const Vec right = Cross(up, forward);
    basis[0] = right;
    basis[1] = up;
    basis[2] = forward;

    const double X = halfExtentX, Y = halfExtentY, c = cosHalfFov;
    Vec local[4] = {{-X, -Y, c}, {X, -Y, c}, {-X, Y, c}, {X, Y, c}};
    const double A = camera.amplitude;
    if (camera.wobble) {
        const double s = static_cast<double>(static_cast<std::uint32_t>(frameTick - effectStart)) * 0.001;
        const double u = s * camera.wobbleSpeed;
        const float* r = camera.random;
        local[0].x = -(1.0 + A * r[0] * std::sin(0.83 * u + r[1])) * X;
        local[0].y = -(1.0 + A * r[1] * std::sin(0.72 * u + r[0])) * Y;
        local[1].x = (1.0 + A * r[2] * std::cos(0.91 * u + r[3])) * X;
        local[1].y = -(1.0 + A * r[3] * std::cos(1.13 * u + r[2])) * Y;
        local[2].x = -(1.0 + A * r[4] * std::sin(0.92 * u + r[5])) * X;
        local[2].y = (1.0 + A * r[5] * std::sin(0.75 * u + r[4])) * Y;
        local[3].x = (1.0 + A * r[6] * std::cos(0.89 * u + r[7])) * X;
        local[3].y = (1.0 + A * r[7] * std::cos(0.99 * u + r[6])) * Y;
    }
    for (int i = 0; i < 4; ++i)
        corners[i] = Add(Add(Scale(right, local[i].x), Scale(up, local[i].y)), Scale(forward, local[i].z));

    BuildGrid();

    if (camera.ripple) {
        const double s = static_cast<double>(static_cast<std::uint32_t>(frameTick - effectStart)) * 0.001;
        const double v = s * camera.rippleSpeed;
        for (int j = 0; j <= kPanoramaTilesDown; ++j)
            for (int i = 0; i <= kPanoramaTilesAcross; ++i) {
                const double w = rippleWeights[i][j];
                PanoramaFixAdd(grid.x[j][i], PanoramaFix(std::sin(v * 1.05) * A * w));
                PanoramaFixAdd(grid.y[j][i], PanoramaFix(std::cos(v * 0.95 + w) * A * w));
            }
    }
}

void aPanoramaView::BuildGrid() {
    const double vc = verticalCentre, vs = verticalSpan, hc = horizontalCentre, hs = horizontalSpan;
    const double h = heightF;
    const GridFrom from{{corners[0], corners[1], corners[2], corners[3]}, vc, vs, hc, hs, h};
    BuiltGrid& b = built_;
    const std::size_t rowBytes = sizeof b.x[0];
    // Compared bit for bit: equal inputs give the same grid, NaN included.
    if (b.held && std::memcmp(&b.from, &from, sizeof from) == 0) {
        for (int j = 0; j <= kPanoramaTilesDown; ++j) {
            std::memcpy(grid.x[j], b.x[j], rowBytes);
            std::memcpy(grid.y[j], b.y[j], rowBytes);
        }
        return;
    }
    for (int j = 0; j <= kPanoramaTilesDown; ++j) {
        const double down = static_cast<double>(j) / kPanoramaTilesDown;
        const Vec left = Add(Scale(corners[0], 1.0 - down), Scale(corners[2], down));
        const Vec right = Add(Scale(corners[1], 1.0 - down), Scale(corners[3], down));
        for (int i = 0; i <= kPanoramaTilesAcross; ++i) {
            const double across = static_cast<double>(i) / kPanoramaTilesAcross;
            const Vec d = Normalise(Add(Scale(left, 1.0 - across), Scale(right, across)));
            const double pitch = std::asin(Clamp(d.y, -1.0, 1.0));
            // The angle around the vertical axis, as asin(dx / cos pitch)
            // folded by the sign of dz: that is atan2(dx, dz).
            const double yaw = std::atan2(d.x, d.z);
            grid.y[j][i] = PanoramaFix((pitch * kToDeg - vc) / vs * h + h * 0.5);
            grid.x[j][i] = PanoramaFix((yaw * kToDeg + hc) / hs * kPanoramaWidth);
        }
    }
    for (int j = 0; j <= kPanoramaTilesDown; ++j) {
        std::memcpy(b.x[j], grid.x[j], rowBytes);
        std::memcpy(b.y[j], grid.y[j], rowBytes);
    }
    b.from = from;
    b.held = true;
}

void aPanoramaView::Lookup(std::int32_t& x, std::int32_t& y) const {
    const std::int32_t vx = x < 0 ? 0 : (x > kPanoramaViewWidth - 1 ? kPanoramaViewWidth - 1 : x);
    const std::int32_t vy = y < 0 ? 0 : (y > kPanoramaViewHeight - 1 ? kPanoramaViewHeight - 1 : y);
    const int ci = vx / kPanoramaTileSize, cj = vy / kPanoramaTileSize;
    const std::int64_t fx = vx % kPanoramaTileSize, fy = vy % kPanoramaTileSize;

    std::int64_t x00 = grid.x[cj][ci] / 65536, x01 = grid.x[cj][ci + 1] / 65536;
    std::int64_t x10 = grid.x[cj + 1][ci] / 65536, x11 = grid.x[cj + 1][ci + 1] / 65536;
    const std::int64_t y00 = grid.y[cj][ci] / 65536, y01 = grid.y[cj][ci + 1] / 65536;
    const std::int64_t y10 = grid.y[cj + 1][ci] / 65536, y11 = grid.y[cj + 1][ci + 1] / 65536;

    const std::int64_t w = kPanoramaWidth, half = kPanoramaWidth / 2;
    if (x00 - x01 < half) {
        if (x10 - x00 >= half) {
            x00 += w;
            x01 += w;
            x11 += w;
        } else if (x11 - x01 >= half) {
            x01 += w;
        } else if (x10 - x11 >= half) {
            x11 += w;
        }
    } else {
        const std::int64_t oldX01 = x01;
        x01 += w;
        if (x10 - x11 >= half) {
            x11 += w;
        } else if (x11 - oldX01 < half) {
            x11 += w;
            x10 += w;
        }
    }

    std::int64_t X = (((16 - fx) * x10 + fx * x11) * fy + ((16 - fx) * x00 + fx * x01) * (16 - fy)) / 256;
    std::int64_t Y = (((16 - fx) * y10 + fx * y11) * fy + ((16 - fx) * y00 + fx * y01) * (16 - fy)) / 256;
    // X wraps around the panorama: ripple or a centre below 180 degrees
    // make it negative, and a negative column is a column from the right.
    X %= w;
    if (X < 0) X += w;
    // The picture does not wrap vertically.
    if (height > 0) Y %= height;

    x = ToInt(static_cast<double>(X) / kPanoramaWidth * horizontalSpan * 10.0);
    y = ToInt(((static_cast<double>(Y) - heightF / 2.0) / heightF * verticalSpan + verticalCentre) * 10.0);
}

void aPanoramaView::Render(std::uint8_t* dst, std::ptrdiff_t pitch) {
    if (!source.codeMap || !source.codebook || !dst) return;
    PanoramaClampGridY(grid, lowestRow, highestRow);
    PanoramaDrawTiles(source, grid, dst, pitch, &wrapLog);
    ++rasterised_;
}

void aPanoramaView::RenderRetained(std::uint8_t* dst, std::ptrdiff_t pitch) {
    if (!source.codeMap || !source.codebook || !dst) return;
    PanoramaClampGridY(grid, lowestRow, highestRow);
    const std::size_t rowBytes = static_cast<std::size_t>(kPanoramaViewWidth) * static_cast<std::size_t>(source.pixelBytes);
    Retained& r = retained_;
    const bool sameSource = !buffers.WholeChanged() && r.source.codeMap == source.codeMap &&
                            r.source.codebook == source.codebook && r.source.picture == source.picture &&
                            r.source.pixelBytes == source.pixelBytes;
    // A level merged where the grid does not look (an animation beside the
    // view) leaves the frame as it was drawn.
    const bool sameGrid = std::memcmp(&r.grid, &grid, sizeof grid) == 0;
    const bool same = r.held && sameSource && sameGrid && !GridReadsAny(grid, buffers.ChangedAreas());
    buffers.ForgetChanges();
    if (same) {
        for (int y = 0; y < kPanoramaViewHeight; ++y)
            std::memcpy(dst + y * pitch, r.pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
        return;
    }
    PanoramaDrawTiles(source, grid, dst, pitch, &wrapLog);
    ++rasterised_;
    // A camera that has moved over the same picture since the frame drawn
    // last is turning and will most likely move again: its frame is not
    // kept, which spares a copy of the whole view each frame of a turn. The
    // first frame after it stops is drawn once more, and kept.
    const bool turning = r.drawn && sameSource && !sameGrid;
    r.drawn = true;
    r.held = false;
    r.source = source;
    r.grid = grid;
    if (turning) return;
    r.pixels.resize(rowBytes * kPanoramaViewHeight);
    for (int y = 0; y < kPanoramaViewHeight; ++y)
        std::memcpy(r.pixels.data() + static_cast<std::size_t>(y) * rowBytes, dst + y * pitch, rowBytes);
    r.held = true;
}

void aPanoramaView::RenderReference(std::uint8_t* dst, std::ptrdiff_t pitch) {
    if (!source.codeMap || !source.codebook || !dst) return;
    PanoramaClampGridY(grid, lowestRow, highestRow);
    PanoramaDrawTilesReference(source, grid, dst, pitch, &wrapLog);
    ++rasterised_;
}

aPanoramaView& ThePanoramaView() {
    static aPanoramaView view;
    return view;
}
