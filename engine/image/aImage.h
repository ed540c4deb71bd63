// The engine's pixel buffer: every picture, cursor, animation frame and
// screenshot.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/image/aPallette.h"
#include "engine/core/aRoot.h"
#include "engine/core/aString.h"

struct aSurfaceView;

class aImage : public aRoot {
public:
    // The largest pixel buffer (stride x height) an image may have.
    static constexpr std::int64_t kMaxPixelBytes = 10000000;

    struct Clip {
        std::int32_t x0, y0, x1, y1;  // inclusive
    };

    aImage();
    ~aImage() override;
    aImage(const aImage&) = delete;
    aImage& operator=(const aImage&) = delete;

    // format 8, 16, 17 (16 bits and 4096 spare bytes), 24 or 32; orientation 1
    // stores the top row first, any other value the bottom row first.
    bool Create(std::int32_t format, std::int32_t orientation, std::int32_t width, std::int32_t height);
    // Bytes per row that Create gives a format (8, 16, 17, 24 or 32) and width.
    static std::int64_t StrideOf(std::int32_t format, std::int32_t width);
    bool Destroy();
    bool IsCreated() const { return pixels_ != nullptr; }

    // Both move the row cursor and return its address; an address outside
    // the buffer is logged and replaced by the middle of the buffer.
    std::uint8_t* SetOffset(std::int32_t x, std::int32_t y);
    // direction 1 goes one picture row down, anything else one row up.
    std::uint8_t* GetNextRow(std::int32_t direction);

    bool SetClip(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    // colour is 0x00BBGGRR.
    bool Fill(std::uint32_t colour);

    bool SetName(const char* name);
    // The name, "" when none.
    const char* GetName() const;

    // readFrom 'e' loads a loose file, 'f' a record of the space's art archive.
    bool Load(const char* name, char readFrom, std::int32_t spaceId, std::int32_t loadFrom, std::uint8_t option);
    bool Save(const char* name);
    bool NewPallette();

    // Draws the image with its top-left corner at (x, y) of a locked surface,
    // clipped to the surface.
    void Display1(const aSurfaceView& target, std::int32_t x, std::int32_t y) const;
    // For a picture drawn whole every frame (a close-up's background): its
    // owner promises that the pixels change only through Create, Load, Fill
    // or Destroy, and Display1 then keeps the picture converted to the layout
    // of the surface it last drew on, so that later frames copy rows. Off for
    // every other image: animation and cinema frames are written in place.
    void KeepScreenCopy(bool on);
    bool HasScreenCopy() const { return screenCopy_.bits != 0; }

    // A scaled 24-bit copy, or null.
    std::unique_ptr<aImage> Zoom(float fx, float fy);

    std::uint8_t* Pixels() const { return pixels_.get(); }
    // Bytes of the pixel buffer: the rows and the spare bytes after them;
    // 0 before Create.
    std::int64_t BufferBytes() const;
    std::int32_t Format() const { return format_; }
    std::int32_t Bits() const { return bits_; }
    std::int32_t BytesPerPixel() const { return bytesPerPixel_; }
    std::int32_t Stride() const { return stride_; }
    std::int32_t Orientation() const { return orientation_; }
    std::int32_t Pitch() const { return pitch_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::int32_t RowCursor() const { return rowCursor_; }
    const Clip& GetClip() const { return clip_; }
    std::int32_t Reserved() const { return reserved_; }
    aPallette* GetPallette() const { return pallette_.get(); }
    // The address of picture row y (top row 0) in either orientation.
    std::uint8_t* Row(std::int32_t y) const;

    // The readers clear it around their Create, so that the name and a
    // palette read just before survive the Destroy within.
    std::uint8_t Owns() const { return owns_; }
    void SetOwns(std::uint8_t owns) { owns_ = owns; }

    // Tests only: a depth that Create never gives, to see that the blitters
    // draw nothing for it.
    void OverrideBitsForTest(std::int32_t bits) { bits_ = bits; }

private:
    // The picture in one surface layout, rows of width pixels, packed.
    struct ScreenCopy {
        std::unique_ptr<std::uint8_t[]> pixels;
        std::int32_t bits = 0;  // 0: none held
        std::uint32_t redMask = 0;
        std::uint32_t greenMask = 0;
        std::uint32_t blueMask = 0;
    };
    bool DisplayFromCopy(const aSurfaceView& target, std::int32_t x, std::int32_t y, std::int32_t left,
                         std::int32_t top, std::int32_t right, std::int32_t bottom) const;
    void DropScreenCopy() const;

    std::uint8_t* CheckedCursor(std::int64_t cursor, const char* underRun, const char* overRun);

    std::uint8_t owns_ = 1;
    std::unique_ptr<std::uint8_t[]> pixels_;
    std::unique_ptr<aString> name_;
    std::int32_t format_ = 0;
    std::int32_t bits_ = 0;
    std::int32_t bytesPerPixel_ = 0;
    std::int32_t stride_ = 0;
    std::int32_t orientation_ = 1;
    std::int32_t pitch_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t rowCursor_ = 0;
    Clip clip_ = {0, 0, -1, -1};
    std::int32_t reserved_ = -1;
    std::unique_ptr<aPallette> pallette_;
    bool keepScreenCopy_ = false;
    mutable ScreenCopy screenCopy_;
};
