// Game texts are code-page-1252 bytes end to end; only the window and font
// backends meet Unicode, through these two conversions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// Characters that code page 1252 lacks become '?'; malformed sequences are
// skipped byte by byte.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view cp1252);
// The Unicode code point of one code-page-1252 byte.
char32_t Cp1252ToCodePoint(std::uint8_t byte);

}  // namespace plat
