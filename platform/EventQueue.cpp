/*
 * Keeps posted events in a deque and timers in a separate list, and merges the two only when asked
 * for the next event. No tick is ever queued here: Pop builds one from a due timer once the deque
 * is empty, then moves that timer's due time on. The caller passes the time in, so now must come
 * from the same clock in every call.
 */
#include "platform/EventQueue.h"

#include <algorithm>

namespace plat {

namespace {

bool IsKeyboard(EventKind k) { return k == EventKind::KeyDown || k == EventKind::KeyUp || k == EventKind::Char; }

bool IsMouse(EventKind k) {
    return k == EventKind::LeftDown || k == EventKind::LeftUp || k == EventKind::LeftDoubleClick ||
           k == EventKind::RightDown || k == EventKind::RightUp;
}

}  // namespace

bool EventQueue::Pop(std::uint32_t now, WindowEvent& out) {
    if (!events_.empty()) {
        out = events_.front();
        events_.pop_front();
        return true;
    }
    Timer* due = nullptr;
    for (Timer& t : timers_) {
        if (!Reached(now, t.due)) continue;
        // The signed difference orders due times across the wrap: 0xFFFFFFF0 comes before
        // 0x00000010, as the difference is -32. On a tie the timer earlier in the list wins.
        if (!due || static_cast<std::int32_t>(t.due - due->due) < 0) due = &t;
    }
    if (!due) return false;
    out = WindowEvent{};
    out.kind = EventKind::Timer;
    out.code = due->id;
    out.owner = due->owner;
    // Ticks missed while nobody looked are not made up: the next one falls
    // due a whole interval after the last one that was due.
    do {
        // With an interval of 100 and a due time of 1000, a look at 1350 gives one tick and leaves
        // 1400 as the next due time.
        due->due += due->interval;
    } while (Reached(now, due->due));
    return true;
}

bool EventQueue::HasEvent(std::uint32_t now) const {
    if (!events_.empty()) return true;
    return std::any_of(timers_.begin(), timers_.end(), [now](const Timer& t) { return Reached(now, t.due); });
}

bool EventQueue::Holds(EventKind kind) const {
    return std::any_of(events_.begin(), events_.end(), [kind](const WindowEvent& e) { return e.kind == kind; });
}

void EventQueue::Discard(EventClass which) {
    auto drop = which == EventClass::Keyboard ? IsKeyboard : IsMouse;
    events_.erase(std::remove_if(events_.begin(), events_.end(), [drop](const WindowEvent& e) { return drop(e.kind); }),
                  events_.end());
}

void EventQueue::SetTimer(std::uint32_t id, std::uint32_t intervalMs, TimerOwner owner, std::uint32_t now) {
    std::uint32_t interval = std::max(intervalMs, kMinTimerInterval);
    for (Timer& t : timers_) {
        if (t.id == id && t.owner == owner) {
            // Setting a running timer again restarts it in place, so id and owner together name at
            // most one entry.
            t.interval = interval;
            t.due = now + interval;
            return;
        }
    }
    timers_.push_back(Timer{id, owner, interval, now + interval});
}

bool EventQueue::KillTimer(std::uint32_t id, TimerOwner owner) {
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const Timer& t) { return t.id == id && t.owner == owner; });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
}

std::optional<std::uint32_t> EventQueue::NextTimerIn(std::uint32_t now) const {
    std::optional<std::uint32_t> best;
    for (const Timer& t : timers_) {
        // An overdue timer must be caught first, as t.due - now would wrap to a huge wait.
        std::uint32_t in = Reached(now, t.due) ? 0 : t.due - now;
        if (!best || in < *best) best = in;
    }
    return best;
}

void EventQueue::Clear() {
    events_.clear();
    timers_.clear();
}

}  // namespace plat
