/*
 * Loads a panorama image from a stream and moves its codes into and out of a base image. Read
 * parses and normalises the header, checks it, and only then allocates and fills the buffer, so
 * the sizes used for allocation come from checked fields. The rectangle in the header ties an
 * image to its place in the base map, where one 16-bit code covers 4 pixels of a row. Buffer
 * memory can be lent before a load and taken back afterwards.
 */
#include "engine/panorama/CLumorixImageHeader.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <limits>

#include "engine/core/ByteReader.h"
#include "engine/panorama/CLumorixFile.h"
#include "engine/core/aErrorLog.h"

namespace {

// Log calls take 32-bit numbers; clamping keeps a huge value looking huge instead of wrapping to a
// harmless one.
std::int32_t Saturate(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// The base image is indexed as 512 codes a row with a 12-bit row mask.
constexpr std::uint32_t kBaseWidth = 2048;
constexpr std::uint32_t kBaseMaxHeight = 4096;

}  // namespace

void CLumorixImageHeader::ParseHeader(std::span<const std::uint8_t, kHeaderBytes> bytes) {
    const std::uint8_t* p = bytes.data();
    auto f32 = [](const std::uint8_t* q) { return std::bit_cast<float>(LoadLE32(q)); };
    width = LoadLE32(p + 0);
    height = LoadLE32(p + 4);
    bytesPerPixel = LoadLE32(p + 8);
    angle1 = f32(p + 12);
    angle2 = f32(p + 16);
    angle3 = f32(p + 20);
    angle4 = f32(p + 24);
    x0 = static_cast<std::int32_t>(LoadLE32(p + 28));
    x1 = static_cast<std::int32_t>(LoadLE32(p + 32));
    y0 = static_cast<std::int32_t>(LoadLE32(p + 36));
    y1 = static_cast<std::int32_t>(LoadLE32(p + 40));
    // The stored size and stride (offsets 44 and 48) are recomputed.
    Normalise();
}

// A rectangle 256 pixels wide and 100 rows high at 2 bytes a pixel gets stride 512 and size 51200.
// Its code map is a quarter of that, 12800 bytes.
void CLumorixImageHeader::Normalise() {
    if (x1 == 0) x1 = static_cast<std::int32_t>(width);
    if (y1 == 0) y1 = static_cast<std::int32_t>(height);
    // Any header field may be anything here; the checks come after, and a
    // product out of range saturates so that they still see it as too big.
    auto times = [](std::int64_t a, std::int64_t b) {
        std::int64_t r;
        if (!__builtin_mul_overflow(a, b, &r)) return r;
        // The sign of the true product picks the end of the range: negative when exactly one
        // factor is negative.
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    };
    stride = times(static_cast<std::int64_t>(x1) - x0, static_cast<std::int64_t>(bytesPerPixel));
    size = times(static_cast<std::int64_t>(y1) - y0, stride);
}

// Later tests lean on earlier ones: once the rectangle is known to be ordered and not negative, x1
// and y1 can be cast to unsigned and only their upper ends need comparing with the base.
bool CLumorixImageHeader::CheckHeader(bool base, const CLumorixImageHeader* within) const {
    if (bytesPerPixel != 2) {
        ErrorLog.ErrorLong(0, "CLumorixImageHeader::Read -> Wrong bytes per pixel", Saturate(bytesPerPixel));
        return false;
    }
    // A width or height above 2^31 arrives here as a negative x1 or y1.
    if (x0 < 0 || x1 < x0 || static_cast<std::int64_t>(x1) > width || y0 < 0 || y1 < y0 ||
        static_cast<std::int64_t>(y1) > height) {
        ErrorLog.Error4Int(0, "CLumorixImageHeader::Read -> Wrong rectangle", x0, y0, x1, y1);
        return false;
    }
    // Columns are divided by 4 to find codes, so an edge between two multiples of 4 would have no
    // code of its own.
    if ((x0 & 3) || (x1 & 3)) {
        ErrorLog.Error2Int(0, "CLumorixImageHeader::Read -> Rectangle not on 4 pixels", x0, x1);
        return false;
    }
    if (base) {
        if (width != kBaseWidth) {
            ErrorLog.ErrorLong(0, "CLumorixImageHeader::Read -> Wrong base width", Saturate(width));
            return false;
        }
        if (height < 2 || height > kBaseMaxHeight) {
            ErrorLog.ErrorLong(0, "CLumorixImageHeader::Read -> Wrong base height", Saturate(height));
            return false;
        }
        if (x0 != 0 || y0 != 0 || static_cast<std::uint32_t>(x1) != width ||
            static_cast<std::uint32_t>(y1) != height) {
            ErrorLog.Error4Int(0, "CLumorixImageHeader::Read -> Base image not whole", x0, y0, x1, y1);
            return false;
        }
        // The spans are divisors of the projection.
        if (!std::isfinite(angle1) || !std::isfinite(angle2) || !std::isfinite(angle3) || !std::isfinite(angle4) ||
            !(angle2 > angle1) || !(angle4 > angle3)) {
            ErrorLog.Error(0, "CLumorixImageHeader::Read -> Wrong base angles");
            return false;
        }
    }
    if (within && (static_cast<std::int64_t>(x1) > within->width || static_cast<std::int64_t>(y1) > within->height)) {
        ErrorLog.Error4Int(0, "CLumorixImageHeader::Read -> Rectangle outside base", x0, y0, x1, y1);
        return false;
    }
    return true;
}

// The stream holds the code map before the codebook, while the buffer holds the codebook first.
// The two reads therefore go to different places in the buffer.
bool CLumorixImageHeader::Read(CLumorixFileBase* stream, bool withCodebook, const CLumorixImageHeader* within) {
    Free();
    std::uint8_t raw[kHeaderBytes];
    if (!stream || stream->fread(raw, kHeaderBytes, 1) != 1) {
        ErrorLog.Error(0, "CLumorixImageHeader::Read -> Can not read header");
        return false;
    }
    ParseHeader(std::span<const std::uint8_t, kHeaderBytes>(raw));
    if (!CheckHeader(withCodebook, within)) return false;
    if (!AllocBuffer(withCodebook)) return false;
    const std::size_t mapBytes = static_cast<std::size_t>(CodeMapBytes());
    // An empty rectangle passes the checks and has no map. The read is skipped because fread
    // returns 0 for a size of 0, which would look like a failure.
    if (mapBytes && stream->fread(codeMap_, mapBytes, 1) != 1) {
        ErrorLog.Error(0, "CLumorixImageHeader::Read -> Can not read code map");
        Free();
        return false;
    }
    if (withCodebook && stream->fread(buffer_.data(), kCodebookBytes, 1) != 1) {
        ErrorLog.Error(0, "CLumorixImageHeader::Read -> Can not read codebook");
        Free();
        return false;
    }
    // Set only after the reads succeed, since AllocBuffer clears it through Free and Codebook()
    // relies on it.
    hasCodebook_ = withCodebook ? 1 : 0;
    return true;
}

std::uint8_t* CLumorixImageHeader::AllocBuffer(bool withCodebook) {
    Free();
    // A base image 1024 rows high needs 129600 + 1048576 bytes. The limit is tested before the
    // spare bytes are added.
    const std::int64_t n = (withCodebook ? static_cast<std::int64_t>(kCodebookBytes) : 0) + size / 4;
    if (n < 0 || n > kMaxBytes) {
        ErrorLog.ErrorLong(0, "CLumorixImageHeader::AllocBuffer -> numberOfBytes has wrong value ", Saturate(n));
        return nullptr;
    }
    // The spare bytes also keep the buffer from being empty when the map is, so IsLoaded still
    // reports true.
    const std::size_t bytes = static_cast<std::size_t>(n) + kSpareBytes;
    // Lent memory is adopted only if no reallocation is needed; otherwise it is released on the
    // next line. The assign below zeroes it in both cases.
    if (spare_.capacity() >= bytes) buffer_ = std::move(spare_);
    spare_ = {};
    try {
        buffer_.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        buffer_ = {};
        return nullptr;
    }
    // Points into buffer_, so it must be set after the assign, which may move the storage.
    codeMap_ = buffer_.data() + (withCodebook ? kCodebookBytes : 0);
    return buffer_.data();
}

bool CLumorixImageHeader::SetFromHeader(const CLumorixImageHeader& other) {
    width = other.width;
    height = other.height;
    bytesPerPixel = other.bytesPerPixel;
    angle1 = other.angle1;
    angle2 = other.angle2;
    angle3 = other.angle3;
    angle4 = other.angle4;
    x0 = other.x0;
    x1 = other.x1;
    y0 = other.y0;
    y1 = other.y1;
    Normalise();
    // A background holds only the codes under its rectangle; it needs no
    // room for a codebook.
    hasCodebook_ = 0;
    return AllocBuffer(false) != nullptr;
}

void CLumorixImageHeader::Free() {
    buffer_ = {};
    codeMap_ = nullptr;
    hasCodebook_ = 0;
}

// At most one block is handed back: the larger of the image's own buffer and a lent one that was
// not used.
std::vector<std::uint8_t> CLumorixImageHeader::TakeBack() {
    std::vector<std::uint8_t> memory = std::move(buffer_);
    if (spare_.capacity() > memory.capacity()) memory = std::move(spare_);
    spare_ = {};
    Free();
    return memory;
}

namespace {

// Row-by-row copy between an image's packed code map and the base code map
// at the image's rectangle. The headers were checked when read; an image
// that is not inside the base (or not loaded) copies nothing. Copying in,
// rows that hold the codes already are left alone, and the result says
// whether any code changed.
template <bool In>
bool CopyRect(const CLumorixImageHeader& image, const CLumorixImageHeader& base) {
    // Repeats the bounds tests because the header fields are public and may have changed since the
    // read.
    if (!image.IsLoaded() || !base.IsLoaded() || image.y0 >= image.y1 || image.x1 <= image.x0) return false;
    if (image.x0 < 0 || image.y0 < 0 || static_cast<std::int64_t>(image.x1) > base.width ||
        static_cast<std::int64_t>(image.y1) > base.height)
        return false;
    const std::int64_t baseRow = base.width / 4;
    const std::int64_t codes = (static_cast<std::int64_t>(image.x1) - image.x0) / 4;
    // Both maps are measured against their real byte counts before any pointer is formed, so the
    // loop stays inside both buffers.
    if (static_cast<std::int64_t>(image.y1) * baseRow * 2 > base.CodeMapBytes()) return false;
    if ((static_cast<std::int64_t>(image.y1) - image.y0) * codes * 2 > image.CodeMapBytes()) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(codes) * 2;
    std::uint16_t* own = image.CodeMap();
    std::uint16_t* map = base.CodeMap();
    bool changed = false;
    for (std::int64_t y = image.y0; y < image.y1; ++y) {
        // In a base 2048 wide a row has 512 codes: for x0 = 256 and y = 10 the copy starts at code
        // 10 * 512 + 64 = 5184.
        std::uint16_t* at = map + y * baseRow + image.x0 / 4;
        std::uint16_t* row = own + (y - image.y0) * codes;
        if (!In) {
            std::memcpy(row, at, rowBytes);
        } else if (std::memcmp(at, row, rowBytes) != 0) {
            std::memcpy(at, row, rowBytes);
            changed = true;
        }
    }
    return changed;
}

}  // namespace

bool CLumorixImageHeader::CopyIn(CLumorixImageHeader& base) const { return CopyRect<true>(*this, base); }

// Fills this image's own map, which must be allocated already, as SetFromHeader does. The result
// is dropped because it is false for this direction.
void CLumorixImageHeader::CopyOut(const CLumorixImageHeader& base) { CopyRect<false>(*this, base); }
