#include "engine/compression/aSecComRes.h"

#include <algorithm>
#include <cstring>

void aSecComRes::Add(const std::uint8_t* data, std::size_t n) {
    if (n == 0) return;
    // The bytes already taken are dropped, so the read position returns to
    // the start.
    if (pos_ > 0) {
        val_.erase(val_.begin(), val_.begin() + static_cast<std::ptrdiff_t>(pos_));
        pos_ = 0;
    }
    val_.insert(val_.end(), data, data + n);
}

std::size_t aSecComRes::Take(std::uint8_t* dst, std::size_t n) {
    const std::size_t k = std::min(n, Left());
    if (k) std::memcpy(dst, val_.data() + pos_, k);
    pos_ += k;
    if (Left() == 0) Clear();
    return k;
}

void aSecComRes::Clear() {
    std::vector<std::uint8_t>().swap(val_);
    pos_ = 0;
}
