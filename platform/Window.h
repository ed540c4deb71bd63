// The game's one window: its event queue, window timers, key state and the
// pointer. Both backends implement it in full; the shell and the game world
// reach it through plat::GameWindow().
#pragma once

#include <cstdint>
#include <string>

namespace plat {

enum class EventKind : std::uint8_t {
    KeyDown,      // code: key, repeat: auto-repeat
    KeyUp,        // code: key
    Char,         // code: one code-page-1252 character
    LeftDown,     // x, y: pointer position
    LeftUp,
    LeftDoubleClick,  // a second left press within the double-click time
    RightDown,
    RightUp,
    Timer,     // code: timer id, owner: who set it
    Activate,  // code: 1 active, 0 inactive
    Close,     // the user asks to close the window
    Destroy,
    Quit,  // code: exit value
};

// Window timers of the shell and of the game scripts live apart, so that a
// script timer can never be taken for one of the shell's start-up timers.
enum class TimerOwner : std::uint8_t { Game, Shell };

struct WindowEvent {
    EventKind kind = EventKind::Quit;
    std::uint32_t code = 0;
    bool repeat = false;
    TimerOwner owner = TimerOwner::Game;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

enum class EventClass { Keyboard, Mouse };

// The system pointer shapes the game can ask for; None hides the pointer over
// the window (the game draws its own).
enum class SystemCursor : std::uint8_t {
    None, Arrow, AppStarting, Cross, IBeam, Icon, No, Size, SizeAll, SizeNESW, SizeNS, SizeNWSE, SizeWE, UpArrow, Wait,
};

struct WindowConfig {
    std::string title;
    bool fullscreen = false;
};

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

constexpr std::uint32_t kWaitInfinite = 0xFFFFFFFFu;
constexpr std::uint32_t kMinTimerInterval = 10;
constexpr std::uint32_t kDoubleClickMs = 500;

class Window {
public:
    virtual ~Window() = default;

    // Creates and shows the window; once shown it reports itself active.
    virtual bool Open(const WindowConfig& config) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Takes the next event without blocking: posted and input events in
    // order, then a timer tick that has fallen due.
    virtual bool PeekEvent(WindowEvent& out) = 0;
    // Blocks until an event is ready (a timer falling due counts) or the time
    // has passed; true when an event is ready.
    virtual bool WaitEvent(std::uint32_t timeoutMs) = 0;
    // Blocks until new input reaches the window (a key, a button, a close
    // request) or the time has passed, whatever the queue holds already: the
    // wait of a loop outside the message loop (a movie between its frames)
    // that must end at once on a key or a close without spinning a core.
    virtual void WaitInput(std::uint32_t timeoutMs) = 0;
    virtual void PostEvent(const WindowEvent& event) = 0;
    // Drops every queued keyboard or mouse event.
    void DiscardEvents(EventClass which) {
        if (which == EventClass::Keyboard) ++keyboardDiscards_;
        DropEvents(which);
    }
    // How many times queued keyboard input was dropped. A key's release may
    // have gone with it, so whoever waits for a release (the shell's key
    // latch) knows to stop waiting, whichever layer did the dropping.
    std::uint64_t KeyboardDiscards() const { return keyboardDiscards_; }

    // Periodic; one pending tick at most per timer (no bursts after a long
    // block); setting a running id restarts it; intervals below 10 ms run at
    // 10 ms. A kill also removes a pending tick.
    virtual bool SetTimer(std::uint32_t id, std::uint32_t intervalMs, TimerOwner owner = TimerOwner::Game) = 0;
    virtual bool KillTimer(std::uint32_t id, TimerOwner owner = TimerOwner::Game) = 0;

    // Whether the key is held now. Asks the backend afresh each time, so a
    // loop waiting for a key to be released always sees the release.
    virtual bool IsKeyDown(int key) = 0;
    // Whether a close request waits in the queue; it stays there for whoever
    // reads the queue next. Asks the backend afresh, as IsKeyDown does, so a
    // long wait outside the message loop (a movie) can end on a close.
    virtual bool CloseRequested() = 0;

    // The pointer in 640x480 logical coordinates, within the picture.
    virtual Point PointerPosition() = 0;
    // The same, read by the frame step once a turn: the button messages of
    // that turn are taken at this point, however often the turn reads the
    // pointer again. Input that must be seen where it moved before its
    // buttons go (a replayed click) waits for this read.
    virtual Point FramePointer() { return PointerPosition(); }
    virtual void WarpPointer(std::int32_t x, std::int32_t y) = 0;
    virtual void SetSystemCursor(SystemCursor cursor) = 0;

    // The backend's reason for the last failure.
    virtual std::string LastError() const = 0;

protected:
    // The backend's part of DiscardEvents.
    virtual void DropEvents(EventClass which) = 0;

private:
    std::uint64_t keyboardDiscards_ = 0;
};

}  // namespace plat
