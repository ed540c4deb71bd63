// One open art archive (.at3): the file, its 32-byte header and its
// directory in memory.
//
// Layout, little-endian: 12 header bytes, the record count (signed 32-bit),
// 16 more header bytes, then count directory records of 255 bytes each: a
// 243-byte name (zero-terminated inside the field), the data's file offset,
// its size and an extra word (unsigned 32-bit each). Record data lies
// anywhere in the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/file/aFileIo.h"
#include "engine/core/aPtrArray.h"
#include "engine/core/aString.h"

struct aArtRec {
    std::string name;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t extra = 0;
};

class aArt {
public:
    static constexpr std::int32_t kHeaderSize = 32;
    static constexpr std::int32_t kCountOffset = 12;
    static constexpr std::int32_t kRecordSize = 255;
    static constexpr std::int32_t kNameSize = 243;
    // Bytes allocated beyond a record's size, zero-filled.
    static constexpr std::int64_t kSlack = 64;
    // The largest block a record may need, its slack included.
    static constexpr std::int64_t kMaxBlock = 10000000;

    aArt() = default;
    ~aArt();
    aArt(const aArt&) = delete;
    aArt& operator=(const aArt&) = delete;

    // Opens the archive and reads its header and directory. On failure
    // nothing stays open.
    bool Init(const char* path, std::uint8_t spaceId, std::uint8_t loadFrom);
    bool DeInit();
    // Index of the first record of that name, letters A-Z compared without
    // regard to case (other bytes as they are); -1 when none.
    std::int32_t Find(const char* name) const;
    // The record's data in a new zero-filled block of size + 64 bytes, to
    // be freed with FreeRec; null on failure.
    std::uint8_t* GetRec(const char* name);
    static void FreeRec(std::uint8_t* block);
    // The size of the record GetRec returned last.
    static std::int32_t LastRecSize() { return lastRecSize_; }

    std::int32_t Count() const { return directory_ ? directory_->count : 0; }
    const aArtRec* Rec(std::int32_t index) const { return directory_ ? directory_->Get<aArtRec>(index) : nullptr; }
    std::uint8_t SpaceId() const { return spaceId_; }
    std::uint8_t LoadFrom() const { return loadFrom_; }
    const char* Name() const { return name_ ? name_->Text() : nullptr; }
    const std::uint8_t* Header() const { return header_; }

private:
    bool Fail();

    static std::int32_t lastRecSize_;

    std::unique_ptr<aFileIo> file_;
    std::uint8_t header_[kHeaderSize] = {};
    std::unique_ptr<aPtrArray> directory_;
    std::unique_ptr<aString> name_;
    std::uint8_t spaceId_ = 0;
    std::uint8_t loadFrom_ = 0;
};
