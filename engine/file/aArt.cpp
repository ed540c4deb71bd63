/*
 * Reads an archive's directory into memory once, then fetches record data from the still open file
 * on request. Init must succeed before GetRec can find anything; names go through Find, whose
 * index leads to the offset and size that GetRec reads by. Each block handed out belongs to the
 * caller, while its size is left in a static shared by all archives.
 */
#include "engine/file/aArt.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "platform/Platform.h"

std::int32_t aArt::lastRecSize_ = 0;

namespace {

char FoldAZ(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The stored name may be longer or shorter than the one asked for. Against stored "Tree", "TRE"
// stops at its zero in the loop, "TREES" passes the loop and fails the last test, "TREE" matches.
bool SameName(const std::string& stored, const char* asked) {
    std::size_t i = 0;
    for (; i < stored.size(); ++i)
        if (asked[i] == 0 || FoldAZ(stored[i]) != FoldAZ(asked[i])) return false;
    return asked[i] == 0;
}

}  // namespace

aArt::~aArt() { DeInit(); }

// Init's exit once the file object exists: it closes the file and frees the records read so far.
bool aArt::Fail() {
    DeInit();
    return false;
}

bool aArt::Init(const char* path, std::uint8_t spaceId, std::uint8_t loadFrom) {
    DeInit();
    file_.reset(new (std::nothrow) aFileIo);
    if (!file_) {
        ErrorLog.Error(10000, "aArt::Init - inFil == NULL");
        return false;
    }
    if (!file_->Open(path, GENERIC_READ)) {
        ErrorLog.ErrorString(10000, "aArt::Init - Can not Open file -> ", path);
        return Fail();
    }
    if (!file_->Read(header_, kHeaderSize)) {
        ErrorLog.ErrorString(10000, "aArt::Init - Can not Read Art Header -> ", path);
        return Fail();
    }
    directory_.reset(new (std::nothrow) aPtrArray);
    if (!directory_) {
        ErrorLog.ErrorString(10000, "aArt::Init - Can not Init Art Array rec == NULL -> ", path);
        return Fail();
    }
    // Zero or a negative count skips both the size check and the loop, leaving an archive that
    // opens with an empty directory. 1000 records need 255000 bytes after the header.
    const auto count = static_cast<std::int32_t>(LoadLE32(header_ + kCountOffset));
    // The count comes from the file: a directory longer than the file cannot
    // be read, and trying costs a read and an allocation per record first.
    if (const auto stat = plat::Files().Stat(path);
        stat && count > 0 && std::int64_t{count} * kRecordSize > stat->size - kHeaderSize) {
        ErrorLog.ErrorLong(10000, "aArt::Init - Art record count does not fit the file -> ", count);
        return Fail();
    }
    std::uint8_t raw[kRecordSize];
    for (std::int32_t i = 0; i < count; ++i) {
        if (!file_->Read(raw, kRecordSize)) {
            ErrorLog.ErrorLong(10000, "aArt::Init - Can not Read Art record -> ", i);
            return Fail();
        }
        auto* rec = new (std::nothrow) aArtRec;
        if (!rec) {
            ErrorLog.ErrorLong(10000, "aArt::Init - Can not Alloc Art record", i);
            return Fail();
        }
        // A name that fills its field has no zero: it ends with the field.
        const void* zero = std::memchr(raw, 0, kNameSize);
        std::size_t length = zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - raw) : kNameSize;
        rec->name.assign(reinterpret_cast<const char*>(raw), length);
        // The three words follow the name at bytes 243, 247 and 251, ending the record at 255.
        rec->offset = LoadLE32(raw + kNameSize);
        rec->size = LoadLE32(raw + kNameSize + 4);
        rec->extra = LoadLE32(raw + kNameSize + 8);
        directory_->Add(rec);
    }
    spaceId_ = spaceId;
    loadFrom_ = loadFrom;
    // A failed copy leaves Name() null, but the archive still opens.
    name_.reset(new (std::nothrow) aString(path));
    return true;
}

bool aArt::DeInit() {
    if (file_) file_->Close();
    file_.reset();
    if (directory_) directory_->DeleteAll<aArtRec>();
    directory_.reset();
    name_.reset();
    return true;
}

std::int32_t aArt::Find(const char* name) const {
    if (!name) return -1;
    for (std::int32_t i = 0; i < Count(); ++i) {
        const aArtRec* rec = Rec(i);
        if (rec && SameName(rec->name, name)) return i;
    }
    return -1;
}

std::uint8_t* aArt::GetRec(const char* name) {
    const std::int32_t index = Find(name);
    if (index < 0) {
        ErrorLog.ErrorLong(0, "aArt::GetRec -> WRONG index ", index);
        return nullptr;
    }
    const aArtRec& rec = *Rec(index);
    // Offsets beyond 2 GB become negative positions, which no read passes.
    file_->Seek(static_cast<std::int32_t>(rec.offset), 0);
    // In 64 bits: a size near 4 GB must not wrap into a small block.
    const std::int64_t n = static_cast<std::int64_t>(rec.size) + kSlack;
    // The slack counts, so the largest record is 9999936 bytes.
    if (n < 0 || n > kMaxBlock) {
        ErrorLog.ErrorString(0, "aArt::GetRec -> numberOfBytes has wrong value ", std::to_string(n).c_str());
        return nullptr;
    }
    auto* block = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(n), 1));
    if (!block) {
        ErrorLog.Error(0, "aArt::GetRec -> retPtr == NULL");
        return nullptr;
    }
    // An empty record succeeds too: its read of 0 bytes passes and the caller gets 64 zero bytes.
    if (!file_->Read(block, static_cast<std::int32_t>(rec.size))) {
        ErrorLog.Error(0, "aArt::GetRec -> Can not Read ");
        FreeRec(block);
        return nullptr;
    }
    // Changed only on success, so after a null result the value still belongs to an earlier
    // record.
    lastRecSize_ = static_cast<std::int32_t>(rec.size);
    return block;
}

// Matches the calloc in GetRec; delete would not. Null is accepted.
void aArt::FreeRec(std::uint8_t* block) { std::free(block); }
