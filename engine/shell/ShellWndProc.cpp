// The window procedure: window events become calls on the application.
// Mouse operations get the pointer as the last idle turn polled it, never the
// event's own position.
#include "engine/shell/Shell.h"

#include "platform/Platform.h"
#include "platform/VirtualKey.h"

namespace {

constexpr std::uint32_t kMenuTimer = 101;
constexpr std::uint32_t kMenuDelayMs = 1000;
constexpr std::int32_t kMainMenu = 90000;
constexpr std::int32_t kSecondMenu = 90003;
constexpr std::int32_t kTopBand = 16;
// F4: the quick save, which arrives as no character.
constexpr int kQuickSaveKey = plat::key::F1 + 3;

void OnDestroy() {
    if (Shell.options.beforeDestroy) Shell.options.beforeDestroy();
    Shell.window = nullptr;
    Shell.application.reset();
    plat::Window& window = plat::GameWindow();
    window.Close();
    plat::WindowEvent quit;
    quit.kind = plat::EventKind::Quit;
    quit.code = Shell.applicationFailed ? 1 : 0;
    window.PostEvent(quit);
}

void OnClose() {
    aShellClient* app = Shell.application.get();
    // Without an application nobody could ever leave: the close ends the
    // program.
    if (!app) {
        OnDestroy();
        return;
    }
    if (app->IsPuzAct() && app->GetActPuzId() == kMainMenu && app->PuzSetMod(1, 2, 2)) {
        // The quit confirmation of the system space, in the overlay close-up.
        app->ObjPreSho(2, 0);
        app->ObjSetAccRanOn(2, 0, 1);
    }
}

void OnKeyDown(int key) {
    aShellClient* app = Shell.application.get();
    if (key == plat::key::Tab && app && app->IsPuzAct()) {
        const std::int32_t id = app->GetActPuzId();
        if (id == kMainMenu || id == kSecondMenu) {
            if (app->GetShiftHeld() == 1)
                app->CurToPreObj(0);
            else
                app->CurToNexObj(0);
        }
    }
    // A held key reports once, until some key is released or queued
    // keyboard input (with a release in it, perhaps) is dropped.
    const std::uint64_t discards = plat::GameWindow().KeyboardDiscards();
    if (Shell.keyLatch && Shell.keyLatchDiscards == discards) return;
    Shell.keyLatch = 1;
    Shell.keyLatchDiscards = discards;
    if (!app) return;
    switch (key) {
        case plat::key::Shift:
            app->SetShiftHeld(1);
            break;
        case plat::key::Prior:
        case plat::key::Next:
        case plat::key::Up:
        case plat::key::Down:
        case plat::key::Delete:
        case kQuickSaveKey:
            app->KeyEvent(key, aKeyTag::Key);
            break;
        default:
            break;
    }
}

void OnLeftUp() {
    Shell.leftButtonDown = 0;
    aShellClient* app = Shell.application.get();
    if (!app) return;
    const bool ctrl = Shell.window && Shell.window->IsKeyDown(plat::key::Control);
    aShellBag* bag = app->GetBag();
    const std::int32_t x = Shell.pointerX, y = Shell.pointerY;
    if (bag && bag->IsOpen()) {
        if (ctrl)
            app->MouseLeftUpCtrlEvent(x, y, x, y);
        else
            app->MouseLeftUpEvent(x, y, x, y);
        return;
    }
    if (ctrl)
        app->MouseLeftUpCtrlEvent(Shell.viewX, Shell.viewY, x, y);
    else
        app->MouseLeftUpEvent(Shell.viewX, Shell.viewY, x, y);
    if (Shell.application && y < kTopBand) Shell.application->MouseTopBarEvent(x, y, x, y);
}

void OnShellTimer(std::uint32_t id) {
    plat::Window& window = plat::GameWindow();
    if (id == kShellStartTimer) {
        window.KillTimer(kShellStartTimer, plat::TimerOwner::Shell);
        if (!Shell.options.makeApplication) return;
        Shell.application = Shell.options.makeApplication();
        aShellClient* app = Shell.application.get();
        if (!app) return;
        if (!app->Init(window)) {
            // It has logged why. A black window that answers nothing would
            // leave the player nothing to do: the program ends as a start
            // that failed, and says so.
            Shell.application.reset();
            Shell.applicationFailed = true;
            OnDestroy();
            return;
        }
        app->InitSpacesAndCursors();
        app->InitContent();
        window.SetTimer(kMenuTimer, kMenuDelayMs, plat::TimerOwner::Shell);
        return;
    }
    if (id == kMenuTimer) {
        window.KillTimer(kMenuTimer, plat::TimerOwner::Shell);
        aShellClient* app = Shell.application.get();
        if (!app) return;
        if (aShellBag* bag = app->GetBag()) bag->Close();
        app->GoToStartMenu();
    }
}

}  // namespace

std::int32_t WndProc(const plat::WindowEvent& event) {
    aShellClient* app = Shell.application.get();
    switch (event.kind) {
        case plat::EventKind::Destroy:
            OnDestroy();
            return 0;
        case plat::EventKind::Close:
            OnClose();
            return 0;
        case plat::EventKind::Activate:
            Shell.active = static_cast<std::int32_t>(event.code);
            if (Shell.active && Shell.window) Shell.window->SetSystemCursor(plat::SystemCursor::None);
            return 0;
        case plat::EventKind::KeyDown:
            OnKeyDown(static_cast<int>(event.code));
            return 0;
        case plat::EventKind::KeyUp:
            Shell.keyLatch = 0;
            if (event.code == plat::key::Shift && app) app->SetShiftHeld(0);
            return 0;
        case plat::EventKind::Char:
            if (app) app->KeyEvent(static_cast<std::int32_t>(event.code), aKeyTag::Char);
            return 0;
        case plat::EventKind::Timer:
            if (event.owner == plat::TimerOwner::Shell)
                OnShellTimer(event.code);
            else if (app)
                app->TimerEvent(static_cast<std::int32_t>(event.code));
            return 0;
        case plat::EventKind::LeftDown:
            Shell.leftButtonDown = 1;
            if (app) app->MouseLeftDownEvent(Shell.viewX, Shell.viewY, Shell.pointerX, Shell.pointerY);
            return 0;
        case plat::EventKind::LeftUp:
            OnLeftUp();
            return 0;
        case plat::EventKind::RightUp:
            if (app) app->MouseRightEvent(Shell.viewX, Shell.viewY, Shell.pointerX, Shell.pointerY);
            return 0;
        // The second press of a double click gives no press; its release
        // still gives a release.
        case plat::EventKind::LeftDoubleClick:
        case plat::EventKind::RightDown:
        case plat::EventKind::Quit:
            return 0;
    }
    return 0;
}

void DiscardKeyboardEvents() {
    plat::GameWindow().DiscardEvents(plat::EventClass::Keyboard);
    Shell.keyLatch = 0;
}

void SoundEndNotify(std::int32_t soundId, std::int32_t soundKind) {
    // A dialogue's end is reported by the dialogue timing itself.
    constexpr std::int32_t kDialogue = 5;
    constexpr std::int32_t kSoundEnded = 4097;
    if (soundKind == kDialogue || !Shell.application) return;
    Shell.application->MediaEndEvent(soundId, soundKind, kSoundEnded);
}
