// Reading numbers and blanks from configuration text as the C library's
// formatted input does, but bounded by the bytes and without its undefined
// overflow: values beyond 32 bits saturate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace textscan {

// As isspace in the C locale: a carriage return is a blank like any other,
// so CR LF text reads as LF text.
inline bool IsBlank(std::uint8_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

inline void SkipBlanks(std::span<const std::uint8_t> text, std::size_t& pos) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
}

// "%d": blanks, an optional sign and at least one digit. On success pos is
// past the digits; otherwise pos and value are unchanged.
bool ReadDecimal(std::span<const std::uint8_t> text, std::size_t& pos, std::int32_t& value);

// atoi without its undefined overflow: 0 when the text holds no number.
std::int32_t ToInt(std::string_view text);

}  // namespace textscan
