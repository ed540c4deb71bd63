// The shell's two start-up timers on the headless clock: the world is built
// three seconds in, the start menu is asked for a second later, not before.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/animation/aCursorHandler.h"
#include "engine/shell/Shell.h"
#include "platform/Platform.h"
#include "tests/support/ListTestWorld.h"
#include "tests/support/RecordingHandlerTable.h"
#include "tests/world/app/AppFixture.h"
#include "world/screens/aList.h"

namespace {

class StartupTimers : public AppFixture {
protected:
    struct Seen {
        bool built = false;
        // The menu timer still waiting: the shell can take it back.
        bool menuPending = false;
        bool bagOpen = true;
        std::int32_t mode = -1, cursors = 0, space = 0;
    };

    Seen RunFor(std::uint32_t ms) {
        app.reset();
        ResetShell();
        world.WriteGood();
        Seen seen;
        ShellOptions o;
        o.runMs = ms;
        // The start menu needs the system space's menu screen.
        o.makeApplication = [] {
            // The menu's handlers are the system space's own; here they only
            // record, as the test world has few of their objects.
            static RecordingHandlerTable handlers;
            auto* a = new aApplication;
            a->SetWorldDefinitions(ListTestWorld::SystemOnly());
            handlers.Install(*a);
            return std::unique_ptr<aShellClient>(a);
        };
        o.beforeDestroy = [&] {
            auto* a = dynamic_cast<aApplication*>(Shell.application.get());
            if (!a) return;
            seen.built = true;
            seen.menuPending = plat::GameWindow().KillTimer(101, plat::TimerOwner::Shell);
            seen.bagOpen = a->GetBagList()->IsOpen();
            seen.mode = a->GetMode();
            seen.cursors = a->GetCurHan()->Count();
            seen.space = a->GetSpace();
        };
        errors.Clear();
        EXPECT_EQ(WinMain(o), 0);
        ResetShell();
        return seen;
    }
};

}  // namespace

TEST_F(StartupTimers, TheWorldComesAtThreeSecondsAndTheMenuTimerAtFour) {
    const Seen before = RunFor(2500);
    EXPECT_FALSE(before.built);

    const Seen started = RunFor(3500);
    EXPECT_TRUE(started.built);
    EXPECT_TRUE(started.menuPending);
    EXPECT_EQ(started.mode, 0);
    EXPECT_EQ(started.cursors, 12);
    EXPECT_EQ(started.space, 100);
    EXPECT_EQ(errors.Lines(), Lines{});

    const Seen menu = RunFor(4500);
    EXPECT_TRUE(menu.built);
    EXPECT_FALSE(menu.menuPending);
    EXPECT_FALSE(menu.bagOpen);
    EXPECT_EQ(menu.mode, 2);  // the main menu's close-up
    EXPECT_EQ(errors.Lines(), Lines{});
}
