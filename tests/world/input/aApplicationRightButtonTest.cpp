// The right button: what holds it back, the bag closed on the screens that
// ask so, and the bag opened over a node or a close-up.
#include "tests/world/input/InputFixture.h"


namespace {

class RightButton : public InputTest {
public:
    void RightClick() {
        p.window.RightDown();
        p.window.RightUp();
        Pump();
    }
};

}  // namespace

TEST_F(RightButton, IgnoredDuringADialogueADragTheInputBlockAndAModalOverlay) {
    struct Case {
        const char* what;
        std::function<void(InputTest&, aApplication&)> setUp;
    } cases[] = {
        {"dialogue", [](InputTest&, aApplication& a) { a.SouPla(IW::kTalk, 1); }},
        {"drag", [](InputTest& t, aApplication&) {
             t.MoveTo(50, 250);
             t.Press();
         }},
        {"input block", [](InputTest&, aApplication& a) { a.SetInputBlock(1); }},
        {"modal overlay", [](InputTest&, aApplication& a) { a.PuzSetMod(1, 2, IW::kModal); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowDesk();
        c.setUp(*this, *app);
        Hold(IW::kKeyed);
        RightClick();
        EXPECT_FALSE(Bag().IsOpen());
        EXPECT_EQ(app->BagGetHel(), IW::kKeyed);
        // Back to a plain desk.
        app->SouKinSto(5, 1);
        Release();
        app->SetInputBlock(0);
        app->PuzSetMod(1, 1, 0);
    }
}

TEST_F(RightButton, OpensTheBagOverANodeFrozenAndOverACloseUpWithoutANode) {
    EXPECT_EQ(app->GetInputBlock(), 0);
    EXPECT_EQ(app->GetBagFreeze(), 0);
    // Over a close-up there is no node: the byte stays as it was.
    ShowDesk();
    Hold(IW::kKeyed);
    RightClick();
    EXPECT_TRUE(Bag().IsOpen());
    EXPECT_EQ(app->BagGetHel(), 0);
    EXPECT_EQ(app->GetBagFreeze(), 0);
    EXPECT_EQ(p.window.PointerPosition().x, 40);
    EXPECT_EQ(p.window.PointerPosition().y, 46);
    Bag().Close();

    ShowHall();
    RightClick();
    EXPECT_TRUE(Bag().IsOpen());
    EXPECT_EQ(app->GetRot(IW::kHall)->Camera().freeze, 1);
    EXPECT_EQ(app->GetBagFreeze(), 1);
    Bag().Close();

    ShowDesk();
    RightClick();
    EXPECT_EQ(app->GetBagFreeze(), 1);  // never cleared once set
    Frame();

    // With 99902 at 2 the button closes the open bag.
    app->VarSetByte(99902, 2);
    RightClick();
    EXPECT_FALSE(Bag().IsOpen());
    // Closing set it back to 0: the next opens the bag again.
    RightClick();
    EXPECT_TRUE(Bag().IsOpen());
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(RightButton, TheWorldResetRestoresTheInputFlagsButNotCtrlOrShift) {
    EXPECT_EQ(app->GetCtrlFree(), 0);
    EXPECT_EQ(app->GetShiftHeld(), 0);
    app->SetInputBlock(1);
    app->SetDragContinues(0);
    Click(300, 300);  // a release without CTRL
    app->SetShiftHeld(1);
    ASSERT_TRUE(app->ClearWorld());
    EXPECT_EQ(app->GetInputBlock(), 0);
    EXPECT_EQ(app->GetDragContinues(), 1);
    EXPECT_EQ(app->GetCtrlFree(), 1);
    EXPECT_EQ(app->GetShiftHeld(), 1);
}
