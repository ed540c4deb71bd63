/*
 * Keeps one zero-filled heap buffer behind a file, so that a whole record can be read in one call
 * and parsed from memory. Init must succeed before ReadBuf or ReadChunk can deliver anything.
 * ReadBuf wants an exact length and treats a short read as failure, while ReadChunk accepts what
 * arrives and records the count.
 */
#include "engine/file/aFileIoBuf.h"

#include "engine/core/aErrorLog.h"

aFileIoBuf::~aFileIoBuf() { DeInit(); }

bool aFileIoBuf::Init(std::int32_t capacity) {
    DeInit();
    std::uint8_t* block = nullptr;
    // A negative capacity leaves block null and so ends in the same error as a failed allocation.
    if (capacity >= 0)
        block = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(capacity) + kSlack, 1));
    if (!block) {
        ErrorLog.ErrorString(0, "aFileIoBuf::Init -> GlobalAlloc failed -> ", Name());
        return false;
    }
    buffer_.reset(block);
    capacity_ = capacity;
    readSize_ = capacity;
    lastCount_ = -1;
    return true;
}

bool aFileIoBuf::DeInit() {
    buffer_.reset();
    capacity_ = 0;
    readSize_ = 0;
    lastCount_ = -1;
    return true;
}

// A larger n is ignored and the old read size stays, so ReadChunk never asks for more than the
// capacity.
void aFileIoBuf::SetSize(std::int32_t n) {
    if (n <= capacity_) readSize_ = n;
}

bool aFileIoBuf::ReadBuf(std::int32_t n) {
    if (n > capacity_) {
        ErrorLog.Error2Int(0, "aFileIoBuf::ReadBuf -> Size iz longer than buffer -> ", n, capacity_);
        return false;
    }
    // Fewer bytes than asked is a failure: the caller takes the buffer as
    // the whole record.
    std::int32_t got = 0;
    if (!buffer_ || !CacheRead(buffer_.get(), n, &got) || got != n) {
        ErrorLog.Error(5, "");
        return false;
    }
    return true;
}

std::int32_t aFileIoBuf::ReadChunk() {
    if (!buffer_) return -1;
    std::int32_t got = 0;
    CacheRead(buffer_.get(), readSize_, &got);
    lastCount_ = got;
    return got;
}

std::uint8_t* aFileIoBuf::GetBuffer() { return IsStreaming() ? GetStreamBuffer() : buffer_.get(); }
