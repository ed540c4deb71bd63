/*
 * Text is measured and drawn from 8-bit coverage maps that a backend renders, one glyph per byte
 * value. Measuring and drawing both fetch glyphs through one cache, which asks the backend the
 * first time a byte is seen. Drawing turns the target's colour masks into shifts and widths, fills
 * the background if asked, then walks a pen along the text and blends the visible part of each
 * glyph into the pixels. The cache fills without a lock, so one font must not be used from two
 * threads at once.
 */
#include "platform/Font.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// Where one colour sits in a pixel, taken from its mask, whose set bits must be contiguous. Mask
// 0xF800 gives shift 11 and width 5.
struct Channel {
    std::uint32_t shift = 0;
    std::uint32_t width = 0;

    explicit Channel(std::uint32_t mask) {
        // Without this return the loop below would never end, as a zero mask has no set bit to
        // find.
        if (!mask) return;
        while (!(mask & 1u)) {
            mask >>= 1;
            ++shift;
        }
        while (mask & 1u) {
            mask >>= 1;
            ++width;
        }
    }
    // Narrow channels drop the low bits: 135 in five bits is 135 >> 3 = 16. Channels wider than 8
    // bits take the value in their top bits.
    std::uint32_t Pack(std::uint32_t v8) const {
        if (width == 0) return 0;
        if (width <= 8) return (v8 >> (8 - width)) << shift;
        return v8 << (shift + width - 8);
    }
    std::uint32_t Unpack(std::uint32_t pixel) const {
        if (width == 0) return 0;
        // Shifting a 32-bit value by 32 is undefined, hence the separate case for a full-width
        // mask.
        std::uint32_t max = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
        std::uint32_t v = (pixel >> shift) & max;
        if (width >= 8) return v >> (width - 8);
        // Scales with rounding so that full stays full: in five bits 31 becomes 7920 / 31 = 255,
        // and 16 becomes 4095 / 31 = 132.
        return (v * 255 + max / 2) / max;
    }
};

struct Format {
    Channel red, green, blue;
    std::int32_t bytes;

    explicit Format(const PixelTarget& t)
        : red(t.redMask), green(t.greenMask), blue(t.blueMask), bytes(t.bitsPerPixel / 8) {}

    std::uint32_t Pack(std::uint32_t colorref) const {
        return red.Pack(colorref & 0xFF) | green.Pack((colorref >> 8) & 0xFF) | blue.Pack((colorref >> 16) & 0xFF);
    }
    // Two-byte pixels are put together low byte first; four-byte ones go through memcpy, so p
    // needs no alignment. Store must mirror this.
    std::uint32_t Load(const std::uint8_t* p) const {
        if (bytes == 2) return static_cast<std::uint32_t>(p[0] | p[1] << 8);
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    void Store(std::uint8_t* p, std::uint32_t v) const {
        if (bytes == 2) {
            p[0] = static_cast<std::uint8_t>(v);
            p[1] = static_cast<std::uint8_t>(v >> 8);
        } else {
            std::memcpy(p, &v, 4);
        }
    }
};

// Adding 127 rounds to nearest. Alpha 255 gives exactly a8 and alpha 0 exactly b8; 200 over 100 at
// alpha 128 gives 38427 / 255 = 150.
inline std::uint32_t Mix(std::uint32_t a8, std::uint32_t b8, std::uint32_t alpha) {
    return (a8 * alpha + b8 * (255 - alpha) + 127) / 255;
}

// The part of a w x h box at (x, y) that lies on the target, in box
// coordinates; empty when nothing does.
struct Visible {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// Works in 64 bits so that negating or subtracting extreme positions cannot overflow. A box 10
// wide at x = -3 on a target 5 wide gives columns 3 up to but not including 8.
Visible Clip(const PixelTarget& t, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    Visible v;
    v.x0 = static_cast<std::int32_t>(std::clamp<std::int64_t>(-x, 0, w));
    v.y0 = static_cast<std::int32_t>(std::clamp<std::int64_t>(-y, 0, h));
    v.x1 = static_cast<std::int32_t>(std::clamp<std::int64_t>(t.width - x, 0, w));
    v.y1 = static_cast<std::int32_t>(std::clamp<std::int64_t>(t.height - y, 0, h));
    return v;
}

}  // namespace

// The reference stays good for the font's lifetime: each glyph has its own heap block and a filled
// slot is not replaced.
const Font::Glyph& Font::GlyphOf(std::uint8_t c) {
    if (!cache_[c]) {
        cache_[c] = std::make_unique<Glyph>();
        RenderGlyph(c, *cache_[c]);
        Glyph& g = *cache_[c];
        // A backend's map that does not match its size is dropped, not read.
        if (g.width < 0 || g.height < 0 ||
            g.coverage.size() != static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height)) {
            // The advance is kept, so the glyph draws nothing but still takes up its room in the
            // line.
            g.width = g.height = 0;
            g.coverage.clear();
        }
    }
    return *cache_[c];
}

TextSize Font::Measure(std::string_view text) {
    std::int64_t w = 0;
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
    for (char c : text) w += GlyphOf(static_cast<std::uint8_t>(c)).advance;
    return {static_cast<std::int32_t>(std::min<std::int64_t>(w, 0x7FFFFFFF)), cellHeight_};
}

void Font::Draw(const PixelTarget& t, std::int32_t x, std::int32_t y, std::string_view text, std::uint32_t colour,
                bool opaque, std::uint32_t background) {
    if (!t.pixels || (t.bitsPerPixel != 16 && t.bitsPerPixel != 32)) return;
    const Format f(t);
    if (opaque) {
        TextSize size = Measure(text);
        Visible v = Clip(t, x, y, size.width, cellHeight_);
        if (!v.Empty()) {
            std::uint32_t bg = f.Pack(background);
            for (std::int32_t row = v.y0; row < v.y1; ++row) {
                std::uint8_t* p = t.pixels + (std::int64_t{y} + row) * t.pitch + (std::int64_t{x} + v.x0) * f.bytes;
                for (std::int32_t i = v.x0; i < v.x1; ++i, p += f.bytes) f.Store(p, bg);
            }
        }
    }
    const std::uint32_t ink = f.Pack(colour);
    const std::uint32_t r8 = colour & 0xFF, g8 = (colour >> 8) & 0xFF, b8 = (colour >> 16) & 0xFF;
    // The pen is 64-bit, so a long text far to the right cannot wrap round and reappear on the
    // left.
    std::int64_t pen = x;
    for (char ch : text) {
        const Glyph& g = GlyphOf(static_cast<std::uint8_t>(ch));
        std::int64_t gx = pen + g.left;
        std::int64_t gy = std::int64_t{y} + g.top;
        pen += g.advance;
        Visible v = Clip(t, gx, gy, g.width, g.height);
        // The pen has already moved on, so a skipped glyph still pushes the following ones along.
        if (v.Empty()) continue;
        for (std::int32_t row = v.y0; row < v.y1; ++row) {
            const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(row) * g.width;
            std::uint8_t* p = t.pixels + (gy + row) * t.pitch + (gx + v.x0) * f.bytes;
            for (std::int32_t i = v.x0; i < v.x1; ++i, p += f.bytes) {
                std::uint32_t a = cov[i];
                if (a == 0) continue;
                // Full coverage needs no blend, which saves reading the surface back.
                if (a == 255) {
                    f.Store(p, ink);
                    continue;
                }
                std::uint32_t d = f.Load(p);
                std::uint32_t out = f.red.Pack(Mix(r8, f.red.Unpack(d), a)) |
                                    f.green.Pack(Mix(g8, f.green.Unpack(d), a)) |
                                    f.blue.Pack(Mix(b8, f.blue.Unpack(d), a));
                // Bits outside the three channels (the unused byte) stay.
                std::uint32_t keep = d & ~(t.redMask | t.greenMask | t.blueMask);
                f.Store(p, out | keep);
            }
        }
    }
}

// Null when the font cannot be made, in which case the next call tries again. The service keeps
// ownership.
Font* FontService::SystemFont() {
    if (!systemFont_) {
        FontDesc d;
        d.face = "System";
        d.height = 16;
        d.weight = 700;
        systemFont_ = CreateFont(d);
    }
    return systemFont_.get();
}

}  // namespace plat
