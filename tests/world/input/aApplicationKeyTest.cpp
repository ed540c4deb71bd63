// Keys: characters and key presses told apart, Escape during a dialogue, the
// modal overlay's key, the key of an accessibility, Enter and TAB on the
// menu, and the visual objects that see a key first.
#include "tests/world/input/InputFixture.h"

namespace {

class Keys : public InputTest {
public:
    void Press(int key) {
        p.window.KeyDown(key);
        p.window.KeyUp(key);
        Pump();
    }
    // Escape held for 30 ms: the key event's wait ends with the release.
    void Escape() {
        p.window.KeyDown(plat::key::Escape);
        p.window.At(p.clock.Now() + 30, [](plat::HeadlessWindow& w) { w.KeyUp(plat::key::Escape); });
        Pump();
    }
    std::vector<std::int32_t> Clicked(std::int32_t object) {
        std::vector<std::int32_t> at;
        for (const HandlerCall& c : Take("objClick"))
            if (c.args[0] == object) {
                at.push_back(c.args[4]);
                at.push_back(c.args[5]);
            }
        return at;
    }
    plat::Point Pointer() { return p.window.PointerPosition(); }
};

}  // namespace

TEST_F(Keys, CharactersAndKeyPressesReachTheSystemSpaceTaggedApart) {
    std::vector<std::pair<std::int32_t, aKeyTag>> seen;
    handlers.onCall = [&](aApplication& a, const HandlerCall& c) {
        if (c.kind == "key") seen.emplace_back(c.args[0], a.GetKeyTag());
    };
    Press(plat::key::F1 + 3);
    Type("s");
    Type(".");
    Press(plat::key::Delete);
    EXPECT_EQ(seen, (std::vector<std::pair<std::int32_t, aKeyTag>>{
                        {115, aKeyTag::Key}, {115, aKeyTag::Char}, {46, aKeyTag::Char}, {46, aKeyTag::Key}}));
}

TEST_F(Keys, EscapeEndsTheDialogueAndDropsWhatWasTypedMeanwhile) {
    ShowDesk();
    ASSERT_TRUE(app->SouPla(IW::kTalk, 1));
    // Typed behind the Escape, and during the wait for its release.
    p.window.KeyDown(plat::key::Escape);
    p.window.Type("cd");
    p.window.At(p.clock.Now() + 10, [](plat::HeadlessWindow& w) { w.Type("ab"); });
    p.window.At(p.clock.Now() + 30, [](plat::HeadlessWindow& w) { w.KeyUp(plat::key::Escape); });
    Pump();
    EXPECT_FALSE(app->SouKinIsPla(5));
    EXPECT_EQ(Of("mediaEnd"), (Calls{{1, "mediaEnd", {IW::kTalk, 5, 2, 4096}}}));
    EXPECT_EQ(Take("key"), (Calls{{100, "key", {27}}}));
    EXPECT_EQ(p.window.QueuedEvents(), 0u);
    EXPECT_EQ(errors.Lines(), Lines{});
}

// The release of an Escape that cut a dialogue short goes with the keys the
// cut drops; the key after it still counts, where it used to be taken for
// a held key and lost (an F4 quick save did nothing).
TEST_F(Keys, TheKeyAfterAnEscapeThatCutADialogueIsNotLost) {
    ShowDesk();
    ASSERT_TRUE(app->SouPla(IW::kTalk, 1));
    Escape();
    ASSERT_EQ(Take("key"), (Calls{{100, "key", {27}}}));
    Press(plat::key::F1 + 3);
    EXPECT_EQ(Take("key"), (Calls{{100, "key", {115}}}));
}

TEST_F(Keys, AGameJumpWhenTheDialogueEndsStopsTheEscapeThere) {
    ShowDesk();
    app->SetMode(2);
    ASSERT_TRUE(app->SouPla(IW::kTalk, 1));
    handlers.onCall = [](aApplication& a, const HandlerCall& c) {
        if (c.kind == "mediaEnd") a.GamJmp(7);
    };
    Escape();
    EXPECT_EQ(app->GetMode(), 4);
    EXPECT_EQ(Take("key"), Calls{});
}

TEST_F(Keys, EscapeOnAModalOverlayClicksTheCentreOfItsBoxWithOrWithoutCtrl) {
    app->ObjSetAccOn(IW::kModal);
    ASSERT_TRUE(app->PuzSetMod(1, 2, IW::kModal));
    // Over a node the box is still clicked at its screen centre.
    for (const auto& [node, ctrl] : {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(std::string(node ? "node" : "close-up") + (ctrl ? " ctrl" : ""));
        if (node)
            ShowHall();
        else
            ShowDesk();
        if (ctrl) p.window.KeyDown(plat::key::Control);
        Pump();
        Take();
        Escape();
        if (ctrl) p.window.KeyUp(plat::key::Control);
        Pump();
        // (101, 201)-(150, 250): halves of 49, rounded down.
        EXPECT_EQ(Of("objClick"), (Calls{{100, "objClick", {IW::kModal, 0, 1, 1, 125, 225}}}));
        EXPECT_EQ(Of("key"), Calls{});  // the overlay answered it
        EXPECT_EQ(app->GetCtrlFree(), ctrl ? 0 : 1);
    }
}

TEST_F(Keys, AKeyClicksTheCentreOfTheAccessibilityThatCarriesItAfterTheVisualObjects) {
    ShowDesk();
    Type("k");
    EXPECT_EQ(Of("key"), (Calls{{100, "key", {'k'}}}));
    EXPECT_EQ(Clicked(IW::kKeyed), (std::vector<std::int32_t>{425, 225}));
    Type("q");  // no accessibility has it
    EXPECT_EQ(Clicked(IW::kKeyed), std::vector<std::int32_t>{});

    RecordingVisualObject& overlay = AddVisual(IW::kOverlay, 7, "overlay");
    RecordingVisualObject& desk = AddVisual(IW::kDesk, 8, "desk");
    Type("k");
    // Then the click at the centre goes to them as a release.
    EXPECT_EQ(Lines(visualLog.begin(), visualLog.begin() + 3),
              (Lines{"overlay key 107", "desk key 107", "overlay release 425 225"}));
    EXPECT_EQ(Clicked(IW::kKeyed), (std::vector<std::int32_t>{425, 225}));
    desk.key = 1;
    Type("k");
    EXPECT_EQ(Clicked(IW::kKeyed), std::vector<std::int32_t>{});
    overlay.key = 1;
    Take();
    Type("k");
    EXPECT_EQ(Take("key"), Calls{});  // the overlay's answer comes before the scripts
}

TEST_F(Keys, EnterOnTheMenuReleasesOnceAtThePointerThenClicksItsButton) {
    struct Case {
        const char* what;
        std::function<void(aApplication&)> inRelease;
        bool matchClicked;
    } cases[] = {
        {"plain", nullptr, true},
        {"the release changes the close-up", [](aApplication& a) { a.PuzSetAct(IW::kDesk, 1, 1); }, false},
        {"the release starts a game jump", [](aApplication& a) { a.GamJmp(3); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(app->PuzSetAct(IW::kMenu, 1, 1));
        MoveTo(150, 115);  // on area 0
        Take();
        bool first = true;
        handlers.onCall = [&](aApplication& a, const HandlerCall& call) {
            if (call.kind == "objClick" && first && c.inRelease) c.inRelease(a);
            if (call.kind == "objClick") first = false;
        };
        Press(plat::key::Return);
        handlers.onCall = nullptr;
        std::vector<std::int32_t> expected = {150, 115};
        if (c.matchClicked) expected.insert(expected.end(), {150, 265});
        EXPECT_EQ(Clicked(IW::kMenuButtons), expected);
        app->SetMode(2);
    }
}

TEST_F(Keys, TabWalksTheMenusButtonsOfExtraValueZeroAndWraps) {
    ASSERT_TRUE(app->PuzSetAct(IW::kMenu, 1, 1));
    app->SetCurObjIndex(0);
    auto centre = [](std::int32_t i) {
        const IW::Rect r = IW::MenuButton(i);
        return std::vector<std::int32_t>{(r.right - r.left) / 2 + r.left, (r.bottom - r.top) / 2 + r.top};
    };
    auto at = [&] { return std::vector<std::int32_t>{Pointer().x, Pointer().y}; };
    // Area 1 has another value and area 4 is off.
    for (std::int32_t expected : {2, 3, 0, 2}) {
        Press(plat::key::Tab);
        EXPECT_EQ(app->GetCurObjIndex(), expected);
        EXPECT_EQ(at(), centre(expected));
    }
    p.window.KeyDown(plat::key::Shift);
    Pump();
    for (std::int32_t expected : {0, 3, 2, 0}) {
        Press(plat::key::Tab);
        EXPECT_EQ(app->GetCurObjIndex(), expected);
    }
    p.window.KeyUp(plat::key::Shift);
    Pump();

    // The index the start menu shares may lie past this list: the search
    // back starts at its last area.
    app->SetCurObjIndex(50);
    app->CurToPreObj(0);
    EXPECT_EQ(app->GetCurObjIndex(), 3);
    app->SetCurObjIndex(-1);
    app->CurToNexObj(0);
    EXPECT_EQ(app->GetCurObjIndex(), 0);
    // No area of the value: the pointer and the index stay.
    app->CurToNexObj(5);
    EXPECT_EQ(app->GetCurObjIndex(), 0);
    EXPECT_EQ(at(), centre(0));
}
