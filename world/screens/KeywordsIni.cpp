#include "world/screens/KeywordsIni.h"

#include "world/app/TextScan.h"

namespace keywordsini {

namespace {

using Bytes = std::span<const std::uint8_t>;

std::span<const std::uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

bool IsLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }
// What starts a keyword's text and goes on into it.
bool StartsText(std::uint8_t c) { return IsLetter(c) || c == ' ' || c >= 128; }

// The line from pos to its end, without the line end (a CR before the LF
// too, as text mode reads it); pos moves past the line end.
std::string_view NextLine(Bytes text, std::size_t& pos) {
    const std::size_t start = pos;
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n') ++end;
    pos = end < text.size() ? end + 1 : end;
    std::size_t length = end - start;
    if (length > 0 && text[start + length - 1] == '\r') --length;
    return {reinterpret_cast<const char*>(text.data()) + start, length};
}

}  // namespace

bool IsHeader(std::string_view line, std::int32_t& set) {
    // "%c": any one character, a blank too.
    if (line.empty()) return false;
    const Bytes bytes = AsBytes(line);
    std::size_t pos = 1;
    std::int32_t id = 0, unused = 0;
    if (!textscan::ReadDecimal(bytes, pos, id)) return false;
    if (!textscan::ReadDecimal(bytes, pos, unused)) return false;
    set = id;
    return true;
}

bool ParseKeyword(std::string_view line, aKeyword& keyword) {
    // The game read each line into a 255-byte buffer; what lies beyond its
    // 254 characters is dropped with the line rather than read as a line of
    // its own.
    if (line.size() > kMaxLine) line = line.substr(0, kMaxLine);
    // The id wraps as the game's 32-bit arithmetic did.
    std::uint32_t id = 0;
    std::string text;
    bool inText = false;
    for (const char ch : line) {
        const auto c = static_cast<std::uint8_t>(ch);
        if (!inText && IsDigit(c)) {
            id = id * 10u + static_cast<std::uint32_t>(c - '0');
            continue;
        }
        if (StartsText(c) || (inText && IsDigit(c))) {
            inText = true;
            text.push_back(ch);
        }
    }
    if (text.size() < 2) return false;
    keyword.id = static_cast<std::int32_t>(id);
    const std::int32_t* colour = aKeyword::kWhite;
    if (text.back() == '1') {
        text.pop_back();
        colour = aKeyword::kOrange;
    }
    keyword.red = colour[0];
    keyword.green = colour[1];
    keyword.blue = colour[2];
    keyword.text = std::move(text);
    return true;
}

std::vector<aKeyword> ReadSet(std::span<const std::uint8_t> text, std::int32_t set) {
    std::vector<aKeyword> keywords;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::int32_t id = 0;
        if (!IsHeader(NextLine(text, pos), id) || id != set) continue;
        // The header's format ends in "\n", which skips every blank up to
        // the first keyword, empty lines included.
        textscan::SkipBlanks(text, pos);
        while (pos < text.size()) {
            aKeyword keyword;
            if (!ParseKeyword(NextLine(text, pos), keyword)) break;
            keywords.push_back(std::move(keyword));
        }
        return keywords;
    }
    return keywords;
}

}  // namespace keywordsini
