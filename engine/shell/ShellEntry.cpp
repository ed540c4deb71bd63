// The program entry, start-up and the message loop of the shell.
#include "engine/shell/Shell.h"

#include <algorithm>

#include "engine/core/aErrorLog.h"
#include "engine/shell/AutorunPolicy.h"
#include "platform/EventQueue.h"
#include "platform/Platform.h"

namespace {

constexpr std::uint32_t kStartDelayMs = 3000;
// A turn that showed nothing waits this long at most for the next event, so
// that a frame with nothing to draw does not spin a core.
constexpr std::uint32_t kEmptyFrameWaitMs = 10;
// With a limit on turns the loop must turn even when no event ever comes.
constexpr std::uint32_t kCountedTurnWaitMs = 100;

bool soundStarted = false;

void LogStep(const char* step, const std::string& reason) { ErrorLog.ErrorString(0, step, reason.c_str()); }

// Ends the run as a close of the window would: the application is destroyed
// and the quit message comes through the queue.
void EndRun() {
    plat::WindowEvent destroy;
    destroy.kind = plat::EventKind::Destroy;
    WndProc(destroy);
}

void ShutdownSound() {
    if (soundStarted && Shell.options.sound) Shell.options.sound->Shutdown();
    soundStarted = false;
}

}  // namespace

bool InitDirectDraw() {
    plat::Display& display = plat::GameDisplay();
    if (!display.CreateDevice()) {
        LogStep("InitDirectDraw -> Can not create display device -> ", display.LastError());
        return false;
    }
    Shell.display = &display;
    return true;
}

bool InitDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel) {
    plat::Display* display = Shell.display;
    if (!display) {
        LogStep("InitDisplayMode -> Can not set display mode -> ", "no display device");
        return false;
    }
    if (!display->SetMode(width, height, bitsPerPixel)) {
        LogStep("InitDisplayMode -> Can not set display mode -> ", display->LastError());
        return false;
    }
    Shell.displayWidth = width;
    Shell.displayHeight = height;
    Shell.displayBits = bitsPerPixel;
    if (Shell.backBuffer) display->ReleaseBackBuffer();
    if (Shell.primary) display->ReleasePrimary();
    Shell.backBuffer = false;
    Shell.primary = false;
    // Two back buffers in video memory, then one, then one anywhere.
    if (!display->CreatePrimary(2, true) && !display->CreatePrimary(1, true) && !display->CreatePrimary(1, false)) {
        LogStep("InitDisplayMode -> Can not create primary surface -> ", display->LastError());
        return false;
    }
    Shell.primary = true;
    if (!display->AttachBackBuffer()) {
        LogStep("InitDisplayMode -> Can not get back buffer -> ", display->LastError());
        return false;
    }
    Shell.backBuffer = true;
    const plat::PixelFormat format = display->Format();
    Shell.redMask = format.redMask;
    Shell.greenMask = format.greenMask;
    Shell.blueMask = format.blueMask;
    const plat::ChannelLayout red = plat::LayoutOf(format.redMask);
    const plat::ChannelLayout green = plat::LayoutOf(format.greenMask);
    const plat::ChannelLayout blue = plat::LayoutOf(format.blueMask);
    Shell.redShift = red.shift;
    Shell.redWidth = red.width;
    Shell.greenShift = green.shift;
    Shell.greenWidth = green.width;
    Shell.blueShift = blue.shift;
    Shell.blueWidth = blue.width;
    return true;
}

void ReleaseDirectDraw() {
    plat::Display* display = Shell.display;
    if (!display) return;
    if (Shell.backBuffer) display->ReleaseBackBuffer();
    Shell.backBuffer = false;
    if (Shell.primary) display->ReleasePrimary();
    Shell.primary = false;
    display->ReleaseDevice();
    Shell.display = nullptr;
}

bool InitInstance(const ShellOptions& options) {
    plat::Window& window = plat::GameWindow();
    // The program draws its own pointer.
    window.SetSystemCursor(plat::SystemCursor::None);
    plat::Srand(plat::TickCount());
    if (!window.Open(plat::WindowConfig{options.profile.title, options.fullscreen})) {
        LogStep("InitInstance -> Can not create window -> ", window.LastError());
        return false;
    }
    Shell.window = &window;
    // Without a sound device the game runs silent.
    if (options.sound) {
        options.sound->Start(window);
        soundStarted = true;
    }
    if (!InitDirectDraw()) return false;
    if (!InitDisplayMode(640, 480, options.profile.bitsPerPixel)) return false;
    Shell.keyLatch = 0;
    Shell.hoverArmed = 1;
    window.SetTimer(kShellStartTimer, kStartDelayMs, plat::TimerOwner::Shell);
    return true;
}

int WinMain(const ShellOptions& options) {
    Shell.options = options;
    plat::Registry& registry = *plat::Current().registry;
    const bool touchAutorun = options.profile.touchAutorun;
    const std::uint32_t savedAutorun = touchAutorun ? SwitchAutorunOff(registry) : kAutorunDefault;
    // Written back whatever happened, so a value that was absent at start is
    // created with the default.
    auto restoreAutorun = [&] {
        if (touchAutorun) RestoreAutorun(registry, savedAutorun);
    };

    plat::Window& window = plat::GameWindow();
    if (!InitInstance(options)) {
        ShutdownSound();
        ReleaseDirectDraw();
        window.Close();
        Shell.window = nullptr;
        restoreAutorun();
        return 1;
    }

    const std::uint32_t start = plat::TickCount();
    auto msLeft = [&]() -> std::uint32_t {
        std::uint32_t gone = plat::TickCount() - start;
        return gone >= options.runMs ? 0 : options.runMs - gone;
    };
    bool ending = false;
    int quitCode = 0;
    for (;;) {
        if (!ending && options.runMs && msLeft() == 0) {
            ending = true;
            EndRun();
        }
        plat::WindowEvent event;
        if (window.PeekEvent(event)) {
            if (event.kind == plat::EventKind::Quit) {
                quitCode = static_cast<int>(event.code);
                break;
            }
            WndProc(event);
            continue;
        }
        const int idle = IdleTick();
        ++Shell.idleTurns;
        if (!ending && options.maxIdleTurns && Shell.idleTurns >= options.maxIdleTurns) {
            ending = true;
            EndRun();
            continue;
        }
        std::uint32_t wait = plat::kWaitInfinite;
        if (idle == 0) {
            if (Shell.framePresented) continue;  // the present paced the loop
            wait = kEmptyFrameWaitMs;
        }
        if (options.runMs) wait = std::min(wait, msLeft());
        if (options.maxIdleTurns) wait = std::min(wait, kCountedTurnWaitMs);
        window.WaitEvent(wait);
    }

    ShutdownSound();
    ReleaseDirectDraw();
    if (window.IsOpen()) window.Close();
    restoreAutorun();
    return quitCode;
}
