// SIGTERM, SIGINT and SIGHUP (kill, Ctrl+C in a terminal, a closed terminal
// or an ssh logout) end the program as its own end does, in every state:
// the handler only notes the signal, and the window below turns the note
// into the window's destruction the next time the game looks at its queue,
// or at a close request from inside a long wait (a movie).
#pragma once

#include <memory>

#include "platform/Window.h"

namespace plat {

// Installs the handlers; the previous ones come back when the returned
// guard goes.
class EndSignals {
public:
    EndSignals();
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // Whether a signal came since the handlers were installed.
    static bool Received();

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

// Passes everything on to the backend's window; once a signal came it
// reports one destruction and a close request, and its waits end.
class EndSignalWindow final : public Window {
public:
    explicit EndSignalWindow(Window& window) : window_(window) {}

    bool Open(const WindowConfig& config) override { return window_.Open(config); }
    void Close() override { window_.Close(); }
    bool IsOpen() const override { return window_.IsOpen(); }

    bool PeekEvent(WindowEvent& out) override;
    bool WaitEvent(std::uint32_t timeoutMs) override;
    void WaitInput(std::uint32_t timeoutMs) override;
    void PostEvent(const WindowEvent& event) override { window_.PostEvent(event); }
    void DropEvents(EventClass which) override { window_.DiscardEvents(which); }

    bool SetTimer(std::uint32_t id, std::uint32_t intervalMs, TimerOwner owner = TimerOwner::Game) override {
        return window_.SetTimer(id, intervalMs, owner);
    }
    bool KillTimer(std::uint32_t id, TimerOwner owner = TimerOwner::Game) override {
        return window_.KillTimer(id, owner);
    }

    bool IsKeyDown(int key) override { return window_.IsKeyDown(key); }
    bool CloseRequested() override;

    Point PointerPosition() override { return window_.PointerPosition(); }
    Point FramePointer() override { return window_.FramePointer(); }
    void WarpPointer(std::int32_t x, std::int32_t y) override { window_.WarpPointer(x, y); }
    void SetSystemCursor(SystemCursor cursor) override { window_.SetSystemCursor(cursor); }

    std::string LastError() const override { return window_.LastError(); }

private:
    bool Due() const { return EndSignals::Received() && !delivered_; }

    Window& window_;
    bool delivered_ = false;
};

}  // namespace plat
