// The window's event queue and timers, shared by both backends: the backend
// feeds it input and asks it what is due.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/Window.h"

namespace plat {

class EventQueue {
public:
    void Post(const WindowEvent& event) { events_.push_back(event); }
    // Queued events first, in order; then the timer tick due longest.
    bool Pop(std::uint32_t now, WindowEvent& out);
    bool HasEvent(std::uint32_t now) const;
    // Whether an event of the kind is queued (timer ticks are not queued).
    bool Holds(EventKind kind) const;
    void Discard(EventClass which);

    void SetTimer(std::uint32_t id, std::uint32_t intervalMs, TimerOwner owner, std::uint32_t now);
    bool KillTimer(std::uint32_t id, TimerOwner owner);
    // Milliseconds from now until the next timer falls due (0 when one is
    // due), none when no timer runs.
    std::optional<std::uint32_t> NextTimerIn(std::uint32_t now) const;

    std::size_t Size() const { return events_.size(); }
    void Clear();

private:
    struct Timer {
        std::uint32_t id;
        TimerOwner owner;
        std::uint32_t interval;
        std::uint32_t due;
    };
    std::deque<WindowEvent> events_;
    std::vector<Timer> timers_;
};

// Ticks wrap; a time is reached when the signed distance is not negative.
inline bool Reached(std::uint32_t now, std::uint32_t when) {
    return static_cast<std::int32_t>(now - when) >= 0;
}

}  // namespace plat
