/*
 * Serves one archive record as a file held wholly in memory. Open has the application's art
 * handler load the block, Read, Seek and GetBuffer then work on it through one position, and
 * DeInit frees it, as do the destructor and the next Open.
 */
#include "engine/file/aFileIoArt.h"

#include <cstring>
#include <new>

#include "engine/file/aArt.h"
#include "engine/file/aArtHandler.h"
#include "engine/core/aErrorLog.h"

aFileIoArt::~aFileIoArt() { DeInit(); }

const char* aFileIoArt::NameText() const { return name_ && name_->Text() ? name_->Text() : "NO NAME"; }

bool aFileIoArt::Open(const char* name, std::uint8_t readSource, std::int32_t spaceId, std::int32_t loadFrom) {
    DeInit();
    name_.reset(new (std::nothrow) aString(name));
    readSource_ = readSource;
    spaceId_ = static_cast<std::uint8_t>(spaceId);
    readCounter_ = 1;
    aArtHandler* art = GetAppArtHandler();
    data_ = art ? art->GetData(name, spaceId, loadFrom) : nullptr;
    if (!data_) {
        ErrorLog.ErrorString(spaceId, "aFileIoArt::Open -> datbuf == 0 -> ", name);
        return false;
    }
    // Must be taken before any other GetRec, which would overwrite the shared size. The block's 64
    // slack bytes are not counted.
    size_ = aArt::LastRecSize();
    readSize_ = size_;
    position_ = 0;
    return true;
}

// All or nothing: with 100 bytes and the position at 90, 10 bytes are read and 11 are refused, the
// position staying at 90.
bool aFileIoArt::Read(void* dst, std::int32_t n) {
    const std::int64_t end = static_cast<std::int64_t>(position_) + n;
    if (n < 0 || end < 0 || end > size_) return false;
    if (!data_) {
        ErrorLog.ErrorString(size_, "aFileIoArt::Read -> datbuf == NULL", NameText());
        return false;
    }
    if (n > 0) std::memcpy(dst, data_ + position_, static_cast<std::size_t>(n));
    position_ = static_cast<std::int32_t>(end);
    return true;
}

std::int32_t aFileIoArt::Seek(std::int32_t offset, std::int32_t method) {
    std::int64_t target;
    switch (method) {
        case 0: target = offset; break;
        case 1: target = static_cast<std::int64_t>(position_) + offset; break;
        // The offset counts back from the end: 10 in a record of 100 bytes gives 90.
        case 2: target = static_cast<std::int64_t>(size_) - offset; break;
        default: return position_;
    }
    if (target < 0 || target > size_) return 0;
    position_ = static_cast<std::int32_t>(target);
    return position_;
}

void aFileIoArt::SetSize(std::int32_t n) {
    if (n <= size_) readSize_ = n;
}

bool aFileIoArt::ReadBuf(std::int32_t /*n*/) {
    // Open sets the counter to 1, so one call succeeds and the next fails until Open runs again.
    if (readCounter_ < 2) {
        ++readCounter_;
        return true;
    }
    ErrorLog.ErrorString(0, "aFileIoArt::ReadBuf -> ILLIGAL !!!!!!!!!!!!!!!", NameText());
    return false;
}

std::uint8_t* aFileIoArt::GetBuffer() {
    if (!data_) {
        ErrorLog.ErrorString(0, "aFileIoArt::GetBuffer bufpos == NULL -> ", NameText());
        return nullptr;
    }
    // Points into the block, so it dangles after DeInit or another Open.
    return data_ + position_;
}

bool aFileIoArt::DeInit() {
    aArt::FreeRec(data_);
    data_ = nullptr;
    name_.reset();
    size_ = 0;
    readSize_ = 0;
    position_ = 0;
    readSource_ = 0;
    spaceId_ = 0;
    return true;
}
