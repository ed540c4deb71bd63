/*
 * Wraps the backend's clock and window so that reading the time, waiting or asking for input also
 * runs the player's pump. Events the player posts go into the backend's queue, so a call that
 * looks at the queue pumps first and then asks the backend. Where the backend call itself can move
 * time on, a pump comes after it.
 */
#include "world/tools/ReplayPlatform.h"

#include "platform/Platform.h"

std::uint32_t ReplayClock::Now() {
    const std::uint32_t now = clock_.Now();
    player_.Pump(now);
    return now;
}

void ReplayClock::Sleep(std::uint32_t ms) {
    clock_.Sleep(ms);
    player_.Pump(clock_.Now());
}

void ReplayClock::MoveOn(std::uint32_t ms) {
    clock_.MoveOn(ms);
    player_.Pump(clock_.Now());
}

void ReplayWindow::Pump() { player_.Pump(plat::TickCount()); }

bool ReplayWindow::PeekEvent(plat::WindowEvent& out) {
    Pump();
    return window_.PeekEvent(out);
}

bool ReplayWindow::WaitEvent(std::uint32_t timeoutMs) {
    Pump();
    std::uint32_t wait = timeoutMs;
    // Cuts the wait to the next replayed item: with 500 asked and something due in 120, the
    // backend waits 120.
    if (const auto next = player_.NextIn(plat::TickCount()); next && (wait == plat::kWaitInfinite || *next < wait))
        wait = *next;
    bool ready = window_.WaitEvent(wait);
    if (player_.Pump(plat::TickCount())) ready = true;
    return ready;
}

void ReplayWindow::WaitInput(std::uint32_t timeoutMs) {
    if (player_.Pump(plat::TickCount())) return;  // input fell due already
    std::uint32_t wait = timeoutMs;
    if (const auto next = player_.NextIn(plat::TickCount()); next && *next < wait) wait = *next;
    window_.WaitInput(wait);
    Pump();
}

void ReplayWindow::DropEvents(plat::EventClass which) {
    Pump();
    window_.DiscardEvents(which);
}

bool ReplayWindow::IsKeyDown(int key) {
    // The backend's poll moves a virtual clock on; what falls due in that
    // step is posted before the answer.
    const bool held = window_.IsKeyDown(key);
    Pump();
    // Read before KeyPolled, which lets the release go out: this poll still sees the key held.
    const bool replayed = player_.IsKeyDown(key);
    player_.KeyPolled(key);
    return held || replayed;
}

bool ReplayWindow::CloseRequested() {
    Pump();
    return window_.CloseRequested();
}

plat::Point ReplayWindow::PointerPosition() {
    // Keys pressed by earlier pumps now count as seen; one pressed by the pump below waits for a
    // later read or poll.
    player_.FrameStarted();
    Pump();
    const plat::Point backend = window_.PointerPosition();
    return player_.Pointer().value_or(backend);
}

plat::Point ReplayWindow::FramePointer() {
    const plat::Point at = PointerPosition();
    player_.PointerPolled();
    return at;
}

void ReplayWindow::WarpPointer(std::int32_t x, std::int32_t y) {
    window_.WarpPointer(x, y);
    player_.Warped(x, y);
}
