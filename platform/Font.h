// Fonts: text measured and drawn into a locked surface.
//
// A backend only renders glyphs (a coverage map and an advance per
// code-page-1252 byte); measuring, the glyph cache and drawing with clipping
// and background are shared, so both backends place text the same way.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// A locked surface to draw into.
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    std::int32_t pitch = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;  // 16 or 32
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
};

struct FontDesc {
    std::string face;
    std::int32_t height = 0;  // > 0 the cell height, < 0 the em height, 0 the default
    std::int32_t width = 0;   // average character width; 0 the face's own
    std::int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

struct TextSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class Font {
public:
    virtual ~Font() = default;

    // The sum of the advances and the cell height.
    TextSize Measure(std::string_view text);
    // Draws with the cell's top-left corner at (x, y), clipped to the target.
    // Colours are 0x00BBGGRR; opaque fills the text's cells with background
    // first.
    void Draw(const PixelTarget& target, std::int32_t x, std::int32_t y, std::string_view text,
              std::uint32_t colour, bool opaque, std::uint32_t background);

    std::int32_t CellHeight() const { return cellHeight_; }
    // The family of the face actually used, which may differ from the one
    // asked for when that one was not found.
    virtual std::string FaceName() const = 0;

    struct Glyph {
        std::int32_t advance = 0;
        // Where the coverage map sits relative to the pen and the cell top.
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::vector<std::uint8_t> coverage;  // width x height, 0..255
    };

protected:
    // Renders the glyph of a code-page-1252 byte; called once per byte.
    virtual void RenderGlyph(std::uint8_t c, Glyph& out) = 0;

    std::int32_t cellHeight_ = 0;

private:
    const Glyph& GlyphOf(std::uint8_t c);

    std::array<std::unique_ptr<Glyph>, 256> cache_;
};

class FontService {
public:
    virtual ~FontService() = default;

    // Makes the faces of a font file (a Windows path) available to
    // CreateFont; false when the file is missing or holds no font.
    virtual bool AddFontFile(const std::string& path) = 0;
    virtual bool RemoveFontFile(const std::string& path) = 0;
    // Null when no font can be made.
    virtual std::unique_ptr<Font> CreateFont(const FontDesc& desc) = 0;

    // The font a surface draws with while none is chosen: the bold 16-pixel
    // system font, made on first use and kept with the service.
    Font* SystemFont();

private:
    std::unique_ptr<Font> systemFont_;
};

}  // namespace plat
