// Many tests hand the bytes an encoder made to the test platform's files,
// which take text. One copy of that conversion, so that the test files can
// be compiled together without each bringing its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline std::string Str(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }
