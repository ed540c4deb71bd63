// Plays a streaming sound on the headless device one millisecond at a time:
// the test's clock moves, the device renders, and before the next step the
// player's refill thread must have answered every notification its buffer
// fired, so the sound heard is exact. A player is anything with Buffer(),
// Wakes() (the thread's answers so far) and ThreadEnded(). Also the game's
// way of moving the clock, in strides that wait for nothing, which the
// headless device must keep exact all the same.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "tests/support/TestPlatform.h"

class RefillStepper {
public:
    explicit RefillStepper(TestPlatform& p) : p_(p) {}

    // From here on; what fired before is not the thread's to answer.
    template <class Player>
    void Mark(const Player& s) {
        p_.sound.TakeFired();
        fired_ = 0;
        base_ = s.Wakes();
    }

    template <class Player>
    void Step(Player& s) {
        p_.clock.Advance(1);
        p_.sound.Pump();
        for (const auto& f : p_.sound.TakeFired())
            if (f.buffer == s.Buffer()) ++fired_;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (s.Wakes() - base_ < fired_ && !s.ThreadEnded()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the refill thread did not answer";
            std::this_thread::yield();
        }
    }

private:
    TestPlatform& p_;
    std::uint32_t fired_ = 0;
    std::uint32_t base_ = 0;
};

// As the game moves the clock: strides of `stride` ms, the buffer's state read
// after each, nothing waited for, until the buffer stops or `limit` ms have
// passed. Returns the ms moved.
inline std::uint32_t StrideUntilStopped(TestPlatform& p, plat::SoundBuffer& buffer, std::uint32_t stride,
                                        std::uint32_t limit) {
    std::uint32_t ms = 0;
    while (ms < limit && (buffer.Status() & plat::kSoundStatusPlaying)) {
        p.clock.Advance(stride);
        ms += stride;
    }
    return ms;
}

// True when the output is `heard` followed by silence only.
inline bool HeardThenSilent(const std::vector<std::int16_t>& out, const std::vector<std::int16_t>& heard) {
    if (out.size() < heard.size() || !std::equal(heard.begin(), heard.end(), out.begin())) return false;
    return std::all_of(out.begin() + static_cast<std::ptrdiff_t>(heard.size()), out.end(),
                       [](std::int16_t v) { return v == 0; });
}
