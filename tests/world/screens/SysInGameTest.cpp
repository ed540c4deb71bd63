// The system space over a running act: the system commands with the
// in-game menu and its counter, object 1, the counter wheels, the
// preference sliders, the calendar's animation pause and the hover.
#include <gtest/gtest.h>

#include "engine/animation/aAnimation.h"
#include "engine/animation/aAnimationImage.h"
#include "tests/world/screens/SysInGameFixture.h"
#include "world/app/aPreFer.h"
#include "world/model/aRotation.h"
#include "world/screens/aList.h"
#include "world/script/aDragControl.h"

namespace {

using Lines = std::vector<std::string>;

// Tests of the numbered system commands. They share one check that looks at the menu's parts
// together, because the commands show and hide them as a group.
class SysCommands : public SysInGame {
protected:
    // The in-game menu's elements (the counter's background, the wheels and
    // the counter's buttons) shown and switched on, as one: a half-shown
    // menu fails the test.
    bool MenuShown() {
        // Two values are gathered: whether all parts are on, and whether any is. They may differ
        // only when the menu is half shown, for example when a wheel is hidden but its area still
        // takes clicks, and the comparison below then fails.
        bool all = Shown(1, 63), any = Shown(1, 63);
        for (std::int32_t w = 98000; w <= 98003; ++w) {
            // A wheel counts as shown only with the presentation its variable names, so a wheel
            // drawn at an old position is not accepted.
            const bool on = Shown(w, app->VarGetByte(static_cast<std::uint32_t>(w))) && AreaOn(w, 0);
            all = all && on;
            any = any || on || AreaOn(w, 0);
        }
        const bool buttons = AreaOn(98004, 0) && AreaOn(98004, 1);
        EXPECT_EQ(all && buttons, any || buttons) << "the in-game menu is half shown";
        return all && buttons;
    }
};

TEST_F(SysCommands, TableOverEveryCommand) {
    struct Case {
        std::int32_t command;
        bool menuOpenBefore;
        bool menuShown;
        std::uint8_t menuFlag;
        std::int32_t space;
        std::int32_t closeUp;
        std::size_t counterCalls;
        Lines log;
    };
    // Command 4 hides the menu while its flag and space stay, and 5 shows it without setting
    // either. Command 1 sets all three and 2 takes all three back. Numbers outside the known
    // commands must leave an open menu as it is.
    std::vector<Case> cases = {
        {0, false, false, 0, 3, 99912, 0, {}},
        {1, false, true, 1, 100, kActCloseUp, 0, {}},
        {2, true, false, 0, 3, kActCloseUp, 1, {}},
        {3, true, true, 1, 100, kActCloseUp, 0, {}},  // 98012 is 0
        {4, true, false, 1, 100, kActCloseUp, 0, {}},
        {5, false, true, 0, 3, kActCloseUp, 0, {}},
        {20, false, false, 0, 3, kActCloseUp, 0, {"Error 20: SetSpaceSoft(SPACE_A03);??"}},
        {21, true, true, 1, 100, kActCloseUp, 0, {}},
        {-1, true, true, 1, 100, kActCloseUp, 0, {}},
    };
    for (std::int32_t c = 6; c <= 19; ++c) cases.push_back({c, true, true, 1, 100, kActCloseUp, 0, {}});
    for (const Case& c : cases) {
        EnterAct(3, false);
        // Hiding the menu does not clear its flag or the space it keeps, so both are zeroed by
        // hand to give every row the same start.
        app->SysCom(4);
        app->VarSetByte(98005, 0);
        app->VarSetByte(98007, 0);
        // The wheels get 1, 9, 17 and 25, four different positions, so a wheel shown with another
        // wheel's value is noticed.
        for (std::int32_t w = 0; w < 4; ++w) app->VarSetByte(98000 + w, static_cast<std::uint8_t>(8 * w + 1));
        if (c.menuOpenBefore) app->SysCom(1);
        recorder.calls.clear();
        errors.Clear();
        app->SysCom(c.command);
        EXPECT_EQ(MenuShown(), c.menuShown) << c.command;
        EXPECT_EQ(app->VarGetByte(98005), c.menuFlag) << c.command;
        // The space to return to is written when the menu opens and is not cleared on closing. It
        // is 3 wherever command 1 ran in this row, and 0 elsewhere.
        EXPECT_EQ(app->VarGetByte(98007), c.menuOpenBefore || c.command == 1 ? 3 : 0) << c.command;
        EXPECT_EQ(app->GetSpace(), c.space) << c.command;
        EXPECT_EQ(app->GetActPuzId(), c.closeUp) << c.command;
        EXPECT_EQ(Calls("counterSet").size(), c.counterCalls) << c.command;
        EXPECT_EQ(Logged(), c.log) << c.command;
        if (c.menuShown) {
            for (std::int32_t w = 0; w < 4; ++w)
                EXPECT_EQ(ShownOf(98000 + w), std::vector<std::int32_t>{8 * w + 1}) << c.command << " wheel " << w;
        }
    }
}

// On closing, the act's handler receives 98006 and the number in 98004. An act without a counter
// gets a log line instead, yet the menu still closes and the space is restored.
TEST_F(SysCommands, ClosingCallsTheCounterOfActs3And10Only) {
    struct Case {
        std::int32_t space;
        std::vector<HandlerCall> calls;
        Lines log;
    };
    const std::vector<Case> cases = {
        {3, {{3, "counterSet", {7, -2}}}, {}},
        {10, {{10, "counterSet", {7, -2}}}, {}},
        {5, {}, {"Error 5: Counter is not supported in this space!"}},
    };
    for (const Case& c : cases) {
        EnterAct(c.space, false);
        app->SysCom(1);
        app->VarSetByte(98006, 7);
        // Read as an unsigned 16-bit value, -2 would reach the handler as 65534.
        app->VarSetWord(98004, -2);  // handed on sign-extended
        recorder.calls.clear();
        errors.Clear();
        app->SysCom(2);
        EXPECT_EQ(recorder.calls, c.calls) << c.space;
        EXPECT_EQ(Logged(), c.log) << c.space;
        EXPECT_EQ(app->GetSpace(), c.space);
    }
}

// Command 3 depends on the close-up id in 98012. With 0 it does nothing; with an id it closes the
// menu, goes there and sets the id back to 0, so one request is used once. The counter's number is
// not handed to the act on this path.
TEST_F(SysCommands, ThreeClosesTowardTheCloseUpOnlyWhenOneIsGiven) {
    app->SysCom(1);
    app->SysCom(3);
    EXPECT_EQ(app->VarGetByte(98005), 1) << "98012 = 0: nothing";
    EXPECT_EQ(app->GetSpace(), 100);

    app->VarSetDwrd(98012, 38005);
    app->SysCom(3);
    EXPECT_EQ(app->VarGetByte(98005), 0);
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(app->GetSpace(), 3);
    EXPECT_EQ(app->GetActPuzId(), 38005);
    EXPECT_EQ(app->VarGetDwrd(98012), 0);
    EXPECT_TRUE(Calls("counterSet").empty());
    EXPECT_EQ(Logged(), Lines{});
}

// Mended: the menu opened a second time kept the system space as the one
// to return to, and closing it left the player there; a close-up to open
// that is not there closed the menu toward nothing.
TEST_F(SysCommands, OpeningTwiceAndAMissingCloseUpLoseNothing) {
    app->SysCom(1);
    // The second opening happens in space 100. 98007 must keep the 3 from the first one, or
    // closing would return to the system space.
    app->SysCom(1);
    EXPECT_EQ(app->VarGetByte(98007), 3);
    EXPECT_TRUE(MenuShown());
    app->SysCom(2);
    EXPECT_EQ(app->GetSpace(), 3);
    EXPECT_EQ(Calls("counterSet").size(), 1u);

    app->SysCom(1);
    app->VarSetDwrd(98012, 4711);
    errors.Clear();
    app->SysCom(3);
    EXPECT_EQ(Logged(), Lines{"Error 0: aApplication::SysCom -> Close-up does not exist ->  4711"});
    // The target is looked for before anything is closed, so the menu, the space and the requested
    // id are all still in place after the error.
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(app->VarGetByte(98005), 1);
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetActPuzId(), kActCloseUp);
    EXPECT_EQ(app->VarGetDwrd(98012), 4711);
}

TEST_F(SysCommands, CounterButtonsRunThreeAndTwo) {
    app->SysCom(1);
    // Command 3 needs a close-up to go to, otherwise a click on area 0 would change nothing and
    // could not be told from an area without a command.
    app->VarSetDwrd(98012, 38002);
    Click(98004, 0);
    EXPECT_EQ(app->GetActPuzId(), 38002) << "area 0 is command 3";
    EXPECT_TRUE(Calls("counterSet").empty());

    EnterAct(3, false);
    app->SysCom(1);
    Click(98004, 1);
    EXPECT_EQ(app->VarGetByte(98005), 0) << "area 1 is command 2";
    EXPECT_EQ(Calls("counterSet").size(), 1u);

    app->SysCom(1);
    Click(98004, 2);
    EXPECT_EQ(app->VarGetByte(98005), 1) << "no other area";
}

TEST_F(SysInGame, ObjectOneReleasesTheHeldItemElseHidesAndShowsItAll) {
    // The 64 presentations 0 to 63, the full set that object 1 is expected to show at once.
    const std::vector<std::int32_t> all = [] {
        std::vector<std::int32_t> v;
        for (std::int32_t i = 0; i < 64; ++i) v.push_back(i);
        return v;
    }();
    app->ObjPreSho(1);
    app->BagAdd(38000);
    app->GetBagList()->SetHeld(38000);
    // Three clicks, three results: the first spends itself on letting go of the item, the second
    // hides everything, and the third shows it again. The first must not also hide.
    Click(1, 0);
    EXPECT_FALSE(app->BagIsHel());
    EXPECT_EQ(ShownOf(1), all) << "a held item: only released";
    Click(1, 0);
    EXPECT_EQ(ShownOf(1), std::vector<std::int32_t>{});
    Click(1, 0);
    EXPECT_EQ(ShownOf(1), all);
    EXPECT_EQ(Logged(), Lines{});
}

// Drives the wheels through the drag handler directly. The last argument tells the phase: 1 is the
// press, 2 the release and 3 a move.
class SysWheels : public SysInGame {
protected:
    // One move of wheel 98000 up (dy < 0) or down.
    void Move(std::int32_t dy) {
        aDragControl& drag = *app->GetDragControl();
        drag.prevY = 100;
        drag.curY = 100 + dy;
        app->SysObjDrag(98000, 0, 1, 1, &drag, 3);
    }
};

TEST_F(SysWheels, PressSetsTheClipModeAndStepsWrapWithTheirSounds) {
    app->SysCom(1);
    app->SysObjDrag(98000, 0, 1, 1, app->GetDragControl(), 1);
    EXPECT_EQ(app->GetDragControl()->mode, aDragControl::kInClip);

    struct Step {
        std::uint8_t from;
        std::int32_t dy;
        int draw;  // the scripted draw, -1 when no sound is due
        std::uint8_t to;
        std::vector<std::uint32_t> sound;
    };
    using S = std::vector<std::uint32_t>;
    // Positions run from 0 to 39. The rows that sound start from 2, 6, 10 or 38, which leave 2
    // when divided by 4, in either direction. The draw picks one of three sounds by thirds of its
    // range: 0 gives 31021, 16384 gives 31022 and 32767 gives 31023.
    const std::vector<Step> steps = {
        {39, -1, -1, 0, S{}},           // up from 39 wraps to 0
        {0, 1, -1, 39, S{}},            // down from 0 wraps to 39
        {2, -1, 0, 3, S{31021}},        // up across a digit's edge
        {6, -1, 16384, 7, S{31022}},
        {10, -1, 32767, 11, S{31023}},
        {3, 1, -1, 2, S{}},             // down: the sound is due from 2
        {2, 1, 32767, 1, S{31023}},
        {38, 1, 0, 37, S{31021}},
        {5, 0, -1, 5, S{}},             // no step
    };
    for (const Step& s : steps) {
        // Sounds and leftover draws from the previous step are cleared, otherwise an old sound
        // would be counted or an old draw would choose the new one.
        app->SouStoAll(0);
        p.random.ClearScript();
        if (s.draw >= 0) p.random.Script({s.draw});
        app->VarSetByte(98000, s.from);
        // The shown presentation is brought in line with the variable first, since the move is
        // expected to leave exactly one presentation on the wheel.
        app->ObjPreHid(98000);
        app->ObjPreSho(98000, s.from);
        Move(s.dy);
        EXPECT_EQ(app->VarGetByte(98000), s.to) << int(s.from) << " " << s.dy;
        EXPECT_EQ(ShownOf(98000), std::vector<std::int32_t>{s.to}) << int(s.from);
        EXPECT_EQ(Playing(31021, 31023), s.sound) << int(s.from) << " " << s.dy;
    }
    p.random.ClearScript();
}

TEST_F(SysWheels, ReleaseSnapsAndRecomputesTheNumber) {
    struct Case {
        std::uint8_t wheels[4];
        std::uint8_t snapped[4];
    };
    // Release goes to the nearest multiple of 4, and a value half way goes up: 37 becomes 36, 2
    // becomes 4, and 38 becomes 40, which wraps to 0. The second row snaps to 0, 4, 32 and 36 and
    // reads 9, 8, 1 and 0, so the number is 9810.
    const std::vector<Case> cases = {
        {{38, 37, 36, 0}, {0, 36, 36, 0}},
        {{1, 2, 33, 34}, {0, 4, 32, 36}},
        {{39, 14, 20, 9}, {0, 16, 20, 8}},
        {{36, 36, 36, 36}, {36, 36, 36, 36}},
    };
    for (const Case& c : cases) {
        for (std::int32_t w = 0; w < 4; ++w) {
            app->VarSetByte(98000 + w, c.wheels[w]);
            app->ObjPreHid(98000 + w);
            app->ObjPreSho(98000 + w, c.wheels[w]);
            // The wheels are released one after another, and the number is computed again from all
            // four at each release. It is compared after the last one, when no wheel is still
            // between two digits.
            app->SysObjDrag(98000 + w, 0, 1, 1, app->GetDragControl(), 2);
        }
        for (std::int32_t w = 0; w < 4; ++w) {
            EXPECT_EQ(app->VarGetByte(98000 + w), c.snapped[w]) << int(c.wheels[w]);
            EXPECT_EQ(ShownOf(98000 + w), std::vector<std::int32_t>{c.snapped[w]}) << int(c.wheels[w]);
        }
        // (36 - 98003) / 4 + (36 - 98002) / 4 x 10 + (36 - 98001) / 4 x 100
        // + (36 - 98000) / 4 x 1000.
        const std::int32_t number = (36 - c.snapped[3]) / 4 + (36 - c.snapped[2]) / 4 * 10 + (36 - c.snapped[1]) / 4 * 100 +
                 (36 - c.snapped[0]) / 4 * 1000;
        EXPECT_EQ(app->VarGetWord(98004), number);
    }
    EXPECT_EQ(Logged(), Lines{});
}

TEST_F(SysInGame, SlidersFollowTheDragAndApplyAtOnce) {
    world.WritePreIni("80 100 1 0");
    Click(99005, 0);
    aDragControl& drag = *app->GetDragControl();
    // A narrow clip is set beforehand so that the check can see the press replace it with the
    // whole 640 by 480 screen. A slider held to the old clip could not follow the pointer.
    drag.SetClip(100, 100, 200, 200);
    drag.curX = 300;
    app->SysObjDrag(90104, 0, sysids::kPreferences, 1, &drag, 1);
    const aHotSpot& clip = *drag.GetClip();
    EXPECT_EQ((std::vector<std::int32_t>{clip.GetLeft(), clip.GetTop(), clip.GetRight(), clip.GetBottom()}),
              (std::vector<std::int32_t>{0, 0, 640, 480}));
    EXPECT_EQ(Playing(99001, 99001), std::vector<std::uint32_t>{99001}) << "90104's press plays its sound";

    struct Case {
        std::int32_t x, position;
    };
    for (std::int32_t slider : {90103, 90104}) {
        // Positions stop at 0 and 24, however far the pointer goes to either side. The stored
        // value is 76 plus the position, so it covers 76 to 100; x = 100 gives position 5 and the
        // value 81.
        for (const Case& c : {Case{0, 0}, Case{15, 0}, Case{100, 5}, Case{415, 24}, Case{700, 24}, Case{-200, 0}}) {
            drag.curX = c.x;
            app->SysObjDrag(slider, 0, sysids::kPreferences, 1, &drag, 3);
            EXPECT_EQ(ShownOf(slider), std::vector<std::int32_t>{c.position}) << slider << " x " << c.x;
            EXPECT_EQ(app->GetPreFer()->Get(slider == 90103 ? 0 : 1), 76 + c.position) << slider;
            // The first value is every other kind's volume, the second the
            // dialogue's (99001 is of that kind).
            EXPECT_EQ(NoiceIdFind(slider == 90103 ? 95601 : 99001)->kindVolume, 76 + c.position) << slider;
        }
    }
    drag.curX = 100;
    app->SysObjDrag(90104, 0, sysids::kPreferences, 1, &drag, 2);
    EXPECT_EQ(Playing(99001, 99001), std::vector<std::uint32_t>{}) << "stopped on release";
    EXPECT_EQ(p.ReadHostFile("DATA/SAVE/aPre.ini").substr(0, 10), "80 100 1 0") << "not written while dragging";

    // Cancel must discard the moves of both sliders. The file is looked at again after a second
    // opening, where the unmoved second value still being 100 shows that the earlier drag was not
    // kept.
    Click(99101, 0);
    EXPECT_EQ(p.ReadHostFile("DATA/SAVE/aPre.ini").substr(0, 10), "80 100 1 0") << "cancel: the opening values";
    Click(99005, 0);
    drag.curX = 100;
    app->SysObjDrag(90103, 0, sysids::kPreferences, 1, &drag, 3);
    Click(99102, 0);
    // The first slider at x = 100 gives 76 + 5 = 81. The other values were not touched since the
    // screen was opened again.
    EXPECT_EQ(p.ReadHostFile("DATA/SAVE/aPre.ini").substr(0, 10), "81 100 1 0") << "OK: the moved ones";
}

TEST_F(SysInGame, CalendarAnimationPausesFromTheGenerator) {
    // The pause lands on the animation of object 38007, while the calls below name 38003, so the
    // test holds the animation itself and reads the pause from it.
    aAnimation* animation = app->GetObj(38007)->GetPresentation(0)->GetPuzzleAnimation(0);
    ASSERT_NE(animation, nullptr);
    struct Case {
        std::int32_t id, frame;
        int draw;
        std::uint32_t pause;  // 0: no pause
    };
    // A pause is set only for 38003 at frame 1. The draw spreads it from 3500 to 5600 with both
    // ends included; 16384 lies half way and gives 3500 + 1050 = 4550.
    for (const Case& c : {Case{38003, 1, 0, 3500}, Case{38003, 1, 32767, 5600}, Case{38003, 1, 16384, 4550},
                          Case{38003, 2, 0, 0}, Case{38004, 1, 0, 0}, Case{-1, 1, 0, 0}}) {
        // The hold is cleared first, so a 0 afterwards means that this call set none, and not that
        // an old one was left.
        animation->Pause(0, 0);
        p.random.ClearScript();
        p.random.Script({c.draw});
        app->SysAniNewFrame(c.id, "cal", c.frame, 6);
        EXPECT_EQ(animation->GetHoldDuration(), c.pause) << c.id << " " << c.frame << " " << c.draw;
    }
    p.random.ClearScript();
    EXPECT_EQ(Logged(), Lines{});
}

TEST_F(SysInGame, HoverSoundsAndTheNodeFreeze) {
    // Stops what is playing before the hover, so the result holds just the sounds this one hover
    // started.
    auto hover = [&](std::int32_t object, std::int32_t area = 0) {
        app->SouStoAll(0);
        app->SysObjOver(object, area, sysids::kMainMenu, 1, 0, 0);
        return Playing(95601, 95606);
    };
    using P = std::vector<std::uint32_t>;
    EXPECT_EQ(hover(99003), P{95601});
    EXPECT_EQ(hover(99003), P{}) << "the same button twice plays one sound";
    // The six sounds are used in turn: after 95601 above, the next five buttons bring 95602 to
    // 95606, then 95601 comes round again and 95602 follows. The turn goes by hovers and not by
    // button.
    const std::vector<std::int32_t> buttons = {99001, 99002, 99004, 99005, 99009, 99007, 99010};
    std::vector<P> heard;
    for (std::int32_t b : buttons) heard.push_back(hover(b));
    EXPECT_EQ(heard, (std::vector<P>{{95602}, {95603}, {95604}, {95605}, {95606}, {95601}, {95602}}));

    // Over objects 6 to 13: the flag, and on a node its freeze; over a
    // close-up no node is asked for.
    for (std::int32_t object : {6, 13}) {
        app->VarSetByte(90909, 0);
        hover(object);
        EXPECT_EQ(app->VarGetByte(90909), 1) << object;
    }
    // An empty log matters here: over a close-up there is no node to freeze, and asking for one
    // would leave an error line.
    EXPECT_EQ(Logged(), Lines{});
    EnterAct(3, true);
    aRotation* node = app->GetActRot();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Camera().freeze, 0);
    EXPECT_EQ(hover(7), P{});
    EXPECT_EQ(app->VarGetByte(90909), 1);
    EXPECT_EQ(node->Camera().freeze, 1);
    // The turn stood at 95602 after the buttons, so 95603 is next. Objects 6, 13 and 7 in between
    // neither played a sound nor moved it on.
    EXPECT_EQ(hover(99003), P{95603}) << "object 7 did not count as a button";

    // The diary's arrows and back button light their own presentation.
    for (const auto& [area, pre] : {std::pair{0, 63}, std::pair{1, 61}, std::pair{2, 62}}) {
        hover(97001, area);
        EXPECT_EQ(ShownOf(97001), std::vector<std::int32_t>{pre}) << area;
    }
    // An area without a presentation of its own puts out the one that was lit and lights nothing
    // in its place.
    hover(97001, 99);
    EXPECT_EQ(ShownOf(97001), std::vector<std::int32_t>{});
    EXPECT_EQ(Logged(), Lines{});
}

}  // namespace
