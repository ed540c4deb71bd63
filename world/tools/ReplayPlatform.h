// The clock and the window a replayed run installs in place of the
// backend's: each passes every call on to the backend and first lets the
// replay post what has fallen due, so that the message loop, a blocking
// wait, a busy-wait on the tick and a poll of a key's state all see the
// replayed input at its time.
#pragma once

#include "platform/Clock.h"
#include "platform/Window.h"
#include "world/tools/ReplayPlayer.h"

class ReplayClock final : public plat::Clock {
public:
    ReplayClock(plat::Clock& clock, ReplayPlayer& player) : clock_(clock), player_(player) {}
    std::uint32_t Now() override;
    void Sleep(std::uint32_t ms) override;
    void MoveOn(std::uint32_t ms) override;
    // The backend's calendar: under the virtual clock a fixed one, so that a
    // replayed run seeds its random generator alike every time.
    std::int64_t CalendarSeconds() override { return clock_.CalendarSeconds(); }

private:
    plat::Clock& clock_;
    ReplayPlayer& player_;
};

class ReplayWindow final : public plat::Window {
public:
    ReplayWindow(plat::Window& window, ReplayPlayer& player) : window_(window), player_(player) {}

    bool Open(const plat::WindowConfig& config) override { return window_.Open(config); }
    void Close() override { window_.Close(); }
    bool IsOpen() const override { return window_.IsOpen(); }

    bool PeekEvent(plat::WindowEvent& out) override;
    // Wakes for the next replayed command as for a timer.
    bool WaitEvent(std::uint32_t timeoutMs) override;
    // Wakes for the next replayed command as for input.
    void WaitInput(std::uint32_t timeoutMs) override;
    void PostEvent(const plat::WindowEvent& event) override { window_.PostEvent(event); }
    void DropEvents(plat::EventClass which) override;

    bool SetTimer(std::uint32_t id, std::uint32_t intervalMs,
                  plat::TimerOwner owner = plat::TimerOwner::Game) override {
        return window_.SetTimer(id, intervalMs, owner);
    }
    bool KillTimer(std::uint32_t id, plat::TimerOwner owner = plat::TimerOwner::Game) override {
        return window_.KillTimer(id, owner);
    }

    // A key is down when the replay or the backend holds it.
    bool IsKeyDown(int key) override;
    bool CloseRequested() override;

    // Once the replay has moved the pointer, the pointer is the replay's.
    plat::Point PointerPosition() override;
    // Only the frame step's read lets a replayed click's buttons go out: a
    // later read in the same turn (the open bag's) may see a move that the
    // turn's button messages will not be taken at.
    plat::Point FramePointer() override;
    void WarpPointer(std::int32_t x, std::int32_t y) override;
    void SetSystemCursor(plat::SystemCursor cursor) override { window_.SetSystemCursor(cursor); }

    std::string LastError() const override { return window_.LastError(); }

private:
    void Pump();

    plat::Window& window_;
    ReplayPlayer& player_;
};
