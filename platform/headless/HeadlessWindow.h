// The deterministic window: events come from the test (or a script of timed
// actions), time is the installed clock, which under test is virtual. Every
// key-state query moves a virtual clock on by 1 ms, so that a loop waiting
// for a key to be released always ends; a real clock is not waited for.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DoubleClick.h"
#include "platform/EventQueue.h"
#include "platform/VirtualKey.h"
#include "platform/Window.h"

namespace plat {

class HeadlessWindow final : public Window {
public:
    bool Open(const WindowConfig& config) override;
    void Close() override;
    bool IsOpen() const override { return open_; }

    bool PeekEvent(WindowEvent& out) override;
    bool WaitEvent(std::uint32_t timeoutMs) override;
    // Sleeps to the first scheduled action or the end of the wait.
    void WaitInput(std::uint32_t timeoutMs) override;
    void PostEvent(const WindowEvent& event) override { queue_.Post(event); }
    void DropEvents(EventClass which) override { queue_.Discard(which); }

    bool SetTimer(std::uint32_t id, std::uint32_t intervalMs, TimerOwner owner = TimerOwner::Game) override;
    bool KillTimer(std::uint32_t id, TimerOwner owner = TimerOwner::Game) override;

    bool IsKeyDown(int key) override;
    bool CloseRequested() override;

    Point PointerPosition() override { return pointer_; }
    void WarpPointer(std::int32_t x, std::int32_t y) override { MoveTo(x, y); }
    void SetSystemCursor(SystemCursor cursor) override { cursor_ = cursor; }

    std::string LastError() const override { return error_; }

    // What a user does, at the current time. Key presses give their key
    // events and, for Enter, Escape, Backspace and Tab, a character.
    void KeyDown(int key, bool repeat = false);
    void KeyUp(int key);
    void Type(std::string_view cp1252);
    void MoveTo(std::int32_t x, std::int32_t y);
    void LeftDown();
    void LeftUp();
    void RightDown();
    void RightUp();
    void SetActive(bool active);
    void RequestClose();

    // Runs an action once the clock reaches the time (checked whenever the
    // window looks at its input); a wait wakes for it.
    void At(std::uint32_t tick, std::function<void(HeadlessWindow&)> action);

    // Makes the next Open fail with the reason.
    void FailOpen(std::string reason) { failOpen_ = std::move(reason); }

    const WindowConfig& Config() const { return config_; }
    SystemCursor Cursor() const { return cursor_; }
    std::size_t QueuedEvents() const { return queue_.Size(); }
    // Calls of WaitEvent that found nothing ready and had to wait.
    std::uint64_t Waits() const { return waits_; }

private:
    void Pump();
    void PostInput(EventKind kind, std::uint32_t code = 0, bool repeat = false);

    struct Scheduled {
        std::uint32_t tick;
        std::uint64_t order;
        std::function<void(HeadlessWindow&)> action;
    };

    EventQueue queue_;
    std::vector<Scheduled> scheduled_;
    std::uint64_t nextOrder_ = 0;
    std::array<bool, key::kCount> keys_{};
    DoubleClickDetector doubleClick_;
    Point pointer_{320, 240};
    SystemCursor cursor_ = SystemCursor::Arrow;
    WindowConfig config_;
    bool open_ = false;
    bool active_ = false;
    std::string error_;
    std::string failOpen_;
    std::uint64_t waits_ = 0;
};

}  // namespace plat
