// Act 1's clicks, bag combinations and keywords on the registered world:
// the place on the fifth node through its states, the palm branch, the
// board of seven items, the band over the figure, and the rows that keep or
// drop the item in the hand.
#include <gtest/gtest.h>

#include <map>

#include "tests/scripts/Act1ScriptTest.h"
#include "world/model/aPuzzle.h"

namespace {

constexpr std::int32_t kNode5 = 1010105;
constexpr std::int32_t kPlace = -1;  // stands for the place's presentation in the expectations

class Act1Clicks : public Act1Script {};

// One click in the place's life, its expected aftermath. Presentation
// kPlace means index 1 while the palm branch stands, 0 once it is taken.
struct PlaceStep {
    const char* what;
    std::int32_t object, area, held;
    std::int32_t state;  // byte 10003 afterwards
    Ids s6, s8, s9;      // presentations of 10006, 10008, 10009
    Ids on6, on8, on7;   // hot spots on
    bool kept;           // the item still in the hand
};

Ids Resolve(const Ids& ids, std::int32_t place) {
    Ids out;
    for (std::int32_t i : ids) out.insert(i == kPlace ? place : i);
    return out;
}

}  // namespace

TEST_F(Act1Clicks, ThePlaceRunsThroughItsStatesWithEitherPalmBranchState) {
    const PlaceStep steps[] = {
        {"a wrong item on the base", 10007, 0, 10002, 0, {}, {}, {}, {}, {1}, {0, 2}, false},
        {"the mattress on the base's second band", 10007, 1, 10003, 0, {}, {}, {}, {}, {1}, {0, 2}, false},
        {"the mattress on the base", 10007, 0, 10003, 1, {kPlace}, {}, {}, {0}, {1}, {0, 2}, false},
        {"a stone on the mattress", 10006, 0, 10004, 1, {kPlace}, {}, {}, {0}, {1}, {0, 2}, false},
        {"the sand on the mattress", 10006, 0, 10010, 2, {}, {kPlace}, {}, {}, {0, 1}, {0, 2}, false},
        {"the spread sand, hand empty", 10008, 0, 0, 3, {}, {}, {kPlace}, {}, {}, {0, 1, 2}, false},
        {"the third state with a stone in the hand", 10009, 0, 10004, 2, {}, {kPlace}, {}, {}, {0, 1}, {0, 1, 2},
         true},
        {"the second state with a stone in the hand", 10008, 0, 10004, 3, {}, {}, {kPlace}, {}, {}, {0, 1, 2}, true},
    };
    for (const std::int32_t palm : {0, 1}) {
        SCOPED_TRACE(palm ? "palm branch taken" : "palm branch standing");
        Fresh();
        NewGame();
        app->VarSetByte(10002, static_cast<std::uint8_t>(palm));
        const std::int32_t place = palm ? 0 : 1;
        for (const PlaceStep& s : steps) {
            SCOPED_TRACE(s.what);
            if (s.held) {
                if (s.held != 10010) app->BagAdd(s.held);
                Hold(s.held);
            }
            ClickRot(s.object, s.area, kNode5);
            EXPECT_EQ(Byte(10003), s.state);
            EXPECT_EQ(Shown(10006), Resolve(s.s6, place));
            EXPECT_EQ(Shown(10008), Resolve(s.s8, place));
            EXPECT_EQ(Shown(10009), Resolve(s.s9, place));
            EXPECT_EQ(On(10006), s.on6);
            EXPECT_EQ(On(10008), s.on8);
            EXPECT_EQ(On(10007), s.on7);
            EXPECT_EQ(Held(), s.kept ? s.held : 0);
            app->BagRelHel();
        }
        // The mattress went from the bag into the place; the sand never
        // was in the bag and its hot spot is off.
        EXPECT_FALSE(app->BagIsIn(10003));
        EXPECT_EQ(On(10010), Ids{});
        EXPECT_EQ(Faults(), Lines{});
    }
}

TEST_F(Act1Clicks, TakingThePalmBranchSwapsThePlacesPicture) {
    for (const std::int32_t state : {0, 1, 2, 3}) {
        SCOPED_TRACE(state);
        Fresh();
        NewGame();
        app->VarSetByte(10003, static_cast<std::uint8_t>(state));
        const std::int32_t object = state == 1 ? 10006 : state == 2 ? 10008 : 10009;
        app->ObjPreSho(object, 1);
        // Another area than 0 takes nothing.
        ClickRot(10001, 1, kNode5);
        EXPECT_EQ(Byte(10002), 0);
        ClickRot(10001, 0, kNode5);
        EXPECT_EQ(Byte(10002), 1);
        EXPECT_TRUE(app->BagIsIn(10001));
        EXPECT_EQ(Shown(10001), Ids{});
        EXPECT_EQ(On(10001), Ids{});
        EXPECT_EQ(Shown(object), state == 0 ? Ids{1} : Ids{0});
        EXPECT_EQ(Faults(), Lines{});
    }
}

TEST_F(Act1Clicks, PalmBranchRefusedKeepsTheItemInTheHand) {
    struct Case {
        std::int32_t act, place, item, area;
    };
    for (const Case& c : {Case{1, 2, 10001, 0}, Case{2, 1, 10001, 0}, Case{0, 3, 10001, 0}, Case{2, 2, 10004, 0},
                          Case{3, 3, 10002, 0}, Case{2, 2, 10001, 1}}) {
        SCOPED_TRACE(std::to_string(c.act) + "/" + std::to_string(c.place) + "/" + std::to_string(c.item));
        app->VarSetByte(10000, static_cast<std::uint8_t>(c.act));
        app->VarSetByte(10003, static_cast<std::uint8_t>(c.place));
        Hold(c.item);
        ClickRot(10011, c.area, kNode5);
        EXPECT_EQ(Held(), c.item);
        EXPECT_EQ(Did(), Lines{});
        app->BagRelHel();
    }
}

TEST_F(Act1Clicks, PalmBranchAcceptedStopsTheClockAndStartsTimer11OnlyWithoutAWeapon) {
    struct Case {
        const char* what;
        std::int32_t inBag;  // 0: neither stone nor loaded sling
        bool timer;
    };
    for (const Case& c : {Case{"nothing", 0, true}, Case{"the stone", 10004, false},
                          Case{"the loaded sling", 10017, false}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        NewGame();
        // The clock runs at frame 12 and some other timer too.
        Ended(10002);
        app->VarSetByte(10000, 3);
        app->VarSetByte(10003, 2);
        app->VarSetByte(99805, 12);
        app->ObjPreHid(1, 2);
        app->ObjPreSho(1, 14);
        if (c.inBag) app->BagAdd(c.inBag);
        app->BagAdd(10001);
        Hold(10001);
        Calls();
        Draws({16384});
        ClickRot(10011, 0, kNode5);
        const Lines did = Did();
        // The steps in order: the place, the figures, the clock, the cinema,
        // the timer, the hand, the close-up.
        Lines expected = {
            "ObjPreHid(10009)",          "ObjSetAccOff(10009)",          "ObjPreSho(10008)",
            "ObjSetAccOff(10009)",       "ObjSetAccRanOn(10008, 1, 1)", "ObjSetAccOff(10007)",
            "ObjPreSho(10012)",          "ObjPreSho(10013)",             "ObjPreHid(10005)",
            "TimStoAll()",               "VarSetByte(99804, 0)",         "ObjPreHid(1, 14)",
            "CinPla(\"A01S01_AN004\", 0)",
        };
        if (c.timer) expected.push_back("TimSta(11, 10000)");
        expected.push_back("BagRelHel()");
        expected.push_back("PuzSetAct(10000, 1, 1)");
        EXPECT_EQ(did, expected);
        EXPECT_EQ(CloseUp(), 10000);
        EXPECT_EQ(Held(), 0);
        EXPECT_EQ(Byte(99804), 0);
        EXPECT_EQ(*Shown(1).rbegin(), 1) << "no frame of the clock";
        EXPECT_EQ(app->TimIsOn(11), c.timer);
        EXPECT_FALSE(app->TimIsOn(15));
        EXPECT_FALSE(app->TimIsOn(16));
        EXPECT_EQ(Faults(), Lines{});
    }
}

TEST_F(Act1Clicks, OnTheFigureTheBandIsHitBeforeTheFigureAndHidesItself) {
    // The palm branch's world on close-up 10000 (start point (2, 2) makes
    // the same), the stone in the hand.
    app->VarSetByte(10000, 3);
    app->VarSetByte(10003, 2);
    app->BagAdd(10001);
    Hold(10001);
    ClickRot(10011, 0, kNode5);
    ASSERT_EQ(CloseUp(), 10000);
    app->TimStoAll();
    aPuzzle& puzzle = *app->GetPuz(10000);
    // The figure's hot spot lies inside the band (0, 16 to 639, 181).
    const ActsHit band = HitObject(puzzle, 290, 150);
    ASSERT_EQ(band, (ActsHit{10008, 1}));
    app->BagAdd(10004);
    Hold(10004);
    ClickPuz(band.object, band.area, 10000);
    EXPECT_EQ(Held(), 10004);
    EXPECT_EQ(Shown(10008), Ids{});
    EXPECT_EQ(On(10008), Ids{});
    EXPECT_EQ(Shown(10005), (Ids{0}));
    const ActsHit figure = HitObject(puzzle, 290, 150);
    ASSERT_EQ(figure, (ActsHit{10005, 0}));
    Calls();
    ClickPuz(figure.object, figure.area, 10000);
    EXPECT_EQ(Did(), (Lines{"ObjPreSho(10015)", "ObjPreSho(10014, 2)", "CinPla(\"A01S01_AN007C\", 0)",
                            "GameUserCallONE(101)", "SetSpace(1)", "TimStoAll()", "ObjPreSho(10018, 0)",
                            "ObjPreSho(10020, 0)", "ObjPreSho(10015)", "ObjPreSho(10014, 2)", "ObjPreSho(10030)",
                            "PuzSetAct(10020, 1, 1)", "SouPla(11011, 1)", "BagRelHel()"}));
    EXPECT_EQ(CloseUp(), 10020);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act1Clicks, TheFigureTakesOnlyTheStoneOrTheSlingOnItsFirstArea) {
    struct Case {
        std::int32_t item, area;
        bool takes;
    };
    for (const Case& c : {Case{10004, 0, true}, Case{10017, 0, true}, Case{10002, 0, false}, Case{10004, 1, false}}) {
        SCOPED_TRACE(c.item);
        Fresh();
        NewGame();
        Hold(c.item);
        ClickPuz(10005, c.area, 10000);
        EXPECT_EQ(Held(), 0);
        EXPECT_EQ(CloseUp(), c.takes ? 10020 : 10045);
    }
    // With an empty hand nothing happens.
    Calls();
    ClickPuz(10005, 0, 10000);
    EXPECT_EQ(Did(), Lines{});
}

TEST_F(Act1Clicks, AnItemOnEitherFigureLosesTheGameAndStaysInTheHand) {
    for (const std::int32_t figure : {10012, 10013}) {
        SCOPED_TRACE(figure);
        Fresh();
        NewGame();
        app->TimSta(11, 9000);
        ClickPuz(figure, 0, 10000);
        EXPECT_EQ(Did(), Lines{}) << "an empty hand does nothing";
        Hold(10004);
        ClickPuz(figure, 0, 10000);
        EXPECT_EQ(Did(), (Lines{figure == 10012 ? "CinPla(\"A01S01_AN007A\", 0)" : "CinPla(\"A01S01_AN007B\", 0)",
                                "TimStoAll()", "SouStoAll(1024)", "PuzSetAct(10044, 1, 1)", "TimSta(19, 6000)"}));
        EXPECT_EQ(Held(), 10004);
        EXPECT_EQ(CloseUp(), 10044);
        EXPECT_FALSE(app->TimIsOn(11));
        app->TimerTickEvent(19);
        EXPECT_EQ(Did(), (Lines{"TimSto(19)", "GamJmp(254)"}));
        EXPECT_EQ(app->GetMode(), 4);
    }
}

TEST_F(Act1Clicks, BowlJagAndTheItemsOfTheThirdNode) {
    // The bowl clicked with the jag in the hand: the jag drops, the bowl is
    // taken; the bowl is filled in the bag only.
    app->BagAdd(10020);
    Hold(10020);
    ClickPuz(10018, 0, 10023);
    EXPECT_EQ(Held(), 0);
    EXPECT_TRUE(app->BagIsIn(10018));
    EXPECT_EQ(Shown(10018), Ids{});
    EXPECT_EQ(On(10018), Ids{});
    EXPECT_FALSE(app->BagIsIn(10019));

    // The jag is taken with anything in the hand, which stays there.
    Fresh();
    NewGame();
    app->BagAdd(10002);
    Hold(10002);
    ClickPuz(10020, 0, 10023);
    EXPECT_EQ(Held(), 10002);
    EXPECT_TRUE(app->BagIsIn(10020));
    EXPECT_EQ(Shown(10020), Ids{});

    // The three items of the third node count up and enter the list once.
    Fresh();
    NewGame();
    for (const std::int32_t item : {10002, 10003, 10004}) ClickRot(item, 0, 1010103);
    EXPECT_EQ(Byte(10001), 3);
    for (const std::int32_t item : {10002, 10003, 10004}) {
        EXPECT_TRUE(app->BagIsIn(item));
        EXPECT_EQ(Shown(item), Ids{});
        EXPECT_EQ(On(item), Ids{});
    }
    // With something in the hand the item stays where it is.
    Fresh();
    NewGame();
    Hold(10004);
    ClickRot(10002, 0, 1010103);
    EXPECT_FALSE(app->BagIsIn(10002));
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act1Clicks, TheCommentingObjectAndTheBase) {
    struct Case {
        std::int32_t item, area;
        bool comment;
    };
    for (const Case& c : {Case{10002, 0, true}, Case{10004, 0, true}, Case{10017, 0, true}, Case{10003, 0, false},
                          Case{10002, 1, false}}) {
        SCOPED_TRACE(c.item);
        Hold(c.item);
        ClickRot(10000, c.area, 1010104);
        Lines expected;
        if (c.comment) expected.push_back("SouPla(11000, 1)");
        expected.push_back("BagRelHel()");
        EXPECT_EQ(Did(), expected);
    }
    // The base with an empty hand: before the first arrival on the sixth
    // node the close-up, after it a comment.
    ClickRot(10007, 0, kNode5);
    EXPECT_EQ(CloseUp(), 10001);
    app->VarSetByte(10000, 1);
    Calls();
    ClickRot(10007, 0, kNode5);
    ClickRot(10007, 1, kNode5);
    EXPECT_EQ(Did(), (Lines{"SouPla(11008, 1)", "VarLisAdd(4)", "SouPla(11008, 1)"}));
    // The band of close-up 10001 returns to the node at yaw 290.
    ClickPuz(10007, 2, 10001);
    EXPECT_EQ(Did(), (Lines{"RotSetAlp(1010105, 290)", "RotSetAct(1010105, 1, 1)"}));
}

TEST_F(Act1Clicks, TheGameOverScreensJumpOnTheirAreasOnly) {
    ClickPuz(10032, 0, 10045);
    EXPECT_EQ(Did(), Lines{});
    for (const std::int32_t area : {1, 2}) {
        Fresh();
        NewGame();
        Hold(10004);
        ClickPuz(10032, area, area == 1 ? 10043 : 10044);
        EXPECT_EQ(Did(), (Lines{"GamJmp(303)"}));
        EXPECT_EQ(Held(), 10004);
    }
}

TEST_F(Act1Clicks, BagCombinationsInBothOrders) {
    struct Case {
        std::int32_t held, previous, made;
        Ids gone;
    };
    for (const Case& c : {Case{10002, 10004, 10017, {10002, 10004}}, Case{10004, 10002, 10017, {10002, 10004}},
                          Case{10018, 10020, 10019, {10018}}, Case{10020, 10018, 10019, {10018}},
                          Case{10002, 10018, 0, {}}, Case{10004, 0, 0, {}}}) {
        SCOPED_TRACE(std::to_string(c.held) + " with " + std::to_string(c.previous));
        Fresh();
        NewGame();
        for (const std::int32_t item : {10002, 10004, 10018, 10020}) app->BagAdd(item);
        app->A01BagUse(c.held, c.previous);
        for (const std::int32_t item : {10002, 10004, 10018, 10020})
            EXPECT_EQ(app->BagIsIn(item), c.gone.count(item) == 0) << item;
        for (const std::int32_t made : {10017, 10019}) EXPECT_EQ(app->BagIsIn(made), made == c.made) << made;
    }
}

TEST_F(Act1Clicks, KeywordsAndTheBox) {
    struct Case {
        std::int32_t keyword;
        Lines then;
    };
    const Case cases[] = {
        {11018, {"BoxHide(6, 1)", "ObjPreSho(10032, 0)", "PuzSetAct(10027, 1, 1)"}},
        {11022, {"BoxHide(6, 1)", "PuzSetAct(10027, 1, 1)"}},
        {11019, {"BoxHide(6, 1)"}},
        {22000, {"BoxHide(6, 1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        app->A01KeywordChosen(c.keyword);
        EXPECT_EQ(Did(), c.then);
    }
    // The partner opens the box at the pointer, less 20 and 16, with an
    // empty hand on its first area only; an item is dropped.
    app->MouseMoveEvent(0, 0, 300, 200);
    Calls();
    ClickPuz(10014, 0, 10023);
    EXPECT_EQ(Did(), (Lines{"BoxShow(6, 1, 1018, 280, 184)"}));
    Hold(10004);
    ClickPuz(10014, 0, 10023);
    EXPECT_EQ(Did(), (Lines{"BagRelHel()"}));
    // The pointer over nothing closes the box, untraced.
    app->A01BagOver(5, 5);
    EXPECT_EQ(Did(), Lines{});
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act1Clicks, TheWayToTheBoardAndBackKeepsTheItem) {
    Hold(10004);
    ClickPuz(10021, 0, 10023);
    EXPECT_EQ(CloseUp(), 10037);
    ClickPuz(10021, 1, 10037);
    EXPECT_EQ(CloseUp(), 10023);
    EXPECT_EQ(Held(), 10004);
    // Area 2 drops any item but the full bowl.
    ClickPuz(10021, 2, 10023);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(CloseUp(), 10023);
    ClickPuz(10021, 2, 10023);
    EXPECT_EQ(CloseUp(), 10023) << "an empty hand on area 2 does nothing";
}
