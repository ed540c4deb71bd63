// Moves through exits: the turn by turn mode and CTRL, the transition movie
// or the fades, the leave and arrive events with their arguments, the
// arrival view, the hand emptied, and exits whose entry or target is missing.
#include "tests/world/input/InputFixture.h"

#include <cmath>

#include "world/model/aMovability.h"

namespace {

class Exits : public InputTest {
public:
    // A click on the hall's exit to the room, with CTRL held or not.
    void ClickHallExit(bool ctrl) {
        MoveTo(320, 240);
        Press();
        if (ctrl) {
            p.window.KeyDown(plat::key::Control);
            Pump();
        }
        Release();
        if (ctrl) {
            p.window.KeyUp(plat::key::Control);
            Pump();
        }
    }
    // Lines of the transition movie that could not be found: the play was
    // tried.
    std::size_t MovieTries() const {
        std::size_t n = 0;
        for (const std::string& line : errors.Lines()) n += line.find("CinPla -> Can not play") != std::string::npos;
        return n;
    }
    float Yaw(std::int32_t node) { return app->GetRot(node)->Camera().yaw; }
};

}  // namespace

TEST_F(Exits, TurnByModeAndCtrlMovieOnlyWhenTurnedWithoutCtrl) {
    struct Case {
        std::uint8_t turnMode;
        bool ctrl;
        bool turns;  // to the leave view, 83 degrees (stored 308)
        bool movie;
    } cases[] = {
        {0, false, true, true},  {1, false, true, true},  {2, false, false, true},
        {0, true, false, false}, {1, true, false, false}, {2, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.turnMode) + (c.ctrl ? " ctrl" : ""));
        ASSERT_TRUE(app->RotSetMovToRot(IW::kHall, IW::kHallToRoom, 83.0f, 0.3f, 87.0f, 0, c.turnMode, 10.0f, 2.0f,
                                        80.0f));
        app->GetRot(IW::kHall)->SetView(200.0f, 0.0f, 85.0f);  // stored 65
        ShowHall();
        Hold(IW::kKeyed);
        errors.Clear();
        ClickHallExit(c.ctrl);
        EXPECT_EQ(app->GetCtrlFree(), c.ctrl ? 0 : 1);
        EXPECT_NEAR(Yaw(IW::kHall), c.turns ? 308.0f : 65.0f, 0.01f);
        EXPECT_EQ(MovieTries(), c.movie ? 1u : 0u);
        EXPECT_EQ(Of("movLeave"), (Calls{{1, "movLeave", {IW::kHall, IW::kRoom, 0, 5, 0}}}));
        EXPECT_EQ(Of("movArrive"), (Calls{{1, "movArrive", {IW::kRoom, IW::kHall, 0, 5, 0}}}));
        EXPECT_EQ(app->GetActRotId(), IW::kRoom);
        const aPanoramaCamera& room = app->GetRot(IW::kRoom)->Camera();
        EXPECT_NEAR(room.yaw, 235.0f, 0.01f);
        EXPECT_NEAR(room.pitch, 2.0f, 0.01f);
        EXPECT_NEAR(room.fov, 80.0f, 0.01f);
        EXPECT_EQ(app->BagGetHel(), 0);
        Take();
    }
}

TEST_F(Exits, EscapeDuringTheTurnStopsItAndTheMoveGoesOnWithoutTheMovie) {
    ASSERT_TRUE(app->RotSetMovToRot(IW::kHall, IW::kHallToRoom, 83.0f, 0.3f, 87.0f, 0, 0, 10.0f, 2.0f, 80.0f));
    app->GetRot(IW::kHall)->SetView(200.0f, 0.0f, 85.0f);  // stored 65
    ShowHall();
    Hold(IW::kKeyed);
    MoveTo(320, 240);
    Press();
    errors.Clear();
    // Escape goes down behind the release, so the turn's first step sees
    // it held; it comes up 20 ms later.
    p.window.LeftUp();
    p.window.KeyDown(plat::key::Escape);
    p.window.At(p.clock.Now() + 20, [](plat::HeadlessWindow& w) { w.KeyUp(plat::key::Escape); });
    Pump();
    EXPECT_NEAR(Yaw(IW::kHall), 65.0f, 0.01f);  // the view stays where the turn began
    EXPECT_EQ(MovieTries(), 0u);
    EXPECT_EQ(Of("movArrive"), (Calls{{1, "movArrive", {IW::kRoom, IW::kHall, 0, 5, 0}}}));
    EXPECT_EQ(app->GetActRotId(), IW::kRoom);
    EXPECT_NEAR(app->GetRot(IW::kRoom)->Camera().yaw, 235.0f, 0.01f);
    EXPECT_EQ(app->BagGetHel(), 0);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Exits, TheArrivalViewIsTheScriptsAngleLess135PlusOnce360) {
    const float cases[][2] = {{10.0f, 235.0f}, {135.0f, 0.0f}, {200.0f, 65.0f}, {-300.0f, -75.0f}, {500.0f, 365.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        ASSERT_TRUE(app->RotSetMovToRot(IW::kHall, IW::kHallToRoom, 83.0f, 0.3f, 87.0f, 0, 2, c[0], 1.0f, 70.0f));
        ShowHall();
        ClickHallExit(false);
        EXPECT_NEAR(app->GetRot(IW::kRoom)->Camera().yaw, c[1], 0.01f);
    }
}

TEST_F(Exits, CloseUpExitsAndALeaveThatStopsTheDialogue) {
    ShowDesk();
    Hold(IW::kKeyed);
    // To the drawer: a close-up exit counts as turned; it has no movie.
    Click(550, 50);
    EXPECT_EQ(Take("movLeave"), (Calls{{1, "movLeave", {IW::kDesk, IW::kDrawer, 1, 8, 3}}}));
    EXPECT_EQ(app->GetActPuzId(), IW::kDrawer);
    EXPECT_EQ(app->BagGetHel(), 0);

    // A dialogue playing when the screens are left ends with code 16.
    ASSERT_TRUE(app->PuzSetAct(IW::kDesk, 1, 1));
    ASSERT_TRUE(app->SouPla(IW::kTalk, 1));
    ASSERT_TRUE(app->SouKinIsPla(5));
    Take();
    Click(300, 420);
    EXPECT_EQ(Take("mediaEnd"), (Calls{{1, "mediaEnd", {IW::kTalk, 5, 16, 0}}}));
    EXPECT_EQ(app->GetActRotId(), IW::kHall);
    // The desk's exit to the hall gives its arrival view.
    EXPECT_NEAR(app->GetRot(IW::kHall)->Camera().yaw, 325.0f, 0.01f);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Exits, AMissingExitEntryIsLoggedAndEmptiesTheHand) {
    ShowHall();
    app->RotSetMovOnOrOff(IW::kHall, 0);
    app->GetRot(IW::kHall)->GetMovability()->Add(nullptr);
    Hold(IW::kKeyed);
    errors.Clear();
    Click(320, 240);
    EXPECT_EQ(errors.Lines(), (Lines{"Error 10000: aApplication::MouseLeftEvent -> Changing Rotation pm == NULL 201"}));
    EXPECT_EQ(app->BagGetHel(), 0);
    EXPECT_EQ(Take("movLeave"), Calls{});
}

TEST_F(Exits, AHandBuiltExitToAMissingScreenLeavesNoActiveScreenAndNoCrash) {
    struct Case {
        bool fromNode;
        std::uint32_t type;
        Lines frameLines;
    } cases[] = {
        // The close-up's mode stays: its frame draws nothing. The node's
        // frame says that it has no node, each frame.
        {false, aMovability::kPuzzleToNode, {}},
        {false, aMovability::kPuzzleToPuzzle, {}},
        {true, aMovability::kNodeToNode, {"Error 0: Can not get ACTIVE ROTATION"}},
        {true, aMovability::kNodeToPuzzle, {"Error 0: Can not get ACTIVE ROTATION"}},
        {true, 7, {"Error 0: Can not get ACTIVE ROTATION"}},  // no type: nothing activated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        aMovability* exit = nullptr;
        if (c.fromNode) {
            ShowHall();
            app->RotSetMovOnOrOff(IW::kHall, 0);
            exit = new aMovability(app->GetRot(IW::kHall), 9999, "", c.type);
            exit->SetHotSpot(-1000000, -1000000, 1000000, 1000000, 1, 50, 0);
            app->GetRot(IW::kHall)->addMovability(exit);
        } else {
            ShowDesk();
            app->PuzSetMovOff(IW::kDesk);
            exit = new aMovability(app->GetPuz(IW::kDesk), 9999, "", c.type);
            exit->SetHotSpot(600, 300, 640, 340, 1, 50, 0);
            app->GetPuz(IW::kDesk)->addMovability(exit);
        }
        const std::int32_t mode = app->GetMode();
        Hold(IW::kKeyed);
        Click(c.fromNode ? 320 : 620, 320);
        EXPECT_EQ(app->GetMode(), mode);
        EXPECT_EQ(app->GetActPuzId(), 0);
        EXPECT_EQ(app->GetActRotId(), 0);
        EXPECT_EQ(app->BagGetHel(), 0);
        EXPECT_EQ(Take("movArrive").size(), 1u);
        errors.Clear();
        Frame();
        EXPECT_EQ(errors.Lines(), c.frameLines);
        // The exit stays the screen's; the hall's own exits on again.
        app->RotSetMovOnOrOff(IW::kHall, 1);
        app->RotSetMovOnOrOff(IW::kHall, 0, IW::kHallToDesk, IW::kHallToDesk);
    }
}
