// The program shell: the entry, the one window and the display, the message
// loop with its idle-time frame, and the window procedure that turns window
// events into calls on the application. It owns a handful of process-wide
// values that other parts read: the display format, the pointer, the key and
// button latches.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/shell/aShellClient.h"
#include "platform/Display.h"
#include "platform/Window.h"

// What differs between the two programs.
struct ShellProfile {
    std::int32_t bitsPerPixel = 16;
    const char* title = "Zandoriel 16 bit";
    // Whether the drive autorun policy is switched off for the run.
    bool touchAutorun = true;
};

// The timer the entry sets to build the application once the window is up,
// which the window procedure answers.
constexpr std::uint32_t kShellStartTimer = 100;

struct ShellOptions {
    ShellProfile profile;
    bool fullscreen = false;
    // Builds the application on the first timer; empty: the shell runs
    // alone, a black window with its loop and timers.
    std::function<std::unique_ptr<aShellClient>()> makeApplication;
    aShellSound* sound = nullptr;
    // Run when the window is destroyed, while the application (if any) is
    // still there: what must see the game's last state (the state dump).
    std::function<void()> beforeDestroy;
    // Run limits, for tests and scripted runs: idle turns of the loop, and
    // milliseconds of the clock. 0: no limit.
    std::uint64_t maxIdleTurns = 0;
    std::uint32_t runMs = 0;
};

struct ShellState {
    plat::Window* window = nullptr;    // null once the window is destroyed
    plat::Display* display = nullptr;  // the display device, null when released
    bool primary = false;
    bool backBuffer = false;

    // The display format that the video device, the panorama and the image
    // readers convert colours with.
    std::int32_t displayWidth = 0;
    std::int32_t displayHeight = 0;
    std::int32_t displayBits = 0;
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0;
    std::int32_t redShift = 0, greenShift = 0, blueShift = 0;
    std::int32_t redWidth = 0, greenWidth = 0, blueWidth = 0;

    std::unique_ptr<aShellClient> application;
    std::int32_t active = 0;
    std::int32_t keyLatch = 0;
    // The window's count of dropped keyboard input when the latch was set:
    // once it has moved, the release the latch waits for may have been
    // dropped, by the shell or by a layer below it (the cinema player).
    std::uint64_t keyLatchDiscards = 0;
    // The application could not build the game (no game data here, or data
    // it cannot read): the program ends as a failed start.
    bool applicationFailed = false;
    // A node screen without a node draws nothing and says so once, not every
    // frame, until a node is shown again.
    bool noNodeLogged = false;
    std::uint8_t leftButtonDown = 0;
    std::uint8_t hoverArmed = 0;
    // Polled by IdleTick only. The view point is a copy that the node's view
    // update may rewrite.
    std::int32_t pointerX = 0, pointerY = 0;
    std::int32_t viewX = 0, viewY = 0;

    ShellOptions options;
    bool framePresented = false;  // by the last idle turn
    // Counts for tests: loop turns that called IdleTick, and frames shown.
    std::uint64_t idleTurns = 0;
    std::uint64_t presents = 0;
};

extern ShellState Shell;

// Back to the state before start-up; the application, if any, is destroyed.
void ResetShell();

// The program: returns the quit code (0), or 1 when start-up fails.
int WinMain(const ShellOptions& options);
bool InitInstance(const ShellOptions& options);
bool InitDirectDraw();
bool InitDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel);
void ReleaseDirectDraw();
std::int32_t WndProc(const plat::WindowEvent& event);
// Drops the keyboard events still queued, for the game's own waits (a cut
// dialogue, the title). A held key's release may be among them, and the
// latch that waits for it goes with them: otherwise the next key pressed
// would be taken for the held one and lost.
void DiscardKeyboardEvents();
// 0 when it ran a frame, 1 when there was nothing to do.
int IdleTick();
// Composes one frame; true when it was presented.
bool RenderFrame();
void SoundEndNotify(std::int32_t soundId, std::int32_t soundKind);
