// The one concrete video device: the display's back buffer as the drawing
// target, with clear, the image blits of every mode, text and fonts.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/video/aVideoDevice.h"

class aText;
namespace plat {
class Font;
}

class aVideoDeviceRaw : public aVideoDevice {
public:
    // Results of Flip.
    static constexpr std::int32_t kOk = 0;
    static constexpr std::int32_t kSurfaceLost = 1;
    static constexpr std::int32_t kFailed = 2;

    // How a 24-bit pixel becomes a 16-bit screen pixel and back: red and
    // green are shifted left, blue right.
    struct Conversion16 {
        std::uint32_t redMask8 = 0, redShift = 0;
        std::uint32_t greenMask8 = 0, greenShift = 0;
        std::uint32_t blueMask8 = 0, blueShift = 0;
        std::uint32_t redMask16 = 0, greenMask16 = 0, blueMask16 = 0;
    };

    aVideoDeviceRaw() = default;
    ~aVideoDeviceRaw() override;

    bool Init(plat::Window* window, std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel) override;
    void DeInit() override;
    void Clear(std::uint32_t colour) override;
    void Display(aImage* image) override;
    void DisplayAt(aImage* image, std::int32_t x, std::int32_t y) override;
    void UpdateImage(aImage* image, std::uint8_t mode) override;
    void Update(aImage* image, std::int32_t x, std::int32_t y, std::uint8_t mode) override;
    std::int32_t Flip() override;
    // Draws with the surface's default font on a transparent background.
    std::int32_t TextOut(const char* text, std::int32_t x, std::int32_t y, std::uint32_t colour) override;
    plat::Font* CreateFont(const char* face, std::int32_t width, std::int32_t height,
                           std::uint8_t underline) override;
    void DeleteFont() override;

    // Fills the 16-bit conversion table from the display's channel widths
    // (5-5-5, 5-5-6, 5-6-5 or 6-5-5); any other layout is logged and leaves
    // the table as it was.
    void CalculateMaskAndShift();
    // Copies the screen from (x, y) into a 24-bit image, as far as the two
    // overlap.
    bool CopyBufferToImage(aImage* image, std::int32_t x, std::int32_t y);

    const Conversion16& Table16() const { return table_; }
    plat::Font* CurrentFont() const { return font_.get(); }

private:
    void UpdateScreen16(aImage& image, std::int32_t x, std::int32_t y, std::uint8_t mode);
    void Update32(aImage& image, std::int32_t x, std::int32_t y, std::uint8_t mode);
    void Display1(const aImage& image, std::int32_t x, std::int32_t y);

    Conversion16 table_;
    std::unique_ptr<plat::Font> font_;
};

// The font a text names, or null. A miss is logged at the text's first
// draw (after the font handler's line, three more), then no more until the
// text forgets it (aText::ForgetMissingFont), as texts are drawn every frame.
plat::Font* TextFont(const aText& text);
// Draws a text on the back buffer in its font, colour and background;
// nothing for a text whose owner is hidden. Font id 0, or one that names no
// font, draws in the system font.
void DrawTextOnScreen(const aText* text);
// A 1-pixel black border around a rectangle filled with colour (0x00BBGGRR);
// right and bottom are exclusive.
void DrawFilledRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                         std::uint32_t colour);
