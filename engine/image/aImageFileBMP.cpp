#include "engine/image/aImageFileBMP.h"

#include <limits>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"

namespace {

// A row in the file: whole bytes rounded up to a multiple of 4.
std::int64_t FileRowLength(std::int64_t width, std::int64_t bytesPerPixel) {
    return (width * bytesPerPixel + 3) / 4 * 4;
}

}  // namespace

bool aImageFileBMP::LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                              std::uint8_t option) {
    (void)readFrom, (void)spaceId, (void)loadFrom, (void)option;
    partial_ = false;
    if (!image) {
        ErrorLog.Error(10000, "aImageFileBMP::LoadImage -> pim == NULL");
        return false;
    }
    // A file that did not open is not the end: the header read fails next
    // and says so.
    if (!Open(image->GetName(), GENERIC_READ)) ErrorLog.ErrorString(10000, "aImageFileBMP::LoadImage - Open", image->GetName());
    const char* failed = nullptr;
    if (!ReadHeader())
        failed = "aImageFileBMP::LoadImage - ReadHeader";
    else if (!ReadInfo())
        failed = "aImageFileBMP::LoadImage - ReadInfo";
    else if (ReadPallette(image), !ReadImage(image))
        failed = "aImageFileBMP::LoadImage - ReadImage";
    Close();
    if (failed) {
        ErrorLog.Error(10000, failed);
        return false;
    }
    return true;
}

bool aImageFileBMP::ReadHeader() {
    Seek(0, 0);
    if (!Read(fileHeader_, kFileHeaderBytes)) {
        ErrorLog.Error(10000, "aImageFileBMP::ReadHeader-1");
        return false;
    }
    if (LoadLE16(fileHeader_) != kType) {
        ErrorLog.Error(10000, "aImageFileBMP::ReadHeader-2");
        return false;
    }
    return true;
}

bool aImageFileBMP::ReadInfo() {
    if (!Read(info_, kInfoBytes)) {
        ErrorLog.Error(10000, "aImageFileBMP::ReadInfo");
        return false;
    }
    width_ = static_cast<std::int32_t>(LoadLE32(info_ + 4));
    height_ = static_cast<std::int32_t>(LoadLE32(info_ + 8));
    bits_ = LoadLE16(info_ + 14);
    // Run-length or bit-field rows would be taken for plain pixels and come
    // out as noise; the game's own bitmaps are never compressed.
    if (const std::uint32_t compression = LoadLE32(info_ + 16); compression != 0) {
        ErrorLog.ErrorLong(10000, "aImageFileBMP::ReadInfo -> Compression not supported ",
                           static_cast<std::int32_t>(compression));
        return false;
    }
    return true;
}

bool aImageFileBMP::ReadPallette(aImage* image) {
    if (bits_ > 8) return true;
    image->NewPallette();
    const std::uint32_t used = LoadLE32(info_ + 32);
    const std::int64_t count = used == 0 ? 256 : used;
    aPallette* pal = image->GetPallette();
    // A palette holds 256 colours: the entries of a longer table are read
    // up to there and the rest skipped, so the rows are still found.
    const std::int64_t kept = pal ? (count < 256 ? count : 256) : 0;
    if (pal) {
        pal->count = static_cast<std::int32_t>(kept);
        // One read for the table: a table cut by the end of the file leaves
        // its missing entries black, as byte reads there would give 0.
        std::uint8_t table[256 * 4] = {};
        CacheRead(table, static_cast<std::int32_t>(kept * 4));
        for (std::int64_t i = 0; i < kept; ++i) {
            aPallette::Entry& e = pal->entries[i];
            e.blue = table[i * 4];
            e.green = table[i * 4 + 1];
            e.red = table[i * 4 + 2];
        }
    }
    const std::int64_t skip = (count - kept) * 4;
    if (skip > 0) {
        // A table reaching beyond any file leaves nothing to read.
        if (skip > std::numeric_limits<std::int32_t>::max() - Tell())
            Seek(0, 2);
        else
            Seek(static_cast<std::int32_t>(skip), 1);
    }
    return true;
}

bool aImageFileBMP::ReadImage(aImage* image) {
    std::int32_t format;
    switch (bits_) {
        case 1:
            ErrorLog.Error(10000, "aImageFileBMP::ReadImage - NOT SUPPORTED 1 Bit");
            return false;
        case 4:
            ErrorLog.Error(10000, "aImageFileBMP::ReadImage - NOT SUPPORTED 4 Bit");
            return false;
        case 8:
        case 24:
            format = bits_;
            break;
        default:
            ErrorLog.Error(10000, "aImageFileBMP::ReadImage - Switch Default");
            return false;
    }
    if (!CreateImage(image, format, width_, height_)) {
        ErrorLog.Error(10000, "aImageFileBMP::ReadImage - Create");
        return false;
    }
    rowLength_ = FileRowLength(width_, format / 8);
    // A cut file keeps the rows read so far: the picture counts as loaded.
    for (std::int32_t i = 0; i < height_; ++i) {
        if (!Read(StoredRow(*image, i), static_cast<std::int32_t>(rowLength_))) {
            ErrorLog.Error(10000, "aImageFileBMP::ReadRow256");
            partial_ = true;
            break;
        }
    }
    return true;
}

std::int32_t aImageFileBMP::ColoursToWrite(const aImage& image) {
    if (image.Bits() > 8) return 0;
    const aPallette* pal = image.GetPallette();
    // The reader takes 0 colours as 256, so a palette is written whole
    // unless it names a count the reader can take back.
    if (!pal || pal->count < 1 || pal->count > 256) return 256;
    return pal->count;
}

bool aImageFileBMP::SaveImage(aImage* image) {
    if (!image) {
        ErrorLog.Error(10000, "aImageFileBMP::SaveImage - pim == NULL");
        return false;
    }
    if (!Open(image->GetName(), GENERIC_WRITE)) {
        ErrorLog.Error(10000, "aImageFileBMP::SaveImage - Open");
        return false;
    }
    const char* failed = nullptr;
    if (!WriteHeader(0, 0))
        failed = "aImageFileBMP::SaveImage - WriteHeader";
    else if (!WriteInfo(*image))
        failed = "aImageFileBMP::SaveImage - WriteInfo";
    else if (!WritePallette(*image))
        failed = "aImageFileBMP::SaveImage - WritePallette";
    else if (!WriteImage(*image))
        failed = "aImageFileBMP::SaveImage - WriteImage";
    else {
        const std::uint32_t size = static_cast<std::uint32_t>(Tell());
        const std::uint32_t offset = 54 + 4 * static_cast<std::uint32_t>(ColoursToWrite(*image));
        if (!WriteHeader(size, offset)) failed = "aImageFileBMP::SaveImage - WriteHeader - 2";
    }
    Close();
    if (failed) {
        ErrorLog.Error(10000, failed);
        return false;
    }
    return true;
}

bool aImageFileBMP::WriteHeader(std::uint32_t size, std::uint32_t dataOffset) {
    StoreLE16(fileHeader_, kType);
    StoreLE32(fileHeader_ + 2, size);
    StoreLE16(fileHeader_ + 6, 0);
    StoreLE16(fileHeader_ + 8, 0);
    StoreLE32(fileHeader_ + 10, dataOffset);
    Seek(0, 0);
    if (!Write(fileHeader_, kFileHeaderBytes)) {
        ErrorLog.Error(10000, "aImageFileBMP::WriteHeader");
        return false;
    }
    return true;
}

bool aImageFileBMP::WriteInfo(const aImage& image) {
    width_ = image.Width();
    height_ = image.Height();
    bits_ = image.Bits();
    rowLength_ = FileRowLength(width_, image.BytesPerPixel());
    StoreLE32(info_, kInfoBytes);
    StoreLE32(info_ + 4, static_cast<std::uint32_t>(width_));
    // Always bottom row first with a positive height, whatever the image's
    // own orientation: the one layout the reader reads.
    StoreLE32(info_ + 8, static_cast<std::uint32_t>(height_));
    StoreLE16(info_ + 12, 1);
    StoreLE16(info_ + 14, static_cast<std::uint16_t>(bits_));
    StoreLE32(info_ + 16, 0);
    StoreLE32(info_ + 20, static_cast<std::uint32_t>(rowLength_ * height_));
    StoreLE32(info_ + 24, 0);
    StoreLE32(info_ + 28, 0);
    StoreLE32(info_ + 32, static_cast<std::uint32_t>(ColoursToWrite(image)));
    StoreLE32(info_ + 36, 0);
    if (!Write(info_, kInfoBytes)) {
        ErrorLog.Error(10000, "aImageFileBMP::WriteInfo");
        return false;
    }
    return true;
}

bool aImageFileBMP::WritePallette(const aImage& image) {
    const std::int32_t n = ColoursToWrite(image);
    if (n == 0) return true;
    const aPallette* pal = image.GetPallette();
    std::uint8_t table[256 * 4];
    for (std::int32_t i = 0; i < n; ++i) {
        // Without a palette the indexes are written as grey levels.
        const aPallette::Entry e = pal ? pal->entries[i]
                                       : aPallette::Entry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                                                          static_cast<std::uint8_t>(i)};
        table[i * 4] = e.blue;
        table[i * 4 + 1] = e.green;
        table[i * 4 + 2] = e.red;
        table[i * 4 + 3] = 0;
    }
    return Write(table, n * 4);
}

bool aImageFileBMP::WriteImage(const aImage& image) {
    if (!image.IsCreated()) {
        ErrorLog.Error(10000, "aImageFileBMP::WriteImage");
        return false;
    }
    for (std::int32_t y = height_ - 1; y >= 0; --y) {
        if (!Write(image.Row(y), static_cast<std::int32_t>(rowLength_))) {
            ErrorLog.Error(10000, "aImageFileBMP::WriteImageRow");
            ErrorLog.Error(10000, "aImageFileBMP::WriteImage");
            return false;
        }
    }
    return true;
}
