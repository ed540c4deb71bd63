#include "engine/core/aString.h"

#include <cstring>
#include <new>

#include "engine/core/aErrorLog.h"
// One family with aFileIo: a string's save record is read and written through it.
#include "engine/file/aFileIo.h"

namespace {
// The largest size the game accepts from a file.
constexpr std::uint32_t kMaxRecord = 10000000;
}  // namespace

bool aString::Allocate(std::int64_t length) {
    Free();
    text_ = new (std::nothrow) char[static_cast<std::size_t>(length) + 1]();
    if (!text_) {
        ErrorLog.Error(0, "aString::aString GlobalAlloc failed");
        return false;
    }
    length_ = static_cast<std::int32_t>(length);
    return true;
}

aString::aString(const char* text) {
    if (!text) return;
    std::size_t n = std::strlen(text);
    if (!Allocate(static_cast<std::int64_t>(n))) {
        ErrorLog.ErrorString(0, "aString::aString -> Can not copy string -> ", text);
        return;
    }
    std::memcpy(text_, text, n + 1);
}

aString::aString(std::int32_t length) {
    if (length >= 0) Allocate(length);
}

aString::aString(const aString& other) : aString(other.text_) {}

aString& aString::operator=(const aString& other) {
    if (this != &other) {
        if (other.text_)
            SetString(other.text_);
        else
            Free();
    }
    return *this;
}

aString::~aString() { Free(); }

bool aString::Free() {
    delete[] text_;
    text_ = nullptr;
    length_ = 0;
    return true;
}

bool aString::SetString(const char* text) {
    Free();
    if (!text) return true;
    std::size_t n = std::strlen(text);
    if (!Allocate(static_cast<std::int64_t>(n))) {
        ErrorLog.ErrorString(0, "aString::SetString -> Can not copy string -> ", text);
        return false;
    }
    std::memcpy(text_, text, n + 1);
    return true;
}

bool aString::LoadSave(aFileIo* fp, std::uint8_t mode) {
    if (!fp) {
        ErrorLog.Error(10000, "aObjectPresentation::LoadSave -> fp == NULL");
        return false;
    }
    if (mode == 1) {
        std::uint32_t n = 0;
        // A length of 0 never comes from the writer (it counts the zero), and
        // anything huge is damage: both would misalign every record after it.
        if (!fp->ReadU32(n) || n == 0 || n > kMaxRecord) {
            ErrorLog.Error(10000, "aString::LoadSave -> Reading error - HawMany");
            return false;
        }
        Free();
        char* buf = new (std::nothrow) char[static_cast<std::size_t>(n) + 1]();
        if (!buf) {
            // Reported as failure: the unread bytes would misalign what follows.
            ErrorLog.Error(0, "aString::LoadSave -> str == NULL");
            return false;
        }
        if (!fp->Read(buf, static_cast<std::int32_t>(n))) {
            delete[] buf;
            ErrorLog.Error(10000, "aString::LoadSave -> Reading error");
            return false;
        }
        buf[n] = 0;
        text_ = buf;
        length_ = static_cast<std::int32_t>(std::strlen(buf));
        return true;
    }
    std::uint32_t n = static_cast<std::uint32_t>(length_) + 1;
    if (!fp->WriteU32(n)) {
        ErrorLog.Error(10000, "aString::LoadSave -> Writing error - HawMany");
        return false;
    }
    // An emptied text has no buffer: its record is the lone terminating zero.
    static const char kZero = 0;
    if (!fp->Write(text_ ? text_ : &kZero, static_cast<std::int32_t>(n))) {
        ErrorLog.Error(10000, "aObjectPresentation::LoadSave -> Writing error");
        return false;
    }
    return true;
}
