// The game's window on SDL2: a real window (full screen on request, otherwise
// resizable with the 640x480 picture letterboxed in it), SDL's input turned
// into the window's events with virtual-key codes and code-page-1252
// characters, timers on the installed clock.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/DoubleClick.h"
#include "platform/EventQueue.h"
#include "platform/Letterbox.h"
#include "platform/VirtualKey.h"
#include "platform/Window.h"

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace plat {

class SdlWindow final : public Window {
public:
    SdlWindow() = default;
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Open(const WindowConfig& config) override;
    // Destroys the window; queued and posted events stay, so a quit posted
    // while closing still arrives.
    void Close() override;
    bool IsOpen() const override { return window_ != nullptr; }

    bool PeekEvent(WindowEvent& out) override;
    bool WaitEvent(std::uint32_t timeoutMs) override;
    void WaitInput(std::uint32_t timeoutMs) override;
    void PostEvent(const WindowEvent& event) override { queue_.Post(event); }
    void DropEvents(EventClass which) override;

    bool SetTimer(std::uint32_t id, std::uint32_t intervalMs, TimerOwner owner = TimerOwner::Game) override;
    bool KillTimer(std::uint32_t id, TimerOwner owner = TimerOwner::Game) override;

    bool IsKeyDown(int key) override;
    bool CloseRequested() override;

    Point PointerPosition() override;
    void WarpPointer(std::int32_t x, std::int32_t y) override;
    void SetSystemCursor(SystemCursor cursor) override;

    std::string LastError() const override { return error_; }

    // For the display, which draws into this window.
    SDL_Window* Handle() const { return window_; }
    // Run first when the window goes: what draws into it must go before it.
    void SetCloseHook(std::function<void()> hook) { closeHook_ = std::move(hook); }
    // True once after the renderer's textures were lost.
    bool TakeRenderReset();
    // True once after the window was shown, uncovered or resized, when what
    // it shows must be drawn again. Read after a pump (TakeRenderReset).
    bool TakeRedraw() {
        const bool redraw = redraw_;
        redraw_ = false;
        return redraw;
    }

    // One SDL event into the window's events; the event loop's work, open to
    // tests that hand it made-up events.
    void Translate(const SDL_Event& event);

private:
    // Waits for SDL's next event or the time (kWaitInfinite: none), takes it
    // and what else SDL holds into the queue.
    void WaitForSdl(std::uint32_t timeoutMs);
    void Pump();
    void PostInput(EventKind kind, std::uint32_t code = 0, bool repeat = false, const Point* at = nullptr);
    void PostClose();
    void SetActive(bool active);
    void ApplyCursor();
    Letterbox Box() const;
    Point Pointer() const;

    SDL_Window* window_ = nullptr;
    bool subsystem_ = false;
    EventQueue queue_;
    // Per virtual key: 1 the left (or only) key held, 2 the right one.
    std::array<std::uint8_t, key::kCount> keys_{};
    DoubleClickDetector doubleClick_;
    SystemCursor cursor_ = SystemCursor::Arrow;
    std::array<SDL_Cursor*, 15> cursors_{};
    bool active_ = false;
    bool closePosted_ = false;  // within one pump
    // When SDL last asked the display server for its events (the clock's
    // start, long past, before the first time).
    static constexpr std::chrono::milliseconds kAskInterval{1};
    std::chrono::steady_clock::time_point askedAt_{};
    bool renderReset_ = false;
    bool redraw_ = false;
    std::function<void()> closeHook_;
    std::string error_;
};

}  // namespace plat
