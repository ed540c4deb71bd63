#include "engine/file/aFileIo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIoStream.h"
#include "platform/Platform.h"

namespace {

constexpr std::int32_t kBlockMask = ~(aFileIo::kCacheSize - 1);

plat::OpenMode ModeOf(std::uint32_t access) {
    if (access == (GENERIC_READ | GENERIC_WRITE)) return plat::OpenMode::ReadWrite;
    if (access == GENERIC_WRITE) return plat::OpenMode::CreateTruncate;
    return plat::OpenMode::Read;
}

}  // namespace

aFileIo::aFileIo() = default;

aFileIo::~aFileIo() { Close(); }

bool aFileIo::Open(const char* name, std::uint32_t access) {
    Close();
    name_.reset();
    // The name is checked as the game gives it: the path buffer it was
    // copied into held 259 characters and the zero.
    if (!name || std::strlen(name) >= kMaxPath) {
        ErrorLog.Error(3, name);
        return false;
    }
    handle_ = plat::Files().Open(name, ModeOf(access));
    if (!handle_) {
        ErrorLog.Error(3, name);
        return false;
    }
    // A failed copy leaves the name null; that is not an error.
    name_.reset(new (std::nothrow) aString(name));
    position_ = 0;
    handlePos_ = 0;
    CacheOn();
    return true;
}

bool aFileIo::Close() {
    if (!handle_) return false;
    // The thread reads through the handle: it must stop first.
    StreamOff();
    CacheOff();
    // The close's own result: a save must not pass as written when the
    // system could not put its last bytes on the disc.
    const bool closed = handle_->Close();
    handle_.reset();
    return closed;
}

void aFileIo::CacheOn() {
    StreamOff();
    // The position stays where it is: the handle follows it on the next
    // read, so turning the cache on mid-file loses nothing.
    cacheOn_ = 1;
    cachedBlock_ = -1;
    cachedCount_ = 0;
}

void aFileIo::CacheOff() {
    if (!cacheOn_) return;
    cacheOn_ = 0;
    PlaceHandle();
}

bool aFileIo::PlaceHandle() {
    if (!handle_) return false;
    if (handlePos_ == position_) return true;
    handlePos_ = handle_->Seek(position_, plat::SeekFrom::Begin);
    return handlePos_ == position_;
}

bool aFileIo::DirectRead(std::uint8_t* dst, std::int32_t n, std::int32_t& count) {
    count = 0;
    if (n < 1) return true;
    if (!PlaceHandle()) return false;
    std::int64_t got = handle_->Read(dst, static_cast<std::size_t>(n));
    if (got < 0) {
        handlePos_ = -1;
        return false;
    }
    count = static_cast<std::int32_t>(got);
    position_ += count;
    handlePos_ = position_;
    return true;
}

bool aFileIo::CacheRead(void* dst, std::int32_t n, std::int32_t* countOut) {
    std::int32_t local = 0;
    std::int32_t& count = countOut ? *countOut : local;
    count = 0;
    if (streaming_) return StreamRead(dst, n, &count);
    if (!handle_) return false;
    auto* out = static_cast<std::uint8_t*>(dst);
    if (!cacheOn_) return DirectRead(out, n, count);
    if (n < 1) return true;

    std::int64_t length = 0;
    while (n > 0) {
        std::int32_t block = position_ & kBlockMask;
        bool direct = false;
        if (block != cachedBlock_) {
            cachedBlock_ = block;
            cachedCount_ = 0;
            if (block != handlePos_) handlePos_ = handle_->Seek(block, plat::SeekFrom::Begin);
            std::int64_t got = -1;
            if (handlePos_ == block) {
                // A whole block wanted from its first byte needs no copy.
                direct = position_ == block && n >= kCacheSize;
                got = handle_->Read(direct ? out : cache_, kCacheSize);
            }
            if (got < 0) {
                cachedBlock_ = -1;
                handlePos_ = -1;
                ErrorLog.Error(0, "aFileIo::CacheRead - Read error !!!!");
                return false;
            }
            handlePos_ += got;
            cachedCount_ = static_cast<std::int32_t>(got);
        }
        std::int64_t end = static_cast<std::int64_t>(cachedBlock_) + cachedCount_;
        length = static_cast<std::int64_t>(position_) + n <= end ? n : end - position_;
        if (length < 1 || length > kCacheSize) break;
        if (direct)
            cachedBlock_ = -1;
        else
            std::memcpy(out, cache_ + (position_ & (kCacheSize - 1)), static_cast<std::size_t>(length));
        position_ += static_cast<std::int32_t>(length);
        out += length;
        count += static_cast<std::int32_t>(length);
        n -= static_cast<std::int32_t>(length);
    }
    if (n <= 0 || count != 0) return true;

    ErrorLog.Error(0, "aFileIo::CacheRead - reading past cache limits (0..EOF) !!!!");
    char detail[160];
    std::snprintf(detail, sizeof detail,
                  "readpos=%08X, filepos=%08X, cachepos=%08X, cachesize=%d, csize=%d, Size=%d",
                  static_cast<unsigned>(position_), static_cast<unsigned>(handlePos_),
                  static_cast<unsigned>(cachedBlock_), cachedCount_, static_cast<int>(length), n);
    ErrorLog.Error(0, detail);
    return false;
}

bool aFileIo::Read(void* dst, std::int32_t n) {
    // A short delivery is a failure too: a truncated record must not load
    // as if it were whole. Each attempt starts where the Read began, and
    // goes back to the disc rather than to a block that came back short.
    const std::int32_t start = Tell();
    for (std::int32_t attempt = 1; attempt <= 3; ++attempt) {
        std::int32_t got = 0;
        if (CacheRead(dst, n, &got) && got == n) return true;
        cachedBlock_ = -1;
        cachedCount_ = 0;
        Seek(start, 0);
        ErrorLog.ErrorLong(5, "aFileIo::Read -> Trying: ", attempt);
    }
    return false;
}

std::uint8_t aFileIo::ReadByte() {
    std::uint8_t b = 0;
    std::int32_t got = 0;
    if (!CacheRead(&b, 1, &got) || got != 1) return 0;
    return b;
}

bool aFileIo::Write(const void* src, std::int32_t n) {
    // The read-ahead thread owns the handle while the file streams.
    if (!handle_ || streaming_ || n < 0 || !PlaceHandle()) {
        ErrorLog.Error(5, "");
        return false;
    }
    if (n == 0) return true;
    // The cached block would go stale under the new bytes.
    if (cachedBlock_ >= 0 && position_ < static_cast<std::int64_t>(cachedBlock_) + kCacheSize &&
        static_cast<std::int64_t>(position_) + n > cachedBlock_) {
        cachedBlock_ = -1;
        cachedCount_ = 0;
    }
    std::int64_t put = handle_->Write(src, static_cast<std::size_t>(n));
    if (put != n) {
        // A short write must fail: a save renamed over the good one would
        // otherwise be truncated. The handle's place is no longer known.
        handlePos_ = -1;
        ErrorLog.Error(5, "");
        return false;
    }
    position_ += n;
    handlePos_ = position_;
    return true;
}

std::int32_t aFileIo::Seek(std::int32_t offset, std::int32_t method) {
    if (streaming_) return StreamSeek(offset, method);
    if (method == 0) {
        position_ = offset;
    } else if (method == 1) {
        std::int64_t target = static_cast<std::int64_t>(position_) + offset;
        if (target < 0) target = 0;
        if (target > std::numeric_limits<std::int32_t>::max()) return 0;
        position_ = static_cast<std::int32_t>(target);
    } else {
        // Only the end is a further origin; a failure keeps the position.
        if (method != 2 || !handle_) return 0;
        std::int64_t target = handle_->Seek(offset, plat::SeekFrom::End);
        if (target < 0) return 0;
        handlePos_ = target;
        if (target > std::numeric_limits<std::int32_t>::max()) return 0;
        position_ = static_cast<std::int32_t>(target);
    }
    return position_ == -1 ? 0 : position_;
}

std::int32_t aFileIo::Tell() const { return streaming_ ? StreamTell() : position_; }

void aFileIo::StreamOn() {
    if (streaming_ || !handle_ || StreamActive()) return;
    CacheOff();
    if (!PlaceHandle()) return;
    std::int64_t size = handle_->Size();
    size = size < 0 ? 0 : std::min<std::int64_t>(size, std::numeric_limits<std::int32_t>::max());
    if (!StreamStart(*handle_, position_, static_cast<std::int32_t>(size))) {
        // The file goes on unstreamed, its cache off: reads go to the handle.
        ErrorLog.Error(0, "aFileIo::StreamOn -> Test cannot create CD thread");
        return;
    }
    streaming_ = 1;
}

void aFileIo::StreamOff() {
    if (!streaming_) return;
    streaming_ = 0;
    // Reading goes on where the reader stood, not where the thread had
    // read ahead to.
    position_ = StreamStop();
    handlePos_ = -1;
    PlaceHandle();
}

std::uint8_t* aFileIo::GetStreamBuffer() const { return streaming_ ? StreamBuffer() : nullptr; }

bool aFileIo::ReadU8(std::uint8_t& v) {
    v = 0;
    return Read(&v, 1);
}

bool aFileIo::ReadU16(std::uint16_t& v) {
    std::uint8_t b[2];
    v = 0;
    if (!Read(b, 2)) return false;
    v = LoadLE16(b);
    return true;
}

bool aFileIo::ReadU32(std::uint32_t& v) {
    std::uint8_t b[4];
    v = 0;
    if (!Read(b, 4)) return false;
    v = LoadLE32(b);
    return true;
}

bool aFileIo::ReadI32(std::int32_t& v) {
    std::uint32_t u = 0;
    bool ok = ReadU32(u);
    v = static_cast<std::int32_t>(u);
    return ok;
}

bool aFileIo::WriteU8(std::uint8_t v) { return Write(&v, 1); }

bool aFileIo::WriteU16(std::uint16_t v) {
    std::uint8_t b[2];
    StoreLE16(b, v);
    return Write(b, 2);
}

bool aFileIo::WriteU32(std::uint32_t v) {
    std::uint8_t b[4];
    StoreLE32(b, v);
    return Write(b, 4);
}

bool aFileIo::WriteI32(std::int32_t v) { return WriteU32(static_cast<std::uint32_t>(v)); }
