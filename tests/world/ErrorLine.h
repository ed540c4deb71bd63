// The error lines the log writes, as the tests expect them. The timer, store,
// bag and script-row tests all build them; written once here so that their
// files, compiled together, see one Line and not several.
#pragma once

#include <cstdint>
#include <string>

inline std::string Line(const std::string& text) { return "Error 10000: " + text; }
// The "%s %ld" form: one blank between the text and the value.
inline std::string Line(const std::string& text, std::int64_t n) { return Line(text) + " " + std::to_string(n); }
