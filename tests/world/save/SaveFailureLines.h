// The log lines of a save file that could not be written, counted by the
// system's reason the line ends with.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

inline std::ptrdiff_t WriteFailureLines(const std::vector<std::string>& lines, const std::string& reason) {
    const std::string tail = " -> " + reason;
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.starts_with("Error 10000: Can not write save file -> ") && l.ends_with(tail);
    });
}
