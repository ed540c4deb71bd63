/*
 * Draws labels with a built-in 5 by 7 bitmap font on a canvas held in memory and exports the
 * result. Text turns each inked font pixel into a filled rectangle, and Fill, Frame and Text all
 * reach the pixels through Set, which does the clipping. The canvas keeps its rows top first; the
 * exporters copy it into the channel and row order they need.
 */
#include "tools/lib/LabelCanvas.h"

#include <cctype>

#include "tools/lib/BmpWriter.h"
#include "tools/lib/TgaWriter.h"

namespace {

// Column 0 is bit 0x10 and column 4 is bit 0x01, so the 0x04 rows of 'T' ink the middle column.
struct Glyph {
    char c;
    std::uint8_t rows[7];  // five bits a row, the leftmost pixel highest
};

constexpr Glyph kGlyphs[] = {
    {' ', {0, 0, 0, 0, 0, 0, 0}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'.', {0, 0, 0, 0, 0, 0x0C, 0x0C}},
    {',', {0, 0, 0, 0, 0x0C, 0x04, 0x08}},
    {'_', {0, 0, 0, 0, 0, 0, 0x1F}},
    {'-', {0, 0, 0, 0x1F, 0, 0, 0}},
    {'+', {0, 0x04, 0x04, 0x1F, 0x04, 0x04, 0}},
    {'=', {0, 0, 0x1F, 0, 0x1F, 0, 0}},
    {':', {0, 0x0C, 0x0C, 0, 0x0C, 0x0C, 0}},
    {'#', {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
    {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
    {'/', {0, 0x01, 0x02, 0x04, 0x08, 0x10, 0}},
    {'\\', {0, 0x10, 0x08, 0x04, 0x02, 0x01, 0}},
    {'>', {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0, 0x04}},
};

// Lower case is drawn with the capitals, and a character not in the table as '?'. The cast to
// unsigned char is needed because toupper is undefined for negative values, which a plain char
// above 127 may have.
const Glyph& GlyphOf(char c) {
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.c == up) return g;
    for (const Glyph& g : kGlyphs)
        if (g.c == '?') return g;
    return kGlyphs[0];
}

}  // namespace

// A side below 1 is raised to 1, so there is at least one pixel. The pixel count uses the
// corrected members, which therefore have to be declared before pixels_.
LabelCanvas::LabelCanvas(int width, int height, LabelColour field)
    : width_(width < 1 ? 1 : width),
      height_(height < 1 ? 1 : height),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), field) {}

// Points outside are dropped, so callers may draw partly or wholly off the canvas.
void LabelCanvas::Set(int x, int y, LabelColour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = c;
}

// Outside the canvas the result is a default LabelColour, not the field colour.
LabelColour LabelCanvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

// Right and bottom are exclusive: left 2 and right 5 fill columns 2, 3 and 4. The loop bounds are
// clipped as well, so a huge rectangle costs no more than the canvas.
void LabelCanvas::Fill(int left, int top, int right, int bottom, LabelColour c) {
    for (int y = top < 0 ? 0 : top; y < bottom && y < height_; ++y)
        for (int x = left < 0 ? 0 : left; x < right && x < width_; ++x) Set(x, y, c);
}

// Takes the same exclusive edges as Fill and draws one ring per step of thickness, each a pixel
// further in.
void LabelCanvas::Frame(int left, int top, int right, int bottom, LabelColour c, int thickness) {
    for (int t = 0; t < thickness; ++t) {
        const int l = left + t, tp = top + t, r = right - 1 - t, b = bottom - 1 - t;
        // The rings have met and the box is solid. A box 10 wide and 4 high stops at the third
        // ring, where the top would be row 2 and the bottom row 1.
        if (l > r || tp > b) return;
        for (int x = l; x <= r; ++x) Set(x, tp, c), Set(x, b, c);
        for (int y = tp; y <= b; ++y) Set(l, y, c), Set(r, y, c);
    }
}

// The point (x, y) is the top left corner of the first character. Pixels not inked are left alone,
// so the background shows through. There is no line breaking.
void LabelCanvas::Text(int x, int y, const std::string& text, LabelColour c, int scaleX, int scaleY) {
    int penX = x;
    for (char ch : text) {
        const Glyph& g = GlyphOf(ch);
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int col = 0; col < kGlyphWidth; ++col)
                if (g.rows[row] & (0x10 >> col))
                    Fill(penX + col * scaleX, y + row * scaleY, penX + (col + 1) * scaleX, y + (row + 1) * scaleY, c);
        // One blank column, scaled like the rest, separates the characters.
        penX += (kGlyphWidth + 1) * scaleX;
    }
}

// The gap after the last character is not counted. With glyphs 5 wide, three characters at scale 2
// take 3 * 6 * 2 - 2 = 34 pixels.
int LabelCanvas::TextWidth(const std::string& text, int scaleX) {
    return text.empty() ? 0 : static_cast<int>(text.size()) * (kGlyphWidth + 1) * scaleX - scaleX;
}

// Tries scales from the largest down. With glyphs 5 wide, three characters in 40 pixels need 68 at
// scale 4, 51 at 3 and 34 at 2, so 2 is returned. Scale 1 is returned untested, so the text may
// still be too wide.
int LabelCanvas::FitScale(const std::string& text, int width, int largest) {
    for (int s = largest; s > 1; --s)
        if (TextWidth(text, s) <= width) return s;
    return 1;
}

// Passes three bytes a pixel in the order blue, green, red, top row first and with no padding
// between rows.
std::vector<std::uint8_t> LabelCanvas::Bmp() const {
    std::vector<std::uint8_t> rows(pixels_.size() * 3);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        rows[i * 3] = pixels_[i].blue;
        rows[i * 3 + 1] = pixels_[i].green;
        rows[i * 3 + 2] = pixels_[i].red;
    }
    return WriteBmp24(width_, height_, rows);
}

// As Bmp with a fourth byte, alpha, set to fully opaque. Each side has to fit a signed 16-bit
// number.
std::vector<std::uint8_t> LabelCanvas::Tga() const {
    std::vector<std::uint8_t> rows(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        rows[i * 4] = pixels_[i].blue;
        rows[i * 4 + 1] = pixels_[i].green;
        rows[i * 4 + 2] = pixels_[i].red;
        rows[i * 4 + 3] = 255;
    }
    return WriteTga(static_cast<std::int16_t>(width_), static_cast<std::int16_t>(height_), 32, rows);
}

// One 0x00RRGGBB value a pixel, top row first: red 1, green 2, blue 3 give 0x00010203.
std::vector<std::uint32_t> LabelCanvas::Pixels() const {
    std::vector<std::uint32_t> out;
    out.reserve(pixels_.size());
    for (const LabelColour& p : pixels_)
        out.push_back(static_cast<std::uint32_t>(p.red) << 16 | static_cast<std::uint32_t>(p.green) << 8 | p.blue);
    return out;
}

// The values of Pixels with the rows reversed, the order CinemaPictureToCodebook takes. In a
// canvas 3 high, row 0 goes to row 2. The caller's vector is resized, so one passed again can
// reuse its memory.
void LabelCanvas::BottomUpPixels(std::vector<std::uint32_t>& out) const {
    const std::size_t w = static_cast<std::size_t>(width_), h = static_cast<std::size_t>(height_);
    out.resize(w * h);
    for (std::size_t y = 0; y < h; ++y) {
        const LabelColour* from = pixels_.data() + y * w;
        std::uint32_t* to = out.data() + (h - 1 - y) * w;
        for (std::size_t x = 0; x < w; ++x)
            to[x] = static_cast<std::uint32_t>(from[x].red) << 16 | static_cast<std::uint32_t>(from[x].green) << 8 |
                    from[x].blue;
    }
}

// The same number gives the same shade, each channel between 150 and 249. The product wraps at 32
// bits: number 1 gives 0x9E3779B1 and channels 239, 153 and 208, while number 0 gives 150 in all
// three.
LabelColour LabelShade(std::uint32_t number) {
    // A cheap hash spread over the light half of each channel.
    std::uint32_t h = number * 2654435761U;
    return LabelColour{static_cast<std::uint8_t>(150 + (h >> 8) % 100), static_cast<std::uint8_t>(150 + (h >> 16) % 100),
                       static_cast<std::uint8_t>(150 + (h >> 24) % 100)};
}
