#include "platform/EndSignals.h"

#include <signal.h>

#include <algorithm>
#include <csignal>

namespace plat {

namespace {

// What a signal handler may touch: set by the handler, read by the game.
volatile std::sig_atomic_t received = 0;

extern "C" void OnEndSignal(int) { received = 1; }

// The longest a wait without end lasts.
constexpr std::uint32_t kSliceMs = 200;

}  // namespace

struct EndSignals::Saved {
    struct sigaction term {};
    struct sigaction interrupt {};
    struct sigaction hangup {};
};

EndSignals::EndSignals() : saved_(std::make_unique<Saved>()) {
    received = 0;
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &saved_->term);
    sigaction(SIGINT, &action, &saved_->interrupt);
    sigaction(SIGHUP, &action, &saved_->hangup);
}

EndSignals::~EndSignals() {
    sigaction(SIGTERM, &saved_->term, nullptr);
    sigaction(SIGINT, &saved_->interrupt, nullptr);
    sigaction(SIGHUP, &saved_->hangup, nullptr);
}

bool EndSignals::Received() { return received != 0; }

bool EndSignalWindow::PeekEvent(WindowEvent& out) {
    if (Due()) {
        delivered_ = true;
        out = WindowEvent{};
        out.kind = EventKind::Destroy;
        return true;
    }
    return window_.PeekEvent(out);
}

bool EndSignalWindow::WaitEvent(std::uint32_t timeoutMs) {
    if (Due()) return true;
    // A wait without end may return early (its caller waits again), so a
    // signal that does not wake the backend is seen all the same.
    if (timeoutMs == kWaitInfinite) return window_.WaitEvent(kSliceMs) || Due();
    return window_.WaitEvent(timeoutMs) || Due();
}

void EndSignalWindow::WaitInput(std::uint32_t timeoutMs) {
    if (Due()) return;
    // In slices, as a signal need not wake the backend.
    window_.WaitInput(std::min(timeoutMs, kSliceMs));
}

bool EndSignalWindow::CloseRequested() { return Due() || window_.CloseRequested(); }

}  // namespace plat
