// The list of saved games in data\Save ("user.aba"): three texts a game,
// read whole, changed in memory and written back whole by every operation.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class aSaveUnit;

// One saved game: the name typed (key), the name shown (text) and the base
// name of its files, which is also the list view's icon name (com).
struct aFileListItem {
    std::string key;
    std::string text;
    std::string com;
};

class aFileList {
public:
    aFileList() = default;
    aFileList(const aFileList&) = delete;
    aFileList& operator=(const aFileList&) = delete;

    // Keeps the name and loads the file.
    bool Init(const char* name);
    // Keeps the name only, for a list that is not on disc yet.
    void SetName(const char* name) { name_ = name ? name : ""; }
    // Appends the records of "<install>\data\Save\<name>"; a failure keeps
    // the records read before it.
    bool Load(const char* name);
    // Parses a whole file's bytes; path only names it in the log lines.
    bool Parse(std::span<const std::uint8_t> bytes, const std::string& path);
    // Writes the file of the kept name through a temporary, so a failed
    // write leaves the old list as it was; with a unit the temporary is
    // renamed when the unit commits.
    bool Save(aSaveUnit* unit = nullptr);
    // The bytes Save writes.
    std::vector<std::uint8_t> Bytes() const;

    bool Add(const char* key, const char* text, const char* com);
    // Inside 0..count-1 the record goes before index; anywhere else it is
    // appended.
    bool InsertAt(const char* key, const char* text, const char* com, std::int32_t index);
    // The first record of the key (exact comparison) leaves; its former
    // index, or -1.
    std::int32_t Remove(const char* key);
    // "" outside 0..count-1.
    std::string GetText(std::int32_t index) const;
    std::string GetCom(std::int32_t index) const;
    // The com of the first record of the key; "" when none.
    std::string FindCom(const char* key) const;

    std::int32_t Count() const { return static_cast<std::int32_t>(records_.size()); }
    const aFileListItem* Get(std::int32_t index) const;
    const std::string& GetName() const { return name_; }
    // "<install>\data\Save\<name>".
    static std::string PathOf(const char* name);

private:
    std::string name_;
    std::vector<std::unique_ptr<aFileListItem>> records_;
};

// The files of a saved game. aFileDelete logs a file that cannot be
// deleted; aFileCopy a missing source or a failed copy, and writes the
// target through a temporary, so an existing target stays whole until the
// copy is complete (with a unit: until the unit commits).
bool aFileDelete(const std::string& path);
bool aFileCopy(const std::string& from, const std::string& to, aSaveUnit* unit = nullptr);
