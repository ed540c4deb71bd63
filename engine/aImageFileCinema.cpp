/*
 * Opens a cinema picture through aCinemaCompression and checks everything that precedes its first
 * record. Init creates the codec, has ReadHeader consume the header, the channel records and the
 * control table, and then sizes the codec's buffer from the width and height found there.
 * LoadImage goes on with the record's type byte and ReadImage, and ends with DeInit whatever the
 * outcome.
 */
#include "engine/aImageFileCinema.h"

#include <new>

#include "engine/ByteReader.h"
#include "engine/aCinemaCompression.h"
#include "engine/aErrorLog.h"
#include "engine/aImage.h"

namespace {

// Upper limit in bytes for the control table; at 8 bytes an entry it allows 1250000 entries.
constexpr std::int64_t kSizeLimit = 10000000;

}  // namespace

aImageFileCinema::aImageFileCinema() = default;

aImageFileCinema::~aImageFileCinema() { DeInit(); }

// A failure after the codec is created leaves it in codec_; LoadImage or the destructor releases
// it through DeInit.
bool aImageFileCinema::Init(const char* name, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                            std::int32_t stream) {
    codec_.reset(new (std::nothrow) aCinemaCompression());
    if (!codec_) {
        ErrorLog.Error(10000, "aImageFileCinema::Init -> pCinCom == NULL");
        return false;
    }
    if (!codec_->Init(name, readFrom, spaceId, loadFrom, stream)) {
        ErrorLog.ErrorString(10000, "aImageFileCinema::Init -> Init", name);
        return false;
    }
    if (!ReadHeader()) {
        ErrorLog.Error(10000, "aImageFileCinema::Init -> ReadHeader");
        return false;
    }
    // The product is taken in 64 bits because the height has no upper limit: 4096 by 1048576 is
    // already 2^32. A 640 by 480 picture asks for 307200 + 128 = 307328 bytes.
    if (!codec_->AllocBuffer(std::int64_t{width_} * height_ + 128)) {
        ErrorLog.Error(10000, "aImageFileCinema::AllocBuffer -> ReadHeader");
        return false;
    }
    if (header_[26] != 0) codec_->SetTControl();
    return true;
}

// The blocks follow one another without gaps, so each must be read in full for the codec to stand
// at the first record. With 2 channels and 10 table entries, 192 + 32 + 80 = 304 bytes are
// consumed.
bool aImageFileCinema::ReadHeader() {
    if (!codec_->Read(header_, kHeaderBytes)) {
        ErrorLog.Error(0, "aImageFileCinema::ReadHeader -> Read Header Failed");
        return false;
    }
    width_ = static_cast<std::int32_t>(LoadLE32(header_ + 17));
    height_ = static_cast<std::int32_t>(LoadLE32(header_ + 21));
    // A stored width with its top bit set turns negative in the cast and is refused here too.
    if (width_ < 0 || width_ > 4096) {
        ErrorLog.Error(0, "aImageFileCinema::ReadHeader -> Read Header Wrong Width");
        return false;
    }
    if (height_ < 0) {
        ErrorLog.Error(0, "aImageFileCinema::ReadHeader -> Read Header Wrong Height");
        return false;
    }
    // The count is a signed byte, so 0xFF becomes -1 and is refused. The upper limit keeps the
    // read inside channels_: 3 records of 16 bytes fill it exactly.
    const std::int32_t channels = static_cast<std::int8_t>(header_[27]);
    if (channels < 0 || channels > kMaxChannels) {
        ErrorLog.ErrorLong(0, "aImageFileCinema::ReadHeader -> Wrong num of Sound Channels", channels);
        return false;
    }
    if (channels > 0 && !codec_->Read(channels_, channels * kChannelBytes)) {
        ErrorLog.Error(0, "aImageFileCinema::ReadHeader -> Read Header Sound Failed");
        return false;
    }
    // The table is read and kept, though nothing reads its entries; a count
    // beyond the size limit cannot be a real table.
    const std::int64_t tableBytes = std::int64_t{LoadLE32(header_ + 28)} * 8;
    // In 32 bits a count of 0x20000000 would wrap to a size of 0 and pass. The limit also makes
    // the later cast to a 32-bit read length lossless.
    if (tableBytes > kSizeLimit) {
        ErrorLog.Error(0, "aImageFileCinema::ReadHeader -> controlTable Alloc failed");
        return false;
    }
    // The 64 extra bytes stay zero and keep the vector non-empty when the table has no entries.
    controlTable_.assign(static_cast<std::size_t>(tableBytes) + 64, 0);
    if (tableBytes > 0 && !codec_->Read(controlTable_.data(), static_cast<std::int32_t>(tableBytes))) {
        ErrorLog.Error(0, "aImageFileCinema::ReadHeader -> Read Control Table Failed");
        return false;
    }
    return true;
}

bool aImageFileCinema::ReadImage(aImage* image, std::int32_t depth, std::uint8_t option) {
    (void)depth, (void)option;
    if (!image) {
        ErrorLog.Error(10000, "aImageFileCinema::ReadImage -> pim == NULL");
        return false;
    }
    // The picture's frame is not decoded by this reader yet: a file whose
    // header passes is refused here.
    ErrorLog.Error(10000, "aImageFileCin::ReadImage");
    return false;
}

void aImageFileCinema::DeInit() {
    if (codec_) codec_->DeInit();
    codec_.reset();
    controlTable_.clear();
}

bool aImageFileCinema::LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                                 std::uint8_t option) {
    // Checked before anything else because the file name comes from the image.
    if (!image) {
        ErrorLog.Error(10000, "aImageFileCinema::LoadImage -> Init -> pim == NULL");
        return false;
    }
    const char* name = image->GetName();
    bool ok = false;
    if (!Init(name, readFrom, spaceId, loadFrom, 0)) {
        ErrorLog.ErrorString(10000, "aImageFileCinema::LoadImage -> Init -> ", name);
    } else {
        std::uint8_t type = 0;
        if (!codec_->Read(&type, 1))
            ErrorLog.ErrorString(10000, "aImageFileCinema::LoadImage -> Can not read Cinema isImage -> ", name);
        else if (type != 'S')
            ErrorLog.ErrorString(10000, "aImageFileCinema::LoadImage -> Cinema compressed image file is corrupted -> ",
                                 name);
        else if (!ReadImage(image, 32, option))
            ErrorLog.ErrorString(10000, "aImageFileCinema::LoadImage -> ReadImage -> ", name);
        else
            ok = true;
    }
    DeInit();
    return ok;
}
