#include "engine/panorama/PanoramaRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/panorama/CLumorixStream.h"
#include "engine/panorama/aPanoramaView.h"
#include "tests/support/LogCapture.h"
#include "tools/lib/PanoramaEncoder.h"

namespace {

constexpr std::int32_t kPx = 65536;
const VectorPath kPaths[] = {VectorPath::kScalar, VectorPath::kAvx2, VectorPath::kAvx512};

// The probe code map of the given rows (the code at a row and column tells
// both, row modulo 15), its codebook converted for the display (entry k,
// pixel s is 4k + s) and the decoded picture. Nothing more can be read
// after them, so a read of a row that is not there shows under the address
// sanitizer.
struct Probe {
    Probe(std::int32_t rows, int bytes) : codes(static_cast<std::size_t>(rows) * 512), pixelBytes(bytes) {
        for (std::int32_t r = 0; r < rows; ++r)
            for (std::int32_t c = 0; c < 2048; c += 4)
                codes[static_cast<std::size_t>(r) * 512 + static_cast<std::size_t>(c / 4)] = PanoramaProbeCode(r, c);
        Book();
        Decode(rows);
    }
    Probe(std::vector<std::uint16_t> map, int bytes) : codes(std::move(map)), pixelBytes(bytes) {
        Book();
        Decode(static_cast<std::int32_t>(codes.size() / 512));
    }
    void Book() {
        PanoramaNode probe = MakePanoramaProbe(2);
        book.resize(kPanoramaCodebookPixels * static_cast<std::size_t>(pixelBytes));
        std::vector<std::uint8_t> file(probe.codebook.size() * 2);
        std::memcpy(file.data(), probe.codebook.data(), file.size());
        CLumorixPixelFormat format;
        if (pixelBytes == 4) format = {0, 8, 8, 8, 16, 8, 4};
        CLumorixStream::ConvertCodebook(file.data(), format, book.data());
    }
    void Decode(std::int32_t rows) {
        picture.assign((static_cast<std::size_t>(rows) * 2048 + kPanoramaPictureSpare) * static_cast<std::size_t>(pixelBytes), 0);
        PanoramaDecode(Source(), picture.data(), 0, rows, 0, 2048);
    }
    PanoramaSource Source() const { return {codes.data(), book.data(), picture.empty() ? nullptr : picture.data(), pixelBytes}; }

    std::vector<std::uint16_t> codes;
    std::vector<std::uint8_t> book;
    std::vector<std::uint8_t> picture;
    int pixelBytes;
};

struct Tile {
    std::vector<std::uint8_t> pixels;
    int pixelBytes;
    std::uint32_t At(int i, int j) const {
        std::uint32_t v = 0;
        std::memcpy(&v, pixels.data() + (static_cast<std::size_t>(j) * 16 + static_cast<std::size_t>(i)) * pixelBytes,
                    static_cast<std::size_t>(pixelBytes));
        return v;
    }
    // Row (mod 15) and column the pixel was read from.
    std::pair<int, int> Source(int i, int j) const {
        const std::uint16_t v = PanoramaProbeValue(At(i, j), pixelBytes);
        const int code = v >> 2;
        return {code / 512, (code % 512) * 4 + (v & 3)};
    }
};

Tile FillBoth(const PanoramaSource& src, PanoramaCorner a, PanoramaCorner b, PanoramaCorner c, PanoramaCorner d) {
    Tile ref{std::vector<std::uint8_t>(16 * 16 * static_cast<std::size_t>(src.pixelBytes)), src.pixelBytes};
    Tile fast = ref;
    PanoramaFillTileReference(src, a, b, c, d, ref.pixels.data(), 16 * src.pixelBytes, nullptr);
    PanoramaFillTile(src, a, b, c, d, fast.pixels.data(), 16 * src.pixelBytes, nullptr);
    EXPECT_EQ(ref.pixels, fast.pixels);
    return ref;
}

}  // namespace

TEST(PanoramaRaster, SeamCorrectionTable) {
    struct Case {
        std::int32_t in[4];   // A, B, C, D in pixels
        std::int32_t out[4];  // after correction
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // The tile straddles the seam on its right side.
        {{2040, 10, 2040, 10}, {2040, 2058, 2040, 2058}, {}},
        // No correction applies; still drawn.
        {{10, 2040, 10, 10}, {10, 2040, 10, 10}, {"Error 0: Wrap error BA", "Error 0: Wrap error BD"}},
        {{100, 120, 100, 120}, {100, 120, 100, 120}, {}},
        // C alone across: A, B, D move, then B and C, then A.
        {{10, 20, 2040, 2045}, {4106, 4116, 4088, 4093}, {}},
        // D alone across.
        {{2040, 2045, 2040, 5}, {2040, 2045, 2040, 2053}, {}},
        // The bottom row across.
        {{2040, 2045, 5, 10}, {2040, 2045, 2053, 2058}, {}},
        // B across, D and C follow it.
        {{2040, 5, 3, 8}, {2040, 2053, 2051, 2056}, {}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        PanoramaWrapLog once;
        std::int32_t v[4];
        for (int i = 0; i < 4; ++i) v[i] = c.in[i] * kPx;
        PanoramaSeamCorrect(v[0], v[1], v[2], v[3], &once);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], c.out[i] * kPx) << "case " << c.in[0] << "," << c.in[1];
        EXPECT_EQ(log.Lines(), c.lines) << "case " << c.in[0] << "," << c.in[1];
    }
}

TEST(PanoramaRaster, WrapErrorsAreLoggedOncePerLoad) {
    LogCapture log;
    PanoramaWrapLog once;
    for (int frame = 0; frame < 3; ++frame) {
        std::int32_t a = 10 * kPx, b = 2040 * kPx, c = 10 * kPx, d = 10 * kPx;
        PanoramaSeamCorrect(a, b, c, d, &once);
    }
    EXPECT_EQ(log.Lines().size(), 2u);
    once.Reset();
    std::int32_t a = 10 * kPx, b = 2040 * kPx, c = 10 * kPx, d = 10 * kPx;
    PanoramaSeamCorrect(a, b, c, d, &once);
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST(PanoramaRaster, HandComputedTiles) {
    for (int pixelBytes : {2, 4}) {
        SCOPED_TRACE(pixelBytes);
        Probe probe(64, pixelBytes);
        const PanoramaSource src = probe.Source();
        struct Pick {
            int i, j;       // pixel in the tile
            int row, col;   // where it was read
        };
        struct Case {
            const char* name;
            PanoramaCorner a, b, c, d;
            std::vector<Pick> picks;
        };
        const Case cases[] = {
            {"one to one",
             {100 * kPx, 10 * kPx}, {116 * kPx, 10 * kPx}, {100 * kPx, 26 * kPx}, {116 * kPx, 26 * kPx},
             {{0, 0, 10, 100}, {15, 0, 10, 115}, {0, 15, 25, 100}, {15, 15, 25, 115}, {7, 3, 13, 107}}},
            {"twice as large",
             {0, 0}, {32 * kPx, 0}, {0, 32 * kPx}, {32 * kPx, 32 * kPx},
             {{1, 1, 2, 2}, {15, 15, 30, 30}, {8, 0, 0, 16}}},
            // Half a pixel a step from x = 10.5: columns 10, 11, 11, 12, 12, ...
            {"half steps",
             {10 * kPx + kPx / 2, 5 * kPx}, {18 * kPx + kPx / 2, 5 * kPx}, {10 * kPx + kPx / 2, 21 * kPx},
             {18 * kPx + kPx / 2, 21 * kPx},
             {{0, 0, 5, 10}, {1, 0, 5, 11}, {2, 0, 5, 11}, {3, 0, 5, 12}, {15, 4, 9, 18}}},
            // Across the seam: B and D are moved to 2056 and the columns wrap.
            {"across the seam",
             {2040 * kPx, 3 * kPx}, {8 * kPx, 3 * kPx}, {2040 * kPx, 19 * kPx}, {8 * kPx, 19 * kPx},
             {{0, 0, 3, 2040}, {7, 0, 3, 2047}, {8, 0, 3, 0}, {15, 15, 18, 7}}},
            // Rows step down: the left edge by one row in 16, every pixel
            // on its edge's row.
            {"rising",
             {50 * kPx, 40 * kPx}, {66 * kPx, 40 * kPx}, {50 * kPx, 24 * kPx}, {66 * kPx, 24 * kPx},
             {{0, 0, 40, 50}, {0, 15, 25, 50}, {15, 15, 25, 65}}},
        };
        for (const Case& c : cases) {
            Tile t = FillBoth(src, c.a, c.b, c.c, c.d);
            for (const Pick& p : c.picks)
                EXPECT_EQ(t.Source(p.i, p.j), std::make_pair(p.row % 15, p.col))
                    << c.name << " pixel " << p.i << "," << p.j;
        }
    }
}

TEST(PanoramaRaster, TopOfThePictureNeverReadsBelowRowZero) {
    // A node of 64 rows only: row 4095 (what a -1 row becomes under the row
    // mask) lies far outside the code map.
    for (int pixelBytes : {2, 4}) {
        Probe probe(64, pixelBytes);
        const PanoramaSource src = probe.Source();
        PanoramaGrid grid{};
        for (int j = 0; j <= kPanoramaTilesDown; ++j)
            for (int i = 0; i <= kPanoramaTilesAcross; ++i) grid.x[j][i] = (100 + 16 * i) * kPx;
        // The top-left corner just above the lowest row, every other corner
        // above the picture: after the clamp the y steps are negative down
        // the left edge and across the top rows, and with a lowest row of 0
        // the floor rounding would reach row -1.
        grid.y[0][0] = 40;
        PanoramaClampGridY(grid, 32, 62 * kPx);
        EXPECT_EQ(grid.y[1][0], 32);
        std::vector<std::uint8_t> ref(static_cast<std::size_t>(kPanoramaViewWidth) * kPanoramaViewHeight * pixelBytes);
        std::vector<std::uint8_t> fast(ref.size());
        const std::ptrdiff_t pitch = kPanoramaViewWidth * pixelBytes;
        PanoramaDrawTilesReference(src, grid, ref.data(), pitch, nullptr);
        PanoramaDrawTiles(src, grid, fast.data(), pitch, nullptr);
        EXPECT_EQ(ref, fast);
        for (VectorPath path : kPaths) {
            if (!VectorPathSupported(path)) continue;
            std::fill(fast.begin(), fast.end(), 0);
            PanoramaDrawTiles(src, grid, fast.data(), pitch, nullptr, path);
            EXPECT_EQ(ref, fast) << VectorPathName(path);
        }
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i) {
                std::uint32_t v = 0;
                std::memcpy(&v, ref.data() + j * pitch + i * pixelBytes, static_cast<std::size_t>(pixelBytes));
                EXPECT_EQ(PanoramaProbeValue(v, pixelBytes) >> 2 >> 9, 0) << i << "," << j;
            }
    }
}

TEST(PanoramaRaster, CodesPastTheFileCodebookDrawAsZero) {
    std::vector<std::uint16_t> codes(2 * 512, 0);
    for (std::size_t i = 0; i < 8; ++i) codes[i] = static_cast<std::uint16_t>(16199 + i);  // 16199 is the last entry
    codes[8] = 65535;
    for (int pixelBytes : {2, 4}) {
        Probe probe(codes, pixelBytes);
        const PanoramaSource src = probe.Source();
        Tile t = FillBoth(src, {0, 0}, {16 * kPx, 0}, {0, 0}, {16 * kPx, 0});
        EXPECT_EQ(PanoramaProbeValue(t.At(0, 0), pixelBytes), 16199 * 4);
        EXPECT_EQ(PanoramaProbeValue(t.At(3, 0), pixelBytes), 16199 * 4 + 3);
        for (int i = 4; i < 16; ++i) EXPECT_EQ(t.At(i, 0), 0u) << i;
        Tile last = FillBoth(src, {32 * kPx, 0}, {48 * kPx, 0}, {32 * kPx, 0}, {48 * kPx, 0});
        for (int i = 0; i < 4; ++i) EXPECT_EQ(last.At(i, 0), 0u) << i;
    }
}

TEST(PanoramaRaster, FixSaturatesAndNanIsZero) {
    EXPECT_EQ(PanoramaFix(1.5), 98304);
    EXPECT_EQ(PanoramaFix(-1.5), -98304);
    EXPECT_EQ(PanoramaFix(-0.00001), 0);  // toward zero
    EXPECT_EQ(PanoramaFix(1e12), 2147483647);
    EXPECT_EQ(PanoramaFix(-1e12), -2147483647 - 1);
    EXPECT_EQ(PanoramaFix(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(PanoramaFix(std::numeric_limits<double>::infinity()), 2147483647);
}

// Every pixel of the fast rasteriser, on every vector path this processor
// runs, equals the scalar reference over a sweep of cameras on the probe
// panorama, effects included, in both pixel widths, with a padded pitch and
// the picture area starting at an odd address.
TEST(PanoramaRaster, ProbeGoldenFastEqualsReference) {
    for (int pixelBytes : {2, 4}) {
        SCOPED_TRACE(pixelBytes);
        Probe probe(1024, pixelBytes);
        aPanoramaView view;
        view.source = probe.Source();
        view.height = 1024;
        view.heightF = 1024.0f;
        view.lowestRow = 32;
        view.highestRow = 1022 * kPx;
        const std::ptrdiff_t pitch = kPanoramaViewWidth * pixelBytes + 24;
        std::vector<std::uint8_t> ref(static_cast<std::size_t>(pitch) * kPanoramaViewHeight + 1, 0xAB);
        std::vector<std::uint8_t> fast(ref.size(), 0xAB);
        struct Cam {
            float yaw, pitch, fov;
            bool effects;
        };
        const Cam cams[] = {{225, 0, 85, false},  {180, 0, 85, false},  {359.9f, 20, 60, false},
                            {0.1f, -40, 87, false}, {90, 36, 30, false}, {270, -36.8f, 87, true},
                            {3, 10, 45, true}};
        for (const Cam& c : cams) {
            aPanoramaCamera cam;
            cam.yaw = c.yaw;
            cam.pitch = c.pitch;
            cam.fov = c.fov;
            if (c.effects) {
                cam.wobble = cam.ripple = 1;
                for (int i = 0; i < 8; ++i) cam.random[i] = 0.03f * static_cast<float>(i + 1);
                for (auto& col : view.rippleWeights)
                    for (float& w : col) w = 2.5f;
                view.effectStart = 0;
                view.frameTick = 1234;
            }
            view.SetUpCamera(cam);
            view.RenderReference(ref.data() + 1, pitch);
            view.Render(fast.data() + 1, pitch);
            ASSERT_EQ(ref, fast) << "yaw " << c.yaw << " pitch " << c.pitch;
            for (VectorPath path : kPaths) {
                if (!VectorPathSupported(path)) continue;
                std::fill(fast.begin(), fast.end(), 0xAB);
                PanoramaDrawTiles(view.source, view.grid, fast.data() + 1, pitch, nullptr, path);
                ASSERT_EQ(ref, fast) << VectorPathName(path) << ", yaw " << c.yaw << " pitch " << c.pitch;
            }
        }
        // The padding right of every row is never written.
        for (int y = 0; y < kPanoramaViewHeight; ++y)
            for (std::ptrdiff_t x = kPanoramaViewWidth * pixelBytes; x < pitch; ++x)
                ASSERT_EQ(ref[static_cast<std::size_t>(y * pitch + x + 1)], 0xAB);
    }
}
