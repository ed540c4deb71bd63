// aImage::Display1: the software blit of every image format onto a locked
// 16- or 32-bit surface, with the colours the bitmap call of the original
// display gave (8 bits through the palette, 16 bits as 5-5-5, 24 and 32 bits
// as blue, green, red).
#include "engine/image/aImage.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/image/aSurfaceView.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A byte's placement in a destination channel of at most 8 bits.
struct Placement {
    std::uint32_t down;  // 8 - channel width
    std::uint32_t shift;
};

#if defined(__SSE2__)
// The three placements as the SSE2 shifts take their counts.
struct VectorPlacement {
    __m128i rd, rs, gd, gs, bd, bs;

    VectorPlacement(Placement r, Placement g, Placement b)
        : rd(Count(r.down)), rs(Count(r.shift)), gd(Count(g.down)), gs(Count(g.shift)), bd(Count(b.down)),
          bs(Count(b.shift)) {}
    static __m128i Count(std::uint32_t n) { return _mm_cvtsi32_si128(static_cast<int>(n)); }
};
#endif

// Whether the shift-only rows can place the surface's channels.
bool BytePlaced(const aSurfaceView& t, Placement& r, Placement& g, Placement& b) {
    const aChannel cr = aChannel::FromMask(t.redMask), cg = aChannel::FromMask(t.greenMask),
                   cb = aChannel::FromMask(t.blueMask);
    if (cr.width > 8 || cg.width > 8 || cb.width > 8) return false;
    // A channel of width 0 has shift 0 and takes nothing: 8 - 0 shifts a
    // byte out whole.
    r = {8 - cr.width, cr.shift};
    g = {8 - cg.width, cg.shift};
    b = {8 - cb.width, cb.shift};
    return true;
}

// 16-bit pictures are 5-5-5 with the top bit ignored; each 5-bit value is
// widened to 8 bits by repeating its top bits, so white stays white, and
// placed in the destination channel. Three table reads a pixel, as the
// other formats take, cost twice the 24-bit path's work here, since each
// 5-bit field must first be cut out of the pixel; done with shifts alone,
// the same for every pixel, the loop runs many pixels an instruction.
//
// Worked in the destination's own width.
template <class D>
D Widen15(D v, Placement r, Placement g, Placement b) {
    const D r5 = static_cast<D>((v >> 10) & 31), g5 = static_cast<D>((v >> 5) & 31), b5 = static_cast<D>(v & 31);
    const D r8 = static_cast<D>(r5 << 3 | r5 >> 2), g8 = static_cast<D>(g5 << 3 | g5 >> 2),
            b8 = static_cast<D>(b5 << 3 | b5 >> 2);
    return static_cast<D>(static_cast<D>(static_cast<D>(r8 >> r.down) << r.shift) |
                          static_cast<D>(static_cast<D>(g8 >> g.down) << g.shift) |
                          static_cast<D>(static_cast<D>(b8 >> b.down) << b.shift));
}

// One row of 16-bit pixels onto a 16-bit screen; SSE2, where present, in
// 16-bit lanes (the compiler's own vectors widen them to 32 bits).
void Row15To16(std::uint8_t* dst, const std::uint8_t* src, std::int32_t n, Placement r, Placement g, Placement b) {
    std::int32_t i = 0;
#if defined(__SSE2__)
    const __m128i fives = _mm_set1_epi16(31);
    const VectorPlacement c(r, g, b);
    auto place = [&](__m128i field, __m128i down, __m128i shift) {
        const __m128i wide = _mm_or_si128(_mm_slli_epi16(field, 3), _mm_srli_epi16(field, 2));
        return _mm_sll_epi16(_mm_srl_epi16(wide, down), shift);
    };
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 2));
        const __m128i out = _mm_or_si128(
            _mm_or_si128(place(_mm_and_si128(_mm_srli_epi16(v, 10), fives), c.rd, c.rs),
                         place(_mm_and_si128(_mm_srli_epi16(v, 5), fives), c.gd, c.gs)),
            place(_mm_and_si128(v, fives), c.bd, c.bs));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 2), out);
    }
#endif
    for (; i < n; ++i) {
        std::uint16_t v;
        std::memcpy(&v, src + i * 2, 2);
        Store<std::uint16_t>(dst + i * 2, Widen15<std::uint16_t>(v, r, g, b));
    }
}

// The same onto a 32-bit screen: eight pixels read at once, worked as two
// sets of four in 32-bit lanes.
void Row15To32(std::uint8_t* dst, const std::uint8_t* src, std::int32_t n, Placement r, Placement g, Placement b) {
    std::int32_t i = 0;
#if defined(__SSE2__)
    const __m128i fives = _mm_set1_epi32(31), zero = _mm_setzero_si128();
    const VectorPlacement c(r, g, b);
    auto place = [&](__m128i field, __m128i down, __m128i shift) {
        const __m128i wide = _mm_or_si128(_mm_slli_epi32(field, 3), _mm_srli_epi32(field, 2));
        return _mm_sll_epi32(_mm_srl_epi32(wide, down), shift);
    };
    auto four = [&](__m128i v) {
        return _mm_or_si128(_mm_or_si128(place(_mm_and_si128(_mm_srli_epi32(v, 10), fives), c.rd, c.rs),
                                         place(_mm_and_si128(_mm_srli_epi32(v, 5), fives), c.gd, c.gs)),
                            place(_mm_and_si128(v, fives), c.bd, c.bs));
    };
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), four(_mm_unpacklo_epi16(v, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4 + 16), four(_mm_unpackhi_epi16(v, zero)));
    }
#endif
    for (; i < n; ++i) {
        std::uint16_t v;
        std::memcpy(&v, src + i * 2, 2);
        Store<std::uint32_t>(dst + i * 4, Widen15<std::uint32_t>(v, r, g, b));
    }
}

template <class D>
void Blit15(const aImage& img, const aSurfaceView& t, std::int32_t x, std::int32_t y, const Span& s) {
    Placement r{}, g{}, b{};
    if (!BytePlaced(t, r, g, b)) {
        // Channels wider than a byte take the value in their top 8 bits:
        // through the tables.
        const ChannelTables c(t);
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
        return;
    }
    const std::int32_t n = s.right - s.left;
    for (std::int32_t row = s.top; row < s.bottom; ++row) {
        const std::uint8_t* src = img.Row(row) + std::int64_t{s.left} * 2;
        std::uint8_t* dst = t.pixels + std::int64_t{y + row} * t.pitch + std::int64_t{x + s.left} * sizeof(D);
        if constexpr (sizeof(D) == 2)
            Row15To16(dst, src, n, r, g, b);
        else
            Row15To32(dst, src, n, r, g, b);
    }
}

// 24- and 32-bit pictures (blue, green, red in their first three bytes)
// onto a surface whose channels are each at most a byte wide, as every
// screen the game opens is: each byte's top bits placed with shifts alone,
// the same for every pixel. With SSE2, four pixels a step: one 16-byte
// read (a 24-bit row's four pixels are its first 12 bytes, so those steps
// stop while 16 bytes remain in the row) spread into four 32-bit lanes.
template <class D, std::int32_t SrcBytes>
void RowBgrPlaced(std::uint8_t* dst, const std::uint8_t* src, std::int32_t n, Placement r, Placement g, Placement b) {
    std::int32_t i = 0;
#if defined(__SSE2__)
    const __m128i bytes = _mm_set1_epi32(0xFF);
    const VectorPlacement c(r, g, b);
    auto place = [&](__m128i channel, __m128i down, __m128i shift) {
        return _mm_sll_epi32(_mm_srl_epi32(_mm_and_si128(channel, bytes), down), shift);
    };
    constexpr std::int32_t kReach = SrcBytes == 3 ? 6 : 4;  // pixels a 16-byte read spans
    for (; i + kReach <= n; i += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * SrcBytes));
        if constexpr (SrcBytes == 3) {
            const __m128i lo = _mm_unpacklo_epi32(v, _mm_srli_si128(v, 3));
            const __m128i hi = _mm_unpacklo_epi32(_mm_srli_si128(v, 6), _mm_srli_si128(v, 9));
            v = _mm_unpacklo_epi64(lo, hi);
        }
        __m128i out = _mm_or_si128(_mm_or_si128(place(v, c.bd, c.bs), place(_mm_srli_epi32(v, 8), c.gd, c.gs)),
                                   place(_mm_srli_epi32(v, 16), c.rd, c.rs));
        if constexpr (sizeof(D) == 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), out);
        } else {
            // Sign-extend the low halves so the saturating pack keeps them.
            out = _mm_srai_epi32(_mm_slli_epi32(out, 16), 16);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i * 2), _mm_packs_epi32(out, out));
        }
    }
#endif
    for (; i < n; ++i) {
        const std::uint8_t* p = src + i * SrcBytes;
        Store<D>(dst + i * sizeof(D), (std::uint32_t{p[0]} >> b.down << b.shift) |
                                          (std::uint32_t{p[1]} >> g.down << g.shift) |
                                          (std::uint32_t{p[2]} >> r.down << r.shift));
    }
}

template <class D, std::int32_t SrcBytes>
void BlitBgr(const aImage& img, const aSurfaceView& t, std::int32_t x, std::int32_t y, const Span& s) {
    Placement r{}, g{}, b{};
    if (!BytePlaced(t, r, g, b)) {
        const ChannelTables c(t);
        Blit<D, SrcBytes>(img, t, x, y, s,
                          [&](const std::uint8_t* p) { return c.blue[p[0]] | c.green[p[1]] | c.red[p[2]]; });
        return;
    }
    const std::int32_t n = s.right - s.left;
    for (std::int32_t row = s.top; row < s.bottom; ++row) {
        const std::uint8_t* src = img.Row(row) + std::int64_t{s.left} * SrcBytes;
        std::uint8_t* dst = t.pixels + std::int64_t{y + row} * t.pitch + std::int64_t{x + s.left} * sizeof(D);
        RowBgrPlaced<D, SrcBytes>(dst, src, n, r, g, b);
    }
}

template <class D>
void BlitAll(const aImage& img, const aSurfaceView& t, std::int32_t x, std::int32_t y, const Span& s) {
    switch (img.Bits()) {
        case 8: {
            const ChannelTables c(t);
            // No palette: every entry is zero, so the picture is black.
            std::uint32_t lut[256] = {};
            if (const aPallette* p = img.GetPallette())
                for (int i = 0; i < 256; ++i)
                    lut[i] = c.red[p->entries[i].red] | c.green[p->entries[i].green] | c.blue[p->entries[i].blue];
            Blit<D, 1>(img, t, x, y, s, [&](const std::uint8_t* p) { return lut[*p]; });
            break;
        }
        case 16:
            Blit15<D>(img, t, x, y, s);
            break;
        case 24:
            BlitBgr<D, 3>(img, t, x, y, s);
            break;
        case 32:
            BlitBgr<D, 4>(img, t, x, y, s);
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
    if (keepScreenCopy_ && DisplayFromCopy(target, x, y, s.left, s.top, s.right, s.bottom)) return;
    if (target.bitsPerPixel == 16)
        BlitAll<std::uint16_t>(*this, target, x, y, s);
    else if (target.bitsPerPixel == 32)
        BlitAll<std::uint32_t>(*this, target, x, y, s);
}

void aImage::KeepScreenCopy(bool on) {
    keepScreenCopy_ = on;
    if (!on) DropScreenCopy();
}

void aImage::DropScreenCopy() const {
    screenCopy_.pixels.reset();
    screenCopy_.bits = 0;
}

bool aImage::DisplayFromCopy(const aSurfaceView& target, std::int32_t x, std::int32_t y, std::int32_t left,
                             std::int32_t top, std::int32_t right, std::int32_t bottom) const {
    // An 8-bit picture goes through its palette, which may change under it.
    if (bits_ != 16 && bits_ != 24 && bits_ != 32) return false;
    if (target.bitsPerPixel != 16 && target.bitsPerPixel != 32) return false;
    const std::int64_t pixelBytes = target.bitsPerPixel / 8;
    const std::int64_t rowBytes = std::int64_t{width_} * pixelBytes;
    ScreenCopy& c = screenCopy_;
    if (c.bits != target.bitsPerPixel || c.redMask != target.redMask || c.greenMask != target.greenMask ||
        c.blueMask != target.blueMask) {
        DropScreenCopy();
        // The copy is made by the very blit it stands for, so a frame drawn
        // from it is the frame the blit would have drawn.
        c.pixels.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(rowBytes * height_)]);
        if (!c.pixels) return false;
        aSurfaceView whole = target;
        whole.pixels = c.pixels.get();
        whole.pitch = static_cast<std::int32_t>(rowBytes);
        whole.width = width_;
        whole.height = height_;
        const Span all{0, 0, width_, height_};
        if (target.bitsPerPixel == 16)
            BlitAll<std::uint16_t>(*this, whole, 0, 0, all);
        else
            BlitAll<std::uint32_t>(*this, whole, 0, 0, all);
        c.bits = target.bitsPerPixel;
        c.redMask = target.redMask;
        c.greenMask = target.greenMask;
        c.blueMask = target.blueMask;
    }
    const std::size_t bytes = static_cast<std::size_t>((right - left) * pixelBytes);
    for (std::int32_t row = top; row < bottom; ++row)
        std::memcpy(target.pixels + std::int64_t{y + row} * target.pitch + (std::int64_t{x} + left) * pixelBytes,
                    c.pixels.get() + row * rowBytes + left * pixelBytes, bytes);
    return true;
}
