// Plays a streaming sound on the headless device one millisecond at a time:
// the test's clock moves, the device renders, and before the next step the
// player's refill thread must have answered every notification its buffer
// fired, so the sound heard is exact. A player is anything with Buffer(),
// Wakes() (the thread's answers so far) and ThreadEnded().
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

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
