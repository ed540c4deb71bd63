#include "platform/Event.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace plat {

// What the event code knows of a thread that has waited on events; guarded
// by the shared event lock.
struct WokenThreads::Waiter {
    bool blocked = false;
    bool ended = false;
    std::uint64_t wakes = 0;        // waits that blocked and came back
    std::span<Event* const> on;     // while blocked
};

namespace {

using Waiter = WokenThreads::Waiter;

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
// Signalled when a thread blocks in a wait or ends: what AwaitWoken and
// AwaitWaiter look for.
std::condition_variable& WaiterCond() {
    static std::condition_variable c;
    return c;
}
std::vector<std::shared_ptr<Waiter>>& Waiters() {
    static std::vector<std::shared_ptr<Waiter>> w;
    return w;
}

// The calling thread's entry, made at its first wait; its end is noted when
// the thread ends, so that nobody waits for a thread that is gone.
class ThisThread {
public:
    ThisThread() : w_(std::make_shared<Waiter>()) {
        WaiterCond();
        std::lock_guard<std::mutex> hold(EventLock());
        Waiters().push_back(w_);
    }
    ~ThisThread() {
        {
            std::lock_guard<std::mutex> hold(EventLock());
            w_->ended = true;
            auto& all = Waiters();
            all.erase(std::remove(all.begin(), all.end(), w_), all.end());
        }
        WaiterCond().notify_all();
    }
    ThisThread(const ThisThread&) = delete;
    ThisThread& operator=(const ThisThread&) = delete;
    Waiter& Get() { return *w_; }

private:
    std::shared_ptr<Waiter> w_;
};

Waiter& Me() {
    thread_local ThisThread me;
    return me.Get();
}

bool WaitsOn(const Waiter& w, const Event* e) {
    return w.blocked && std::find(w.on.begin(), w.on.end(), e) != w.on.end();
}

}  // namespace

void Event::Set() {
    {
        std::lock_guard<std::mutex> hold(EventLock());
        signalled_ = true;
    }
    EventCond().notify_all();
}

void Event::Set(WokenThreads& woken) {
    {
        std::lock_guard<std::mutex> hold(EventLock());
        signalled_ = true;
        // The caller is not blocked, so it is never among them.
        for (const auto& w : Waiters())
            if (WaitsOn(*w, this)) woken.noted_.push_back({w, this, w->wakes});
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
    Waiter& me = Me();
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
    if (hit != kWaitTimeout || timeoutMs == 0) return hit;
    me.blocked = true;
    me.on = events;
    WaiterCond().notify_all();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while ((hit = ready()) == kWaitTimeout) {
        if (timeoutMs == kWaitForever) {
            EventCond().wait(hold);
        } else if (EventCond().wait_until(hold, deadline) == std::cv_status::timeout) {
            hit = ready();
            break;
        }
    }
    me.blocked = false;
    me.on = {};
    ++me.wakes;
    return hit;
}

void AwaitWoken(WokenThreads& woken) {
    std::unique_lock<std::mutex> hold(EventLock());
    // Done: the thread has ended, or woke and waits again; or it never woke
    // because another waiter took the signal (or it was reset).
    auto answered = [](const WokenThreads::Note& n) {
        const Waiter& w = *n.thread;
        return w.ended || (w.blocked && (w.wakes > n.wakes || !n.event->signalled_));
    };
    WaiterCond().wait(hold, [&] { return std::all_of(woken.noted_.begin(), woken.noted_.end(), answered); });
    woken.noted_.clear();
}

void AwaitWaiter(Event& event) {
    std::unique_lock<std::mutex> hold(EventLock());
    WaiterCond().wait(hold, [&] {
        return std::any_of(Waiters().begin(), Waiters().end(), [&](const auto& w) { return WaitsOn(*w, &event); });
    });
}

}  // namespace plat
