/*
 * Keeps five separate tables of numbered values and moves them to and from one section of a save
 * file. The typed define, set and get methods go through the templates Def, Set and Get, which do
 * the table work and log a refusal. Saving writes the tables in a fixed order, bytes, words,
 * double words, floats, strings, each as a count followed by its records; loading empties the
 * store and defines everything again in that same order. Nothing in the section marks where a part
 * begins, so both directions must change together. With all five tables empty the section is five
 * zero counts, 20 bytes.
 */
#include "world/script/aVar.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIo.h"
#include "world/app/WorldErrorCode.h"

namespace {

// The id goes to the log as a signed number, so one from 0x80000000 up arrives there as a negative
// value.
void LogId(const char* text, std::uint32_t id) {
    ErrorLog.ErrorLong(kWorldErrorCode, text, static_cast<std::int32_t>(id));
}

// The record is built before the table is asked, so a refused duplicate is simply dropped.
// Defining id 7 as 10 and then as 20 returns false the second time and leaves 10.
template <class Record, class Value>
bool Def(aVarTable<Record>& table, std::uint32_t id, Value value, const char* exists) {
    if (table.Add(Record(id, value))) return true;
    LogId(exists, id);
    return false;
}

template <class Record, class Value>
bool Set(aVarTable<Record>& table, std::uint32_t id, Value value, const char* missing) {
    Record* r = table.Find(id);
    if (!r) {
        LogId(missing, id);
        return false;
    }
    // Changes the value in place: the record keeps its position in the table and so its place in
    // the save section. The pointer is used at once because a later Add may move the records.
    r->value = value;
    return true;
}

// A missing id gives a value-initialised result, so apart from the log line a caller cannot tell
// it from a variable that holds 0.
template <class Record>
auto Get(aVarTable<Record>& table, std::uint32_t id, const char* missing) -> decltype(Record::value) {
    const Record* r = table.Find(id);
    if (!r) {
        LogId(missing, id);
        return {};
    }
    return r->value;
}

const std::string kLoadSave = "aVar::LoadSave -> ";

// One fixed-size part of the section: the count, then the records. `part`
// names it in the lines ("Byte", "Double Word", ...).
template <class Record>
bool SavePart(aFileIo* fp, const std::vector<Record>& records, const std::string& part) {
    const auto count = static_cast<std::uint32_t>(records.size());
    if (!fp->WriteU32(count)) {
        ErrorLog.ErrorLong(kWorldErrorCode, (kLoadSave + "Writing error Haw many " + part + " -> ").c_str(),
                           static_cast<std::int32_t>(count));
        return false;
    }
    // One buffer serves the whole part, since Encode fills all kSize bytes each time. Three byte
    // variables take 4 + 3 * 5 = 19 bytes, three words 4 + 3 * 6 = 22.
    std::array<std::uint8_t, Record::kSize> bytes{};
    for (const Record& r : records) {
        r.Encode(bytes.data());
        if (!fp->Write(bytes.data(), static_cast<std::int32_t>(bytes.size()))) {
            ErrorLog.Error(kWorldErrorCode, (kLoadSave + "Writing error " + part).c_str());
            return false;
        }
    }
    return true;
}

// Reads records one at a time and defines each through `define`, so a
// duplicate in the file is refused like a duplicate definition. The count
// only bounds the loop: a damaged one ends at the end of the file.
template <class Record, class Define>
bool LoadPart(aFileIo* fp, const std::string& part, Define define) {
    std::uint32_t count = 0;
    if (!fp->ReadU32(count)) {
        ErrorLog.Error(kWorldErrorCode, (kLoadSave + "Reading error Haw many " + part).c_str());
        return false;
    }
    std::array<std::uint8_t, Record::kSize> bytes{};
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!fp->Read(bytes.data(), static_cast<std::int32_t>(bytes.size()))) {
            ErrorLog.Error(kWorldErrorCode, (kLoadSave + "Reading error " + part).c_str());
            return false;
        }
        const Record r = Record::Decode(bytes.data());
        // The VarDef method behind define logs the duplicate id itself, so a refused record leaves
        // two lines in the log.
        if (!define(r.id, r.value)) {
            ErrorLog.Error(kWorldErrorCode, (kLoadSave + "Reading error " + part + " Definition").c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

// Ids are unique per table only: byte 5 and word 5 are two independent variables.
bool aVar::VarDefByte(std::uint32_t id, std::uint8_t value) {
    return Def(byt_, id, value, "aVar::VarDefByte -> ID already exist -> ");
}
bool aVar::VarSetByte(std::uint32_t id, std::uint8_t value) {
    return Set(byt_, id, value, "aVar::VarSetByte -> ID does not exist -> ");
}
std::uint8_t aVar::VarGetByte(std::uint32_t id) { return Get(byt_, id, "aVar::VarGetByte -> ID does not exist -> "); }

// The word's refusal has no blank before its arrow: the game's own text.
bool aVar::VarDefWord(std::uint32_t id, std::int16_t value) {
    return Def(wor_, id, value, "aVar::VarDefWord -> ID already exist-> ");
}
bool aVar::VarSetWord(std::uint32_t id, std::int16_t value) {
    return Set(wor_, id, value, "aVar::VarSetWord -> ID does not exist -> ");
}
std::int16_t aVar::VarGetWord(std::uint32_t id) { return Get(wor_, id, "aVar::VarGetWord -> ID does not exist -> "); }

bool aVar::VarDefDwrd(std::uint32_t id, std::int32_t value) {
    return Def(dwd_, id, value, "aVar::VarDefDwrd -> ID already exist -> ");
}
bool aVar::VarSetDwrd(std::uint32_t id, std::int32_t value) {
    return Set(dwd_, id, value, "aVar::VarSetDwrd -> ID does not exist -> ");
}
std::int32_t aVar::VarGetDwrd(std::uint32_t id) { return Get(dwd_, id, "aVar::VarGetDwrd -> ID does not exist -> "); }

bool aVar::VarDefFloa(std::uint32_t id, float value) {
    return Def(flo_, id, value, "aVar::VarDefFloa -> ID already exist -> ");
}
bool aVar::VarSetFloa(std::uint32_t id, float value) {
    return Set(flo_, id, value, "aVar::VarSetFloa -> ID does not exist -> ");
}
float aVar::VarGetFloa(std::uint32_t id) { return Get(flo_, id, "aVar::VarGetFloa -> ID does not exist -> "); }

bool aVar::VarDefStrg(std::uint32_t id, const char* text) {
    return Def(str_, id, text, "aVar::VarDefStrg -> ID already exist -> ");
}

bool aVar::RemAll() {
    byt_.Clear();
    wor_.Clear();
    dwd_.Clear();
    str_.Clear();
    flo_.Clear();
    return true;
}

bool aVar::LoadSave(aFileIo* fp, std::uint8_t mode, std::uint32_t /*tick*/) {
    // Checked before the mode is looked at, so a null file never reaches RemAll and the store
    // stays as it was. Load and Save use fp without a check of their own.
    if (!fp) {
        ErrorLog.Error(kWorldErrorCode, "aVar::LoadSave -> fp == NULL");
        return false;
    }
    return mode == 1 ? Load(fp) : Save(fp);
}

// The floats come before the strings in the file, though the store keeps
// the strings first.
bool aVar::Save(aFileIo* fp) {
    if (!SavePart(fp, Bytes(), "Byte") || !SavePart(fp, Words(), "Word") ||
        !SavePart(fp, DoubleWords(), "Double Word") || !SavePart(fp, Floats(), "Float"))
        return false;

    const auto count = static_cast<std::uint32_t>(Strings().size());
    if (!fp->WriteU32(count)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aVar::LoadSave -> Writing error Haw many String -> ",
                           static_cast<std::int32_t>(count));
        return false;
    }
    for (const aVarString& s : Strings()) {
        // id, length counting the zero, the text and its zero; an empty
        // text may have no buffer.
        const std::uint32_t n = static_cast<std::uint32_t>(s.value.Length()) + 1;
        // Text "abc" gives n = 4 and a 12-byte record: the id, the length 4, three letters and the
        // zero. The string starts out filled with zeros, which supplies the last byte; an empty
        // text makes 9 bytes.
        std::string record(8 + n, '\0');
        StoreLE32(reinterpret_cast<std::uint8_t*>(record.data()), s.id);
        StoreLE32(reinterpret_cast<std::uint8_t*>(record.data()) + 4, n);
        if (s.value.Text()) record.replace(8, n - 1, s.value.Text(), n - 1);
        if (!fp->Write(record.data(), static_cast<std::int32_t>(record.size()))) {
            ErrorLog.Error(kWorldErrorCode, "aVar::LoadSave -> Writing error String");
            return false;
        }
    }
    return true;
}

bool aVar::Load(aFileIo* fp) {
    // Without this, an id held by both the store and the section would be refused as a duplicate
    // and end the load.
    RemAll();
    if (!LoadPart<aByte>(fp, "Byte", [this](std::uint32_t id, std::uint8_t v) { return VarDefByte(id, v); }) ||
        !LoadPart<aWord>(fp, "Word", [this](std::uint32_t id, std::int16_t v) { return VarDefWord(id, v); }) ||
        !LoadPart<aDoubleWord>(fp, "Double Word",
                               [this](std::uint32_t id, std::int32_t v) { return VarDefDwrd(id, v); }) ||
        !LoadPart<aFloat>(fp, "Float", [this](std::uint32_t id, float v) { return VarDefFloa(id, v); }))
        return false;

    std::uint32_t count = 0;
    if (!fp->ReadU32(count)) {
        ErrorLog.Error(kWorldErrorCode, "aVar::LoadSave -> Reading error Haw many String");
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t id = 0;
        if (!fp->ReadU32(id)) {
            ErrorLog.Error(kWorldErrorCode, "aVar::LoadSave -> Reading error String");
            return false;
        }
        std::unique_ptr<char[]> text;
        // ReadVarStringText logs its own failure under the name "aVar", so no line is added here.
        if (!ReadVarStringText(fp, text, "aVar")) return false;
        if (!VarDefStrg(id, text.get())) {
            ErrorLog.Error(kWorldErrorCode, "aVar::LoadSave -> Reading error String Definition");
            return false;
        }
    }
    return true;
}
