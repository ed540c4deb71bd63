/*
 * Checks the arithmetic that fits a 640 x 480 picture into a window of another size and converts
 * points between the two. The first test pins rectangles from FitPicture; the second passes such
 * rectangles to WindowToPicture and PictureToWindow, so a wrong fit can fail both.
 */
#include "platform/Letterbox.h"

#include <gtest/gtest.h>

TEST(Letterbox, PictureFitsCentredWithItsShapeKept) {
    struct Case {
        std::int32_t w, h;
        plat::Letterbox box;
    } cases[] = {
        {640, 480, {0, 0, 640, 480, 640, 480}},
        {1280, 960, {0, 0, 1280, 960, 640, 480}},
        {1920, 1080, {240, 0, 1440, 1080, 640, 480}},  // bars left and right
        {800, 1000, {0, 200, 800, 600, 640, 480}},     // bars above and below
        {641, 480, {0, 0, 640, 480, 640, 480}},
        {0, 0, {0, 0, 640, 480, 640, 480}},  // minimised
        {1, 1, {0, 0, 1, 1, 640, 480}},
    };
    for (const Case& c : cases) {
        // At 1920 x 1080 the height limits the scale: 1080 * 640 / 480 = 1440 wide, and the spare
        // 480 columns leave a 240 pixel bar on each side. At 641 x 480 the one spare column halves
        // to 0.
        const plat::Letterbox b = plat::FitPicture(c.w, c.h, 640, 480);
        EXPECT_EQ((std::vector<int>{b.x, b.y, b.width, b.height}),
                  (std::vector<int>{c.box.x, c.box.y, c.box.width, c.box.height}))
            << c.w << "x" << c.h;
    }
}

TEST(Letterbox, PointerMapsIntoThePictureAndBack) {
    const plat::Letterbox wide = plat::FitPicture(1920, 1080, 640, 480);
    struct Case {
        std::int32_t x, y, px, py;
    } cases[] = {
        {240, 0, 0, 0},        {1679, 1079, 639, 479}, {960, 540, 320, 240},
        {0, 0, 0, 0},          // on the bar: held at the edge
        {1919, 500, 639, 222}, {-50, -50, 0, 0},
        {241, 1, 0, 0},        {243, 3, 1, 1},  // 2.25 window pixels a picture pixel
    };
    for (const Case& c : cases) {
        const plat::Point p = plat::WindowToPicture(wide, c.x, c.y);
        EXPECT_EQ(p.x, c.px) << c.x;
        EXPECT_EQ(p.y, c.py) << c.y;
    }
    // Every picture pixel survives the trip out to the window and back, at
    // whole and fractional scales.
    for (auto [w, h] : {std::pair{640, 480}, std::pair{1920, 1080}, std::pair{1000, 700}, std::pair{2000, 1000}}) {
        const plat::Letterbox box = plat::FitPicture(w, h, 640, 480);
        for (std::int32_t x = 0; x < 640; ++x) {
            // x * 3 / 4 runs from 0 to 479, so this one diagonal reaches every column and every
            // row.
            const plat::Point out = plat::PictureToWindow(box, x, x * 3 / 4);
            const plat::Point back = plat::WindowToPicture(box, out.x, out.y);
            ASSERT_EQ(back.x, x) << w << "x" << h;
            ASSERT_EQ(back.y, x * 3 / 4) << w << "x" << h;
        }
    }
}
