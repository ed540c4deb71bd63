#include "engine/cinema/aImageFileCinema.h"

#include <cstring>
#include <new>
#include <span>

#include "engine/core/ByteReader.h"
#include "engine/cinema/aCinemaCompression.h"
#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"

namespace {

// Sizes taken from the header are refused above this, as every size read
// from a file is.
constexpr std::int64_t kSizeLimit = 10000000;

}  // namespace

aImageFileCinema::aImageFileCinema() = default;

aImageFileCinema::~aImageFileCinema() { DeInit(); }

bool aImageFileCinema::Init(const char* name, char readSource, std::int32_t spaceId, std::int32_t loadFrom,
                            std::int32_t stream) {
    DeInit();
    codec_.reset(new (std::nothrow) aCinemaCompression());
    if (!codec_) {
        ErrorLog.Error(10000, "aImageFileCinema::Init -> pCinCom == NULL");
        return false;
    }
    if (!codec_->Init(name, readSource, spaceId, loadFrom, stream)) {
        ErrorLog.ErrorString(10000, "aImageFileCinema::Init -> Init", name);
        return false;
    }
    if (!ReadHeader()) {
        ErrorLog.Error(10000, "aImageFileCinema::Init -> ReadHeader");
        return false;
    }
    // The grid of a frame as large as the picture, in 64 bits: width and
    // height come from the file.
    const std::int64_t seqBytes = std::int64_t{width_} * height_ + 128;
    if (seqBytes > kSizeLimit || !codec_->AllocBuffer(seqBytes)) {
        ErrorLog.Error(10000, "aImageFileCinema::AllocBuffer -> ReadHeader");
        return false;
    }
    if (header_[26] != 0) codec_->SetTControl();
    return true;
}

bool aImageFileCinema::ReadHeader() {
    if (!codec_->Read(header_, kHeaderSize)) {
        ErrorLog.Error(0, "aImageFileCinema::ReadHeader -> Read Header Failed");
        return false;
    }
    width_ = static_cast<std::int32_t>(LoadLE32(header_ + 17));
    height_ = static_cast<std::int32_t>(LoadLE32(header_ + 21));
    // A picture without width or height is no picture: a file of zeros
    // would otherwise pass as a movie of nothing.
    if (width_ <= 0 || width_ > kMaxWidth) {
        ErrorLog.Error(0, "aImageFileCinema::ReadHeader -> Read Header Wrong Width");
        return false;
    }
    if (height_ <= 0) {
        ErrorLog.Error(0, "aImageFileCinema::ReadHeader -> Read Header Wrong Height");
        return false;
    }
    channels_ = static_cast<std::int8_t>(header_[27]);
    if (channels_ < 0 || channels_ > kMaxChannels) {
        ErrorLog.ErrorLong(0, "aImageFileCinema::ReadHeader -> Wrong num of Sound Channels", channels_);
        return false;
    }
    if (channels_ > 0 && !codec_->Read(channelRecords_, channels_ * kChannelSize)) {
        ErrorLog.Error(0, "aImageFileCinema::ReadHeader -> Read Header Sound Failed");
        return false;
    }
    // The table's size comes from the file: computed in 64 bits and bounded
    // before anything is allocated.
    controlEntries_ = LoadLE32(header_ + 28);
    const std::int64_t tableBytes = std::int64_t{controlEntries_} * 8;
    if (tableBytes + 64 > kSizeLimit) {
        ErrorLog.Error(0, "aImageFileCinema::ReadHeader -> controlTable Alloc failed");
        return false;
    }
    controlTable_.assign(static_cast<std::size_t>(tableBytes + 64), 0);
    if (tableBytes > 0 && !codec_->Read(controlTable_.data(), static_cast<std::int32_t>(tableBytes))) {
        ErrorLog.Error(0, "aImageFileCinema::ReadHeader -> Read Control Table Failed");
        return false;
    }
    return true;
}

bool aImageFileCinema::ReadImage(aImage* image, std::int32_t depth, std::uint8_t option) {
    if (!image) {
        ErrorLog.Error(10000, "aImageFileCinema::ReadImage -> pim == NULL");
        return false;
    }
    if (!codec_) {
        ErrorLog.Error(10000, "aImageFileCin::ReadImage");
        return false;
    }
    if (!image->IsCreated()) {
        if (!CreateImage(image, depth == 32 ? 32 : 24, width_, height_)) {
            ErrorLog.Error(10000, "aImageFileCinema::ReadImage - Create");
            return false;
        }
    }
    // The frame's rows must fit the image's rows; the spare bytes after them
    // are no part of the picture.
    if (option != 3) {
        const std::span<std::uint8_t> dst(image->Pixels(),
                                          static_cast<std::size_t>(std::int64_t{image->Stride()} * image->Height()));
        if (!codec_->SControl(dst, depth)) {
            ErrorLog.Error(10000, "aImageFileCin::ReadImage");
            return false;
        }
        return true;
    }
    // For the screen: decoded into a block of the image's size, then each
    // row copied into place and pre-multiplied.
    const std::int32_t stride = image->Stride();
    const std::int32_t rows = image->Height();
    const std::int64_t tmpBytes = std::int64_t{stride} * rows + 64;
    std::unique_ptr<std::uint8_t[]> tmp(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(tmpBytes)]());
    if (!tmp) {
        ErrorLog.Error(10000, "aImageFileCinema::ReadImage -> tmpImg == NULL");
        return false;
    }
    if (!codec_->SControl(std::span<std::uint8_t>(tmp.get(), static_cast<std::size_t>(tmpBytes - 64)), depth)) {
        ErrorLog.Error(10000, "aImageFileCin::ReadImage");
        return false;
    }
    // Only 32-bit pixels can be pre-multiplied; an image of another depth
    // keeps the rows as decoded.
    const bool convert = image->Bits() == 32;
    const PreAlpha32 pre(*image);
    for (std::int32_t i = 0; i < rows; ++i) {
        std::uint8_t* row = convert ? pre.Row(i) : StoredRow(*image, i);
        std::memcpy(row, tmp.get() + static_cast<std::size_t>(i) * stride, static_cast<std::size_t>(stride));
        if (convert) pre.RowDone(row);
    }
    if (convert) pre.Finish();
    return true;
}

void aImageFileCinema::DeInit() {
    if (codec_) {
        codec_->DeInit();
        codec_.reset();
    }
    controlTable_.clear();
    controlTable_.shrink_to_fit();
}

bool aImageFileCinema::LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                                 std::uint8_t option) {
    if (!image) {
        ErrorLog.Error(10000, "aImageFileCinema::LoadImage -> Init -> pim == NULL");
        return false;
    }
    const char* name = image->GetName();
    bool ok = false;
    std::uint8_t type = 0;
    if (!Init(name, readFrom, spaceId, loadFrom, 0)) {
        ErrorLog.ErrorString(10000, "aImageFileCinema::LoadImage -> Init -> ", name);
    } else if (!codec_->Read(&type, 1)) {
        ErrorLog.ErrorString(10000, "aImageFileCinema::LoadImage -> Can not read Cinema isImage -> ", name);
    } else if (type == 'S') {
        ok = ReadImage(image, 32, option);
        if (!ok) ErrorLog.ErrorString(10000, "aImageFileCinema::LoadImage -> ReadImage -> ", name);
    } else {
        ErrorLog.ErrorString(10000, "aImageFileCinema::LoadImage -> Cinema compressed image file is corrupted -> ",
                             name);
    }
    DeInit();
    return ok;
}
