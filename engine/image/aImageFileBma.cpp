/*
 * Unpacks a 16-bit picture stored as a stream of indexes into a table of three-pixel entries.
 * LoadImage drives the work: Init opens the container, reads the record and has ReadHeader fill
 * the size fields, then ReadImage decodes both streams from the container's input and copies
 * pixels into the aImage. ReadImage relies on those fields and on the live container, so it can
 * only follow a successful Init. Header values it can't work with fail the load, while damage
 * found in the streams is logged, sets partial_ and still leaves a loaded picture.
 */
#include "engine/image/aImageFileBma.h"

#include <bit>
#include <cstring>
#include <new>
#include <vector>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"
#include "engine/compression/aSecComLxi.h"

// Constructor and destructor are defined here because the header only forward-declares aSecComLxi,
// and unique_ptr needs the complete type to delete it.
aImageFileBma::aImageFileBma() = default;

aImageFileBma::~aImageFileBma() = default;

bool aImageFileBma::Init(const char* name, char readFrom, std::int32_t spaceId, std::int32_t loadFrom) {
    // A std::string can't be built from a null pointer, so a null name is kept as an empty one.
    name_ = name ? name : "";
    partial_ = false;
    container_.reset(new (std::nothrow) aSecComLxi());
    if (!container_) {
        ErrorLog.Error(10000, "aImageFileBma::Init - psc == NULL");
        return false;
    }
    const bool opened = readFrom == 'f' ? container_->InitArt(name, static_cast<std::uint8_t>(spaceId),
                                                              static_cast<std::uint8_t>(loadFrom))
                                        : container_->Init(name, 1, 0);
    if (!opened) {
        ErrorLog.ErrorString(10000, "aImageFileBma::Init -> Init", name);
        return false;
    }
    // An empty file, or one too short for its header, is no picture.
    if (container_->ReadRec() <= 0 || !ReadHeader()) {
        ErrorLog.ErrorString(10000, "aImageFileBma::Init - Can not read file -> ", name);
        return false;
    }
    return true;
}

// The fields take 22 bytes and the skip 54, together the 76 of kHeaderBytes where the index stream
// begins. Skipping the rest makes a file that ends inside the header fail here.
bool aImageFileBma::ReadHeader() {
    ByteReader rd({container_->GetInput(), container_->GetInputSize()});
    rd.U32(indexBytes_);
    rd.U16(entries_);
    rd.U16(pixelsPerEntry_);
    rd.I32(width_);
    rd.I32(height_);
    rd.U32(lastTwo_);
    rd.U16(last_);
    rd.Skip(54);
    return rd.Ok();
}

bool aImageFileBma::ReadImage(aImage* image) {
    const char* name = name_.c_str();
    // The copy below moves three pixels per index and the header holds the
    // last three: other groups, an empty table or a picture of fewer than
    // three pixels would overrun the table or the picture.
    if (pixelsPerEntry_ != kPixelsPerEntry) {
        ErrorLog.ErrorLong(10000, "aImageFileBma::ReadImage -> Pixels per entry should be 3 ", pixelsPerEntry_);
        return false;
    }
    if (entries_ == 0) {
        ErrorLog.Error(10000, "aImageFileBma::ReadImage -> Table is empty");
        return false;
    }
    // Widened before multiplying, so a large size can't overflow 32 bits. Width and height are
    // also tested singly below, because two negative sizes have a positive product: -4 by -4 gives
    // 16.
    const std::int64_t pixels = std::int64_t{width_} * height_;
    if (width_ < 1 || height_ < 1 || pixels < 3) {
        ErrorLog.Error2Int(10000, "aImageFileBma::ReadImage -> Image is smaller than 3 pixels ", width_, height_);
        return false;
    }
    // One 16-bit index stands for three pixels. A 4 by 4 picture has 16 pixels, so n is 32 / 3 =
    // 10 bytes, which is 5 indexes and 15 pixels.
    const std::int64_t n = pixels * 2 / pixelsPerEntry_;
    if (n > aSecComLxi::kMaxBytes) {
        ErrorLog.ErrorLong(0, "aImageFileBma::ReadImage -> numberOfBytes has wrong value ",
                           static_cast<std::int32_t>(n > 0x7FFFFFFF ? 0x7FFFFFFF : n));
        return false;
    }
    // An image of another size or depth is made anew; one that fits is
    // filled in place.
    if (!image->IsCreated() || image->Width() != width_ || image->Height() != height_ || image->Bits() != 16) {
        if (!CreateImage(image, 16, width_, height_)) {
            ErrorLog.Error(10000, "aImageFileBma::ReadImage - Create");
            return false;
        }
    }

    const std::size_t inputSize = container_->GetInputSize();
    std::vector<std::uint8_t> seq(static_cast<std::size_t>(n + kSpare), 0);
    // Literals as wide as the table's entry count needs.
    const int indexBits = std::bit_width(static_cast<unsigned>(entries_));
    // Stream positions are given to the decoder in bits from the start of the input, hence the
    // factors of 8.
    const std::int64_t seqStart = std::int64_t{kHeaderBytes} * 8;
    const std::int64_t seqEnd = seqStart + std::int64_t{indexBytes_} * 8;
    const std::int64_t seqBytes = container_->DecodeImage(seqStart, seqEnd, seq.data(), seq.size(), indexBits, 6);
    if (seqBytes > n + kSlackBytes) {
        ErrorLog.ErrorString(10000, "!!!!!!! -> aImageFileBma::ReadImage -> MEM ERROR SEQ ", name);
        partial_ = true;
    }

    const std::int64_t tableSize = std::int64_t{pixelsPerEntry_} * entries_ * 2;
    std::vector<std::uint8_t> table(static_cast<std::size_t>(tableSize + kSpare), 0);
    const std::int64_t lengthAt = std::int64_t{kHeaderBytes} + indexBytes_;
    std::uint32_t tableBytes = 0;
    // The table's byte length stands right after the index stream. If the file ends before it, the
    // length stays 0 and the check on tableEnd below marks the picture as partial.
    if (lengthAt + 4 <= static_cast<std::int64_t>(inputSize)) tableBytes = LoadLE32(container_->GetInput() + lengthAt);
    const std::int64_t tableStart = (lengthAt + 4) * 8;
    const std::int64_t tableEnd = tableStart + std::int64_t{tableBytes} * 8;
    if (tableEnd > static_cast<std::int64_t>(inputSize) * 8) {
        ErrorLog.ErrorString(10000, "aImageFileBma::ReadImage -> Streams run past the end of the file -> ", name);
        partial_ = true;
    }
    // The table is coded with 16-bit literals, one whole pixel each.
    const std::int64_t corBytes = container_->DecodeImage(tableStart, tableEnd, table.data(), table.size(), 16, 6);
    if (corBytes > tableSize + kSlackBytes) {
        ErrorLog.ErrorString(10000, "!!!!!!! -> aImageFileBma::ReadImage -> MEM ERROR COR ", name);
        partial_ = true;
    }

    // The indexes give one run of pixels, laid out row by row at the image's
    // stride: for widths that are multiples of 4 that is one flat run.
    std::uint8_t* const base = image->Pixels();
    const std::int64_t stride = image->Stride();
    std::int64_t x = 0, y = 0;
    // Writes one pixel and steps on, moving to the next stored row when the width is reached, so
    // callers need not care where an entry crosses a row end.
    auto put = [&](const std::uint8_t* px) {
        std::memcpy(base + y * stride + x * 2, px, 2);
        if (++x == width_) {
            x = 0;
            ++y;
        }
    };
    bool badIndex = false;
    const std::int64_t count = n / 2;
    for (std::int64_t k = 0; k < count; ++k) {
        std::uint32_t index = LoadLE16(seq.data() + k * 2);
        // An index outside the table is drawn as entry 0, which keeps the read below inside the
        // table. Only the first is logged, so a damaged stream doesn't flood the log.
        if (index >= entries_) {
            if (!badIndex) ErrorLog.ErrorLong(10000, "aImageFileBma::ReadImage -> Index beyond the table ", index);
            badIndex = true;
            partial_ = true;
            index = 0;
        }
        // An entry is three pixels of two bytes, hence 6.
        const std::uint8_t* entry = table.data() + index * 6;
        put(entry);
        put(entry + 2);
        put(entry + 4);
    }
    // The last three pixels come from the header.
    std::uint8_t tail[6];
    StoreLE32(tail, lastTwo_);
    StoreLE16(tail + 4, last_);
    // The position is set afresh because the loop can stop up to two pixels short. With 16 pixels
    // at width 4, the tail starts at pixel 13, x = 1 and y = 3, and overwrites two pixels the loop
    // has already written.
    x = (pixels - 3) % width_;
    y = (pixels - 3) / width_;
    put(tail);
    put(tail + 2);
    put(tail + 4);
    return true;
}

bool aImageFileBma::LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                              std::uint8_t option) {
    (void)option;
    if (!image) {
        ErrorLog.Error(10000, "aImageFileBma::LoadImage -> pim == NULL");
        return false;
    }
    const char* name = image->GetName();
    bool ok = false;
    if (!Init(name, readFrom, spaceId, loadFrom))
        ErrorLog.ErrorString(10000, "aImageFileBma::LoadImage -> Init ", name);
    else if (!ReadImage(image))
        ErrorLog.Error(10000, "aImageFileBma::LoadImage -> ReadImage");
    else
        ok = true;
    // Released on success and failure alike; partial_ stays, so Partial() can still be asked after
    // the load.
    container_.reset();
    return ok;
}
