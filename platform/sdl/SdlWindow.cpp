/*
 * Owns the SDL window and turns SDL's events into the program's own queue of input, close and
 * activation events, with pointer positions in the 640 by 480 picture. Pump drains SDL's queue
 * through Translate, which posts events and updates the held keys and the redraw and reset flags.
 * Queries such as IsKeyDown pump first, so they answer from current state. Timers live in the same
 * queue and go on without a window. Close undoes Open and may be called repeatedly.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "platform/CodePage1252.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlKeys.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang announces the address sanitizer through __has_feature, GCC through the macro tested below.
#define KESTRIN_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KESTRIN_LEAK_CHECKED 1
#endif
#ifdef KESTRIN_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace plat {

namespace {

// Destroying the window unloads the OpenGL driver SDL drew through. What the
// driver keeps to the end of the process can then no longer be traced to it,
// and the leak checker would report it as ours; so in a leak-checked build
// the check runs while the driver is still loaded.
void CheckLeaksBeforeDriverUnload(SDL_Window* window) {
#ifdef KESTRIN_LEAK_CHECKED
    // The checker does its work once per process, so leaks made after this point are not reported.
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) __lsan_do_leak_check();
#else
    (void)window;
#endif
}

constexpr std::int32_t kPictureWidth = 640;
constexpr std::int32_t kPictureHeight = 480;

SDL_SystemCursor SdlCursorOf(SystemCursor c) {
    switch (c) {
        case SystemCursor::AppStarting: return SDL_SYSTEM_CURSOR_WAITARROW;
        case SystemCursor::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case SystemCursor::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
        case SystemCursor::No: return SDL_SYSTEM_CURSOR_NO;
        case SystemCursor::Size:
        case SystemCursor::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
        case SystemCursor::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
        case SystemCursor::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
        case SystemCursor::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
        case SystemCursor::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
        case SystemCursor::Wait: return SDL_SYSTEM_CURSOR_WAIT;
        // Takes the plain arrow and anything unlisted. SystemCursor::None does not get here,
        // because ApplyCursor hides the pointer first.
        default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

}  // namespace

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const WindowConfig& config) {
    if (window_) {
        error_ = "the window is already open";
        return false;
    }
    // The ending signals are the program's own (EndSignals): SDL would make
    // them a close request, which the game may ignore.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    // Remembers that one count of the video subsystem is held, so that Close gives back exactly
    // that one.
    subsystem_ = true;
    const Uint32 flags = SDL_WINDOW_SHOWN | (config.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE);
    window_ = SDL_CreateWindow(Cp1252ToUtf8(config.title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kPictureWidth, kPictureHeight, flags);
    if (!window_) {
        // The message is copied before the subsystem is shut down, since later SDL calls may
        // replace it.
        error_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        subsystem_ = false;
        return false;
    }
    // Without this SDL may send no text events, and typed characters would not become Char events.
    SDL_StartTextInput();
    // Applies a cursor that was chosen while no window was open.
    ApplyCursor();
    keys_.fill(0);
    doubleClick_.Reset();
    renderReset_ = false;
    redraw_ = false;
    // Cleared first because SetActive ignores an unchanged state; this way each opening posts an
    // Activate event.
    active_ = false;
    SetActive(true);
    return true;
}

void SdlWindow::Close() {
    if (closeHook_) {
        // The hook is taken out before it is called, so a Close from inside it does not run it
        // again. It runs while the window still exists, so that whatever depends on the window can
        // be released first.
        auto hook = std::move(closeHook_);
        closeHook_ = nullptr;
        hook();
    }
    if (window_) {
        CheckLeaksBeforeDriverUnload(window_);
        SDL_StopTextInput();
        SDL_ShowCursor(SDL_ENABLE);
        // Switches back to the default cursor before the window's own cursors are freed, as one of
        // them may be in use.
        SDL_SetCursor(SDL_GetDefaultCursor());
        for (SDL_Cursor*& c : cursors_) {
            if (c) SDL_FreeCursor(c);
            c = nullptr;
        }
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    subsystem_ = false;
    // Set directly rather than through SetActive, so closing posts no Activate event.
    active_ = false;
    keys_.fill(0);
}

void SdlWindow::Pump() {
    if (!window_) return;
    closePosted_ = false;
    // Asking the display server what came costs several system calls, and
    // one frame reads the keys and the queue half a dozen times: within a
    // millisecond of the last asking, what SDL holds already is enough.
    const auto now = std::chrono::steady_clock::now();
    if (now - askedAt_ >= kAskInterval) {
        SDL_PumpEvents();
        askedAt_ = now;
    }
    // Every event is taken out of SDL's queue, including kinds that Translate ignores; otherwise
    // they would pile up there.
    SDL_Event e;
    while (window_ && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Translate(e);
}

bool SdlWindow::PeekEvent(WindowEvent& out) {
    Pump();
    return queue_.Pop(TickCount(), out);
}

bool SdlWindow::WaitEvent(std::uint32_t timeoutMs) {
    Pump();
    std::uint32_t now = TickCount();
    if (queue_.HasEvent(now)) return true;
    std::optional<std::uint32_t> wake = queue_.NextTimerIn(now);
    // The earlier of the timeout and the next timer ends the wait: a timeout of 50 with a timer
    // due in 20 waits 20. With no timer and no timeout, wake stays empty and the wait is
    // unlimited.
    if (timeoutMs != kWaitInfinite && (!wake || timeoutMs < *wake)) wake = timeoutMs;
    if (!window_) {
        // Nothing more can come from a closed window: only timers and the
        // end of the wait.
        SleepMs(wake ? std::max<std::uint32_t>(*wake, 1) : 10);
        return queue_.HasEvent(TickCount());
    }
    // An event that Translate drops also ends this wait, so the result can be false before the
    // timeout has passed. Callers that need an event must wait again.
    WaitForSdl(wake ? *wake : kWaitInfinite);
    return queue_.HasEvent(TickCount());
}

// Unlike WaitEvent, this neither shortens the wait for timers nor says whether anything arrived.
// Without a window an unlimited wait becomes 10 ms, so the caller gets control back.
void SdlWindow::WaitInput(std::uint32_t timeoutMs) {
    if (!window_) {
        SleepMs(timeoutMs == kWaitInfinite ? 10 : timeoutMs);
        return;
    }
    WaitForSdl(timeoutMs);
}

void SdlWindow::WaitForSdl(std::uint32_t timeoutMs) {
    // What SDL holds already, not yet seen, ends the wait at once.
    closePosted_ = false;
    SDL_Event e;
    // SDL takes the timeout as an int, and a larger value would turn negative, so it is capped at
    // the highest int.
    const int got = timeoutMs == kWaitInfinite
                        ? SDL_WaitEvent(&e)
                        : SDL_WaitEventTimeout(&e, static_cast<int>(std::min<std::uint32_t>(timeoutMs, 0x7FFFFFFF)));
    // The wait asked the display server last.
    askedAt_ = std::chrono::steady_clock::now();
    // This event has already left SDL's queue. It is translated before Pump takes the rest, which
    // keeps the events in order.
    if (got) Translate(e);
    Pump();
}

void SdlWindow::DropEvents(EventClass which) {
    // What SDL holds back counts as queued too.
    Pump();
    queue_.Discard(which);
}

// The timer belongs to the queue, not to SDL, so it can be set with no window open.
bool SdlWindow::SetTimer(std::uint32_t id, std::uint32_t intervalMs, TimerOwner owner) {
    queue_.SetTimer(id, intervalMs, owner, TickCount());
    return true;
}

bool SdlWindow::KillTimer(std::uint32_t id, TimerOwner owner) { return queue_.KillTimer(id, owner); }

bool SdlWindow::IsKeyDown(int key) {
    Pump();
    // The range is checked before the table is indexed. Any side bit counts, so 1, 2 and 3 all
    // mean held.
    return key >= 0 && key < key::kCount && keys_[static_cast<std::size_t>(key)] != 0;
}

bool SdlWindow::CloseRequested() {
    Pump();
    return queue_.Holds(EventKind::Close);
}

// Worked out afresh on each call from the current window size, so a resize needs no bookkeeping.
Letterbox SdlWindow::Box() const {
    int w = kPictureWidth, h = kPictureHeight;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return FitPicture(w, h, kPictureWidth, kPictureHeight);
}

// Does not pump: PostInput calls this while Pump is translating events, and pumping here would
// re-enter that loop. PointerPosition is the variant that pumps first.
Point SdlWindow::Pointer() const {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    return WindowToPicture(Box(), x, y);
}

Point SdlWindow::PointerPosition() {
    Pump();
    return Pointer();
}

void SdlWindow::WarpPointer(std::int32_t x, std::int32_t y) {
    if (!window_) return;
    const Point at = PictureToWindow(Box(), x, y);
    SDL_WarpMouseInWindow(window_, at.x, at.y);
}

// The choice is kept even without a window; Open applies it later.
void SdlWindow::SetSystemCursor(SystemCursor cursor) {
    cursor_ = cursor;
    ApplyCursor();
}

void SdlWindow::ApplyCursor() {
    if (!window_) return;
    if (cursor_ == SystemCursor::None) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    // A reference into the table, so a cursor made on first use is stored for later and freed in
    // Close. If the system cannot supply the shape, the previous one stays and is still shown.
    SDL_Cursor*& c = cursors_[static_cast<std::size_t>(cursor_)];
    if (!c) c = SDL_CreateSystemCursor(SdlCursorOf(cursor_));
    if (c) SDL_SetCursor(c);
    SDL_ShowCursor(SDL_ENABLE);
}

// Reading clears the flag, so several resets between two calls are reported as one, and just the
// first caller sees it.
bool SdlWindow::TakeRenderReset() {
    Pump();
    const bool reset = renderReset_;
    renderReset_ = false;
    return reset;
}

void SdlWindow::PostInput(EventKind kind, std::uint32_t code, bool repeat, const Point* at) {
    WindowEvent e;
    e.kind = kind;
    e.code = code;
    e.repeat = repeat;
    // Button events pass their own position, because the pointer may have moved on by the time
    // they are translated. Other events take the latest position SDL knows.
    const Point p = at ? *at : Pointer();
    e.x = p.x;
    e.y = p.y;
    queue_.Post(e);
}

void SdlWindow::PostClose() {
    // Closing the last window gives SDL both a window close and a quit:
    // one request.
    if (closePosted_) return;
    closePosted_ = true;
    PostInput(EventKind::Close);
}

void SdlWindow::SetActive(bool active) {
    // Open already marks the window active, so the focus event that usually follows adds no second
    // Activate.
    if (active == active_) return;
    active_ = active;
    PostInput(EventKind::Activate, active ? 1 : 0);
}

void SdlWindow::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int vk = VirtualKeyOf(e.key.keysym.sym, e.key.keysym.scancode);
            // Drops keys without a code and also keeps the index below inside the table.
            if (vk <= 0 || vk >= key::kCount) return;
            std::uint8_t& held = keys_[static_cast<std::size_t>(vk)];
            const auto side = static_cast<std::uint8_t>(KeySideOf(e.key.keysym.scancode));
            if (e.type == SDL_KEYUP) {
                // Clears just the released side. With both Shift keys down the value is 3;
                // releasing the left one leaves 2, so Shift still reads as held, although a KeyUp
                // is posted.
                held = static_cast<std::uint8_t>(held & ~side);
                PostInput(EventKind::KeyUp, static_cast<std::uint32_t>(vk));
                return;
            }
            held = static_cast<std::uint8_t>(held | side);
            PostInput(EventKind::KeyDown, static_cast<std::uint32_t>(vk), e.key.repeat != 0);
            // The text events never carry these; the game reads them as
            // characters too.
            if (auto c = key::ControlCharFor(vk)) PostInput(EventKind::Char, *c);
            return;
        }
        case SDL_TEXTINPUT:
            // One text event may carry several characters; each byte of the converted text becomes
            // its own Char event.
            for (char c : Utf8ToCp1252(e.text.text)) PostInput(EventKind::Char, static_cast<std::uint8_t>(c));
            return;
        case SDL_MOUSEBUTTONDOWN: {
            const Point p = WindowToPicture(Box(), e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_LEFT) {
                // Uses the time SDL stamped on the press, not the time it is read, so a slow frame
                // does not stretch the gap between clicks. The second press is posted as a double
                // click in place of a LeftDown.
                const bool twice = doubleClick_.Press(e.button.timestamp, p.x, p.y);
                PostInput(twice ? EventKind::LeftDoubleClick : EventKind::LeftDown, 0, false, &p);
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                PostInput(EventKind::RightDown, 0, false, &p);
            }
            return;
        }
        case SDL_MOUSEBUTTONUP: {
            const Point p = WindowToPicture(Box(), e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_LEFT)
                PostInput(EventKind::LeftUp, 0, false, &p);
            else if (e.button.button == SDL_BUTTON_RIGHT)
                PostInput(EventKind::RightUp, 0, false, &p);
            return;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetActive(true);
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys released elsewhere never come back as releases.
                    keys_.fill(0);
                    // The keys were cleared without KeyUp events, so a reader of the queue learns
                    // of it through this Activate event with code 0.
                    SetActive(false);
                    return;
                case SDL_WINDOWEVENT_CLOSE:
                    PostClose();
                    return;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // A flag rather than an event, so a burst of these changes asks for one
                    // redraw.
                    redraw_ = true;
                    return;
                default:
                    return;
            }
        case SDL_QUIT:
            PostClose();
            return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // Only noted here; the flag is handed over by TakeRenderReset.
            renderReset_ = true;
            return;
        default:
            return;
    }
}

}  // namespace plat
