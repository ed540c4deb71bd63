// The idle turn and the frame: poll the pointer, compose the picture by the
// application's screen mode, present it.
#include "engine/shell/Shell.h"

#include "engine/sound/aDialogHandler.h"
#include "engine/core/aErrorLog.h"
#include "platform/Platform.h"
#include "platform/VirtualKey.h"

namespace {

// Rows in each black strip: 0 to 15 at the top, 464 to 479 at the bottom.
constexpr std::int32_t kBand = 16;

void DrawNode(aShellNode& node) {
    constexpr std::int32_t kLive = 0;
    constexpr std::int32_t kStill = 3;
    plat::Window* window = Shell.window;
    // One press of Space switches the state once, because the wait below holds the whole loop
    // until the key is up. A live node without a still stays live.
    if (window && window->IsKeyDown(plat::key::Space)) {
        if (node.GetState() == kLive && node.HasStill()) {
            node.SetState(kStill);
        } else if (node.GetState() == kStill) {
            node.DeAlloc();
            node.SetState(kLive);
        }
        // Each poll asks the backend afresh; the sleep keeps the wait from
        // spinning a core while the key is held.
        while (window->IsKeyDown(plat::key::Space)) plat::SleepMs(1);
    }
    // Read after the switch, so the new state is drawn in this same frame.
    const std::int32_t state = node.GetState();
    if (state == kLive) {
        // Takes the shell's view point by reference, so what it rewrites here is what the move
        // event gets later in the frame; pointerX and pointerY keep the screen position.
        node.StepView(Shell.viewX, Shell.viewY);
        plat::ScopedLock lock(*Shell.display);
        // A failed lock skips only the panorama; the texts are still drawn, once the lock's scope
        // has ended.
        if (lock) {
            plat::SurfaceLock picture = lock.Surface();
            // Row 0 of the picture becomes screen row 16; of 480 rows 464 remain, the bottom strip
            // among them.
            picture.pixels += static_cast<std::ptrdiff_t>(kBand) * picture.pitch;
            picture.height -= kBand;
            node.RenderPanorama(picture);
        }
    } else if (state == kStill) {
        node.Alloc();
        node.Update();
    }
    if (state == kLive || state == kStill) node.DrawTexts();
}

}  // namespace

// A 0 does not mean that a frame was shown: WinMain then checks framePresented and, if it is
// false, waits up to 10 ms for an event.
int IdleTick() {
    if (!Shell.active || !Shell.application || !Shell.window) return 1;
    const plat::Point p = Shell.window->FramePointer();
    Shell.pointerX = Shell.viewX = p.x;
    Shell.pointerY = Shell.viewY = p.y;
    Shell.framePresented = RenderFrame();
    if (Shell.options.sound) Shell.options.sound->Poll();
    return 0;
}

bool RenderFrame() {
    plat::Display* display = Shell.display;
    aShellClient* app = Shell.application.get();
    if (!display || !app) return false;
    if (display->IsLost()) display->Restore();
    display->Fill(plat::Rect{0, 0, 640, kBand}, 0);
    display->Fill(plat::Rect{0, 480 - kBand, 640, 480}, 0);

    switch (app->GetMode()) {
        // Leaves before Present, so this turn shows nothing and skips the overlay, mouse and
        // cursor steps.
        case 0:
            return false;
        case 1:
            if (aShellNode* node = app->GetActRot()) {
                Shell.noNodeLogged = false;
                DrawNode(*node);
            } else if (!Shell.noNodeLogged) {
                Shell.noNodeLogged = true;
                ErrorLog.Error(0, "Can not get ACTIVE ROTATION");
            }
            break;
        case 2:
            if (aShellPuzzle* puzzle = app->GetActPuz()) {
                puzzle->Alloc();
                puzzle->Update();
            }
            break;
        case 3:
            if (aShellBag* bag = app->GetBag()) bag->Update();
            break;
        case 4:
            app->LoadGame(app->GetSpace(), app->GetJumpCode());
            return false;
        default:
            break;
    }

    if (aShellPuzzle* overlay = app->GetPuz(1)) {
        overlay->Alloc();
        overlay->Update();
    }
    if (aShellBag* bag = app->GetBag(); bag && bag->IsOpen()) bag->Update();
    const std::int32_t x = Shell.pointerX, y = Shell.pointerY;
    if (Shell.leftButtonDown) app->MouseDragEvent(x, y, x, y);
    // A cleared flag skips one move event and is set again here, so it holds for a single frame.
    if (Shell.hoverArmed)
        app->MouseMoveEvent(Shell.viewX, Shell.viewY, x, y);
    else
        Shell.hoverArmed = 1;
    if (aDialogHandler* dialogs = app->GetDiaHan()) dialogs->Update();
    const std::int32_t cursor = app->GetCursorType();
    if (cursor == 3 || cursor == 4) app->DrawCursor(x, y);
    if (display->Present() != plat::PresentResult::Ok) return false;
    ++Shell.presents;
    return true;
}
