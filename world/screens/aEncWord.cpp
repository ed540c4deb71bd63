#include "world/screens/aEncWord.h"

#include "platform/Platform.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The next field from pos: up to its zero, or to the end of the bytes when
// the zero is missing. pos moves past the zero.
std::string_view NextField(std::span<const std::uint8_t> bytes, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < bytes.size() && bytes[pos] != 0) ++pos;
    std::string_view field(reinterpret_cast<const char*>(bytes.data()) + start, pos - start);
    if (pos < bytes.size()) ++pos;
    return field;
}

}  // namespace

std::int32_t aEncWord::ParseNumber(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && IsBlank(field[i])) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    // Unsigned arithmetic wraps: the low 32 bits of any number of digits,
    // so a colour written unsigned above 2^31 keeps its bits.
    std::uint32_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(field[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

std::vector<aEncWord> aEncWord::ParseWords(std::span<const std::uint8_t> bytes) {
    std::vector<aEncWord> words;
    std::size_t pos = 0;
    while (bytes.size() - pos >= 2) {
        aEncWord w;
        std::string_view f[kFields];
        for (auto& field : f) field = NextField(bytes, pos);
        w.linkKind = ParseNumber(f[0]);
        w.text.assign(f[1]);
        w.target.assign(f[2]);
        w.jumpTarget = ParseNumber(f[3]);
        w.anchor = ParseNumber(f[4]);
        w.face = ParseNumber(f[5]);
        w.colour = ParseNumber(f[6]);
        w.background = ParseNumber(f[7]);
        w.size = ParseNumber(f[8]);
        w.bold = ParseNumber(f[9]);
        w.italic = ParseNumber(f[10]);
        w.line = ParseNumber(f[11]);
        w.indent = ParseNumber(f[12]);
        w.x = ParseNumber(f[13]);
        w.y = ParseNumber(f[14]);
        words.push_back(std::move(w));
    }
    return words;
}

std::optional<std::vector<aEncWord>> aEncWord::Load(const std::string& path) {
    auto st = plat::Files().Stat(path);
    if (!st || st->directory || st->size < 0 || st->size > kMaxFileSize) return std::nullopt;
    auto bytes = plat::Files().ReadAll(path);
    if (!bytes || static_cast<std::int64_t>(bytes->size()) > kMaxFileSize) return std::nullopt;
    return ParseWords(*bytes);
}
