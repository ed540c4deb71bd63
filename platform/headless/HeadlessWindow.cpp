#include "platform/headless/HeadlessWindow.h"

#include <algorithm>

#include "platform/Platform.h"

namespace plat {

bool HeadlessWindow::Open(const WindowConfig& config) {
    if (!failOpen_.empty()) {
        error_ = failOpen_;
        failOpen_.clear();
        return false;
    }
    config_ = config;
    open_ = true;
    active_ = false;
    SetActive(true);
    return true;
}

void HeadlessWindow::Close() {
    open_ = false;
    active_ = false;
}

void HeadlessWindow::Pump() {
    const std::uint32_t now = TickCount();
    // Actions may schedule more actions; take the due ones one at a time, in
    // time order and then in the order they were given.
    for (;;) {
        auto due = scheduled_.end();
        for (auto it = scheduled_.begin(); it != scheduled_.end(); ++it) {
            if (!Reached(now, it->tick)) continue;
            if (due == scheduled_.end() || static_cast<std::int32_t>(it->tick - due->tick) < 0 ||
                (it->tick == due->tick && it->order < due->order))
                due = it;
        }
        if (due == scheduled_.end()) return;
        auto action = std::move(due->action);
        scheduled_.erase(due);
        action(*this);
    }
}

bool HeadlessWindow::PeekEvent(WindowEvent& out) {
    Pump();
    return queue_.Pop(TickCount(), out);
}

bool HeadlessWindow::WaitEvent(std::uint32_t timeoutMs) {
    Pump();
    std::uint32_t now = TickCount();
    if (queue_.HasEvent(now)) return true;
    ++waits_;
    // Sleep until the first thing that can make an event: a timer, a
    // scheduled action or the end of the wait.
    std::optional<std::uint32_t> wake = queue_.NextTimerIn(now);
    for (const Scheduled& s : scheduled_) {
        std::uint32_t in = Reached(now, s.tick) ? 0 : s.tick - now;
        if (!wake || in < *wake) wake = in;
    }
    if (timeoutMs != kWaitInfinite && (!wake || timeoutMs < *wake)) wake = timeoutMs;
    // Nothing can ever happen: a minimal step, so that the caller's own
    // limits (a frame count, a run time) still come.
    SleepMs(wake ? std::max<std::uint32_t>(*wake, 1) : 1);
    Pump();
    return queue_.HasEvent(TickCount());
}

void HeadlessWindow::WaitInput(std::uint32_t timeoutMs) {
    // An action due already ends the wait at once.
    const std::uint32_t now = TickCount();
    std::uint32_t wake = timeoutMs;
    for (const Scheduled& s : scheduled_) wake = std::min(wake, Reached(now, s.tick) ? 0 : s.tick - now);
    if (wake == kWaitInfinite) wake = 1;  // nothing can ever come
    if (wake) SleepMs(wake);
    Pump();
}

bool HeadlessWindow::SetTimer(std::uint32_t id, std::uint32_t intervalMs, TimerOwner owner) {
    queue_.SetTimer(id, intervalMs, owner, TickCount());
    return true;
}

bool HeadlessWindow::KillTimer(std::uint32_t id, TimerOwner owner) { return queue_.KillTimer(id, owner); }

bool HeadlessWindow::IsKeyDown(int key) {
    // A virtual clock steps on; a real one (benchmarks) is not waited for.
    MoveClockOn(1);
    Pump();
    return key >= 0 && key < key::kCount && keys_[static_cast<std::size_t>(key)];
}

bool HeadlessWindow::CloseRequested() {
    Pump();
    return queue_.Holds(EventKind::Close);
}

void HeadlessWindow::PostInput(EventKind kind, std::uint32_t code, bool repeat) {
    WindowEvent e;
    e.kind = kind;
    e.code = code;
    e.repeat = repeat;
    e.x = pointer_.x;
    e.y = pointer_.y;
    queue_.Post(e);
}

void HeadlessWindow::KeyDown(int key, bool repeat) {
    if (key < 0 || key >= key::kCount) return;
    keys_[static_cast<std::size_t>(key)] = true;
    PostInput(EventKind::KeyDown, static_cast<std::uint32_t>(key), repeat);
    if (auto c = key::ControlCharFor(key)) PostInput(EventKind::Char, *c);
}

void HeadlessWindow::KeyUp(int key) {
    if (key < 0 || key >= key::kCount) return;
    keys_[static_cast<std::size_t>(key)] = false;
    PostInput(EventKind::KeyUp, static_cast<std::uint32_t>(key));
}

void HeadlessWindow::Type(std::string_view cp1252) {
    for (char c : cp1252) PostInput(EventKind::Char, static_cast<std::uint8_t>(c));
}

void HeadlessWindow::MoveTo(std::int32_t x, std::int32_t y) {
    pointer_.x = std::clamp(x, 0, 639);
    pointer_.y = std::clamp(y, 0, 479);
}

void HeadlessWindow::LeftDown() {
    bool twice = doubleClick_.Press(TickCount(), pointer_.x, pointer_.y);
    PostInput(twice ? EventKind::LeftDoubleClick : EventKind::LeftDown);
}

void HeadlessWindow::LeftUp() { PostInput(EventKind::LeftUp); }
void HeadlessWindow::RightDown() { PostInput(EventKind::RightDown); }
void HeadlessWindow::RightUp() { PostInput(EventKind::RightUp); }

void HeadlessWindow::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    PostInput(EventKind::Activate, active ? 1 : 0);
}

void HeadlessWindow::RequestClose() { PostInput(EventKind::Close); }

void HeadlessWindow::At(std::uint32_t tick, std::function<void(HeadlessWindow&)> action) {
    scheduled_.push_back(Scheduled{tick, nextOrder_++, std::move(action)});
}

}  // namespace plat
