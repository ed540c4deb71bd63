// One art-archive record, loaded whole into memory, with the read, seek and
// buffer operations that the cinema codec and the compressed image
// containers use in place of a file.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/aString.h"

class aFileIoArt {
public:
    aFileIoArt() = default;
    ~aFileIoArt();
    aFileIoArt(const aFileIoArt&) = delete;
    aFileIoArt& operator=(const aFileIoArt&) = delete;

    // Fetches the record through the application's art handler.
    bool Open(const char* name, std::uint8_t readSource, std::int32_t spaceId, std::int32_t loadFrom);
    // n bytes at the position; false when they do not lie inside the record.
    bool Read(void* dst, std::int32_t n);
    // method 0 from the start, 1 from the position, 2 back from the end
    // (size - offset). A target outside 0..size returns 0 and keeps the
    // position; other methods change nothing. Else the new position.
    std::int32_t Seek(std::int32_t offset, std::int32_t method);
    void SetSize(std::int32_t n);
    // The record is already in memory: the first call after Open succeeds,
    // every further call fails.
    bool ReadBuf(std::int32_t n);
    // The record's bytes at the position.
    std::uint8_t* GetBuffer();
    bool DeInit();

    std::int32_t Size() const { return size_; }
    std::int32_t ReadSize() const { return readSize_; }
    std::int32_t Position() const { return position_; }
    std::uint8_t ReadSource() const { return readSource_; }
    std::uint8_t SpaceId() const { return spaceId_; }

private:
    const char* NameText() const;

    std::uint8_t* data_ = nullptr;  // an aArt::GetRec block
    std::int32_t size_ = 0;
    std::int32_t readSize_ = 0;
    std::int32_t position_ = 0;
    std::unique_ptr<aString> name_;
    std::uint8_t readSource_ = 0;
    std::uint8_t spaceId_ = 0;
    std::uint8_t readCounter_ = 1;
};
