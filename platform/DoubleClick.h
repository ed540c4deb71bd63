// Turns a second left press, soon after the first and close to it, into a
// double click, as the window class of the game asks for.
#pragma once

#include <cstdint>

namespace plat {

class DoubleClickDetector {
public:
    // True when this press completes a double click; the press after a
    // double click starts afresh.
    bool Press(std::uint32_t now, std::int32_t x, std::int32_t y);
    void Reset() { armed_ = false; }

    static constexpr std::int32_t kSlop = 2;  // pixels either way

private:
    bool armed_ = false;
    std::uint32_t time_ = 0;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

}  // namespace plat
