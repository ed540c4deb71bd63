// The counter wheel's release through the shell: its idle turn draws a
// frame and polls the sounds, and leaves the input queued behind it for the
// main loop.
#include <gtest/gtest.h>

#include <memory>

#include "engine/shell/Shell.h"
#include "engine/shell/aShellClient.h"
#include "engine/sound/Noice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SystemTestDefinition.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestWorld.h"
#include "world/app/aApplication.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"

namespace {

// Sound client that makes no sound and keeps a count of its polls, so the test can tell how often
// the wheel's release polled it.
struct CountingSound final : aShellSound {
    bool Start(plat::Window&) override { return true; }
    void Poll() override { ++polls; }
    void Shutdown() override {}
    int polls = 0;
};

class SysWheelFrame : public ::testing::Test {
protected:
    SysWheelFrame() { ResetShell(); }
    // Shell is global and holds pointers to this fixture's window and sound client. It is reset
    // here, before the members are destroyed, so that neither pointer outlives its target.
    ~SysWheelFrame() override {
        ResetShell();
        NoiceRemoveAll();
    }
    void SetUp() override {
        world.WriteGood();
        ASSERT_TRUE(InitDirectDraw() && InitDisplayMode(640, 480, 16));
        Shell.window = &p.window;
        Shell.active = 1;
        Shell.options.sound = &sound;
        auto a = std::make_unique<aApplication>();
        ASSERT_TRUE(a->Init(p.window));
        a->SetWorldDefinitions(SystemTestDefinition::Definitions());
        a->InitContent();
        // The raw pointer is taken before the move, because Shell owns the application from the
        // next line on.
        app = a.get();
        Shell.application = std::move(a);
    }

    TestPlatform p;
    TestWorld world{p};
    LogCapture errors;
    CountingSound sound;
    aApplication* app = nullptr;
};

TEST_F(SysWheelFrame, ReleaseDrawsAndPollsButLeavesTheQueue) {
    app->PuzSetAct(SystemTestDefinition::kMainMenu, 1, 1);
    app->SysCom(1);
    app->VarSetByte(98001, 6);
    app->ObjPreHid(98001);
    app->ObjPreSho(98001, 6);
    // Both events are queued before the release, so an idle turn that drained the window's queue
    // would leave nothing for the checks at the end.
    p.window.LeftDown();
    p.window.KeyDown(13);
    const std::uint64_t presents = Shell.presents;
    app->SysObjDrag(98001, 0, 1, 1, app->GetDragControl(), 2);
    EXPECT_EQ(Shell.presents, presents + 1);
    EXPECT_EQ(sound.polls, 1);
    EXPECT_EQ(app->VarGetByte(98001), 8);
    // The wheel released at 6 snaps to 8, which reads as digit (36 - 8) / 4 = 7. The three wheels
    // at 0 read 9, which gives 9799.
    EXPECT_EQ(app->VarGetWord(98004), 9799) << "98001 at 8, the others at 0";
    plat::WindowEvent e;
    ASSERT_TRUE(p.window.PeekEvent(e));
    EXPECT_EQ(e.kind, plat::EventKind::LeftDown);
    ASSERT_TRUE(p.window.PeekEvent(e));
    EXPECT_EQ(e.kind, plat::EventKind::KeyDown);
}

}  // namespace
