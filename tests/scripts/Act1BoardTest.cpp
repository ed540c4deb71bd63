// The board of close-up 10037 on the registered world: the seven slots in
// their order, wrong board items with their scripted comments, items that
// are not the board's, and the full bowl that only the last slot lets in,
// found through the hit test as a click finds it.
#include <gtest/gtest.h>

#include "tests/scripts/Act1ScriptTest.h"
#include "world/model/aPuzzle.h"

namespace {

constexpr std::int32_t kBoard = 10037;
constexpr std::int32_t kItems[] = {10023, 10024, 10025, 10026, 10027, 10028, 10029};

class Act1Board : public Act1Script {
protected:
    // The end of dialogue 11024: the seven items in the bag, the way to
    // the board on; then the board.
    void Ready() {
        Ended(11024);
        ASSERT_EQ(CloseUp(), 10023);
        for (const std::int32_t item : kItems) ASSERT_TRUE(app->BagIsIn(item)) << item;
        app->PuzSetAct(kBoard, 1, 1);
        Calls();
    }
    void Place(std::int32_t slot, std::int32_t item) {
        Hold(item);
        ClickPuz(slot, 0, kBoard);
    }
    Ids SlotsOn() {
        Ids out;
        for (const std::int32_t slot : kItems)
            if (!On(slot).empty()) out.insert(slot);
        return out;
    }
};

}  // namespace

TEST_F(Act1Board, TheSlotsInTheirOrder) {
    ASSERT_NO_FATAL_FAILURE(Ready());
    struct Step {
        std::int32_t slot, draw;
        Lines then;
    };
    // Each draw picks the cinema: below 16384 the second one.
    const Step steps[] = {
        {10023, 0, {"ObjSetAccOn(10025)", "PuzSetAct(10028, 1, 1)", "ObjPreSho(10032, 1)", "SouPla(11025, 1)"}},
        {10025, 16384, {"ObjSetAccOn(10024)", "PuzSetAct(10035, 1, 1)", "SouPla(11026, 1)"}},
        {10024, 16383, {"ObjSetAccOn(10026)", "PuzSetAct(10026, 1, 1)", "SouPla(11027, 1)"}},
        {10026, 32767, {"ObjSetAccOn(10028)", "PuzSetAct(10025, 1, 1)", "SouPla(11028, 1)"}},
        {10028, 0, {"ObjSetAccOn(10029)"}},
        {10029, 0, {"ObjSetAccOn(10027)"}},
        {10027, 0,
         {"ObjSetAccRanOff(10021, 0, 0)", "ObjSetAccRanOn(10021, 2, 2)", "PuzSetAct(10031, 1, 1)",
          "SouPla(11029, 1)"}},
    };
    aPuzzle& table = *app->GetPuz(10023);
    Ids placed;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.slot);
        EXPECT_EQ(SlotsOn(), (Ids{s.slot})) << "one slot at a time";
        // Until the last slot the bowl's rectangle leads to the board.
        EXPECT_EQ(HitObject(table, 280, 220), (ActsHit{10021, 0}));
        Draws({s.draw});
        Place(s.slot, s.slot);
        Lines expected = {s.draw < 16384 ? "CinPla(\"A01S01_AN011b\", 0)" : "CinPla(\"A01S01_AN011\", 0)",
                          "ObjPreSho(" + std::to_string(s.slot) + ")", "BagRem(" + std::to_string(s.slot) + ")",
                          "ObjSetAccOff(" + std::to_string(s.slot) + ")"};
        expected.insert(expected.end(), s.then.begin(), s.then.end());
        expected.push_back("BagRelHel()");
        EXPECT_EQ(Did(), expected);
        EXPECT_FALSE(app->BagIsIn(s.slot));
        EXPECT_EQ(Held(), 0);
        placed.insert(s.slot);
        for (const std::int32_t item : kItems) EXPECT_EQ(Shown(item), placed.count(item) ? Ids{0} : Ids{}) << item;
        // The conversations between slots lead back to the board.
        Quiet();
        app->PuzSetAct(kBoard, 1, 1);
        Calls();
    }
    EXPECT_EQ(SlotsOn(), Ids{});
    EXPECT_EQ(On(10021), (Ids{1, 2}));
    EXPECT_EQ(Faults(), Lines{});

    // Now the bowl's rectangle takes the bowl: the full bowl is used up.
    Quiet();
    app->PuzSetAct(10023, 1, 1);
    const ActsHit bowl = HitObject(table, 280, 220);
    ASSERT_EQ(bowl, (ActsHit{10021, 2}));
    app->BagAdd(10019);
    Hold(10019);
    Calls();
    ClickPuz(bowl.object, bowl.area, 10023);
    EXPECT_EQ(Did(), (Lines{"ObjPreHid(10021)", "BagRem(10019)", "PuzSetAct(10027, 1, 1)", "SouPla(11034, 1)",
                            "BagRelHel()"}));
    EXPECT_FALSE(app->BagIsIn(10019));
    EXPECT_EQ(Shown(10021), Ids{});
}

TEST_F(Act1Board, TheFullBowlBeforeTheLastSlotOnlyGoesToTheBoard) {
    ASSERT_NO_FATAL_FAILURE(Ready());
    app->PuzSetAct(10023, 1, 1);
    aPuzzle& table = *app->GetPuz(10023);
    const ActsHit hit = HitObject(table, 280, 220);
    ASSERT_EQ(hit, (ActsHit{10021, 0}));
    app->BagAdd(10019);
    Hold(10019);
    ClickPuz(hit.object, hit.area, 10023);
    EXPECT_EQ(CloseUp(), kBoard);
    EXPECT_EQ(Held(), 10019);
    EXPECT_TRUE(app->BagIsIn(10019));
}

TEST_F(Act1Board, WrongBoardItemsCommentAndRemoveNothing) {
    struct Case {
        std::int32_t slot, item;
        int cinema, comment;  // comment -1: no draw for it
        Lines then;  // after the cinema
    };
    const Case cases[] = {
        // r 0 on the first slot also shows the figure's second picture.
        {10023, 10024, 0, 0, {"ObjPreSho(10032, 3)", "PuzSetAct(10028, 1, 1)", "SouPla(11040, 1)"}},
        {10023, 10029, 0, 10923, {"PuzSetAct(10032, 1, 1)", "SouPla(11041, 1)"}},
        {10023, 10027, 0, 21846, {"PuzSetAct(10035, 1, 1)", "SouPla(11042, 1)"}},
        {10025, 10024, 0, 10922, {"PuzSetAct(10028, 1, 1)", "SouPla(11040, 1)"}},
        {10027, 10028, 0, 32767, {"PuzSetAct(10035, 1, 1)", "SouPla(11042, 1)"}},
        // The first slot's item elsewhere: the cinema and the release.
        {10025, 10023, 20000, -1, {}},
        {10028, 10023, 20000, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " on " + std::to_string(c.slot));
        Fresh();
        NewGame();
        ASSERT_NO_FATAL_FAILURE(Ready());
        app->ObjSetAccOff(10023);
        app->ObjSetAccOn(c.slot);
        Calls();
        if (c.comment < 0)
            Draws({c.cinema});
        else
            Draws({c.cinema, c.comment});
        Place(c.slot, c.item);
        Lines expected = {c.cinema < 16384 ? "CinPla(\"A01S01_AN011b\", 0)" : "CinPla(\"A01S01_AN011\", 0)"};
        expected.insert(expected.end(), c.then.begin(), c.then.end());
        expected.push_back("BagRelHel()");
        EXPECT_EQ(Did(), expected);
        for (const std::int32_t item : kItems) EXPECT_TRUE(app->BagIsIn(item)) << item;
        EXPECT_EQ(SlotsOn(), (Ids{c.slot}));
        EXPECT_EQ(Held(), 0);
    }
}

TEST_F(Act1Board, ItemsNotOfTheBoardAndAnEmptyHand) {
    ASSERT_NO_FATAL_FAILURE(Ready());
    for (const std::int32_t item : {10002, 10019, 10030, 10022}) {
        SCOPED_TRACE(item);
        Place(10023, item);
        EXPECT_EQ(Did(), (Lines{"BagRelHel()"}));
    }
    ClickPuz(10023, 0, kBoard);
    EXPECT_EQ(Did(), Lines{});
    EXPECT_EQ(SlotsOn(), (Ids{10023}));
}
