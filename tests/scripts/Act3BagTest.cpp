// Act 3's bag: every pair in the orders it is made in, the orders and
// pairs that make nothing, the letters and the two caskets opened from a
// node, from a close-up and from one another, and the casket screens that
// keep the place they were first opened from.
#include <gtest/gtest.h>

#include "tests/scripts/Act3ScriptTest.h"

namespace act3 {
namespace {

// A remembered place: its byte (1: a node) and its dword (the id).
struct PlaceVars {
    std::int32_t onNode, id;
};

class Act3Bag : public Act3Script {
protected:
    // The item taken from the bag into the hand, with the item that was in
    // the hand before (0: none) still in the bag.
    void Use(std::int32_t taken, std::int32_t before) {
        if (before) app->BagAdd(before);
        Hold(taken);
        app->BagUseEvent(taken, before);
    }
    void OnNode(std::int32_t node) {
        app->RotSetAct(node, 1, 1);
        Calls();
    }
    void OnCloseUp(std::int32_t closeUp) {
        app->PuzSetAct(closeUp, 1, 1);
        Calls();
    }
};

TEST_F(Act3Bag, EveryPairInTheOrdersItIsMadeIn) {
    struct Pair {
        std::int32_t taken, before;
        Lines did;
        Ids made, gone;
    };
    const Pair pairs[] = {
        {35002, 35022, {"BagRem(35022)", "BagRem(35002)", "BagAdd(35017)", "BagRelHel()"}, {35017}, {35002, 35022}},
        {35022, 35002, {"BagRem(35022)", "BagRem(35002)", "BagAdd(35017)", "BagRelHel()"}, {35017}, {35002, 35022}},
        {35006, 35017, {"BagRem(35017)", "BagRem(35006)", "BagAdd(35014)", "BagRelHel()"}, {35014}, {35006, 35017}},
        {35017, 35006, {"BagRem(35017)", "BagRem(35006)", "BagAdd(35014)", "BagRelHel()"}, {35014}, {35006, 35017}},
        // The diluted pigments stay.
        {35014, 35015, {"BagRem(35015)", "BagAdd(35016)", "BagRelHel()"}, {35016, 35014}, {35015}},
        {35015, 35014, {"BagRem(35015)", "BagAdd(35016)", "BagRelHel()"}, {35016, 35014}, {35015}},
        {35001, 35000, {"BagRem(35000)", "BagRem(35001)", "BagAdd(35018)", "BagRelHel()"}, {35018}, {35000, 35001}},
        {35000, 35001, {"BagRem(35001)", "BagRem(35000)", "BagAdd(35018)", "BagRelHel()"}, {35018}, {35000, 35001}},
        {30102, 33000,
         {"BagRem(30102)", "BagRem(33000)", "BagRelHel()", "CinPla(\"A03S03_AN057\", 0)", "ObjSetAccRanOn(39996, 6, 7)",
          "ObjSetAccRanOn(39996, 4, 4)", "ObjSetAccRanOff(39996, 18, 18)", "PuzSetAct(31716, 1, 1)", "SouPla(30229, 1)"},
         {},
         {30102, 33000}},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(std::to_string(pair.taken) + " on " + std::to_string(pair.before));
        Reset();
        Use(pair.taken, pair.before);
        EXPECT_EQ(Did(), pair.did);
        for (std::int32_t id : pair.made) EXPECT_TRUE(app->BagIsIn(id)) << id;
        for (std::int32_t id : pair.gone) EXPECT_FALSE(app->BagIsIn(id)) << id;
        EXPECT_EQ(Held(), 0);
    }
}

TEST_F(Act3Bag, OtherOrdersAndPairsMakeNothing) {
    struct Pair {
        const char* what;
        std::int32_t taken, before;
    };
    for (const Pair& pair : {Pair{"the knife on the date", 33000, 30102}, Pair{"a mix item with nothing held", 35002, 0},
                             Pair{"the knife with nothing held", 30102, 0}, Pair{"two items of no pair", 35002, 35006},
                             Pair{"the glasses on the quill", 32005, 35015}}) {
        SCOPED_TRACE(pair.what);
        Reset();
        Use(pair.taken, pair.before);
        EXPECT_EQ(Did(), Lines{});
        EXPECT_TRUE(app->BagIsIn(pair.taken));
        if (pair.before) EXPECT_TRUE(app->BagIsIn(pair.before));
    }
}

TEST_F(Act3Bag, TheLettersRememberTheFirstPlaceAndPageBetweenThemselves) {
    OnNode(3030705);
    Use(30023, 0);
    EXPECT_EQ(Did(), (Lines{"VarSetByte(30032, 1)", "VarSetDwrd(30031, 3030705)", "PuzSetAct(30010, 1, 1)", "BagRelHel()",
                            "SouPla(37000, 1)"}));
    // Paged: the second and the third letter keep the node.
    Use(30024, 0);
    EXPECT_EQ(Did(), (Lines{"PuzSetAct(30011, 1, 1)", "BagRelHel()", "SouPla(37001, 1)"}));
    Use(30025, 30024);
    EXPECT_EQ(Did(), (Lines{"PuzSetAct(30012, 1, 1)", "BagRelHel()", "SouPla(37002, 1)"}));
    EXPECT_EQ(Byte(30032), 1);
    EXPECT_EQ(Dword(30031), 3030705);
    ClickPuz(30023, 0, 30012);
    EXPECT_EQ(Node(), 3030705);

    // From a close-up outside the letters.
    OnCloseUp(33014);
    Use(30024, 0);
    EXPECT_EQ(Did(), (Lines{"VarSetByte(30032, 0)", "VarSetDwrd(30031, 33014)", "PuzSetAct(30011, 1, 1)", "BagRelHel()",
                            "SouPla(37001, 1)"}));
    ClickPuz(30023, 2, 30011);
    EXPECT_EQ(CloseUp(), 33014);

    // Once 33001 is set they no longer open, and the letter stays in the hand.
    app->VarSetByte(33001, 1);
    Use(30023, 0);
    EXPECT_EQ(Did(), Lines{});
    EXPECT_EQ(Held(), 30023);
    EXPECT_EQ(CloseUp(), 33014);
}

TEST_F(Act3Bag, TheCasketsRememberWhereTheyWereOpened) {
    OnNode(3030702);
    Use(30001, 0);
    EXPECT_EQ(Did(), (Lines{"VarSetByte(30038, 1)", "VarSetDwrd(30037, 3030702)", "PuzSetAct(30004, 1, 1)", "BagRelHel()"}));
    OnCloseUp(31001);
    Use(30017, 30033);
    EXPECT_EQ(Did(), (Lines{"VarSetByte(30040, 0)", "VarSetDwrd(30039, 31001)", "PuzSetAct(30009, 1, 1)", "BagRelHel()"}));
    EXPECT_EQ(Held(), 0);
}

// Opened again on a screen of its own chain, a casket keeps the place it was
// first opened from, so its way back never leads to itself or into a loop
// between the opened casket and a screen reached from it.
TEST_F(Act3Bag, TheCasketScreensKeepThePlaceTheyWereFirstOpenedFrom) {
    struct Trap {
        const char* what;
        std::int32_t item;
        std::int32_t on;       // the close-up it is taken on
        PlaceVars place;   // the variables it remembers in
        std::int32_t opens;
    };
    const Trap traps[] = {
        {"the casket on its own close-up", 30001, 30004, {30038, 30037}, 30004},
        {"the opened casket on its own close-up", 30017, 30009, {30040, 30039}, 30009},
        {"the opened casket on the casket's inside", 30017, 30005, {30040, 30039}, 30009},
        {"the opened casket on a letter", 30017, 30010, {30040, 30039}, 30009},
        {"the opened casket on the third letter", 30017, 30012, {30040, 30039}, 30009},
        {"the casket on the opened casket", 30001, 30009, {30038, 30037}, 30004},
        {"the casket on the letter screen", 30001, 30011, {30038, 30037}, 30004},
    };
    for (const Trap& t : traps) {
        SCOPED_TRACE(t.what);
        Reset();
        app->VarSetByte(static_cast<std::uint32_t>(t.place.onNode), 1);
        app->VarSetDwrd(static_cast<std::uint32_t>(t.place.id), 3030702);
        OnCloseUp(t.on);
        Use(t.item, 0);
        EXPECT_EQ(Did(), (Lines{"PuzSetAct(" + std::to_string(t.opens) + ", 1, 1)", "BagRelHel()"}));
        EXPECT_EQ(Byte(t.place.onNode), 1);
        EXPECT_EQ(Dword(t.place.id), 3030702);
        // The way back leads to the node it was first opened from.
        ClickPuz(t.item == 30001 ? 30001 : 30017, t.item == 30001 ? 2 : 1, t.opens);
        EXPECT_EQ(Node(), 3030702);
    }
}

TEST_F(Act3Bag, OutsideTheCasketScreensOrWithNoPlaceYetTheCasketRemembers) {
    struct Case {
        const char* what;
        std::int32_t item, on, known;
        PlaceVars place;
    };
    const Case cases[] = {
        {"the casket on its own close-up, no place yet", 30001, 30004, 0, {30038, 30037}},
        {"the opened casket on the inside, no place yet", 30017, 30005, 0, {30040, 30039}},
        {"the casket on another close-up", 30001, 33014, 3030702, {30038, 30037}},
        {"the opened casket on another close-up", 30017, 31001, 3030702, {30040, 30039}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        app->VarSetByte(static_cast<std::uint32_t>(c.place.onNode), 1);
        app->VarSetDwrd(static_cast<std::uint32_t>(c.place.id), c.known);
        OnCloseUp(c.on);
        Use(c.item, 0);
        EXPECT_EQ(Byte(c.place.onNode), 0);
        EXPECT_EQ(Dword(c.place.id), c.on);
    }
}

}  // namespace
}  // namespace act3
