// Reads keyword sets from the text of keywords.ini: a header line
// "<any character> <set id> <number>", then one keyword a line (its id in
// digits, then its text) up to a line with less than two characters of text.
// Bounded by the bytes; lines are taken one at a time, so a keyword line can
// never be read as part of a header.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "world/screens/aKeyword.h"

namespace keywordsini {

// What a line of keywords.ini gives once a line's end is found.
inline constexpr std::size_t kMaxLine = aKeyword::kMaxText;

// Whether the line is a header ("%c %d %d" fills all three fields on the
// line alone); set receives the set id.
bool IsHeader(std::string_view line, std::int32_t& set);

// Takes a keyword line apart; false when its kept text has fewer than two
// characters (the line ends the set).
bool ParseKeyword(std::string_view line, aKeyword& keyword);

// The keywords of the first set with the id, in file order; empty when the
// text holds no such set.
std::vector<aKeyword> ReadSet(std::span<const std::uint8_t> text, std::int32_t set);

}  // namespace keywordsini
