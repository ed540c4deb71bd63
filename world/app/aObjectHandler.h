// The object information read from aObj.ini: a display name and an icon name
// per object id, in the language active when the file was read.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/app/IdList.h"

struct aObjectInfo {
    std::int32_t id = -1;
    std::string name;
    std::string iconName;
};

class aObjectHandler {
public:
    // Every entry has one line per language.
    static constexpr int kLinesPerEntry = 7;
    // Characters of a line that are kept; the rest of a longer line is
    // dropped with a log line.
    static constexpr std::size_t kMaxLine = 254;

    aObjectHandler() = default;
    aObjectHandler(const aObjectHandler&) = delete;
    aObjectHandler& operator=(const aObjectHandler&) = delete;

    bool Init();
    // Reads the file at path (the caller has put the install path before
    // the name) and appends an entry for each line of the language; true
    // once the file could be read.
    bool AddObjectsFromFile(const std::string& path, std::string_view language);
    // The same on the file's bytes.
    void AddObjects(std::span<const std::uint8_t> bytes, std::string_view language);

    // The first entry with the id; empty when there is none.
    std::string GetName(std::int32_t id) const;
    std::string GetIconName(std::int32_t id) const;

    const IdList<aObjectInfo>& Entries() const { return entries_; }

private:
    void AddLine(std::int32_t id, const std::string& line, std::string_view language);

    IdList<aObjectInfo> entries_;
};
