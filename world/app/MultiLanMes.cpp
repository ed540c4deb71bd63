#include "world/app/MultiLanMes.h"

#include "world/app/TextScan.h"

namespace multilanmes {
namespace {

// The word scan of "%s\n": blanks, a word, and the blanks after it, so the
// first language line starts at the first non-blank after the key. A word
// longer than the buffer is passed over whole and matches nothing.
bool NextWordIs(std::span<const std::uint8_t> text, std::size_t& pos, std::string_view key) {
    textscan::SkipBlanks(text, pos);
    const std::size_t start = pos;
    while (pos < text.size() && !textscan::IsBlank(text[pos])) ++pos;
    const std::size_t length = pos - start;
    textscan::SkipBlanks(text, pos);
    if (length == 0 || length > kMaxWord || length != key.size()) return false;
    return std::string_view(reinterpret_cast<const char*>(text.data() + start), length) == key;
}

enum class Line { Ok, TooLong };

// One line up to a line feed or the end of the text. Only the real end of
// the text ends a line: a byte 255 is a character ('ÿ' in code page 1252),
// and a carriage return before the line feed is not part of the line.
Line ReadLine(std::span<const std::uint8_t> text, std::size_t& pos, std::string& line) {
    line.clear();
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != '\n') ++pos;
    std::size_t end = pos;
    if (pos < text.size()) {
        ++pos;  // the line feed
        if (end > start && text[end - 1] == '\r') --end;
    }
    if (end - start > kMaxLine) return Line::TooLong;
    line.assign(reinterpret_cast<const char*>(text.data() + start), end - start);
    return Line::Ok;
}

// The language name as the game compared it: its first three characters.
bool SameLanguage(const std::string& line, std::string_view language) {
    for (std::size_t i = 0; i < 3; ++i) {
        const char want = i < language.size() ? language[i] : '\0';
        if (line[i] != want) return false;
    }
    return true;
}

}  // namespace

Outcome Find(std::span<const std::uint8_t> text, std::string_view key, std::string_view language,
             Message& message) {
    message = {};
    std::size_t pos = 0;
    bool found = false;
    while (pos < text.size() && !found) found = NextWordIs(text, pos, key);
    if (!found) return Outcome::KeyMissing;

    std::string line;
    for (int i = 0; i < kLanguages; ++i) {
        if (ReadLine(text, pos, line) == Line::TooLong) return Outcome::LineTooLong;
        if (line.size() < 3) return Outcome::WrongLine;
        if (!SameLanguage(line, language)) continue;
        const std::size_t last = line.rfind('#');
        if (last == std::string::npos || last == 0) return Outcome::WrongFormat;
        const std::size_t before = line.rfind('#', last - 1);
        if (before == std::string::npos) return Outcome::WrongFormat;
        message.line1 = line.substr(before + 1, last - before - 1);
        message.line2 = line.substr(last + 1);
        return Outcome::Found;
    }
    return Outcome::Language;
}

}  // namespace multilanmes
