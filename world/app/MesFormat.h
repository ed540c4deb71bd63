// Fills line 2 of a message with a value. The line comes from ames.ini, so
// it is data, never a printf format: only the first conversion of the one
// kind the caller supplies is formatted, everything else is copied as
// written, and the result fits the game's 256-byte buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mesformat {

// Longest result: the rest is cut.
inline constexpr std::size_t kMaxResult = 255;

// The first d, i, u, x or X conversion (flags, width, precision, h or l)
// formatted with value as printf would.
std::string FormatInt(std::string_view format, std::int32_t value);
// The first s conversion (the '-' flag, width, precision) with text (null
// reads as empty).
std::string FormatStr(std::string_view format, const char* text);

}  // namespace mesformat
