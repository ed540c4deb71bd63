// One word of an encyclopedia article, and the reader of the words file
// that holds an article: 15 zero-terminated fields a word, in article order.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct aEncWord {
    // Fields a word has in the file, in this order.
    static constexpr int kFields = 15;
    // The largest words file read.
    static constexpr std::int64_t kMaxFileSize = 10000000;

    std::int32_t linkKind = 0;  // 0 a plain word, else a link
    std::string text;
    std::string target;         // picture, movie, sound or article of a link
    std::int32_t jumpTarget = 0;
    std::int32_t anchor = 0;
    std::int32_t face = 0;      // 1 "Courier", 2 "Impact", else "Arial"
    std::int32_t colour = 0;    // red bits 0-7, green 8-15, blue 16-23; 0 the default
    std::int32_t background = 0;  // packed alike; -1 and 0 none
    std::int32_t size = 0;      // 0 is 12
    std::int32_t bold = 0;
    std::int32_t italic = 0;
    std::int32_t line = 0;
    std::int32_t indent = 0;
    std::int32_t x = 0, y = 0;  // where the layout put it

    // A number field as the game's conversion reads it: blanks, a sign and
    // decimal digits, kept as their low 32 bits; no digits give 0.
    static std::int32_t ParseNumber(std::string_view field);
    // The words of a file's bytes. A word is read while at least two bytes
    // remain; fields missing at the end read as empty (numbers 0).
    static std::vector<aEncWord> ParseWords(std::span<const std::uint8_t> bytes);
    // The words of the file at path; nothing when it is missing, unreadable
    // or larger than kMaxFileSize.
    static std::optional<std::vector<aEncWord>> Load(const std::string& path);
};
