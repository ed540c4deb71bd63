// The millisecond tick the game times everything with, and sleep.
#pragma once

#include <cstdint>

namespace plat {

// A 32-bit millisecond tick that wraps like the Windows one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t Now() = 0;
    virtual void Sleep(std::uint32_t ms) = 0;
    // Moves on a clock that stands still between sleeps (a virtual one), so
    // that a busy-wait polling input on it always ends; a clock that moves
    // by itself has nothing to do and returns at once.
    virtual void MoveOn(std::uint32_t ms) { Sleep(ms); }
    // Seconds of the calendar, as C's time() (the host's, unless a clock of
    // its own says otherwise); the game seeds its random generator with it.
    virtual std::int64_t CalendarSeconds();
};

// Wall-clock time from a steady source, started at construction.
class RealClock final : public Clock {
public:
    RealClock();
    std::uint32_t Now() override;
    void Sleep(std::uint32_t ms) override;
    void MoveOn(std::uint32_t /*ms*/) override {}

private:
    std::int64_t startNs_;
};

}  // namespace plat
