/*
 * Copies a message format to the output and fills in at most one conversion. Format does the
 * scanning and asks a predicate whether a parsed conversion suits the supplied argument; only then
 * does Print hand it to snprintf. The conversion string given to snprintf is rebuilt from the
 * parsed parts, so its type always matches the argument. Refused and later conversions stay as
 * text.
 */
#include "world/app/MesFormat.h"

#include <algorithm>
#include <cstdio>

namespace mesformat {
namespace {

// Widths and precisions beyond this give the same first 255 bytes, so they
// are cut here and printf never writes more than a few hundred.
constexpr int kMaxNumber = 256;

// A width or precision of -1 means none was written, which differs from 0; a conversion of 0 means
// the format ended first.
struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    char length = 0;
    char conversion = 0;
    std::size_t end = 0;  // past the conversion, or the end of the format
};

// Cutting after each digit keeps the sum from overflowing while all digits are consumed: 9999 runs
// 9, 99, 256, 256.
int ReadNumber(std::string_view format, std::size_t& pos) {
    int n = 0;
    while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
        n = n * 10 + (format[pos] - '0');
        if (n > kMaxNumber) n = kMaxNumber;
        ++pos;
    }
    return n;
}

// The conversion starting at the '%' at pos.
Spec Parse(std::string_view format, std::size_t pos) {
    Spec spec;
    ++pos;
    while (pos < format.size() && std::string_view("-+ #0").find(format[pos]) != std::string_view::npos)
        spec.flags.push_back(format[pos++]);
    if (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') spec.width = ReadNumber(format, pos);
    if (pos < format.size() && format[pos] == '.') {
        ++pos;
        // A point without digits yields precision 0, as in printf.
        spec.precision = ReadNumber(format, pos);
    }
    // Only one length letter is taken, so "%lld" parses with 'l' as its conversion, is refused and
    // comes out unchanged.
    if (pos < format.size() && (format[pos] == 'h' || format[pos] == 'l')) spec.length = format[pos++];
    if (pos < format.size()) spec.conversion = format[pos++];
    spec.end = pos;
    return spec;
}

std::string PrintfSpec(const Spec& spec) {
    std::string s = "%" + spec.flags;
    if (spec.width >= 0) s += std::to_string(spec.width);
    if (spec.precision >= 0) s += "." + std::to_string(spec.precision);
    if (spec.length) s.push_back(spec.length);
    s.push_back(spec.conversion);
    return s;
}

template <typename Arg>
std::string Print(const Spec& spec, Arg arg) {
    // That is 576 bytes, room for a number padded to 256 with its sign or prefix.
    char out[kMaxNumber * 2 + 64];
    const int n = std::snprintf(out, sizeof out, PrintfSpec(spec).c_str(), arg);
    if (n < 0) return {};
    // snprintf returns the length it would have needed, which for a long text can exceed the
    // buffer, so the count is held to the bytes really written.
    return std::string(out, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof out - 1));
}

bool IsIntConversion(const Spec& spec) {
    return std::string_view("diuxX").find(spec.conversion) != std::string_view::npos && spec.conversion != 0;
}

// Only '-' means something to a text; the other flags are undefined there.
bool IsStrConversion(const Spec& spec) {
    // A length letter is refused because "%ls" would make printf expect wide characters.
    return spec.conversion == 's' && spec.length == 0 && spec.flags.find_first_not_of('-') == std::string::npos;
}

template <typename Accepts, typename Formats>
std::string Format(std::string_view format, Accepts accepts, Formats formats) {
    std::string out;
    bool done = false;
    std::size_t pos = 0;
    while (pos < format.size() && out.size() < kMaxResult) {
        if (format[pos] != '%') {
            out.push_back(format[pos++]);
            continue;
        }
        // A doubled percent sign becomes one and does not use up the single conversion.
        if (pos + 1 < format.size() && format[pos + 1] == '%') {
            out.push_back('%');
            pos += 2;
            continue;
        }
        const Spec spec = Parse(format, pos);
        if (!done && accepts(spec)) {
            out += formats(spec);
            done = true;
        } else {
            out.append(format.substr(pos, spec.end - pos));
        }
        pos = spec.end;
    }
    // The loop checks the length only between pieces, so the last piece can overshoot.
    if (out.size() > kMaxResult) out.resize(kMaxResult);
    return out;
}

}  // namespace

std::string FormatInt(std::string_view format, std::int32_t value) {
    return Format(format, IsIntConversion, [value](const Spec& spec) {
        const bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
        // Going through 32 unsigned bits keeps -1 under "%lu" at 4294967295 even where long has 64
        // bits.
        const auto bits = static_cast<std::uint32_t>(value);
        if (spec.length == 'l')
            return isSigned ? Print(spec, static_cast<long>(value)) : Print(spec, static_cast<unsigned long>(bits));
        return isSigned ? Print(spec, static_cast<int>(value)) : Print(spec, static_cast<unsigned>(bits));
    });
}

std::string FormatStr(std::string_view format, const char* text) {
    const char* arg = text ? text : "";
    return Format(format, IsStrConversion, [arg](const Spec& spec) { return Print(spec, arg); });
}

}  // namespace mesformat
