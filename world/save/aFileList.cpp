/*
 * Keeps an ordered list of three-text records in memory and moves it to and from one file. Loading
 * reads the file into a buffer and hands it to Parse, which appends to records_; edits touch only
 * that vector, so nothing reaches the disc until Save. Save and Bytes both build records with
 * RecordBytes, in the layout Parse reads back. Save takes its path from name_, so Init or SetName
 * must come first.
 */
#include "world/save/aFileList.h"

#include <cstring>
#include <functional>
#include <new>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "platform/Platform.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/save/aSaveUnit.h"

namespace {

// The longest text a record may hold, as for every size read from a file.
constexpr std::uint32_t kMaxText = 10000000;

// One text in the aString form: its length with the terminating zero, then
// the bytes. A length of 0 or past the bytes left fails; the text ends at
// its first zero.
bool ReadText(ByteReader& r, std::string& out) {
    std::uint32_t length = 0;
    // Tested before Take, so a damaged length never asks for more than is there: a length of 50
    // with 20 bytes left fails here.
    if (!r.U32(length) || length == 0 || length > kMaxText || length > r.Left()) return false;
    auto bytes = r.Take(length);
    const auto* p = reinterpret_cast<const char*>(bytes.data());
    // The scan stops at the bytes taken, so a missing terminating zero does no harm: length 3 with
    // "abc" and length 4 with "abc" and a zero both give "abc".
    out.assign(p, strnlen(p, bytes.size()));
    return true;
}

void WriteText(std::vector<std::uint8_t>& out, const std::string& text) {
    std::uint8_t length[4];
    // "abc" is stored as length 4 and four bytes. An empty text has length 1 and a lone zero,
    // because ReadText refuses a length of 0.
    StoreLE32(length, static_cast<std::uint32_t>(text.size() + 1));
    out.insert(out.end(), length, length + 4);
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// Nothing in the file marks which text is which, so this order must match the reads in Parse; a
// swap would load without an error.
std::vector<std::uint8_t> RecordBytes(const aFileListItem& item) {
    std::vector<std::uint8_t> out;
    WriteText(out, item.key);
    WriteText(out, item.text);
    WriteText(out, item.com);
    return out;
}

// Any ".." is refused, even inside a name such as "a..b"; an empty name passes.
bool IsPlainFileName(const std::string& name) {
    return name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

// Null arguments become empty texts, since a std::string must not be assigned from a null pointer.
std::unique_ptr<aFileListItem> MakeItem(const char* key, const char* text, const char* com) {
    std::unique_ptr<aFileListItem> item(new (std::nothrow) aFileListItem());
    if (!item) return nullptr;
    item->key = key ? key : "";
    item->text = text ? text : "";
    item->com = com ? com : "";
    return item;
}

}  // namespace

std::string aFileList::PathOf(const char* name) {
    aApplication* app = GetApplication();
    return (app ? app->GetInstallPath() : std::string()) + "\\data\\Save\\" + (name ? name : "");
}

bool aFileList::Init(const char* name) {
    if (!name) {
        ErrorLog.Error(kWorldErrorCode, "aFileList::Init - name == NULL");
        return false;
    }
    name_ = name;
    // Load appends, so without this a second Init would leave the former records in front of the
    // new ones.
    records_.clear();
    return Load(name);
}

bool aFileList::Load(const char* name) {
    const std::string path = PathOf(name);
    auto file = plat::Files().Open(path, plat::OpenMode::Read);
    if (!file) {
        ErrorLog.ErrorString(kWorldErrorCode, "aFileList::Load - Can not Open file", path.c_str());
        return false;
    }
    // Read whole: a read error keeps what came before it, and the parser
    // reports the part that is missing.
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    for (;;) {
        const std::int64_t n = file->Read(chunk, sizeof chunk);
        if (n <= 0) break;
        // Only the n bytes just read count; the rest of the chunk may still hold bytes of the
        // previous read.
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return Parse(bytes, path);
}

// A count of zero or below succeeds with no records, and bytes after the last counted record are
// ignored. With a count of 3 but two records present, the third read fails and the first two stay
// in records_.
bool aFileList::Parse(std::span<const std::uint8_t> bytes, const std::string& path) {
    ByteReader r(bytes);
    std::int32_t count = 0;
    if (!r.I32(count)) {
        ErrorLog.ErrorString(kWorldErrorCode, "aFileList::Load - Can not Read NOR", path.c_str());
        return false;
    }
    // The count only bounds the loop: a record missing from the file fails
    // where it should begin.
    for (std::int32_t i = 0; i < count; ++i) {
        auto item = MakeItem("", "", "");
        if (!item || !ReadText(r, item->key) || !ReadText(r, item->text) || !ReadText(r, item->com)) {
            // i is the position in the file; skipped records count too, so it can be ahead of the
            // index in records_.
            ErrorLog.ErrorLong(kWorldErrorCode, "aFileList::Load - Can not Read Record", i);
            return false;
        }
        // Paths are made from the file name alone: one that names a folder,
        // a drive or a parent would reach outside the save folder (lists
        // travel between players).
        if (!IsPlainFileName(item->com)) {
            ErrorLog.ErrorString(kWorldErrorCode, "aFileList::Load - Skipped record, its file name is a path ->",
                                 item->com.c_str());
            // All three texts have been consumed by now, so the reader already stands at the next
            // record.
            continue;
        }
        records_.push_back(std::move(item));
    }
    return true;
}

std::vector<std::uint8_t> aFileList::Bytes() const {
    // The first four bytes are room for the count. One record "a", "b", "c" gives 4 + 3 * (4 + 2)
    // = 22 bytes.
    std::vector<std::uint8_t> out(4);
    StoreLE32(out.data(), static_cast<std::uint32_t>(records_.size()));
    for (const auto& item : records_) {
        const auto record = RecordBytes(*item);
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

bool aFileList::Save(aSaveUnit* unit) {
    const std::string path = PathOf(name_.c_str());
    // Which write failed, when one did; the file layer reports the rest
    // (open, rename) as one failure.
    enum class Failed { None, Count, Record } failed = Failed::None;
    std::int32_t failedRecord = 0;
    // Reports through the captured locals, because its bool result cannot tell which write failed.
    const std::function<bool(plat::File&)> write = [&](plat::File& f) {
        std::uint8_t count[4];
        StoreLE32(count, static_cast<std::uint32_t>(records_.size()));
        if (f.Write(count, 4) != 4) {
            failed = Failed::Count;
            return false;
        }
        for (std::size_t i = 0; i < records_.size(); ++i) {
            const auto record = RecordBytes(*records_[i]);
            // A short write counts as a failure as well.
            if (f.Write(record.data(), record.size()) != static_cast<std::int64_t>(record.size())) {
                failed = Failed::Record;
                failedRecord = static_cast<std::int32_t>(i);
                return false;
            }
        }
        return true;
    };
    // With a unit, true means only that the temporary is complete; the list on disc changes when
    // the caller commits.
    const bool done = unit ? unit->Write(path, write) : plat::Files().AtomicReplace(path, write);
    if (done) return true;
    switch (failed) {
        case Failed::Count:
            ErrorLog.ErrorString(kWorldErrorCode, "aFileList::Save - Can not Write NOR", path.c_str());
            break;
        case Failed::Record:
            ErrorLog.ErrorLong(kWorldErrorCode, "aFileList::Save - Can not Write Record", failedRecord);
            break;
        case Failed::None:
            ErrorLog.ErrorString(kWorldErrorCode, "aFileList::Save - Can not Open file", path.c_str());
            break;
    }
    return false;
}

// Duplicate keys are accepted; Remove and FindCom then act on the first.
bool aFileList::Add(const char* key, const char* text, const char* com) {
    auto item = MakeItem(key, text, com);
    if (!item) {
        ErrorLog.Error(kWorldErrorCode, "aFileList::Add - Can not Add Record -> nr == NULL");
        return false;
    }
    records_.push_back(std::move(item));
    return true;
}

bool aFileList::InsertAt(const char* key, const char* text, const char* com, std::int32_t index) {
    auto item = MakeItem(key, text, com);
    if (!item) {
        ErrorLog.Error(kWorldErrorCode, "aFileList::InsertAt - Can not Add Record -> nr == NULL");
        return false;
    }
    // With three records, index 2 inserts before the last, while 3 and -1 both append.
    if (index >= 0 && index < Count())
        records_.insert(records_.begin() + index, std::move(item));
    else
        records_.push_back(std::move(item));
    return true;
}

std::int32_t aFileList::Remove(const char* key) {
    if (!key) return -1;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (records_[i]->key == key) {
            // Later records move down by one, so indexes a caller still holds past i no longer
            // fit.
            records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

// The list keeps ownership. The pointer survives additions, as each record is its own allocation,
// but not the record's removal or another Init.
const aFileListItem* aFileList::Get(std::int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return records_[static_cast<std::size_t>(index)].get();
}

std::string aFileList::GetText(std::int32_t index) const {
    const aFileListItem* item = Get(index);
    return item ? item->text : std::string();
}

std::string aFileList::GetCom(std::int32_t index) const {
    const aFileListItem* item = Get(index);
    return item ? item->com : std::string();
}

std::string aFileList::FindCom(const char* key) const {
    if (!key) return {};
    for (const auto& item : records_)
        if (item->key == key) return item->com;
    return {};
}

bool aFileDelete(const std::string& path) {
    if (plat::Files().Delete(path)) return true;
    ErrorLog.ErrorString(kWorldErrorCode, "aFileDelete::Can not Delete File -> ", path.c_str());
    return false;
}

bool aFileCopy(const std::string& from, const std::string& to, aSaveUnit* unit) {
    if (!plat::Files().Exists(from)) {
        ErrorLog.ErrorString(kWorldErrorCode, "File does not exist -> ", from.c_str());
        return false;
    }
    auto bytes = plat::Files().ReadAll(from);
    const auto cut = to.find_last_of("\\/");
    // The order matters: an unreadable source creates no folder. For "a\b.sav" the folder "a" is
    // made first; a bare name needs none.
    const bool copied = bytes && (cut == std::string::npos || plat::Files().MakeDirs(to.substr(0, cut))) &&
                        (unit ? unit->Write(to, *bytes) : plat::Files().AtomicReplace(to, *bytes));
    if (!copied) ErrorLog.ErrorString(kWorldErrorCode, "Can not Copy -> ", from.c_str());
    return copied;
}
