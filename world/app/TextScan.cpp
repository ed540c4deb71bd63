/*
 * Parses signed decimal numbers from bounded text, clamping what does not fit; ToInt wraps
 * ReadDecimal for callers without a position.
 */
#include "world/app/TextScan.h"

#include <algorithm>
#include <limits>

namespace textscan {

bool ReadDecimal(std::span<const std::uint8_t> text, std::size_t& pos, std::int32_t& value) {
    // Working on a copy leaves the caller's position alone on failure.
    std::size_t p = pos;
    SkipBlanks(text, p);
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    const std::size_t digits = p;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t v = 0;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
        // Growth stops once v passes the limit, so it peaks at 21474836479, well within 64 bits,
        // while the remaining digits are still consumed.
        if (v <= kMax) v = v * 10 + (text[p] - '0');
        ++p;
    }
    if (p == digits) return false;
    if (negative) v = -v;
    value = static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), kMax));
    pos = p;
    return true;
}

std::int32_t ToInt(std::string_view text) {
    std::size_t pos = 0;
    std::int32_t value = 0;
    ReadDecimal({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, pos, value);
    return value;
}

}  // namespace textscan
