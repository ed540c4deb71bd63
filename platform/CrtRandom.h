// The C run-time random generator that the game's formulas were tuned with.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

namespace plat {

// Linear congruential step of the C run-time: 15-bit results, 0..32767.
// Tests may script the next results; scripted values are served first.
class CrtRandom {
public:
    void Seed(std::uint32_t seed);
    int Next();
    void Script(std::initializer_list<int> values);
    void ClearScript();

private:
    std::mutex lock_;
    std::uint32_t state_ = 1;
    std::deque<int> script_;
};

}  // namespace plat
