/*
 * Draws the system cursor shapes with a few strokes instead of loading images. A Canvas starts
 * zeroed, and its strokes reach the pixels through Put, so whatever no stroke touches stays zero.
 * SystemCursorPicture chooses the strokes for a shape, places them around kMid (the arrow sits at
 * the top left instead) and returns the finished picture. Later strokes overwrite earlier ones, so
 * their order matters.
 */
#include "platform/SystemCursorPicture.h"

#include <cstdlib>

namespace plat {

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kN = kCursorPictureSize;
constexpr int kMid = 15;

// The arrow: 'B' black outline, 'W' white body.
constexpr const char* kArrow[] = {
    "B",           "BB",          "BWB",         "BWWB",        "BWWWB",       "BWWWWB",      "BWWWWWB",
    "BWWWWWWB",    "BWWWWWWWB",   "BWWWWWWWWB",  "BWWWWWWWWWB", "BWWWWWWBBBB", "BWWWBWWB",    "BWWBBWWB",
    "BWB  BWWB",   "BB   BWWB",   "B     BWWB",  "      BWWB",  "       BB",
};

struct Canvas {
    CursorPicture px{};
    // Drops points outside the picture, so strokes and their white borders may run over an edge.
    // Pixels are stored row by row.
    void Put(int x, int y, std::uint32_t c) {
        if (x >= 0 && y >= 0 && x < kN && y < kN) px[static_cast<std::size_t>(y * kN + x)] = c;
    }
    // A black line with a white pixel on each side, so it shows on any scene.
    void Line(int x0, int y0, int x1, int y1) {
        const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
        // One step per pixel of the longer axis leaves no gaps. From (8, 5) to (22, 25) there are
        // 20 steps, and step 10 lands on (15, 15).
        const int steps = dx > dy ? dx : dy;
        // The white goes down for the whole line first; in a single pass each point's 3 x 3 white
        // block would cover the black pixel before it.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i <= steps; ++i) {
                // A line whose two ends coincide has no steps, and the test avoids dividing by
                // zero.
                const int x = x0 + (steps ? (x1 - x0) * i / steps : 0);
                const int y = y0 + (steps ? (y1 - y0) * i / steps : 0);
                if (pass == 0) {
                    for (int oy = -1; oy <= 1; ++oy)
                        for (int ox = -1; ox <= 1; ++ox) Put(x + ox, y + oy, kWhite);
                } else {
                    Put(x, y, kBlack);
                }
            }
        }
    }
    // Row and column in kArrow are the pixel position, with the tip at (0, 0). Rows end at their
    // own terminator, and spaces leave the pixel untouched.
    void Arrow() {
        for (int y = 0; y < static_cast<int>(sizeof kArrow / sizeof kArrow[0]); ++y)
            for (int x = 0; kArrow[y][x]; ++x) {
                if (kArrow[y][x] == 'B') Put(x, y, kBlack);
                if (kArrow[y][x] == 'W') Put(x, y, kWhite);
            }
    }
    void Ring(int r) {
        for (int y = -r - 1; y <= r + 1; ++y)
            for (int x = -r - 1; x <= r + 1; ++x) {
                // Compares squared distances, which needs no square root. Ring(4) fills where d is
                // 9 to 25, a band from radius 3 to 5, and has no white border.
                const int d = x * x + y * y;
                if (d >= (r - 1) * (r - 1) && d <= (r + 1) * (r + 1)) Put(kMid + x, kMid + y, kBlack);
            }
    }
};

}  // namespace

// None, or a value without a case, returns the picture untouched.
CursorPicture SystemCursorPicture(SystemCursor shape) {
    Canvas c;
    switch (shape) {
        case SystemCursor::None:
            break;
        case SystemCursor::Arrow:
        case SystemCursor::AppStarting:
            c.Arrow();
            if (shape == SystemCursor::AppStarting) c.Ring(4);
            break;
        case SystemCursor::Cross:
            c.Line(kMid - 10, kMid, kMid + 10, kMid);
            // Drawn second, so this line stays unbroken while its white border cuts the horizontal
            // one on both sides of the crossing.
            c.Line(kMid, kMid - 10, kMid, kMid + 10);
            break;
        case SystemCursor::IBeam:
            c.Line(kMid, kMid - 9, kMid, kMid + 9);
            c.Line(kMid - 3, kMid - 9, kMid + 3, kMid - 9);
            c.Line(kMid - 3, kMid + 9, kMid + 3, kMid + 9);
            break;
        case SystemCursor::Icon:
            // The four sides run clockwise, each starting at the corner where the last one ended.
            c.Line(kMid - 8, kMid - 8, kMid + 8, kMid - 8);
            c.Line(kMid + 8, kMid - 8, kMid + 8, kMid + 8);
            c.Line(kMid + 8, kMid + 8, kMid - 8, kMid + 8);
            c.Line(kMid - 8, kMid + 8, kMid - 8, kMid - 8);
            break;
        case SystemCursor::No:
            c.Ring(10);
            // The ends touch the ring: 7 x 7 + 7 x 7 = 98 lies within its band of 81 to 121.
            c.Line(kMid - 7, kMid - 7, kMid + 7, kMid + 7);
            break;
        case SystemCursor::Size:
        case SystemCursor::SizeAll:
            c.Line(kMid - 10, kMid, kMid + 10, kMid);
            c.Line(kMid, kMid - 10, kMid, kMid + 10);
            // Four short diagonals put arrowheads on the top and bottom ends only.
            c.Line(kMid - 3, kMid - 7, kMid, kMid - 10);
            c.Line(kMid + 3, kMid - 7, kMid, kMid - 10);
            c.Line(kMid - 3, kMid + 7, kMid, kMid + 10);
            c.Line(kMid + 3, kMid + 7, kMid, kMid + 10);
            break;
        case SystemCursor::SizeNESW:
            c.Line(kMid - 8, kMid + 8, kMid + 8, kMid - 8);
            break;
        case SystemCursor::SizeNS:
            c.Line(kMid, kMid - 10, kMid, kMid + 10);
            // Plain crossbars, 3 pixels in from each end, mark the directions here.
            c.Line(kMid - 3, kMid - 7, kMid + 3, kMid - 7);
            c.Line(kMid - 3, kMid + 7, kMid + 3, kMid + 7);
            break;
        case SystemCursor::SizeNWSE:
            c.Line(kMid - 8, kMid - 8, kMid + 8, kMid + 8);
            break;
        case SystemCursor::SizeWE:
            c.Line(kMid - 10, kMid, kMid + 10, kMid);
            c.Line(kMid - 7, kMid - 3, kMid - 7, kMid + 3);
            c.Line(kMid + 7, kMid - 3, kMid + 7, kMid + 3);
            break;
        case SystemCursor::UpArrow:
            c.Line(kMid, kMid - 10, kMid, kMid + 10);
            c.Line(kMid - 5, kMid - 5, kMid, kMid - 10);
            c.Line(kMid + 5, kMid - 5, kMid, kMid - 10);
            break;
        case SystemCursor::Wait:
            c.Line(kMid - 7, kMid - 10, kMid + 7, kMid - 10);
            c.Line(kMid - 7, kMid + 10, kMid + 7, kMid + 10);
            // The diagonals join opposite ends of the two bars and cross at the centre, giving an
            // hourglass.
            c.Line(kMid - 7, kMid - 10, kMid + 7, kMid + 10);
            c.Line(kMid + 7, kMid - 10, kMid - 7, kMid + 10);
            break;
    }
    return c.px;
}

}  // namespace plat
