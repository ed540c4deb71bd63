// Writes .at3 art archives: the 32-byte header with the record count, the
// 255-byte directory records, then each record's data in order. Damaged
// archives for tests come from the overrides: any stored offset, size or
// count, names that fill their field without a zero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct At3Entry {
    // Stored as given, at most 243 bytes; a name of exactly 243 bytes
    // leaves no zero in its field, a longer one is cut.
    std::string name;
    std::vector<std::uint8_t> data;
    std::optional<std::uint32_t> offset;  // stored instead of where the data lies
    std::optional<std::uint32_t> size;    // stored instead of the data's size
    std::uint32_t extra = 0;
};

class At3Writer {
public:
    void Add(At3Entry entry) { entries_.push_back(std::move(entry)); }
    void Add(std::string name, std::vector<std::uint8_t> data) {
        entries_.push_back(At3Entry{std::move(name), std::move(data), {}, {}, 0});
    }
    // The header's record count, in place of the number of entries.
    void SetCount(std::int32_t count) { count_ = count; }

    std::vector<std::uint8_t> Bytes() const;
    bool WriteFile(const std::string& hostPath) const;

private:
    std::vector<At3Entry> entries_;
    std::optional<std::int32_t> count_;
};
