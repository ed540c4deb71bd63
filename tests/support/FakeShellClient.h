// A recording stand-in for the application the shell builds: every call that
// does something is written to a shared log with the clock's tick, so a test
// can compare what the shell did, in order, after the fake is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/shell/aShellClient.h"

struct ShellCallLog {
    struct Call {
        std::uint32_t tick;
        std::string text;
    };
    std::vector<Call> calls;

    void Add(std::string text);
    // The texts only, and the log emptied.
    std::vector<std::string> Take();
    // Texts that start with the prefix.
    std::vector<std::string> Matching(const std::string& prefix) const;
    int Count(const std::string& text) const;
};

class FakeShellNode final : public aShellNode {
public:
    explicit FakeShellNode(ShellCallLog& log) : log_(log) {}
    std::int32_t GetState() override { return state; }
    bool HasStill() override { return hasStill; }
    void SetState(std::int32_t s) override;
    void DeAlloc() override;
    void StepView(std::int32_t& viewX, std::int32_t& viewY) override;
    void RenderPanorama(const plat::SurfaceLock& picture) override;
    void Alloc() override;
    void Update() override;
    void DrawTexts() override;

    std::int32_t state = 0;
    bool hasStill = true;
    std::int32_t viewShiftY = -16;  // what the view update does to the view point
    std::uint32_t paint = 0;        // written into the first pixel of the picture

private:
    ShellCallLog& log_;
};

class FakeShellPuzzle final : public aShellPuzzle {
public:
    FakeShellPuzzle(ShellCallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    bool Alloc() override;
    void Update() override;

    // What drawing the close-up does, when set.
    std::function<void()> onUpdate;

private:
    ShellCallLog& log_;
    std::string name_;
};

class FakeShellBag final : public aShellBag {
public:
    explicit FakeShellBag(ShellCallLog& log) : log_(log) {}
    bool IsOpen() override { return open; }
    void Update() override;
    void Close() override;

    bool open = false;

private:
    ShellCallLog& log_;
};

class FakeShellClient final : public aShellClient {
public:
    explicit FakeShellClient(ShellCallLog& log);
    ~FakeShellClient() override;

    bool Init(plat::Window& window) override;
    void InitSpacesAndCursors() override;
    void InitContent() override;
    void GoToStartMenu() override;

    std::int32_t GetMode() override { return mode; }
    aShellNode* GetActRot() override { return hasNode ? &node : nullptr; }
    aShellPuzzle* GetActPuz() override { return hasPuzzle ? &puzzle : nullptr; }
    aShellPuzzle* GetPuz(std::int32_t id) override;
    aShellBag* GetBag() override { return hasBag ? &bag : nullptr; }
    std::int32_t GetSpace() override { return space; }
    std::int32_t GetJumpCode() override { return jumpCode; }
    bool IsPuzAct() override { return puzAct; }
    std::int32_t GetActPuzId() override { return puzActId; }
    std::uint8_t GetShiftHeld() override { return shiftHeld; }
    void SetShiftHeld(std::uint8_t held) override;

    // Logged as "KeyEvent <code> key" or "KeyEvent <code> char".
    void KeyEvent(std::int32_t code, aKeyTag tag) override;
    void CurToNexObj(std::int32_t value) override;
    void CurToPreObj(std::int32_t value) override;
    void MouseLeftDownEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void MouseLeftUpEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void MouseLeftUpCtrlEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void MouseTopBarEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void MouseRightEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void MouseDragEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void MouseMoveEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) override;
    void TimerEvent(std::int32_t id) override;
    void MediaEndEvent(std::int32_t id, std::int32_t kind, std::int32_t code) override;

    bool PuzSetMod(std::int32_t id, std::int32_t mode, std::int32_t a) override;
    bool ObjPreSho(std::int32_t objectId, std::int32_t presentation) override;
    bool ObjSetAccRanOn(std::int32_t objectId, std::int32_t index, std::int32_t on) override;
    void LoadGame(std::int32_t space, std::int32_t code) override;

    aDialogHandler* GetDiaHan() override;
    std::int32_t GetCursorType() override { return cursorTypeOf ? cursorTypeOf() : cursorType; }
    void DrawCursor(std::int32_t x, std::int32_t y) override;

    // What the fake reports; tests set these.
    bool initResult = true;
    std::int32_t mode = 0;
    bool hasNode = false;
    bool hasPuzzle = false;
    bool hasOverlay = false;
    bool hasBag = true;
    bool puzAct = false;
    std::int32_t puzActId = 0;
    std::uint8_t shiftHeld = 0;
    std::int32_t space = 100;
    std::int32_t jumpCode = 0;
    std::int32_t cursorType = 1;
    // The overlay accepts mode 2 once, as a close-up already in that mode
    // would refuse it again.
    bool overlayInMode2 = false;
    // When set, the cursor type comes from here and each cursor drawing is
    // also handed here, so a test can draw with a cursor handler of its own.
    std::function<std::int32_t()> cursorTypeOf;
    std::function<void(std::int32_t, std::int32_t)> drawCursor;
    // Called from GoToStartMenu, so a test can shape what follows.
    std::function<void(FakeShellClient&)> onStartMenu;
    // The dialogue handler the frame draws subtitles with.
    aDialogHandler* dialogs = nullptr;
    // Called after each media end is logged.
    std::function<void(std::int32_t, std::int32_t, std::int32_t)> onMediaEnd;

    FakeShellNode node;
    FakeShellPuzzle puzzle;
    FakeShellPuzzle overlay;
    FakeShellBag bag;

private:
    ShellCallLog& log_;
};

// A factory for the shell that builds a fake writing to the log; `shape`
// runs on the new fake before the shell sees it.
std::function<std::unique_ptr<aShellClient>()> FakeShellFactory(
    ShellCallLog& log, std::function<void(FakeShellClient&)> shape = nullptr);
