// Every file the engine reads or writes goes through aFileIo: a file handle
// with a 4096-byte read cache, a read with up to three attempts, plain
// writes, and a stream mode fed by the disc read-ahead thread.
//
// Persistent classes follow one convention: an operation
// `bool LoadSave(aFileIo* fp, std::uint8_t mode)` that reads the class's
// record when mode is 1 and writes it for any other value, field by field
// with nothing between the fields, texts as aString records. A null file is
// refused with "<Class>::LoadSave -> fp == NULL", a failed Write with
// "<Class>::LoadSave -> Writing error", a failed Read with
// "<Class>::LoadSave -> Reading error" (code 10000), each returning false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/aRoot.h"
#include "engine/core/aString.h"

namespace plat {
class File;
}

// Access values of Open.
constexpr std::uint32_t GENERIC_READ = 0x80000000u;
constexpr std::uint32_t GENERIC_WRITE = 0x40000000u;

class aFileIo : public aFileRoot {
public:
    static constexpr std::int32_t kCacheSize = 4096;
    // Names are copied into a path buffer of this size, zero included.
    static constexpr std::size_t kMaxPath = 260;

    aFileIo();
    // Stops streaming and closes the handle.
    ~aFileIo() override;
    aFileIo(const aFileIo&) = delete;
    aFileIo& operator=(const aFileIo&) = delete;

    // GENERIC_READ opens an existing file, GENERIC_WRITE creates it anew,
    // both open or create it; any other value reads. The cache is on after.
    bool Open(const char* name, std::uint32_t access);
    // The close's result; false when there is no handle.
    bool Close();
    // Exactly n bytes at the position, or false with the position where it
    // was (three attempts).
    bool Read(void* dst, std::int32_t n);
    // One attempt. A read that meets the end of the file after delivering
    // some bytes succeeds; count receives the bytes delivered.
    bool CacheRead(void* dst, std::int32_t n, std::int32_t* count = nullptr);
    // One byte; 0 after a failed read.
    std::uint8_t ReadByte();
    // All n bytes at the position, or false.
    bool Write(const void* src, std::int32_t n);
    // method 0 from the start, 1 from the position, 2 from the end. The new
    // position; a failed seek keeps the position and returns 0.
    std::int32_t Seek(std::int32_t offset, std::int32_t method);
    std::int32_t Tell() const;

    void CacheOn();
    void CacheOff();

    // Starts the read-ahead thread for this file, from the position, unless
    // another file streams; the cache is off while it runs. StreamOff stops
    // it and leaves the file uncached at the reader's position.
    void StreamOn();
    void StreamOff();
    bool IsStreaming() const { return streaming_ != 0; }
    // The ring at the reading position; null when not streaming.
    std::uint8_t* GetStreamBuffer() const;

    bool IsOpen() const { return handle_ != nullptr; }
    bool IsCacheOn() const { return cacheOn_ != 0; }
    // The name given to Open, or null.
    const char* Name() const { return name_ ? name_->Text() : nullptr; }

    // Little-endian fields, as every record is written.
    bool ReadU8(std::uint8_t& v);
    bool ReadU16(std::uint16_t& v);
    bool ReadU32(std::uint32_t& v);
    bool ReadI32(std::int32_t& v);
    bool WriteU8(std::uint8_t v);
    bool WriteU16(std::uint16_t v);
    bool WriteU32(std::uint32_t v);
    bool WriteI32(std::int32_t v);

private:
    // Cache off: one read at the handle, which stands at the position.
    bool DirectRead(std::uint8_t* dst, std::int32_t n, std::int32_t& count);
    // Moves the handle to the position unless it stands there already.
    bool PlaceHandle();

    std::unique_ptr<plat::File> handle_;
    std::unique_ptr<aString> name_;
    std::uint32_t cacheOn_ = 0;
    std::int32_t cachedBlock_ = -1;  // a multiple of 4096, -1 when empty
    std::int64_t handlePos_ = 0;     // where the handle stands; -1 unknown
    std::int32_t position_ = 0;
    std::int32_t cachedCount_ = 0;
    std::uint8_t cache_[kCacheSize] = {};
    std::uint32_t streaming_ = 0;
};
