#include "platform/Event.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace plat {

namespace {
// One lock and one condition for all events, as a kernel has one dispatcher:
// it makes a wait on several events as simple as a wait on one, and events
// are set rarely (a few per sound buffer per second).
std::mutex& EventLock() {
    static std::mutex m;
    return m;
}
std::condition_variable& EventCond() {
    static std::condition_variable c;
    return c;
}
}  // namespace

void Event::Set() {
    {
        std::lock_guard<std::mutex> hold(EventLock());
        signalled_ = true;
    }
    EventCond().notify_all();
}

void Event::Reset() {
    std::lock_guard<std::mutex> hold(EventLock());
    signalled_ = false;
}

bool Event::Wait(std::uint32_t timeoutMs) {
    Event* one[] = {this};
    return WaitAny(one, timeoutMs) == 0;
}

int WaitAny(std::span<Event* const> events, std::uint32_t timeoutMs) {
    std::unique_lock<std::mutex> hold(EventLock());
    auto ready = [&]() -> int {
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i]->signalled_) {
                events[i]->signalled_ = false;
                return static_cast<int>(i);
            }
        return kWaitTimeout;
    };
    int hit = ready();
    if (hit != kWaitTimeout) return hit;
    if (timeoutMs == kWaitForever) {
        EventCond().wait(hold, [&] { return (hit = ready()) != kWaitTimeout; });
        return hit;
    }
    EventCond().wait_for(hold, std::chrono::milliseconds(timeoutMs),
                         [&] { return (hit = ready()) != kWaitTimeout; });
    return hit;
}

}  // namespace plat
