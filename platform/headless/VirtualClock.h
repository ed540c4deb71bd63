// A clock that only moves when told to, so tests are deterministic.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/Clock.h"

namespace plat {

// Every Sleep advances the clock by at least 1 ms, so a busy-wait on the
// tick count in the game always ends under test.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::uint32_t start = 100000) : now_(start) {}
    std::uint32_t Now() override { return now_.load(std::memory_order_acquire); }
    void Sleep(std::uint32_t ms) override { Advance(ms == 0 ? 1 : ms); }
    // A fixed calendar moving with the virtual tick, so a run seeds its
    // random generator the same way each time.
    std::int64_t CalendarSeconds() override { return kEpoch + Now() / 1000; }
    void Advance(std::uint32_t ms) { now_.fetch_add(ms, std::memory_order_acq_rel); }
    void Set(std::uint32_t ms) { now_.store(ms, std::memory_order_release); }

private:
    static constexpr std::int64_t kEpoch = 946684800;  // 2000-01-01
    std::atomic<std::uint32_t> now_;
};

}  // namespace plat
