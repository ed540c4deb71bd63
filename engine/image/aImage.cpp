/*
 * Holds one picture in memory and gives readers, writers and drawing code a common way to reach
 * its rows. Create allocates the pixels and sets the geometry that the rest depends on. Writers
 * then move a byte cursor with SetOffset and GetNextRow, while Row looks up a row without touching
 * the cursor. Coordinates count from the top of the picture, whichever way the rows are stored;
 * orientation_ and the sign of pitch_ hide the difference. Load and Save choose a format handler
 * from the registry and pass it this image, and Zoom builds a scaled copy.
 */
#include "engine/image/aImage.h"

#include <cmath>
#include <cstring>
#include <new>

#include "engine/core/aErrorLog.h"
#include "engine/image/aImageFileRegistry.h"

namespace {

// Decoders may write whole words past the last row; the cinema still
// decoder needs a larger margin.
std::int64_t SpareBytes(std::int32_t format) { return format == 17 ? 4096 : 1024; }

}  // namespace

aImage::aImage() { SetClip(0, 0, -1, -1); }

aImage::~aImage() {
    Destroy();
    // The image is the only owner of its name and palette, whatever the owns
    // flag says: a reader that failed between clearing and setting it again
    // must not leak them.
    name_.reset();
    pallette_.reset();
}

bool aImage::Destroy() {
    DropScreenCopy();
    pixels_.reset();
    // Create begins with Destroy, so clearing owns_ beforehand is what lets a name and palette
    // outlast a new Create.
    if (owns_) {
        pallette_.reset();
        name_.reset();
    }
    format_ = 0;
    bits_ = 0;
    bytesPerPixel_ = 0;
    stride_ = 0;
    pitch_ = 0;
    width_ = 0;
    height_ = 0;
    rowCursor_ = 0;
    orientation_ = 0;
    // Must follow the zeroing of width_ and height_, which SetClip clamps against. With both at 0
    // the result is 0, 0, -1, -1, an empty inclusive rectangle; with an old width of 10 still set,
    // x1 would end as 0 and leave a column.
    SetClip(0, 0, -1, -1);
    return true;
}

std::int64_t aImage::BufferBytes() const {
    return pixels_ ? std::int64_t{stride_} * height_ + SpareBytes(format_) : 0;
}

bool aImage::Create(std::int32_t format, std::int32_t orientation, std::int32_t width, std::int32_t height) {
    // The old picture is gone even when the new format or size is then refused.
    Destroy();
    switch (format) {
        case 1:
            bits_ = 1;
            ErrorLog.Error(4, "aImage::Create NO ERROR Undefind Format");
            return false;
        case 2:
            bits_ = 4;
            break;
        case 8:
        case 16:
        case 17:
        case 24:
        case 32:
            break;
        default:
            ErrorLog.Error(4, "aImage::Create NO ERROR Undefind Format");
            return false;
    }
    if (width < 1 || height < 1) {
        ErrorLog.Error(4, "");
        return false;
    }
    if (format == 2) {
        ErrorLog.Error(10000, "aImage::Create - NOT SUPPORTED");
        return false;
    }

    std::int32_t bpp = format == 8 ? 1 : format == 24 ? 3 : format == 32 ? 4 : 2;
    std::int64_t stride = StrideOf(format, width);
    std::int64_t spare = SpareBytes(format);
    // Both factors are below 2^34, so the product is tested only once the
    // stride alone is known to be in range.
    if (stride > kMaxPixelBytes || stride * height > kMaxPixelBytes) {
        ErrorLog.Error(2, "");
        return false;
    }
    // The trailing parentheses zero-fill the block, which Zoom relies on for the row it leaves
    // black. With nothrow a failed allocation gives null and is reported below.
    pixels_.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(stride * height + spare)]());
    if (!pixels_) {
        ErrorLog.Error(2, "");
        return false;
    }
    format_ = format;
    // Format 17 counts as 16 bits per pixel and differs from 16 here in its larger spare area.
    bits_ = format == 17 ? 16 : format;
    bytesPerPixel_ = bpp;
    stride_ = static_cast<std::int32_t>(stride);
    width_ = width;
    height_ = height;
    orientation_ = orientation;
    // A positive pitch means the top row is stored first. Otherwise the rows are stored bottom up,
    // and moving down the picture means moving back in memory.
    pitch_ = orientation == 1 ? stride_ : -stride_;
    rowCursor_ = 0;
    reserved_ = -1;
    // The right and bottom edges are inclusive, unlike those of aBlitRect.
    clip_ = {0, 0, width - 1, height - 1};
    return true;
}

// The padding counts pixels, not bytes: 5 pixels are stored as 8, so a 24-bit row takes 24 bytes,
// where rounding 15 bytes up to a multiple of 4 would give 16. Code that walks rows must use the
// stride, not width times pixel size.
std::int64_t aImage::StrideOf(std::int32_t format, std::int32_t width) {
    std::int64_t bpp = format == 8 ? 1 : format == 24 ? 3 : format == 32 ? 4 : 2;
    // Rows of formats 8 to 24 are whole multiples of 4 pixels so that each
    // starts on a 4-byte boundary; 32-bit rows already do.
    return format == 32 ? std::int64_t{width} * 4 : (std::int64_t{width} + 3) / 4 * 4 * bpp;
}

// Moves a cursor that left the pixels to the middle of the buffer after logging it, so that a
// caller who ignores the error still gets a pointer into the block. A cursor equal to end is
// accepted: with 4 rows of 24 bytes, 96 passes but 120 becomes 48.
std::uint8_t* aImage::CheckedCursor(std::int64_t cursor, const char* underRun, const char* overRun) {
    std::int64_t end = std::int64_t{height_} * stride_;
    if (cursor < 0) {
        ErrorLog.Error(0, underRun);
        cursor = end / 2;
    } else if (cursor > end) {
        ErrorLog.Error(0, overRun);
        cursor = end / 2;
    }
    rowCursor_ = static_cast<std::int32_t>(cursor);
    return pixels_ ? pixels_.get() + rowCursor_ : nullptr;
}

std::uint8_t* aImage::SetOffset(std::int32_t x, std::int32_t y) {
    DropScreenCopy();  // the cursor is how pixels are written
    // For a bottom-up 24-bit image of 4 rows with a stride of 24, the point (1, 0) lies in stored
    // row 3, at byte 72 + 3 = 75. The range check covers the buffer as a whole, so an x beyond the
    // width runs into the next stored row.
    std::int64_t row = orientation_ == 1 ? std::int64_t{y} : std::int64_t{height_} - y - 1;
    std::int64_t cursor = row * stride_ + std::int64_t{x} * bytesPerPixel_;
    return CheckedCursor(cursor, "aImage::SetOffset -> Buffer under run", "aImage::SetOffset -> Buffer OVER run");
}

std::uint8_t* aImage::GetNextRow(std::int32_t direction) {
    DropScreenCopy();
    // Direction 1 goes one row down the picture, any other value one row up; the column stays the
    // same.
    std::int64_t step = direction == 1 ? pitch_ : -std::int64_t{pitch_};
    return CheckedCursor(std::int64_t{rowCursor_} + step, "aImage::GetNextRow -> Buffer under run",
                         "aImage::GetNextRow -> Buffer OVER run");
}

// Does not check y, which must lie in 0..height - 1.
std::uint8_t* aImage::Row(std::int32_t y) const {
    if (!pixels_) return nullptr;
    std::int64_t row = orientation_ == 1 ? std::int64_t{y} : std::int64_t{height_} - y - 1;
    return pixels_.get() + row * stride_;
}

bool aImage::SetClip(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    // Corners may come in either order. The swap has to precede the clamping, which treats the
    // lower and upper edges differently.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    if (x0 < 0)
        x0 = 0;
    else if (x0 > width_ - 1)
        x0 = width_ - 1;
    if (x1 < -1)
        x1 = -1;
    else if (x1 > width_ - 1)
        x1 = width_ - 1;
    if (y0 < 0)
        y0 = 0;
    else if (y0 > height_ - 1)
        y0 = height_ - 1;
    if (y1 < 0)
        y1 = 0;
    else if (y1 > height_ - 1)
        y1 = height_ - 1;
    clip_ = {x0, y0, x1, y1};
    return true;
}

bool aImage::Fill(std::uint32_t colour) {
    if (!pixels_) return true;
    DropScreenCopy();
    std::uint8_t red = static_cast<std::uint8_t>(colour);
    std::uint8_t green = static_cast<std::uint8_t>(colour >> 8);
    std::uint8_t blue = static_cast<std::uint8_t>(colour >> 16);
    // The padding is filled too. A stride holds a whole number of pixels, so the two- and
    // three-byte steps below stay in line from one row to the next.
    std::size_t bytes = static_cast<std::size_t>(std::int64_t{height_} * stride_);
    std::uint8_t* p = pixels_.get();
    if (bits_ == 8) {
        std::memset(p, red, bytes);
    } else if (bits_ == 16) {
        // 5-5-5, the top bit clear.
        std::uint16_t v = static_cast<std::uint16_t>((red & 0xF8) << 7 | (green & 0xF8) << 2 | blue >> 3);
        // Writes the low byte first. Pure red, 0x0000FF, becomes 0x7C00 and is stored as 00 7C.
        for (std::size_t i = 0; i + 1 < bytes; i += 2) {
            p[i] = static_cast<std::uint8_t>(v);
            p[i + 1] = static_cast<std::uint8_t>(v >> 8);
        }
    } else if (bits_ == 24) {
        for (std::size_t i = 0; i + 2 < bytes; i += 3) {
            p[i] = blue;
            p[i + 1] = green;
            p[i + 2] = red;
        }
    }
    return true;
}

bool aImage::SetName(const char* name) {
    // The old name is replaced only once the new object exists, so a failed allocation keeps it.
    auto copy = std::unique_ptr<aString>(new (std::nothrow) aString(name));
    if (!copy) return false;
    name_ = std::move(copy);
    return true;
}

const char* aImage::GetName() const {
    if (!name_ || !name_->Text()) return "";
    return name_->Text();
}

namespace {

// The reader a loose file takes by the last three characters of its name.
aImageFileKind KindByEnding(const char* name) {
    std::size_t n = name ? std::strlen(name) : 0;
    if (n < 3) return aImageFileKind::BMP;
    char e[4];
    for (int i = 0; i < 3; ++i) {
        char c = name[n - 3 + i];
        e[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    e[3] = 0;
    struct Ending {
        const char* text;
        aImageFileKind kind;
    };
    static const Ending kEndings[] = {
        {"bmp", aImageFileKind::BMP}, {"cnm", aImageFileKind::Cin}, {"tga", aImageFileKind::TGA},
        {"bma", aImageFileKind::Bma}, {"tgc", aImageFileKind::Tgc}, {"ci2", aImageFileKind::Cinema},
    };
    for (const Ending& k : kEndings)
        if (std::strcmp(e, k.text) == 0) return k.kind;
    return aImageFileKind::BMP;
}

}  // namespace

bool aImage::Load(const char* name, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                  std::uint8_t option) {
    aImageFileKind kind;
    if (readFrom == 'e') {
        kind = KindByEnding(name);
    } else if (readFrom == 'f') {
        // Every picture in an art archive is a cinema record, whatever its name.
        kind = aImageFileKind::Cinema;
    } else {
        ErrorLog.ErrorLong(10000, "aImage::Load -> Invalid readFrom -> ", static_cast<unsigned char>(readFrom));
        return false;
    }
    aImageFileRegistry::LoadFn load = aImageFileRegistry::Get(kind).load;
    if (!load) {
        ErrorLog.Error(10000, "aImage::Load - ifp == NULL");
        return false;
    }
    // The reader is not given the name as an argument, so it has to be in the image before the
    // call.
    SetName(name);
    aImageFileResult r = load(*this, readFrom, spaceId, loadFrom, option);
    if (r == aImageFileResult::NotCreated) {
        ErrorLog.Error(10000, "aImage::Load - ifp == NULL");
        return false;
    }
    // Any other failure of the reader is returned without a message from here.
    return r == aImageFileResult::Done;
}

bool aImage::Save(const char* name) {
    aImageFileKind kind = KindByEnding(name);
    // The cinema file reader writes nothing: a .ci2 name is saved as a bitmap.
    if (kind == aImageFileKind::Cinema) kind = aImageFileKind::BMP;
    // Has to precede the save call, which receives nothing but the image. A null name keeps the
    // current one, but the format was chosen from the argument and is then a bitmap.
    if (name) SetName(name);
    aImageFileRegistry::SaveFn save = aImageFileRegistry::Get(kind).save;
    aImageFileResult r = save ? save(*this) : aImageFileResult::NotCreated;
    if (r == aImageFileResult::NotCreated) {
        ErrorLog.Error(10000, "aImage::Save - new ");
        return false;
    }
    if (r != aImageFileResult::Done) {
        ErrorLog.Error(10000, "aImage::Save - SaveImage");
        return false;
    }
    return true;
}

bool aImage::NewPallette() {
    // The previous palette is released even if the allocation fails, which leaves none.
    pallette_.reset(new (std::nothrow) aPallette());
    if (!pallette_) {
        ErrorLog.Error(10000, "aImage::NewPallette");
        return false;
    }
    return true;
}

// Takes the nearest source pixel without any filtering. At a factor of 0.5 a 100 x 80 image
// becomes 50 x 40, and target pixel (7, 10) is copied from (14, 20).
std::unique_ptr<aImage> aImage::Zoom(float fx, float fy) {
    if (!pixels_) {
        ErrorLog.Error(10000, "aImage::Zoom -> Image not created");
        return nullptr;
    }
    if (format_ != 24) {
        ErrorLog.Error(10000, "aImage::Zoom -> Pnly 24 bits image is supported");
        return nullptr;
    }
    std::unique_ptr<aImage> zi(new (std::nothrow) aImage());
    if (!zi) {
        ErrorLog.Error(10000, "aImage::Zoom -> zi == NULL");
        return nullptr;
    }
    // Factors that are not finite or give a size out of range make an
    // impossible size, which Create refuses.
    auto scaled = [](std::int32_t n, float f) -> std::int32_t {
        double v = static_cast<double>(n) * static_cast<double>(f);
        // Written as a negated comparison so that NaN is caught as well. A size that truncates to
        // 0, such as 3 * 0.25, is refused by Create in the same way.
        if (!(v >= 0.0) || v > 2147483647.0) return 0;
        return static_cast<std::int32_t>(v);
    };
    std::int32_t nw = scaled(width_, fx);
    std::int32_t nh = scaled(height_, fy);
    if (!zi->Create(24, 2, nw, nh)) {
        ErrorLog.Error(10000, "aImage::Zoom -> Can not create image");
        return nullptr;
    }
    // The last row is left black, as the thumbnails always were.
    std::uint8_t* dst = zi->SetOffset(0, 0);
    for (std::int32_t y = 0; y + 1 < nh; ++y) {
        std::int32_t sy = static_cast<std::int32_t>(static_cast<float>(y) / fy);
        // Float rounding can bring the quotient up to height_ itself; the clamp keeps the read on
        // the last row. The column below is treated alike.
        if (sy > height_ - 1) sy = height_ - 1;
        const std::uint8_t* src = Row(sy);
        for (std::int32_t x = 0; x < nw; ++x) {
            std::int32_t sx = static_cast<std::int32_t>(static_cast<float>(x) / fx);
            if (sx > width_ - 1) sx = width_ - 1;
            std::memcpy(dst + x * 3, src + sx * 3, 3);
        }
        if (y + 2 < nh) dst = zi->GetNextRow(1);
    }
    return zi;
}
