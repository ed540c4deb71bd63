// Auto-reset events and a wait for any of several, as the worker threads of
// the sound and file code use them.
#pragma once

#include <cstdint>
#include <span>

namespace plat {

constexpr std::uint32_t kWaitForever = 0xFFFFFFFFu;
constexpr int kWaitTimeout = -1;

// Set wakes one waiter, or the next one to come; the wait consumes the signal.
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    // True when the event was signalled within the time.
    bool Wait(std::uint32_t timeoutMs);

private:
    friend int WaitAny(std::span<Event* const> events, std::uint32_t timeoutMs);
    bool signalled_ = false;  // guarded by the shared event lock
};

// Index of the first signalled event (its signal consumed), or kWaitTimeout.
int WaitAny(std::span<Event* const> events, std::uint32_t timeoutMs);

}  // namespace plat
