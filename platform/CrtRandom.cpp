/*
 * Draws numbers from a scripted queue while it lasts, then from a seeded 32-bit state, with one
 * mutex guarding both.
 */
#include "platform/CrtRandom.h"

namespace plat {

void CrtRandom::Seed(std::uint32_t seed) {
    std::lock_guard<std::mutex> hold(lock_);
    state_ = seed;
}

int CrtRandom::Next() {
    std::lock_guard<std::mutex> hold(lock_);
    if (!script_.empty()) {
        int v = script_.front();
        // The state is not stepped here, so the seeded sequence later resumes where it stopped.
        script_.pop_front();
        return v;
    }
    // From state 1 this gives 2745024, whose upper half returns 41.
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
}

void CrtRandom::Script(std::initializer_list<int> values) {
    std::lock_guard<std::mutex> hold(lock_);
    script_.insert(script_.end(), values.begin(), values.end());
}

void CrtRandom::ClearScript() {
    std::lock_guard<std::mutex> hold(lock_);
    script_.clear();
}

}  // namespace plat
