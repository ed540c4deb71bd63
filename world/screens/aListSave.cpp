// The bag's keyword records and its part of a saved game.
#include "world/screens/aList.h"

#include <algorithm>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIo.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int64_t kIdSize = 4;
constexpr auto kKeywordRecordSize = static_cast<std::int32_t>(aKeywordRecord::kSize);

// The bytes between the position and the end of the file.
std::int64_t ListBytesLeft(aFileIo& fp) {
    // The position is put back after measuring, so the caller's next read is not disturbed. A
    // negative difference counts as nothing left.
    const std::int32_t pos = fp.Tell();
    const std::int64_t end = fp.Seek(0, 2);
    fp.Seek(pos, 0);
    return std::max<std::int64_t>(0, end - pos);
}

// A count is refused, with its line, when its entries cannot fit in what
// is left of the file: nothing is read or allocated for it.
bool ReadListCount(aFileIo& fp, std::int64_t entrySize, std::uint32_t& count) {
    // Set first, so the error line shows 0 when no count could be read.
    count = 0;
    const bool read = ListBytesLeft(fp) >= 4 && fp.ReadU32(count);
    // The product is made in 64 bits: 0x40000000 ids of 4 bytes would wrap to 0 in 32 bits and
    // pass the check.
    if (!read || static_cast<std::int64_t>(count) * entrySize > ListBytesLeft(fp)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aList::LoadSave -> Reading error Haw many -> ",
                           static_cast<std::int32_t>(count));
        return false;
    }
    return true;
}

// The place stands at byte 0, the four ids from byte 4 and the names from byte 20. Encode writes
// the same layout, so a change to one needs the same change in the other.
void Decode(const std::uint8_t* bytes, aKeywordRecord& record) {
    ByteReader r(std::span<const std::uint8_t>(bytes, aKeywordRecord::kSize));
    r.I32(record.place);
    for (std::int32_t& id : record.ids) r.I32(id);
    for (auto& name : record.names) {
        r.Bytes(name.data(), name.size());
        // A name without its zero ends at the last byte.
        name.back() = 0;
    }
}

void Encode(const aKeywordRecord& record, std::uint8_t* bytes) {
    StoreLE32(bytes, static_cast<std::uint32_t>(record.place));
    // The last id, at i = 3, fills bytes 16 to 19, right before the names.
    for (std::size_t i = 0; i < record.ids.size(); ++i)
        StoreLE32(bytes + 4 + 4 * i, static_cast<std::uint32_t>(record.ids[i]));
    std::uint8_t* names = bytes + 20;
    for (const auto& name : record.names) {
        std::copy(name.begin(), name.end(), names);
        names += name.size();
    }
}

}  // namespace

// Null stands both for an index past the end and for a gap in the list.
const aKeywordRecord* aList::GetKeywordRecord(std::size_t index) const {
    return index < keywords_.size() ? keywords_[index].get() : nullptr;
}

// Stores a copy, so the caller's record need not outlive the call. An index past the end first
// fills the list up to it with null records.
bool aList::SetKeywordRecord(std::size_t index, const aKeywordRecord& record) {
    if (keywords_.size() <= index) keywords_.resize(index + 1);
    keywords_[index] = std::make_unique<aKeywordRecord>(record);
    return true;
}

void aList::ClearKeywordRecords() {
    // currentKeywords_ points at a record that keywords_ owns, so it is reset before the records
    // are freed.
    currentKeywords_ = nullptr;
    keywords_.clear();
}

// A refused id is logged and leaves held_ as it was.
bool aList::SetObjectClicked(std::int32_t id) {
    aApplication* app = GetApplication();
    if (!app || !app->GetObj(id)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aList2::SetObjectClicked -> Object ID does not exist ->", id);
        return false;
    }
    held_ = id;
    return true;
}

// Mode 1 loads and any other value saves. The tick is passed on to Load, which does not use it.
bool aList::LoadSave(aFileIo* fp, std::uint8_t mode, std::uint32_t tick) {
    if (!fp) {
        ErrorLog.Error(kWorldErrorCode, "aList::LoadSave -> fp == NULL");
        return false;
    }
    return mode == 1 ? Load(*fp, tick) : Save(*fp);
}

// Reads in the order in which Save writes: items, action items, keyword records, held id. The two
// item lists are not emptied here, so what they already hold stays beside what is read. A failed
// read returns at once and keeps what was taken in before it.
bool aList::Load(aFileIo& fp, std::uint32_t) {
    // Records of an earlier game, or of an earlier read of this one, would
    // stay beside the ones read now.
    ClearKeywordRecords();

    // A counted list of ids, each handed on with its index.
    auto readIds = [&](auto use) {
        std::uint32_t count = 0;
        if (!ReadListCount(fp, kIdSize, count)) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::int32_t id = 0;
            if (!fp.ReadI32(id)) {
                ErrorLog.Error(kWorldErrorCode, "aList::LoadSave -> Reading error");
                return false;
            }
            // Capped so that the index fits the signed slot number addII takes.
            use(id, static_cast<std::int32_t>(std::min<std::uint32_t>(i, 0x7FFFFFFF)));
        }
        return true;
    };
    // Written last to first: each added at the front, the newest ends first.
    if (!readIds([this](std::int32_t id, std::int32_t) { add(id); })) return false;
    // Id 0 is an empty slot. It is skipped but still counted, so the items after it return to
    // their own slots. Like add above, addII logs an object it does not know, and the load goes
    // on.
    if (!readIds([this](std::int32_t id, std::int32_t slot) {
            if (id != 0) addII(id, slot);
        }))
        return false;

    std::uint32_t count = 0;
    if (!ReadListCount(fp, aKeywordRecord::kSize, count)) return false;
    // The count has passed the size check, so the length of the file bounds this allocation.
    keywords_.resize(count);
    std::uint8_t bytes[aKeywordRecord::kSize];
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!fp.Read(bytes, kKeywordRecordSize)) {
            ErrorLog.Error(kWorldErrorCode, "aList::LoadSave -> Reading error LSK");
            return false;
        }
        aKeywordRecord record;
        Decode(bytes, record);
        // Place 0 means there was no record; the entry stays null and the records after it keep
        // their indexes.
        if (record.place != 0) keywords_[i] = std::make_unique<aKeywordRecord>(record);
    }

    std::int32_t clicked = 0;
    if (ListBytesLeft(fp) < 4 || !fp.ReadI32(clicked)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aList::LoadSave -> Reading error ObjCli -> ", clicked);
        return false;
    }
    // Cleared first, because SetObjectClicked does not touch held_ when it refuses the id.
    held_ = 0;
    // An unknown id holds nothing; the game goes on without it.
    if (clicked != 0) SetObjectClicked(clicked);
    return true;
}

bool aList::Save(aFileIo& fp) {
    auto writeIds = [&](const std::vector<Entry>& list, bool lastFirst) {
        const auto count = static_cast<std::uint32_t>(list.size());
        if (!fp.WriteU32(count)) {
            ErrorLog.ErrorLong(kWorldErrorCode, "aList::LoadSave -> Writing error Haw Many ",
                               static_cast<std::int32_t>(count));
            return false;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            // With three entries and lastFirst set, i = 0 picks entry 2 and i = 2 picks entry 0.
            const Entry& entry = list[lastFirst ? list.size() - 1 - i : i];
            if (!fp.WriteI32(EntryId(entry))) {
                ErrorLog.Error(kWorldErrorCode, "aList::LoadSave -> Writing error");
                return false;
            }
        }
        return true;
    };
    // Items A, B, C are written as C, B, A; on loading, add puts each at the front and A, B, C
    // comes out again. Action items keep their order, because there the index is the slot.
    if (!writeIds(items_, true) || !writeIds(actionItems_, false)) return false;

    const auto count = static_cast<std::uint32_t>(keywords_.size());
    if (!fp.WriteU32(count)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aList::LoadSave -> Writing error How Many ",
                           static_cast<std::int32_t>(count));
        return false;
    }
    std::uint8_t bytes[aKeywordRecord::kSize];
    for (const auto& record : keywords_) {
        // Zeroed for each record, so a null one is written as zeros and carries nothing over from
        // the record before it. Load reads such a record as place 0.
        std::fill(std::begin(bytes), std::end(bytes), 0);
        if (record) Encode(*record, bytes);
        if (!fp.Write(bytes, kKeywordRecordSize)) {
            ErrorLog.Error(kWorldErrorCode, "aList::LoadSave -> Writing error LSK");
            return false;
        }
    }

    if (!fp.WriteI32(held_)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aList::LoadSave -> Writing error ObjCli ", held_);
        return false;
    }
    return true;
}
