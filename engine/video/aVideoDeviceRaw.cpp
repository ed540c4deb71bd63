#include "engine/video/aVideoDeviceRaw.h"

#include <algorithm>
#include <cstring>

#include "engine/image/AlphaBlit.h"
// The display the device draws into is the shell's, set up with the window.
#include "engine/shell/Shell.h"
#include "engine/core/aErrorLog.h"
#include "engine/video/aFontHandler.h"
#include "engine/image/aImage.h"
#include "engine/image/aScreenFormat.h"
#include "engine/image/aSurfaceView.h"
#include "engine/video/ColourKey16.h"
#include "engine/video/aText.h"
#include "engine/image/vadOvuzi.h"
#include "platform/Platform.h"

namespace {

// The display the shell opened; null before start-up and after release, when
// nothing is drawn.
plat::Display* Screen() { return Shell.display; }

aSurfaceView ViewOf(const plat::SurfaceLock& lock, const aScreenFormat& f) {
    aSurfaceView v;
    v.pixels = lock.pixels;
    v.pitch = lock.pitch;
    v.width = lock.width;
    v.height = lock.height;
    v.bitsPerPixel = f.bits;
    v.redMask = f.redMask;
    v.greenMask = f.greenMask;
    v.blueMask = f.blueMask;
    return v;
}

plat::PixelTarget TargetOf(const plat::SurfaceLock& lock, const aScreenFormat& f) {
    plat::PixelTarget t;
    t.pixels = lock.pixels;
    t.pitch = lock.pitch;
    t.width = lock.width;
    t.height = lock.height;
    t.bitsPerPixel = f.bits;
    t.redMask = f.redMask;
    t.greenMask = f.greenMask;
    t.blueMask = f.blueMask;
    return t;
}

// The screen pixel of a 0x00BBGGRR colour, as the plain blit converts it.
std::uint32_t ScreenPixel(std::uint32_t colour, const aScreenFormat& f) {
    return aChannel::FromMask(f.redMask).Place(colour & 0xFF) |
           aChannel::FromMask(f.greenMask).Place((colour >> 8) & 0xFF) |
           aChannel::FromMask(f.blueMask).Place((colour >> 16) & 0xFF);
}

// One axis of the 16-bit path's clipping: where the visible part starts in
// the picture, how long it is, and where it lands.
struct Axis {
    std::int64_t skip = 0;
    std::int64_t visible = 0;
    std::int64_t pos = 0;  // the clipped position (0 when it was negative)
};

Axis ClipAxis(std::int64_t pos, std::int64_t size, std::int64_t origin, std::int64_t screen) {
    Axis a;
    if (pos >= 0) {
        a.visible = size + origin + pos >= screen ? screen - origin - pos : size;
        a.pos = pos;
    } else {
        a.skip = -pos;
        a.visible = -pos > size ? 0 : std::min(size + pos, screen - origin);
        a.pos = 0;
    }
    return a;
}

}  // namespace

aVideoDeviceRaw::~aVideoDeviceRaw() { DeInit(); }

bool aVideoDeviceRaw::Init(plat::Window* window, std::uint32_t width, std::uint32_t height,
                           std::uint32_t bitsPerPixel) {
    window_ = window;
    width_ = width;
    height_ = height;
    bitsPerPixel_ = bitsPerPixel;
    if (bitsPerPixel == 16) CalculateMaskAndShift();
    initialised_ = 1;
    return true;
}

void aVideoDeviceRaw::DeInit() {
    if (font_) DeleteFont();
    initialised_ = 0;
}

void aVideoDeviceRaw::CalculateMaskAndShift() {
    aScreenFormat f = CurrentScreenFormat();
    std::int32_t key = 100 * f.redWidth + 10 * f.greenWidth + f.blueWidth;
    Conversion16 t;
    switch (key) {
        case 555:
            t = {248, 7, 248, 2, 248, 3, 0x7C00, 0x03E0, 0x001F};
            break;
        case 556:
            t = {248, 8, 248, 3, 252, 2, 0xF800, 0x07C0, 0x003F};
            break;
        case 565:
            t = {248, 8, 252, 3, 248, 3, 0xF800, 0x07E0, 0x001F};
            break;
        case 655:
            t = {252, 8, 248, 2, 248, 3, 0xFC00, 0x03E0, 0x001F};
            break;
        default:
            ErrorLog.Error(10000, "aVideoDeviceRaw--CalculateMaskAndShift");
            return;
    }
    table_ = t;
}

void aVideoDeviceRaw::Clear(std::uint32_t colour) {
    // The whole screen in one colour, exactly as a blit of a filled 24-bit
    // picture of the screen's size would leave it. That picture is never
    // made; a size it could not be made in fails as its Create would.
    const auto w = static_cast<std::int32_t>(width_), h = static_cast<std::int32_t>(height_);
    if (w < 1 || h < 1) {
        ErrorLog.Error(4, "");
        ErrorLog.Error(10000, "aVideoDeviceRaw::Clear Unsupported format");
        return;
    }
    const std::int64_t stride = aImage::StrideOf(24, w);
    if (stride > aImage::kMaxPixelBytes || stride * h > aImage::kMaxPixelBytes) {
        ErrorLog.Error(2, "");
        ErrorLog.Error(10000, "aVideoDeviceRaw::Clear Unsupported format");
        return;
    }
    originX_ = 0;
    originY_ = 0;
    if (bitsPerPixel_ != 8 && bitsPerPixel_ != 16 && bitsPerPixel_ != 24 && bitsPerPixel_ != 32) return;
    aScreenFormat f = CurrentScreenFormat();
    plat::Rect all{0, 0, w, h};
    if (plat::Display* d = Screen()) d->Fill(all, ScreenPixel(colour, f));
}

void aVideoDeviceRaw::Display(aImage* image) { DisplayAt(image, 0, 0); }

void aVideoDeviceRaw::DisplayAt(aImage* image, std::int32_t x, std::int32_t y) {
    Update(image, x, y, kUpdateDisplay);
    Flip();
}

void aVideoDeviceRaw::UpdateImage(aImage* image, std::uint8_t mode) { Update(image, 0, 0, mode); }

void aVideoDeviceRaw::Display1(const aImage& image, std::int32_t x, std::int32_t y) {
    if (!Screen()) return;
    plat::ScopedLock lock(*Screen());
    if (!lock) return;
    image.Display1(ViewOf(lock.Surface(), CurrentScreenFormat()), x, y);
}

void aVideoDeviceRaw::Update(aImage* image, std::int32_t x, std::int32_t y, std::uint8_t mode) {
    if (!image) {
        ErrorLog.Error(0, "aVideoDeviceRaw::Update -> ip == NULL");
        return;
    }
    // Positions reach the blit unclipped: the blits clip for themselves.
    const std::int32_t sx = static_cast<std::int32_t>(std::int64_t{originX_} + x);
    const std::int32_t sy = static_cast<std::int32_t>(std::int64_t{originY_} + y);
    switch (bitsPerPixel_) {
        case 8:
        case 24:
            Display1(*image, sx, sy);
            return;
        case 16:
            if (image->Bits() == 8 || image->Bits() == 16)
                Display1(*image, sx, sy);
            else if (image->Bits() == 24 || image->Bits() == 32)
                UpdateScreen16(*image, x, y, mode);
            return;
        case 32:
            if (image->Bits() == 8 || image->Bits() == 16 || image->Bits() == 24)
                Display1(*image, sx, sy);
            else if (image->Bits() == 32)
                Update32(*image, x, y, mode);
            return;
        default:
            return;
    }
}

void aVideoDeviceRaw::UpdateScreen16(aImage& image, std::int32_t x, std::int32_t y, std::uint8_t mode) {
    const Axis ax = ClipAxis(x, image.Width(), originX_, width_);
    const Axis ay = ClipAxis(y, image.Height(), originY_, height_);
    const std::int64_t ux = std::int64_t{originX_} + x, uy = std::int64_t{originY_} + y;
    if (mode == kUpdateDisplay) {
        Display1(image, static_cast<std::int32_t>(ux), static_cast<std::int32_t>(uy));
        return;
    }
    if (mode != kUpdateColourKey && mode != kUpdateAlpha) return;
    if (ax.visible < 1 || ay.visible < 1) return;
    if (mode == kUpdateAlpha && image.Bits() != 32) {
        // A picture without alpha would be read four bytes a pixel past its
        // rows; it is drawn opaque instead.
        Display1(image, static_cast<std::int32_t>(ux), static_cast<std::int32_t>(uy));
        return;
    }
    if (!Screen()) return;
    plat::ScopedLock lock(*Screen());
    if (!lock) return;
    const plat::SurfaceLock& s = lock.Surface();
    if (mode == kUpdateAlpha) {
        aBlitRect dest{static_cast<std::int32_t>(ux), static_cast<std::int32_t>(uy),
                       static_cast<std::int32_t>(ux + image.Width()), static_cast<std::int32_t>(uy + image.Height())};
        aBlitRect clip{0, 0, std::min(640, s.width), std::min(480, s.height)};
        aScreenFormat f = CurrentScreenFormat();
        AlphaBlit16(reinterpret_cast<const std::uint32_t*>(image.Pixels()), s.pixels, s.pitch, dest, clip, f.redMask,
                    f.greenMask, f.blueMask);
        return;
    }
    // Colour key: black pixels are holes. The visible part is also held to
    // the locked surface, whatever size the device was given.
    const std::int64_t dx = originX_ + ax.pos, dy = originY_ + ay.pos;
    if (dx < 0 || dy < 0) return;
    const std::int64_t w = std::min<std::int64_t>(ax.visible, s.width - dx);
    const std::int64_t h = std::min<std::int64_t>(ay.visible, s.height - dy);
    if (w < 1 || h < 1) return;
    const aColourKey16 key{table_.redMask8,   table_.redShift,  table_.greenMask8,
                           table_.greenShift, table_.blueMask8, table_.blueShift};
    // 24- and 32-bit pictures alike: blue, green, red from the first three
    // bytes of each pixel, stepping by the picture's own pixel size.
    // The rows go in the order they lie in the picture's memory: a picture
    // kept bottom-up read top row first sends the reads backwards a row at a
    // time, and the processor's prefetch, which follows each forward run,
    // starts cold on every row (a fifth of the key's time on a full screen).
    const std::int32_t step = image.BytesPerPixel();
    const auto top = static_cast<std::int32_t>(ay.skip);
    const std::uint8_t* src = image.Row(top) + ax.skip * step;
    std::uint8_t* dst = s.pixels + dy * s.pitch + dx * 2;
    std::ptrdiff_t srcPitch = h > 1 ? image.Row(top + 1) - image.Row(top) : 0;
    std::ptrdiff_t dstPitch = s.pitch;
    if (srcPitch < 0) {
        src += (h - 1) * srcPitch;
        dst += (h - 1) * dstPitch;
        srcPitch = -srcPitch;
        dstPitch = -dstPitch;
    }
    ColourKeyRect16(dst, dstPitch, src, srcPitch, w, h, step, key);
}

void aVideoDeviceRaw::Update32(aImage& image, std::int32_t x, std::int32_t y, std::uint8_t mode) {
    const std::int64_t left = std::int64_t{originX_} + x, top = std::int64_t{originY_} + y;
    if (mode == kUpdateDisplay) {
        Display1(image, static_cast<std::int32_t>(left), static_cast<std::int32_t>(top));
        return;
    }
    if (mode != kUpdateColourKey && mode != kUpdateAlpha) return;
    if (!Screen()) return;
    plat::ScopedLock lock(*Screen());
    if (!lock) return;
    const plat::SurfaceLock& s = lock.Surface();
    const std::int64_t cl = std::max<std::int64_t>(left, 0);
    const std::int64_t ct = std::max<std::int64_t>(top, 0);
    const std::int64_t cr = std::min<std::int64_t>(left + image.Width(), std::min(640, s.width));
    const std::int64_t cb = std::min<std::int64_t>(top + image.Height(), std::min(480, s.height));
    if (cr <= cl || cb <= ct) return;
    // The 32-bit pictures hold their top row first in this display's build.
    CvadOvuziContext dst{s.pixels + ct * s.pitch + cl * 4, s.pitch};
    CvadOvuziContext src{image.Pixels() + (ct - top) * image.Stride() + (cl - left) * 4, image.Stride()};
    if (mode == kUpdateColourKey)
        vadOvuzi32Copy(dst, src, static_cast<std::int32_t>(cr - cl), static_cast<std::int32_t>(cb - ct));
    else
        vadOvuzi32CopyAlpha(dst, src, static_cast<std::int32_t>(cr - cl), static_cast<std::int32_t>(cb - ct));
}

std::int32_t aVideoDeviceRaw::Flip() {
    if (!Screen()) return kFailed;
    plat::Display& d = *Screen();
    plat::PresentResult r = d.Present();
    if (r == plat::PresentResult::Ok) return kOk;
    if (r == plat::PresentResult::SurfaceLost) {
        // A restored surface ends the call; the frame is not shown again.
        return d.Restore() ? kOk : kSurfaceLost;
    }
    return kFailed;
}

std::int32_t aVideoDeviceRaw::TextOut(const char* text, std::int32_t x, std::int32_t y, std::uint32_t colour) {
    if (!Screen()) return kFailed;
    plat::ScopedLock lock(*Screen());
    if (!lock) return kFailed;
    plat::Font* font = plat::Fonts().SystemFont();
    if (font && text) font->Draw(TargetOf(lock.Surface(), CurrentScreenFormat()), x, y, text, colour, false, 0);
    return kOk;
}

plat::Font* aVideoDeviceRaw::CreateFont(const char* face, std::int32_t width, std::int32_t height,
                                        std::uint8_t underline) {
    if (font_) DeleteFont();
    char name[32] = {};
    // 31 characters and the terminator fit the face name.
    if (face) std::strncpy(name, face, sizeof(name) - 1);
    plat::FontDesc d;
    d.face = name;
    d.width = width;
    d.height = height;
    d.weight = 0;
    d.underline = underline != 0;
    font_ = plat::Fonts().CreateFont(d);
    return font_.get();
}

void aVideoDeviceRaw::DeleteFont() { font_.reset(); }

bool aVideoDeviceRaw::CopyBufferToImage(aImage* image, std::int32_t x, std::int32_t y) {
    if (!image || image->Bits() != 24) {
        ErrorLog.Error(10000, "aVideoDeviceRaw::CopyBufferToImage -> Image is not 24 bits");
        return false;
    }
    if (!Screen()) {
        ErrorLog.Error(10000, "aVideoDeviceRaw::CopyBufferToImage -> Can not lock buffer");
        return false;
    }
    plat::ScopedLock lock(*Screen());
    if (!lock) {
        ErrorLog.Error(10000, "aVideoDeviceRaw::CopyBufferToImage -> Can not lock buffer");
        return false;
    }
    const plat::SurfaceLock& s = lock.Surface();
    const std::int64_t screenW = std::min<std::int64_t>(width_, s.width);
    const std::int64_t screenH = std::min<std::int64_t>(height_, s.height);
    // Picture pixel (i, j) comes from screen pixel (x + i, y + j).
    const std::int64_t i0 = std::max<std::int64_t>(0, -std::int64_t{x});
    const std::int64_t j0 = std::max<std::int64_t>(0, -std::int64_t{y});
    const std::int64_t i1 = std::min<std::int64_t>(image->Width(), screenW - x);
    const std::int64_t j1 = std::min<std::int64_t>(image->Height(), screenH - y);
    if (i0 >= i1 || j0 >= j1) return true;
    if (bitsPerPixel_ == 16) {
        const Conversion16 t = table_;
        for (std::int64_t j = j0; j < j1; ++j) {
            const auto* src = reinterpret_cast<const std::uint16_t*>(s.pixels + (y + j) * s.pitch) + x;
            std::uint8_t* dst = image->Row(static_cast<std::int32_t>(j));
            for (std::int64_t i = i0; i < i1; ++i) {
                std::uint32_t p = src[i];
                dst[i * 3 + 0] = static_cast<std::uint8_t>(((p & 0xFF) & t.blueMask16) << t.blueShift);
                dst[i * 3 + 1] = static_cast<std::uint8_t>((p & t.greenMask16) >> t.greenShift);
                dst[i * 3 + 2] = static_cast<std::uint8_t>((p & t.redMask16) >> t.redShift);
            }
        }
    } else if (bitsPerPixel_ == 32) {
        for (std::int64_t j = j0; j < j1; ++j) {
            const std::uint8_t* src = s.pixels + (y + j) * s.pitch + x * 4;
            std::uint8_t* dst = image->Row(static_cast<std::int32_t>(j));
            for (std::int64_t i = i0; i < i1; ++i) std::memcpy(dst + i * 3, src + i * 4, 3);
        }
    }
    return true;
}

plat::Font* TextFont(const aText& text) {
    aFontHandler* fonts = aFontHandler::Current();
    const bool told = text.MissingFontLogged();
    plat::Font* font = !fonts ? nullptr : told ? fonts->FindFont(text.FontId()) : fonts->GetFontHandler(text.FontId());
    if (font || told) return font;
    const auto id = static_cast<std::int32_t>(text.FontId());
    ErrorLog.ErrorLong(0, "Can not find FONT -> ", id);
    ErrorLog.ErrorLong(0, "Selecting Object Font failed: ", id);
    ErrorLog.ErrorString(0, "Selecting Object Font failed: ", text.GetText());
    text.NoteMissingFont();
    return nullptr;
}

void DrawTextOnScreen(const aText* text) {
    if (!text) return;
    if (text->Owner() && !text->Owner()->IsShown()) return;
    if (!Screen()) return;
    plat::ScopedLock lock(*Screen());
    if (!lock) return;
    plat::Font* font = plat::Fonts().SystemFont();
    // The surface keeps the font it had when the text's is missing.
    if (text->FontId() != 0)
        if (plat::Font* chosen = TextFont(*text)) font = chosen;
    if (!font) return;
    font->Draw(TargetOf(lock.Surface(), CurrentScreenFormat()), text->X(), text->Y(), text->GetText(),
               text->Colour(), text->NoBackground() == 0, text->BackgroundColour());
}

void DrawFilledRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                         std::uint32_t colour) {
    if (right <= left || bottom <= top) return;
    if (!Screen()) return;
    plat::Display& d = *Screen();
    // The default pen: one black pixel around the inside.
    d.Fill({left, top, right, bottom}, 0);
    if (right - left > 2 && bottom - top > 2)
        d.Fill({left + 1, top + 1, right - 1, bottom - 1}, ScreenPixel(colour, CurrentScreenFormat()));
}
