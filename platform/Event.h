// Auto-reset events and a wait for any of several, as the worker threads of
// the sound and file code use them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace plat {

constexpr std::uint32_t kWaitForever = 0xFFFFFFFFu;
constexpr int kWaitTimeout = -1;

class WokenThreads;

// Set wakes one waiter, or the next one to come; the wait consumes the signal.
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    // Set, noting in `woken` the threads (the caller aside) that are blocked
    // in a wait on the event now, for AwaitWoken.
    void Set(WokenThreads& woken);
    void Reset();
    // True when the event was signalled within the time.
    bool Wait(std::uint32_t timeoutMs);

private:
    friend int WaitAny(std::span<Event* const> events, std::uint32_t timeoutMs);
    friend void AwaitWoken(WokenThreads& woken);
    bool signalled_ = false;  // guarded by the shared event lock
};

// Index of the first signalled event (its signal consumed), or kWaitTimeout.
int WaitAny(std::span<Event* const> events, std::uint32_t timeoutMs);

// The threads a Set woke, as the sound device on a virtual clock notes them:
// it waits until they have done what the wake asked of them before its clock
// moves on, so their work lands at the same virtual time on every run.
class WokenThreads {
public:
    bool Empty() const { return noted_.empty(); }

    struct Waiter;  // a thread that waits on events, known to the event code

private:
    friend class Event;
    friend void AwaitWoken(WokenThreads& woken);
    struct Note {
        std::shared_ptr<Waiter> thread;
        const Event* event;
        std::uint64_t wakes;  // the thread's wakes when it was noted
    };
    std::vector<Note> noted_;
};

// Returns once every noted thread has woken and waits again, or has ended;
// the notes are used up.
void AwaitWoken(WokenThreads& woken);

// Returns once a thread other than the caller is blocked in a wait on the
// event. A thread just started to wait on it is then sure to be among the
// threads its first Set notes; the caller must know that one is coming.
void AwaitWaiter(Event& event);

}  // namespace plat
