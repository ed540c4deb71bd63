// The real application with the input test world, handed to the shell as its
// application on the headless platform: input goes in through the headless
// window's queue and the window procedure, each move is followed by a frame
// (the shell passes the pointer its last frame polled), the handler table
// records every script event.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/aCursor.h"
#include "engine/animation/aCursorHandler.h"
#include "engine/shell/Shell.h"
#include "engine/sound/Noice.h"
#include "tests/support/InputTestWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingHandlerTable.h"
#include "tests/support/ScriptTestWorld.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestWorld.h"
#include "world/app/aApplication.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/screens/aList.h"
#include "world/screens/aList2.h"
#include "world/script/aDragControl.h"

namespace IW = InputTestWorld;
using Lines = std::vector<std::string>;
using Calls = std::vector<HandlerCall>;

// Public, so that tables of steps can drive it.
class InputTest : public ::testing::Test {
public:
    InputTest() { ResetShell(); }
    ~InputTest() override {
        ResetShell();
        NoiceRemoveAll();
    }

    void SetUp() override {
        world.WriteGood();
        IW::WriteData(p);
        ASSERT_TRUE(InitDirectDraw() && InitDisplayMode(640, 480, 16));
        Shell.window = &p.window;
        Shell.active = 1;
        Shell.hoverArmed = 1;
        auto a = std::make_unique<aApplication>();
        ASSERT_TRUE(a->Init(p.window));
        ScriptTestWorld::Run(*a, IW::Definitions());
        IW::AddCursors(*a);
        handlers.Install(*a);
        app = a.get();
        Shell.application = std::move(a);
        ASSERT_EQ(errors.Lines(), Lines{});
    }

    // Every queued window event through the window procedure.
    void Pump() {
        plat::WindowEvent e;
        while (p.window.PeekEvent(e)) WndProc(e);
    }
    // One idle turn: the pointer polled, a frame with its hover.
    void Frame() {
        Pump();
        IdleTick();
    }
    void MoveTo(std::int32_t x, std::int32_t y) {
        p.window.MoveTo(x, y);
        Frame();
    }
    // Never a double click's second press, which the shell ignores.
    void Press() {
        p.clock.Advance(plat::kDoubleClickMs + 1);
        p.window.LeftDown();
        Pump();
    }
    void Release() {
        p.window.LeftUp();
        Pump();
    }
    void Click(std::int32_t x, std::int32_t y) {
        MoveTo(x, y);
        Press();
        Release();
    }
    void Type(const std::string& text) {
        p.window.Type(text);
        Pump();
    }

    // The recorded calls of one kind (all of them with ""), then forgets
    // every recorded call.
    Calls Take(const std::string& kind = "") {
        Calls out;
        for (const HandlerCall& c : handlers.calls)
            if (kind.empty() || c.kind == kind) out.push_back(c);
        handlers.calls.clear();
        return out;
    }
    Calls Of(const std::string& kind) const {
        Calls out;
        for (const HandlerCall& c : handlers.calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    std::int32_t Cursor() {
        aCursorHandler* cursors = app->GetCurHan();
        aCursor* c = cursors ? cursors->Get(cursors->CurrentIndex()) : nullptr;
        return c ? c->GetID() : -1;
    }
    // The item in the hand, with its hand cursors, as a take leaves it.
    void Hold(std::int32_t id) {
        app->BagRelHel();
        aList2::SetObjectClicked(id);
        app->SetHandCursors(id);
    }
    bool HasCursor(std::int32_t id) {
        aCursorHandler* cursors = app->GetCurHan();
        for (std::int32_t i = 0; cursors && i < cursors->Count(); ++i)
            if (cursors->Get(i) && cursors->Get(i)->GetID() == id) return true;
        return false;
    }
    aDragControl& Drag() { return *app->GetDragControl(); }
    aList& Bag() { return *app->GetBagList(); }
    // A recording visual object on a close-up, owned by it.
    RecordingVisualObject& AddVisual(std::int32_t puzzle, std::uint32_t id, const std::string& name) {
        auto* v = new RecordingVisualObject(visualLog, name);
        v->id = id;
        EXPECT_TRUE(app->GetPuz(puzzle)->AddVisualObject(v));
        return *v;
    }
    void ShowDesk() {
        ASSERT_TRUE(app->PuzSetAct(IW::kDesk, 1, 1));
        Frame();
        Take();
    }
    void ShowHall() {
        ASSERT_TRUE(app->RotSetAct(IW::kHall, 1, 1));
        Frame();
        Take();
    }

    TestPlatform p;
    TestWorld world{p};
    LogCapture errors;
    RecordingHandlerTable handlers;
    aApplication* app = nullptr;
    Lines visualLog;
};
