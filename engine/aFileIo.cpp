/*
 * Reads and writes one platform file at a position kept here, not in the file. Read and Write seek
 * to that position before each transfer and move it on only when the full count went through, so a
 * failed transfer can be repeated from the same place. Seek changes just the stored position.
 */
#include "engine/aFileIo.h"

#include "engine/ByteReader.h"
#include "engine/aErrorLog.h"
#include "platform/Platform.h"

aFileIo::aFileIo() = default;

aFileIo::~aFileIo() = default;

bool aFileIo::Open(const char* name, std::uint32_t access) {
    if (!name) return false;
    // Access other than write or read-write falls back to reading; write alone empties an existing
    // file.
    plat::OpenMode mode = plat::OpenMode::Read;
    if (access == (GENERIC_READ | GENERIC_WRITE))
        mode = plat::OpenMode::ReadWrite;
    else if (access == GENERIC_WRITE)
        mode = plat::OpenMode::CreateTruncate;
    file_ = plat::Files().Open(name, mode);
    if (!file_) {
        ErrorLog.Error(3, name);
        return false;
    }
    name_ = std::make_unique<aString>(name);
    position_ = 0;
    return true;
}

bool aFileIo::Close() {
    if (!file_) return false;
    file_.reset();
    return true;
}

bool aFileIo::Read(void* dst, std::int32_t n) {
    if (!file_ || n < 0) return false;
    if (file_->Seek(position_, plat::SeekFrom::Begin) < 0) return false;
    std::int64_t got = file_->Read(dst, static_cast<std::size_t>(n));
    // A short read counts as failure, though dst may already hold part of the data.
    if (got != n) return false;
    position_ += n;
    return true;
}

bool aFileIo::Write(const void* src, std::int32_t n) {
    if (!file_ || n < 0) return false;
    if (file_->Seek(position_, plat::SeekFrom::Begin) < 0 ||
        file_->Write(src, static_cast<std::size_t>(n)) != n) {
        ErrorLog.Error(5, "");
        return false;
    }
    position_ += n;
    return true;
}

// Method 0 counts from the start, 1 from the current position, others from the end: offset -8 in a
// 100-byte file gives 92.
std::int32_t aFileIo::Seek(std::int32_t offset, std::int32_t method) {
    if (method == 0) {
        position_ = offset;
    } else if (method == 1) {
        position_ += offset;
        if (position_ < 0) position_ = 0;
    } else if (file_) {
        std::int64_t size = file_->Size();
        std::int64_t target = size + offset;
        position_ = target < 0 ? 0 : static_cast<std::int32_t>(target);
    }
    return position_ < 0 ? 0 : position_;
}

bool aFileIo::ReadU32(std::uint32_t& v) {
    std::uint8_t b[4];
    if (!Read(b, 4)) {
        v = 0;
        return false;
    }
    v = LoadLE32(b);
    return true;
}

bool aFileIo::WriteU32(std::uint32_t v) {
    std::uint8_t b[4];
    StoreLE32(b, v);
    return Write(b, 4);
}
