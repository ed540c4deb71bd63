// What the program shell asks of the application it builds on its first
// timer. The game world's application object implements these; the shell
// knows nothing else of it. The node, close-up and bag interfaces are the
// parts of those objects that the shell's frame draws.
#pragma once

#include <cstdint>

#include "platform/Display.h"
#include "platform/Window.h"

class aDialogHandler;

// The active panorama node as the frame draws it.
class aShellNode {
public:
    virtual ~aShellNode() = default;
    // 0: live panorama; 3: the still picture of the view; others draw nothing.
    virtual std::int32_t GetState() = 0;
    virtual bool HasStill() = 0;
    virtual void SetState(std::int32_t state) = 0;
    // Frees the still picture.
    virtual void DeAlloc() = 0;
    // The panorama load, the per-frame camera step and the view update; the
    // view update may rewrite the view point in place.
    virtual void StepView(std::int32_t& viewX, std::int32_t& viewY) = 0;
    // Renders the panorama into the locked picture area (below the top band).
    virtual void RenderPanorama(const plat::SurfaceLock& picture) = 0;
    // The still picture: load it, then draw it through the video device.
    virtual void Alloc() = 0;
    virtual void Update() = 0;
    // Every text of the node's text list, drawn onto the screen.
    virtual void DrawTexts() = 0;
};

// A close-up as the frame draws it.
class aShellPuzzle {
public:
    virtual ~aShellPuzzle() = default;
    virtual bool Alloc() = 0;
    virtual void Update() = 0;
};

// The bag (the inventory list) as the frame and the shell's timer see it.
class aShellBag {
public:
    virtual ~aShellBag() = default;
    virtual bool IsOpen() = 0;
    virtual void Update() = 0;
    virtual void Close() = 0;
};

// How a key reached the application: typed as a character, or pressed as
// one of the keys the shell forwards. The two share their codes ('.' and
// Delete are both 46, 's' and F4 both 115), so whoever must tell them apart
// reads the tag.
enum class aKeyTag : std::uint8_t { Char = 0, Key = 1 };

class aShellClient {
public:
    virtual ~aShellClient() = default;

    // Start-up, run by the shell's first timer in this order.
    virtual bool Init(plat::Window& window) = 0;
    virtual void InitSpacesAndCursors() = 0;
    virtual void InitContent() = 0;
    // Run by the second timer: opens the main menu.
    virtual void GoToStartMenu() = 0;

    // State the frame and the window procedure read.
    // Screen mode: 0 nothing, 1 node, 2 close-up, 3 list screen, 4 game jump.
    virtual std::int32_t GetMode() = 0;
    virtual aShellNode* GetActRot() = 0;
    virtual aShellPuzzle* GetActPuz() = 0;
    virtual aShellPuzzle* GetPuz(std::int32_t id) = 0;
    virtual aShellBag* GetBag() = 0;
    virtual std::int32_t GetSpace() = 0;
    // The code of the pending game jump (mode 4).
    virtual std::int32_t GetJumpCode() = 0;
    virtual bool IsPuzAct() = 0;
    virtual std::int32_t GetActPuzId() = 0;
    // 1 while SHIFT is held, as the shell has told it.
    virtual std::uint8_t GetShiftHeld() = 0;
    virtual void SetShiftHeld(std::uint8_t held) = 0;

    // Input. Mouse operations take the view point, then the screen point.
    virtual void KeyEvent(std::int32_t code, aKeyTag tag) = 0;
    virtual void CurToNexObj(std::int32_t value) = 0;
    virtual void CurToPreObj(std::int32_t value) = 0;
    virtual void MouseLeftDownEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) = 0;
    virtual void MouseLeftUpEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) = 0;
    virtual void MouseLeftUpCtrlEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) = 0;
    virtual void MouseTopBarEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) = 0;
    virtual void MouseRightEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) = 0;
    virtual void MouseDragEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) = 0;
    virtual void MouseMoveEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) = 0;
    virtual void TimerEvent(std::int32_t id) = 0;
    virtual void MediaEndEvent(std::int32_t id, std::int32_t kind, std::int32_t code) = 0;

    // The quit confirmation of the main menu.
    virtual bool PuzSetMod(std::int32_t id, std::int32_t mode, std::int32_t a) = 0;
    virtual bool ObjPreSho(std::int32_t objectId, std::int32_t presentation) = 0;
    virtual bool ObjSetAccRanOn(std::int32_t objectId, std::int32_t index, std::int32_t on) = 0;

    // Mode 4: carries out the pending game jump.
    virtual void LoadGame(std::int32_t space, std::int32_t code) = 0;

    // The frame's last layers: subtitles (the dialogue handler, null while
    // there is none), then the cursor the program draws itself (types 3 and
    // 4) at the pointer.
    virtual aDialogHandler* GetDiaHan() = 0;
    virtual std::int32_t GetCursorType() = 0;
    virtual void DrawCursor(std::int32_t x, std::int32_t y) = 0;
};

// The sound device as the shell drives it: started with the window (a
// failure leaves the game silent), polled after every frame for finished
// sounds (each reported through SoundEndNotify), shut down at exit.
class aShellSound {
public:
    virtual ~aShellSound() = default;
    virtual bool Start(plat::Window& window) = 0;
    virtual void Poll() = 0;
    virtual void Shutdown() = 0;
};
