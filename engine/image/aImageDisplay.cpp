// aImage::Display1: the software blit of every image format onto a locked
// 16- or 32-bit surface, with the colours the bitmap call of the original
// display gave (8 bits through the palette, 16 bits as 5-5-5, 24 and 32 bits
// as blue, green, red).
#include "engine/image/aImage.h"

#include <algorithm>
#include <cstring>

#include "engine/image/aSurfaceView.h"

namespace {

// Destination pixel of each channel value, for the surface's layout.
struct ChannelTables {
    std::uint32_t red[256];
    std::uint32_t green[256];
    std::uint32_t blue[256];

    explicit ChannelTables(const aSurfaceView& t) {
        aChannel r = aChannel::FromMask(t.redMask);
        aChannel g = aChannel::FromMask(t.greenMask);
        aChannel b = aChannel::FromMask(t.blueMask);
        for (std::uint32_t v = 0; v < 256; ++v) {
            red[v] = r.Place(v);
            green[v] = g.Place(v);
            blue[v] = b.Place(v);
        }
    }
};

template <class D>
inline void Store(std::uint8_t* p, std::uint32_t v) {
    D d = static_cast<D>(v);
    std::memcpy(p, &d, sizeof(D));
}

struct Span {
    std::int32_t left, top, right, bottom;  // picture columns and rows drawn
};

// One loop per source layout; Pixel turns the bytes at a source address into
// a destination pixel.
template <class D, std::int32_t SrcBytes, class Pixel>
void Blit(const aImage& img, const aSurfaceView& t, std::int32_t x, std::int32_t y, const Span& s, Pixel pixel) {
    const std::int32_t n = s.right - s.left;
    for (std::int32_t row = s.top; row < s.bottom; ++row) {
        const std::uint8_t* src = img.Row(row) + std::int64_t{s.left} * SrcBytes;
        std::uint8_t* dst = t.pixels + std::int64_t{y + row} * t.pitch + std::int64_t{x + s.left} * sizeof(D);
        for (std::int32_t i = 0; i < n; ++i) Store<D>(dst + i * sizeof(D), pixel(src + i * SrcBytes));
    }
}

template <class D>
void BlitAll(const aImage& img, const aSurfaceView& t, std::int32_t x, std::int32_t y, const Span& s) {
    const ChannelTables c(t);
    switch (img.Bits()) {
        case 8: {
            // No palette: every entry is zero, so the picture is black.
            std::uint32_t lut[256] = {};
            if (const aPallette* p = img.GetPallette())
                for (int i = 0; i < 256; ++i)
                    lut[i] = c.red[p->entries[i].red] | c.green[p->entries[i].green] | c.blue[p->entries[i].blue];
            Blit<D, 1>(img, t, x, y, s, [&](const std::uint8_t* p) { return lut[*p]; });
            break;
        }
        case 16: {
            // 5-5-5 with the top bit ignored; each 5-bit value widened to 8
            // bits by repeating its top bits, so white stays white.
            std::uint32_t r5[32], g5[32], b5[32];
            for (std::uint32_t v = 0; v < 32; ++v) {
                std::uint32_t e = v << 3 | v >> 2;
                r5[v] = c.red[e];
                g5[v] = c.green[e];
                b5[v] = c.blue[e];
            }
            Blit<D, 2>(img, t, x, y, s, [&](const std::uint8_t* p) {
                std::uint32_t v = static_cast<std::uint32_t>(p[0] | p[1] << 8);
                return r5[(v >> 10) & 31] | g5[(v >> 5) & 31] | b5[v & 31];
            });
            break;
        }
        case 24:
            Blit<D, 3>(img, t, x, y, s,
                       [&](const std::uint8_t* p) { return c.blue[p[0]] | c.green[p[1]] | c.red[p[2]]; });
            break;
        case 32:
            Blit<D, 4>(img, t, x, y, s,
                       [&](const std::uint8_t* p) { return c.blue[p[0]] | c.green[p[1]] | c.red[p[2]]; });
            break;
        default:
            break;
    }
}

}  // namespace

void aImage::Display1(const aSurfaceView& target, std::int32_t x, std::int32_t y) const {
    if (!IsCreated() || !target.pixels) return;
    // The visible part, in 64 bits: positions come unclipped from the callers.
    std::int64_t left = std::max<std::int64_t>(0, -std::int64_t{x});
    std::int64_t top = std::max<std::int64_t>(0, -std::int64_t{y});
    std::int64_t right = std::min<std::int64_t>(width_, std::int64_t{target.width} - x);
    std::int64_t bottom = std::min<std::int64_t>(height_, std::int64_t{target.height} - y);
    if (left >= right || top >= bottom) return;
    Span s{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right),
           static_cast<std::int32_t>(bottom)};
    if (target.bitsPerPixel == 16)
        BlitAll<std::uint16_t>(*this, target, x, y, s);
    else if (target.bitsPerPixel == 32)
        BlitAll<std::uint32_t>(*this, target, x, y, s);
}
