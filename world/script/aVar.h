// The scripts' numbered variables: five tables, one per type, each keeping
// its definition order (the save section is positional) with an id-to-index
// map beside it for the lookups the scripts make all the time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "world/script/aVarRecord.h"

class aFileIo;

// One table: records in definition order; an id is defined at most once.
template <class Record>
class aVarTable {
public:
    Record* Find(std::uint32_t id) {
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : &records_[it->second];
    }
    // False when the id is defined already.
    bool Add(Record record) {
        if (index_.count(record.id)) return false;
        index_.emplace(record.id, records_.size());
        records_.push_back(std::move(record));
        return true;
    }
    void Clear() {
        records_.clear();
        index_.clear();
    }
    const std::vector<Record>& Records() const { return records_; }

private:
    std::vector<Record> records_;
    std::unordered_map<std::uint32_t, std::size_t> index_;
};

class aVar {
public:
    // Each Def refuses an id its table holds (the old value stays), each Set
    // a missing one; a Get of a missing id gives 0. Every refusal is one line.
    bool VarDefByte(std::uint32_t id, std::uint8_t value);
    bool VarSetByte(std::uint32_t id, std::uint8_t value);
    std::uint8_t VarGetByte(std::uint32_t id);
    bool VarDefWord(std::uint32_t id, std::int16_t value);
    bool VarSetWord(std::uint32_t id, std::int16_t value);
    std::int16_t VarGetWord(std::uint32_t id);
    bool VarDefDwrd(std::uint32_t id, std::int32_t value);
    bool VarSetDwrd(std::uint32_t id, std::int32_t value);
    std::int32_t VarGetDwrd(std::uint32_t id);
    bool VarDefFloa(std::uint32_t id, float value);
    bool VarSetFloa(std::uint32_t id, float value);
    float VarGetFloa(std::uint32_t id);
    // Only a save file defines strings; no script reads or sets them.
    bool VarDefStrg(std::uint32_t id, const char* text);

    // Empties the byte, word, double-word, string and float tables.
    bool RemAll();

    // mode 1 empties the store and defines it again from the section (the
    // first failure ends the read; what was read stays); any other mode
    // writes the section. The tick is the save's and not needed here.
    bool LoadSave(aFileIo* fp, std::uint8_t mode, std::uint32_t tick);

    // The tables in definition order, for the state dump.
    const std::vector<aByte>& Bytes() const { return byt_.Records(); }
    const std::vector<aWord>& Words() const { return wor_.Records(); }
    const std::vector<aDoubleWord>& DoubleWords() const { return dwd_.Records(); }
    const std::vector<aVarString>& Strings() const { return str_.Records(); }
    const std::vector<aFloat>& Floats() const { return flo_.Records(); }

private:
    bool Save(aFileIo* fp);
    bool Load(aFileIo* fp);

    aVarTable<aByte> byt_;
    aVarTable<aWord> wor_;
    aVarTable<aDoubleWord> dwd_;
    aVarTable<aVarString> str_;
    aVarTable<aFloat> flo_;
};
