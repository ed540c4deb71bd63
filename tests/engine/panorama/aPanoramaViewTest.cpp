#include "engine/panorama/aPanoramaView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/CrtRandom.h"
#include "tests/support/TestPlatform.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A view over a picture of the given angles, as a loaded node would set it.
aPanoramaView ViewFor(float angle1, float angle2, float angle3, float angle4, std::int32_t height = 1024) {
    aPanoramaView view;
    view.horizontalSpan = angle2 - angle1;
    view.horizontalCentre = (angle1 + angle2) / 2.0f;
    view.verticalSpan = angle4 - angle3;
    view.verticalCentre = (angle3 + angle4) / 2.0f;
    view.height = height;
    view.heightF = static_cast<float>(height);
    view.lowestRow = 32;
    view.highestRow = (height - 2) * 65536;
    return view;
}

aPanoramaCamera Cam(float yaw, float pitch, float fov) {
    aPanoramaCamera c;
    c.yaw = yaw;
    c.pitch = pitch;
    c.fov = fov;
    return c;
}

}  // namespace

TEST(aPanoramaView, CameraSetUpClampsAndWraps) {
    struct Case {
        float yaw, pitch, fov;
        float yawOut, pitchOut, fovOut;  // pitchOut NaN: the limit
    };
    const float kLimit = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {225, 0, 85, 225, 0, 85},
        {225, 0, 100, 225, 0, 87},
        {225, 0, 10, 225, 0, 30},
        {725, 0, 85, 5, 0, 85},
        {-10, 0, 85, 350, 0, 85},
        {360, 0, 85, 360, 0, 85},  // 360 itself stays
        {10, 90, 85, 10, kLimit, 85},
        {10, -90, 85, 10, -kLimit, 85},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 85, 0, 0, 85},
    };
    for (const Case& c : cases) {
        aPanoramaView view = ViewFor(0, 360, -70, 70);
        aPanoramaCamera cam = Cam(c.yaw, c.pitch, c.fov);
        view.SetUpCamera(cam);
        EXPECT_FLOAT_EQ(cam.yaw, c.yawOut) << c.yaw;
        EXPECT_FLOAT_EQ(cam.fov, c.fovOut) << c.fov;
        if (std::isnan(c.pitchOut))
            EXPECT_NEAR(std::fabs(cam.pitch), 36.8, 0.05) << c.pitch;
        else
            EXPECT_FLOAT_EQ(cam.pitch, c.pitchOut) << c.pitch;
    }
    // Default spans and a field of view of 85.
    aPanoramaView view = ViewFor(0, 360, -70, 70);
    aPanoramaCamera cam = Cam(225, 0, 85);
    view.SetUpCamera(cam);
    EXPECT_NEAR(view.verticalFov, 56.4, 0.05);
    EXPECT_FLOAT_EQ(view.horizontalFov, 85.0f);
    // The pitch range is centred on the picture's vertical centre.
    aPanoramaView high = ViewFor(0, 360, -40, 100);
    aPanoramaCamera up = Cam(0, 90, 85);
    high.SetUpCamera(up);
    EXPECT_NEAR(up.pitch, 30.0 + 36.8, 0.05);
}

// The lookup against a floating-point projection of the same screen point:
// within 3 panorama pixels in X (modulo 2048) and in Y, as the grid corners
// and the result are truncated.
TEST(aPanoramaView, LookupMatchesTheProjection) {
    struct Case {
        const char* name;
        float angles[4];
        float yaw, pitch, fov;
    };
    const Case cases[] = {
        {"straight", {0, 360, -70, 70}, 225, 0, 85},
        {"across the seam", {0, 360, -70, 70}, 180, 10, 85},
        {"seam at the view's middle", {0, 360, -70, 70}, 180, 0, 60},
        {"top pitch limit", {0, 360, -70, 70}, 30, 90, 85},
        {"bottom pitch limit", {0, 360, -70, 70}, 300, -90, 87},
        {"narrow", {0, 360, -70, 70}, 100, 20, 30},
        // A horizontal centre below 180 makes X negative left of the seam.
        {"centre 90", {-90, 270, -60, 60}, 260, 0, 85},
        {"centre 90, other side", {-90, 270, -60, 60}, 80, -20, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aPanoramaView view = ViewFor(c.angles[0], c.angles[1], c.angles[2], c.angles[3]);
        aPanoramaCamera cam = Cam(c.yaw, c.pitch, c.fov);
        view.SetUpCamera(cam);
        for (std::int32_t sy : {0, 7, 100, 223, 224, 300, 447}) {
            for (std::int32_t sx : {0, 5, 160, 319, 320, 321, 500, 639}) {
                // The direction through the point, blended like the grid.
                const double across = sx / 640.0, down = sy / 448.0;
                aPanoramaView::Vec d{};
                const double w[4] = {(1 - across) * (1 - down), across * (1 - down), (1 - across) * down, across * down};
                for (int k = 0; k < 4; ++k) {
                    d.x += w[k] * view.corners[k].x;
                    d.y += w[k] * view.corners[k].y;
                    d.z += w[k] * view.corners[k].z;
                }
                const double n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
                const double pitch = std::asin(d.y / n) * 180 / kPi;
                const double yaw = std::atan2(d.x, d.z) * 180 / kPi;
                const double ex = (yaw + view.horizontalCentre) / view.horizontalSpan * 2048;
                const double ey = (pitch - view.verticalCentre) / view.verticalSpan * 1024 + 512;

                std::int32_t x = sx, y = sy;
                view.Lookup(x, y);
                EXPECT_GE(x, 0);
                EXPECT_LT(x, static_cast<std::int32_t>(view.horizontalSpan * 10));
                const double gx = x / 10.0 / view.horizontalSpan * 2048;
                const double gy = (y / 10.0 - view.verticalCentre) / view.verticalSpan * 1024 + 512;
                double dx = std::fmod(gx - ex, 2048.0);
                if (dx > 1024) dx -= 2048;
                if (dx < -1024) dx += 2048;
                EXPECT_LE(std::fabs(dx), 3.0) << sx << "," << sy << " x " << x << " expected px " << ex;
                EXPECT_LE(std::fabs(gy - ey), 3.0) << sx << "," << sy << " y " << y << " expected px " << ey;
            }
        }
    }
}

TEST(aPanoramaView, LookupClampsThePoint) {
    aPanoramaView view = ViewFor(0, 360, -70, 70);
    aPanoramaCamera cam = Cam(225, 10, 85);
    view.SetUpCamera(cam);
    const std::pair<std::int32_t, std::int32_t> same[][2] = {
        {{-16, -16}, {0, 0}}, {{320, -3}, {320, 0}}, {{700, 500}, {639, 447}}, {{-5, 200}, {0, 200}}};
    for (const auto& s : same) {
        std::int32_t x = s[0].first, y = s[0].second, ex = s[1].first, ey = s[1].second;
        view.Lookup(x, y);
        view.Lookup(ex, ey);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(ex, ey)) << s[0].first << "," << s[0].second;
    }
}

TEST(aPanoramaView, EffectsDrawFromTheCrtGenerator) {
    TestPlatform p;
    p.random.Seed(7);
    aPanoramaView view;
    aPanoramaCamera cam;
    view.StartEffects(cam, 5000);
    EXPECT_EQ(view.effectStart, 5000u);
    EXPECT_EQ(view.frameTick, 5000u);
    plat::CrtRandom same;
    same.Seed(7);
    for (int i = 0; i < 44; ++i)
        for (int j = 0; j < 32; ++j)
            ASSERT_FLOAT_EQ(view.rippleWeights[i][j], static_cast<float>(same.Next()) * 3.0f / 32767.0f) << i << "," << j;
    for (float r : cam.random) EXPECT_FLOAT_EQ(r, static_cast<float>(same.Next()) * 0.3f / 32767.0f);
}

TEST(aPanoramaView, WobbleAndRipple) {
    aPanoramaView plain = ViewFor(0, 360, -70, 70);
    aPanoramaCamera cam = Cam(100, 5, 70);
    plain.SetUpCamera(cam);

    // Ripple at the effect start: X moves by sin(0) = 0, Y by cos(w) x A x w
    // with the weight of the corner's column and row.
    aPanoramaView rippled = ViewFor(0, 360, -70, 70);
    for (int i = 0; i < 44; ++i)
        for (int j = 0; j < 32; ++j) rippled.rippleWeights[i][j] = 0.05f * static_cast<float>(i) + 0.01f * static_cast<float>(j);
    rippled.effectStart = rippled.frameTick = 1000;
    aPanoramaCamera rcam = cam;
    rcam.ripple = 1;
    rcam.amplitude = 0.5f;
    rippled.SetUpCamera(rcam);
    for (int j : {0, 13, 28})
        for (int i : {0, 7, 40}) {
            const double w = rippled.rippleWeights[i][j];
            EXPECT_EQ(rippled.grid.x[j][i], plain.grid.x[j][i]) << i << "," << j;
            EXPECT_EQ(rippled.grid.y[j][i], plain.grid.y[j][i] + static_cast<std::int32_t>(std::cos(w) * 0.5 * w * 65536))
                << i << "," << j;
        }

    // Wobble with no amplitude leaves the view as it is; with some, the
    // top-left corner moves as its formula says and the grid follows.
    aPanoramaView wobbled = ViewFor(0, 360, -70, 70);
    aPanoramaCamera wcam = cam;
    wcam.wobble = 1;
    for (int i = 0; i < 8; ++i) wcam.random[i] = 0.02f * static_cast<float>(i + 1);
    wcam.amplitude = 0.0f;
    wobbled.effectStart = 0;
    wobbled.frameTick = 2500;
    wobbled.SetUpCamera(wcam);
    EXPECT_EQ(std::memcmp(&wobbled.grid, &plain.grid, sizeof plain.grid), 0);
    wcam.amplitude = 1.0f;
    wobbled.SetUpCamera(wcam);
    const double u = 2.5, X = plain.halfExtentX;
    const double tlx = -(1 + 0.02 * std::sin(0.83 * u + 0.04)) * X;  // r0 = 0.02, r1 = 0.04
    const aPanoramaView::Vec* b = wobbled.basis;
    const double tly = -(1 + 0.04 * std::sin(0.72 * u + 0.02)) * plain.halfExtentY;
    EXPECT_NEAR(wobbled.corners[0].x, tlx * b[0].x + tly * b[1].x + plain.cosHalfFov * b[2].x, 1e-6);
    EXPECT_NE(wobbled.grid.x[0][0], plain.grid.x[0][0]);
}

// The grid of a camera at rest is kept from the frame before: it must be
// the projection a fresh view makes of the same camera, whatever the frames
// between changed (the camera, the picture, the clamp the drawing makes in
// place, the ripple added on top).
TEST(aPanoramaView, ACameraAtRestKeepsItsProjection) {
    struct Step {
        float yaw, pitch, fov;
        std::int32_t height;
        std::uint8_t ripple;
    };
    const Step steps[] = {
        {225, 0, 85, 1024, 0}, {225, 0, 85, 1024, 0}, {226, 0, 85, 1024, 0}, {225, 0, 85, 1024, 0},
        {225, 0, 85, 512, 0},  {225, 0, 85, 1024, 1}, {225, 0, 85, 1024, 1}, {225, 0, 85, 1024, 0},
        {10, -20, 60, 1024, 0}, {10, -20, 60, 1024, 0},
    };
    TestPlatform p;
    aPanoramaView kept = ViewFor(0, 360, -70, 70);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        aPanoramaView fresh = ViewFor(0, 360, -70, 70, s.height);
        for (aPanoramaView* v : {&kept, &fresh}) {
            v->height = s.height;
            v->heightF = static_cast<float>(s.height);
            v->highestRow = (s.height - 2) * 65536;
            v->frameTick = 1000;
            v->effectStart = 0;
            for (auto& column : v->rippleWeights)
                for (float& w : column) w = 1.5f;
            aPanoramaCamera cam = Cam(s.yaw, s.pitch, s.fov);
            cam.ripple = s.ripple;
            v->SetUpCamera(cam);
        }
        for (int j = 0; j <= kPanoramaTilesDown; ++j)
            for (int c = 0; c <= kPanoramaTilesAcross; ++c) {
                ASSERT_EQ(kept.grid.x[j][c], fresh.grid.x[j][c]) << j << "," << c;
                ASSERT_EQ(kept.grid.y[j][c], fresh.grid.y[j][c]) << j << "," << c;
            }
        // As drawing does: the rows clamped in place.
        PanoramaClampGridY(kept.grid, 200 * 65536, 300 * 65536);
    }
}
