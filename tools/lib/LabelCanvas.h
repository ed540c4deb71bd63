// A picture the sample-data generator draws on: plain fields, frames and
// text in a built-in 5 x 7 font, so that every placeholder picture can say
// what it stands for without a font file. Lower-case letters are drawn as
// capitals; characters the font lacks as '?'.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LabelColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const LabelColour&) const = default;
};

class LabelCanvas {
public:
    static constexpr int kGlyphWidth = 5, kGlyphHeight = 7;

    LabelCanvas(int width, int height, LabelColour field = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    void Set(int x, int y, LabelColour c);
    LabelColour Get(int x, int y) const;
    void Fill(int left, int top, int right, int bottom, LabelColour c);
    // A rim `thickness` pixels wide inside the rectangle.
    void Frame(int left, int top, int right, int bottom, LabelColour c, int thickness = 1);
    // Text with its top left at (x, y); each font pixel scaleX x scaleY
    // pixels, one font pixel between characters.
    void Text(int x, int y, const std::string& text, LabelColour c, int scaleX = 1, int scaleY = 1);
    static int TextWidth(const std::string& text, int scaleX = 1);
    // The largest scale (at most `largest`) at which the text fits the width,
    // 1 when none does.
    static int FitScale(const std::string& text, int width, int largest);

    // Files of the picture: a 24-bit bitmap, a 32-bit opaque Targa.
    std::vector<std::uint8_t> Bmp() const;
    std::vector<std::uint8_t> Tga() const;
    // Pixels as 0x00RRGGBB, top row first.
    std::vector<std::uint32_t> Pixels() const;
    // The same, bottom row first, into `out` (resized; its memory reused).
    void BottomUpPixels(std::vector<std::uint32_t>& out) const;

private:
    int width_, height_;
    std::vector<LabelColour> pixels_;
};

// A colour of its own for a number (an id), light enough for black text.
LabelColour LabelShade(std::uint32_t number);
