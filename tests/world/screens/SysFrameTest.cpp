// The system space's handlers driven through the shell on the compact
// system space: input goes through the headless window's queue and the
// window procedure, frames through the idle turn. The question box's world
// reset waits for the next frame; Enter on the menus clicks the button TAB
// walked to, once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/shell/Shell.h"
#include "engine/sound/Noice.h"
#include "platform/VirtualKey.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SystemTestDefinition.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestWorld.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"

namespace {

using Access = aApplicationTestAccess;
namespace D = SystemTestDefinition;

class SysFrames : public ::testing::Test {
protected:
    SysFrames() { ResetShell(); }
    ~SysFrames() override {
        ResetShell();
        NoiceRemoveAll();
    }

    void SetUp() override {
        world.WriteGood();
        ASSERT_TRUE(InitDirectDraw() && InitDisplayMode(640, 480, 16));
        Shell.window = &p.window;
        Shell.active = 1;
        Shell.hoverArmed = 1;
        auto a = std::make_unique<aApplication>();
        ASSERT_TRUE(a->Init(p.window));
        a->SetWorldDefinitions(D::Definitions());
        a->InitContent();
        app = a.get();
        Shell.application = std::move(a);
        // Every object click is seen here on its way to the system handler.
        auto& system = Access::Handlers(*app).system;
        auto real = system.objClick;
        system.objClick = [this, real](aApplication& a, std::int32_t o, std::int32_t e, std::int32_t w,
                                       std::int32_t k, std::int32_t x, std::int32_t y) {
            clicks.push_back({o, e});
            real(a, o, e, w, k, x, y);
        };
        errors.Clear();
    }

    void Pump() {
        plat::WindowEvent e;
        while (p.window.PeekEvent(e)) WndProc(e);
    }
    void Frame() {
        Pump();
        IdleTick();
    }
    void MoveTo(std::int32_t x, std::int32_t y) {
        p.window.MoveTo(x, y);
        Frame();
    }
    void Click(std::int32_t x, std::int32_t y) {
        MoveTo(x, y);
        p.clock.Advance(plat::kDoubleClickMs + 1);
        p.window.LeftDown();
        Pump();
        p.window.LeftUp();
        Pump();
    }
    void Key(int key) {
        p.window.KeyDown(key);
        p.window.KeyUp(key);
        Pump();
    }
    bool AreaOn(std::int32_t object, std::int32_t index) {
        return app->GetObj(object)->GetAccesibility(index)->GetHotSpot()->GetActive() != 0;
    }

    TestPlatform p;
    TestWorld world{p};
    LogCapture errors;
    aApplication* app = nullptr;
    std::vector<std::pair<std::int32_t, std::int32_t>> clicks;  // object, area
};

using Clicks = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Yes on the question box's pair 2, by the mouse and by Enter (key 13 on the
// pair's first hot spot): the click only schedules the reset; what is queued
// behind it reaches nobody; the next frame rebuilds the world before it
// draws anything and closes the box.
TEST_F(SysFrames, QuestionBoxResetWaitsForTheNextFrame) {
    const std::vector<std::function<void()>> answers = {
        [this] { Click(430, 280); },
        [this] { Key(plat::key::Return); },
    };
    for (std::size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "clicked" : "Enter");
        ASSERT_TRUE(app->PuzSetAct(D::kMainMenu, 1, 1));
        MoveTo(5, 470);
        ASSERT_TRUE(app->QueBoxSho(2));
        ASSERT_TRUE(AreaOn(D::kQuestionBox, 2));
        // Marks that a reset wipes: a variable and a shown presentation.
        app->VarSetByte(90905, 7);
        app->ObjPreSho(99005, 0);
        clicks.clear();

        answers[i]();
        EXPECT_EQ(clicks, (Clicks{{D::kQuestionBox, 2}}));
        EXPECT_EQ(app->GetMode(), 4);
        EXPECT_EQ(app->GetJumpCode(), aApplication::kJumpWorldReset);
        EXPECT_EQ(app->VarGetByte(90905), 7) << "the world the click came from is still there";

        // Input between the click and the frame is dropped: a click on a main
        // menu button and Escape, the box's other button.
        p.window.MoveTo(300, 45);
        p.window.LeftDown();
        p.window.LeftUp();
        Key(plat::key::Escape);
        EXPECT_EQ(clicks, (Clicks{{D::kQuestionBox, 2}}));

        const auto presents = Shell.presents;
        Frame();
        EXPECT_EQ(Shell.presents, presents) << "the reset frame draws nothing";
        EXPECT_EQ(app->GetMode(), 2);
        EXPECT_EQ(app->GetActPuzId(), 0) << "the reset alone: no start menu";
        EXPECT_EQ(app->VarGetByte(90905), 0) << "registered again";
        EXPECT_FALSE(app->GetObj(99005)->GetPresentation(0)->IsShown());
        EXPECT_FALSE(AreaOn(D::kQuestionBox, 2));
        EXPECT_FALSE(AreaOn(D::kQuestionBox, 3));
        EXPECT_EQ(app->GetPuz(D::kOverlay)->GetMode(), aPuzzle::kFree);
        Frame();
        EXPECT_EQ(app->GetMode(), 2);
        EXPECT_EQ(clicks, (Clicks{{D::kQuestionBox, 2}}));
    }
}

// TAB walks to a button of the preferences screen or the main menu; Enter
// releases at the pointer once, which clicks that button, and nothing else.
TEST_F(SysFrames, EnterClicksTheButtonTabWalkedToOnce) {
    struct Case {
        std::int32_t screen;
        int tabs;
        std::int32_t button;
        std::int32_t after;  // the close-up the click leaves active
    };
    // Preferences: 99101, 99102, 90103, 90104, 90105 in registration order.
    // Main menu: 99001, 99002, 99004, 99003 (off), 99005.
    const std::vector<Case> cases = {
        {D::kPreferences, 5, 90105, D::kPreferences},
        {D::kMainMenu, 4, 99005, D::kPreferences},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ASSERT_TRUE(app->PuzSetAct(c.screen, 1, 1));
        Frame();
        app->SetCurObjIndex(-1);
        for (int i = 0; i < c.tabs; ++i) Key(plat::key::Tab);
        Frame();
        clicks.clear();
        const std::string before = p.ReadHostFile("DATA/SAVE/aPre.ini");
        Key(plat::key::Return);
        EXPECT_EQ(clicks, (Clicks{{c.button, 0}}));
        EXPECT_EQ(app->GetActPuzId(), c.after);
        if (c.button == 90105)
            EXPECT_NE(p.ReadHostFile("DATA/SAVE/aPre.ini"), before) << "the toggle flipped and stored once";
        errors.Clear();
    }
}

}  // namespace

namespace {

// The status screen's idle turns draw frames but leave the input queued
// behind the click for the window procedure.
TEST_F(SysFrames, StatusScreenTurnsDrawButDispatchNoInput) {
    ASSERT_TRUE(app->PuzSetAct(D::kMainMenu, 1, 1));
    Frame();
    app->VarSetByte(90905, 12);  // three pictures, three turns each
    p.window.Type("ab");
    const std::size_t queued = p.window.QueuedEvents();
    ASSERT_GT(queued, 0u);
    const auto presents = Shell.presents;
    clicks.clear();
    app->SysObjClick(99006, 0, D::kMainMenu, 1, 0, 0);
    EXPECT_EQ(Shell.presents, presents + 9);
    EXPECT_EQ(p.window.QueuedEvents(), queued);
    EXPECT_EQ(app->GetActPuzId(), D::kStatus);
    for (std::int32_t i = 1; i <= 3; ++i) EXPECT_TRUE(app->GetObj(D::kStatusObject)->GetPresentation(i)->IsShown());
    EXPECT_FALSE(app->GetObj(D::kStatusObject)->GetPresentation(4)->IsShown());
}

}  // namespace
