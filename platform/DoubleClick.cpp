/*
 * Measures each press against the last one kept; the unsigned time difference stays right when the
 * tick counter wraps past zero.
 */
#include "platform/DoubleClick.h"

#include <cstdlib>

#include "platform/Window.h"

namespace plat {

bool DoubleClickDetector::Press(std::uint32_t now, std::int32_t x, std::int32_t y) {
    if (armed_ && now - time_ <= kDoubleClickMs && std::abs(x - x_) <= kSlop && std::abs(y - y_) <= kSlop) {
        armed_ = false;
        return true;
    }
    armed_ = true;
    time_ = now;
    x_ = x;
    y_ = y;
    return false;
}

}  // namespace plat
