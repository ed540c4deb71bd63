// Writes encyclopedia words files: 15 zero-terminated fields a word (link
// kind, text, target, jump target, anchor, face, text colour, background,
// size, bold, italic, line, indent, x, y), numbers as decimal text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EncWordsEntry {
    std::int32_t linkKind = 0;
    std::string text;
    std::string target;
    std::int32_t jumpTarget = 0;
    std::int32_t anchor = 0;
    std::int32_t face = 0;
    // Written unsigned, as a colour of the blue channel's full range is.
    std::uint32_t colour = 0;
    std::int32_t background = 0;
    std::int32_t size = 0;
    std::int32_t bold = 0;
    std::int32_t italic = 0;
    std::int32_t line = 0;
    std::int32_t indent = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class EncWordsWriter {
public:
    static constexpr int kFields = 15;

    void Add(const EncWordsEntry& word);
    // Fields as given, each followed by its zero; fewer than 15 make a word
    // cut short, as at the end of a damaged file.
    void AddFields(const std::vector<std::string>& fields);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    bool WriteFile(const std::string& hostPath) const;

private:
    std::vector<std::uint8_t> bytes_;
};
