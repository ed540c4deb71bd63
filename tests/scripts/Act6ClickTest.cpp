// Act 6's clicks on the registered world: every row of the click table with
// a free hand and with an item held, the first partner's four states with
// and without an item and on another spot, Talith given once and twice, the
// crowd's hot spot twice, the way to the tour map, and the wind trap built
// in the bag row by row with the pairs that do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/scripts/Act6ScriptTest.h"

namespace {

// Adds a known cursor position to the act's fixture, since the boxes opened by clicks carry
// coordinates that are compared as text.
class Act6Clicks : public Act6Script {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up returns only from that function. The wrapper stops
        // this one too, before it moves the mouse in a world that is not ready.
        ASSERT_NO_FATAL_FAILURE(Act6Script::SetUp());
        Pointer();
    }
    // The cursor where the boxes open: (300, 250) on the screen.
    void Pointer() {
        app->MouseMoveEvent(300, 250, 300, 250);
        // Clears the record, so that nothing the move itself called is taken for part of the click
        // that follows.
        Calls();
    }
};

// The box's corner for the cursor at (300, 250): 20 to the left and 16 up, 300 - 20 = 280 and 250
// - 16 = 234. Another cursor position in Pointer would need other numbers here.
const char* const kBoxAt = ", 280, 234)";
std::string Box(std::int32_t set) { return "BoxShow(6, 1, " + std::to_string(set) + kBoxAt; }

// One click: the variables before, the item held (0: none), what was called.
struct Act6ClickCase {
    // Printed with a failure, as the rows run in one loop.
    const char* what;
    std::int32_t object, area, location;
    bool onCloseUp;
    std::vector<std::pair<std::int32_t, std::int32_t>> bytes;
    std::int32_t held;
    std::vector<std::string> did;
};

}  // namespace

// Sends each click to the game's handler directly, with the object, spot and screen named in the
// row. Where a row sets no variable, the value a fresh world has applies.
TEST_F(Act6Clicks, EveryRowActsWithAFreeHandAndAHeldItemOnlyDropsBack) {
    const Act6ClickCase cases[] = {
        {"hessian 1", 61003, 0, 6060102, false, {}, 0, {"BagAdd(61003)", "ObjPreHid(61003)", "ObjSetAccOff(61003)"}},
        {"hessian 2", 61004, 0, 6060105, false, {}, 0, {"BagAdd(61004)", "ObjPreHid(61004)", "ObjSetAccOff(61004)"}},
        {"sewing kit", 61007, 0, 6060101, false, {}, 0, {"BagAdd(61007)", "ObjPreHid(61007)", "ObjSetAccOff(61007)"}},
        {"61012 to the first partner", 61012, 1, 6060103, false, {}, 0, {"PuzSetAct(60032, 1, 1)"}},
        {"61013 to Talith's partner", 61013, 0, 6060103, false, {}, 0, {"PuzSetAct(60033, 1, 1)"}},
        {"61014 before the second partner was met", 61014, 0, 6060102, false, {{63102, 0}}, 0,
         {"PuzSetAct(60002, 1, 1)", "ObjPreSho(61048, 0)", "SouPla(62015, 1)"}},
        {"61014 after", 61014, 0, 6060102, false, {{63102, 1}}, 0, {"PuzSetAct(60031, 1, 1)"}},
        {"61017", 61017, 0, 60031, true, {}, 0, {Box(6110)}},
        {"61019 with one topic heard", 61019, 0, 60040, true, {{99813, 1}}, 0, {Box(6170)}},
        {"61019 with both", 61019, 0, 60040, true, {{99813, 3}}, 0, {Box(6171)}},
        {"61022 at the node", 61022, 1, 6060204, false, {{63103, 2}}, 0, {"PuzSetAct(60034, 1, 1)"}},
        {"61022 state 0", 61022, 0, 60034, true, {{63103, 0}}, 0, {Box(6105)}},
        {"61022 state 1", 61022, 0, 60034, true, {{63103, 1}}, 0, {Box(6107)}},
        {"61022 state 2", 61022, 0, 60034, true, {{63103, 2}}, 0, {Box(6108)}},
        {"61022 state 3: nothing", 61022, 0, 60034, true, {{63103, 3}}, 0, {}},
        {"61023", 61023, 0, 6060204, false, {}, 0,
         {"ObjSetAccOff(61023)", "PuzSetAct(60027, 1, 1)", "SouPla(62057, 1)"}},
        {"61024", 61024, 0, 6060204, false, {}, 0,
         {"ObjSetAccOff(61024)", "PuzSetAct(60030, 1, 1)", "SouPla(62058, 1)"}},
        {"an id without a row", 61016, 0, 6060101, false, {}, 0, {}},
        {"an id of another act", 70001, 0, 6060101, false, {}, 0, {}},
        // Held: the item drops back and nothing else happens.
        {"hessian 1 with an item held", 61003, 0, 6060102, false, {}, kSewingKit, {"BagRelHel()"}},
        {"61014 with an item held", 61014, 0, 6060102, false, {}, kHessian1, {"BagRelHel()"}},
        {"61022 with an item held", 61022, 0, 60034, true, {}, kTalith, {"BagRelHel()"}},
        {"61019 with an item held", 61019, 0, 60040, true, {}, kTalith, {"BagRelHel()"}},
        {"61040 with an item held", 61040, 0, 6060201, false, {}, kTalith, {"BagRelHel()"}},
        {"61030 with an item held", 61030, 0, 6060101, false, {}, kTalith, {"BagRelHel()"}},
        {"an id without a row, held: kept", 61016, 0, 6060101, false, {}, kTalith, {}},
    };
    for (const Act6ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row, because clicks take items, switch objects off and move the
        // screen. The cursor has to be set again after it.
        Again();
        Pointer();
        for (const auto& [id, value] : c.bytes) SetByte(id, value);
        if (c.held) Hold(c.held);
        // The variables and the held item were set through calls of their own. Clearing the record
        // here leaves the click's calls alone in the list.
        Calls();
        app->ObjClickEvent(c.object, c.area, c.location, c.onCloseUp ? 1 : 0, 0, 0);
        EXPECT_EQ(DidNoRests(), c.did);
        // The call text alone would not show that the hand is empty. Only the rows that expect the
        // drop are asked; an object without a row leaves the item where it is.
        if (c.held && c.did == Lines{"BagRelHel()"}) EXPECT_EQ(Held(), 0);
        EXPECT_EQ(Take(), Lines{});
    }
}

// Variable 63115 holds the frame last reached by animation 60016, the figure's presentation 1.
// Taking the arches hides that one and shows presentation 0 set to the same frame, 9 here, so the
// figure goes on where it was. The frame is set before the show.
TEST_F(Act6Clicks, TakingTheArchesHandsTheFigureOverAtItsFrame) {
    SetByte(63115, 9);
    ClickRot(kArches, 0, 6060102);
    EXPECT_EQ(DidNoRests(), (Lines{"BagAdd(61002)", "ObjPreHid(61002)", "ObjPreHid(61014, 1)",
                                   "ObjPreAniSetActFra(61014, 0, 9)", "ObjPreSho(61014, 0)", "ObjSetAccOff(61002)"}));
    EXPECT_TRUE(app->BagIsIn(kArches));
    EXPECT_EQ(Shown(kArches), Ids{});
    EXPECT_EQ(Shown(61014), Ids{0});
    EXPECT_EQ(On(kArches), Ids{});
    EXPECT_EQ(Take(), Lines{});

    // The variable is read as a signed byte.
    Again();
    // A byte above 127 comes out negative: 200 - 256 = -56, and that is passed on as the frame.
    SetByte(63115, 200);
    ClickRot(kArches, 0, 6060102);
    const Lines did = DidNoRests();
    // Stops the test before did[3] is read from a list that is too short.
    ASSERT_GE(did.size(), 4u);
    EXPECT_EQ(did[3], "ObjPreAniSetActFra(61014, 0, -56)");
    // Empties the error log of this odd frame, so that it does not count against a later check.
    Take();

    // With an item held: dropped back, the arches stay.
    Again();
    // The item held is refused before any of the taking happens, so the arches must not be in the
    // bag.
    Hold(kHessian1);
    ClickRot(kArches, 0, 6060102);
    EXPECT_EQ(DidNoRests(), Lines{"BagRelHel()"});
    EXPECT_FALSE(app->BagIsIn(kArches));
}

// Variable 63116 leads the partner: 0 starts the first talk and becomes 1, 1 opens box 6100, 2
// starts the second talk and becomes 3, and 3 opens box 6101. The 2 comes from setting the wind
// trap. Values past 3 do nothing, and only spot 0 answers.
TEST_F(Act6Clicks, TheFirstPartnerFollowsItsStateWhateverTheHandHoldsOnItsSpotOnly) {
    struct Case {
        std::int32_t state, held, area;
        std::vector<std::string> did;
        std::int32_t stateAfter;
    };
    const std::vector<std::string> first = {"PuzSetAct(60012, 1, 1)", "ObjPreSho(61042, 5)", "SouPla(62001, 1)",
                                            "VarSetByte(63116, 1)"};
    const std::vector<std::string> second = {"PuzSetAct(60012, 1, 1)", "SouPla(62032, 1)", "VarSetByte(63116, 3)"};
    // Besides opening the box, state 1 switches 61014 on, and it does so again at each click.
    const std::vector<std::string> box6100 = {Box(6100), "ObjSetAccOn(61014)"};
    const Case cases[] = {
        {0, 0, 0, first, 1},   {0, kTalith, 0, first, 1},     {1, 0, 0, box6100, 1}, {1, kHessian2, 0, box6100, 1},
        {2, 0, 0, second, 3},  {2, kSewingKit, 0, second, 3}, {3, 0, 0, {Box(6101)}, 3},
        {3, kTalith, 0, {Box(6101)}, 3},
        {4, 0, 0, {}, 4},      {255, 0, 0, {}, 255},
        // Another spot of the object: nothing, in any state.
        {0, 0, 1, {}, 0},      {1, kTalith, 1, {}, 1},        {3, 0, 1, {}, 3},
    };
    for (const Case& c : cases) {
        // The rows have no names, so the three inputs that tell them apart are printed instead.
        SCOPED_TRACE(std::to_string(c.state) + " held " + std::to_string(c.held) + " area " + std::to_string(c.area));
        Again();
        Pointer();
        SetByte(63116, c.state);
        if (c.held) Hold(c.held);
        Calls();
        ClickPuz(61011, c.area, 60032);
        EXPECT_EQ(DidNoRests(), c.did);
        EXPECT_EQ(Byte(63116), c.stateAfter);
        // The hand is not released here.
        EXPECT_EQ(Held(), c.held);
        EXPECT_EQ(Take(), Lines{});
    }
    // State 1 switches the way to the second partner on.
    Again();
    // Here the effect is checked on the object and not in the list: 61014 has to answer on its
    // spot 0.
    SetByte(63116, 1);
    ClickPuz(61011, 0, 60032);
    EXPECT_EQ(On(61014), Ids{0});
}

// Variable 63118 remembers that Talith was given. Until then a free hand gets nothing from 61018;
// afterwards it opens box 6140. The steps build on each other in one world, so their order
// matters.
TEST_F(Act6Clicks, TalithIsTakenOnceAndOpensThePartnersBox) {
    // A free hand before Talith: nothing.
    ClickPuz(61018, 0, 60033);
    EXPECT_EQ(DidNoRests(), Lines{});
    // Another item: dropped back.
    Hold(kSewingKit);
    ClickPuz(61018, 0, 60033);
    EXPECT_EQ(DidNoRests(), Lines{"BagRelHel()"});
    // A wrong item must not count as the gift.
    EXPECT_EQ(Byte(63118), 0);

    Hold(kTalith);
    ClickPuz(61018, 0, 60033);
    // The mark is set first and the hand let go last, after the close-up and the line. There is no
    // BagRem, which is why the item is still in the bag.
    EXPECT_EQ(DidNoRests(),
              (Lines{"VarSetByte(63118, 1)", "PuzSetAct(60019, 1, 1)", "SouPla(62065, 1)", "BagRelHel()"}));
    EXPECT_EQ(Byte(63118), 1);
    EXPECT_EQ(CloseUp(), 60019);
    // The item stays in the bag, out of the hand.
    EXPECT_TRUE(app->BagIsIn(kTalith));
    EXPECT_EQ(Held(), 0);
    Quiet();

    // A second time only drops it back.
    Hold(kTalith);
    ClickPuz(61018, 0, 60033);
    EXPECT_EQ(DidNoRests(), Lines{"BagRelHel()"});
    EXPECT_TRUE(app->BagIsIn(kTalith));
    // Now a free hand opens the box.
    Pointer();
    ClickPuz(61018, 0, 60033);
    EXPECT_EQ(DidNoRests(), Lines{Box(6140)});
    EXPECT_EQ(Take(), Lines{});
}

// The first click on 61040 sets 63117 and starts the talk on 60028. With the mark set, the next
// one turns node 6060103 to 180 and goes there.
TEST_F(Act6Clicks, TheCrowdTalksOnceThenLeadsBackToTheThirdNode) {
    ClickRot(61040, 0, 6060201);
    EXPECT_EQ(DidNoRests(), (Lines{"VarSetByte(63117, 1)", "PuzSetAct(60028, 1, 1)", "SouPla(62061, 1)"}));
    EXPECT_EQ(CloseUp(), 60028);
    // Clears the first talk away, so that the second list holds only the way back.
    Quiet();
    ClickRot(61040, 0, 6060201);
    EXPECT_EQ(DidNoRests(), (Lines{"RotSetAlp(6060103, 180)", "RotSetAct(6060103, 1, 1)"}));
    EXPECT_EQ(Node(), 6060103);
    EXPECT_EQ(Take(), Lines{});
}

// Two spots of one object on two nodes, spot 0 on 6060101 and spot 1 on 6060106, have to make the
// same two calls.
TEST_F(Act6Clicks, TheWayOutLeadsToTheTourMapFromEitherNode) {
    for (const auto& [area, node] : {std::pair{0, 6060101}, std::pair{1, 6060106}}) {
        SCOPED_TRACE(node);
        // The first way out leaves for space 100, so the second has to start again inside the act.
        Again();
        ClickRot(61030, area, node);
        EXPECT_EQ(DidNoRests(), (Lines{"SetSpaceSoft(100)", "SysCom(0)"}));
        EXPECT_EQ(app->GetSpace(), 100);
        EXPECT_EQ(CloseUp(), 99912);
        EXPECT_EQ(Take(), Lines{});
    }
}

// Variable 63104 counts the hessians sewn on. The arches and one hessian make the first stage and
// count 1, a second hessian makes the second stage and count 2, and the kit finishes the trap at
// exactly 2; at 1 or 3 it does nothing. The order of the pair counts: the piece being built must
// be the one clicked.
TEST_F(Act6Clicks, TheWindTrapIsBuiltInTheBagInItsOrderOnly) {
    // Each row of the combination, in the bag as the player clicks: the item
    // clicked (now in the hand), the item held before.
    struct Case {
        const char* what;
        std::vector<std::int32_t> bag;
        std::int32_t pieces;
        // Handed to A06BagUse in this order. Swapped, the pair is one of the reversed ones that do
        // nothing.
        std::int32_t now, before;
        std::vector<std::string> did;
        std::int32_t piecesAfter;
        std::vector<std::int32_t> bagAfter;
    };
    const Case cases[] = {
        {"arches clicked holding hessian 1", {kArches, kHessian1, kHessian2}, 0, kArches, kHessian1,
         {"BagRem(61002)", "BagRem(61003)", "BagAdd(61020)", "VarSetByte(63104, 1)"}, 1, {kHessian2, kOneHessian}},
        {"arches clicked holding hessian 2", {kArches, kHessian2}, 0, kArches, kHessian2,
         {"BagRem(61002)", "BagRem(61004)", "BagAdd(61020)", "VarSetByte(63104, 1)"}, 1, {kOneHessian}},
        {"first stage clicked holding hessian 2", {kOneHessian, kHessian2}, 1, kOneHessian, kHessian2,
         {"BagRem(61004)", "BagRem(61020)", "BagAdd(61021)", "VarSetByte(63104, 2)"}, 2, {kTwoHessians}},
        {"first stage clicked holding hessian 1", {kOneHessian, kHessian1}, 1, kOneHessian, kHessian1,
         {"BagRem(61003)", "BagRem(61020)", "BagAdd(61021)", "VarSetByte(63104, 2)"}, 2, {kTwoHessians}},
        // No third piece exists in the game; the row still counts one.
        {"second stage clicked holding a hessian", {kTwoHessians, kHessian1}, 2, kTwoHessians, kHessian1,
         {"BagRem(61003)", "VarSetByte(63104, 3)"}, 3, {kTwoHessians}},
        {"second stage clicked holding the kit", {kTwoHessians, kSewingKit}, 2, kTwoHessians, kSewingKit,
         {"BagRem(61007)", "BagRem(61021)", "BagAdd(61008)", "ObjSetAccOn(61009)"}, 2, {kWindTrap}},
        {"the kit before stage 2", {kTwoHessians, kSewingKit}, 1, kTwoHessians, kSewingKit, {}, 1,
         {kTwoHessians, kSewingKit}},
        {"the kit past stage 2", {kTwoHessians, kSewingKit}, 3, kTwoHessians, kSewingKit, {}, 3,
         {kTwoHessians, kSewingKit}},
        // Reversed pairs do nothing.
        {"hessian clicked holding the arches", {kArches, kHessian1}, 0, kHessian1, kArches, {}, 0,
         {kArches, kHessian1}},
        {"hessian clicked holding the first stage", {kOneHessian, kHessian2}, 1, kHessian2, kOneHessian, {}, 1,
         {kOneHessian, kHessian2}},
        {"kit clicked holding the second stage", {kTwoHessians, kSewingKit}, 2, kSewingKit, kTwoHessians, {}, 2,
         {kTwoHessians, kSewingKit}},
        {"the kit on the first stage", {kOneHessian, kSewingKit}, 1, kOneHessian, kSewingKit, {}, 1,
         {kOneHessian, kSewingKit}},
        {"the kit on the arches", {kArches, kSewingKit}, 0, kArches, kSewingKit, {}, 0, {kArches, kSewingKit}},
        {"nothing held before", {kArches}, 0, kArches, 0, {}, 0, {kArches}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        for (const std::int32_t item : c.bag) app->BagAdd(item);
        // The count is set by hand to fit the row's bag, since each row starts from a fresh world
        // and not from the stage before it. Some rows let the two disagree on purpose, such as the
        // second stage with a count of 1.
        SetByte(63104, c.pieces);
        Calls();
        app->A06BagUse(c.now, c.before);
        EXPECT_EQ(Did(), c.did);
        EXPECT_EQ(Byte(63104), c.piecesAfter);
        // Goes through all seven items and not just those of the row, so a piece left behind or
        // added by mistake is found. The count of an item in the expected bag is turned into yes
        // or no to match BagIsIn.
        for (const std::int32_t item : {kArches, kHessian1, kHessian2, kSewingKit, kOneHessian, kTwoHessians, kWindTrap})
            EXPECT_EQ(app->BagIsIn(item), std::count(c.bagAfter.begin(), c.bagAfter.end(), item) != 0) << item;
        EXPECT_EQ(Take(), Lines{});
    }
    // The trap makes its spot at node 6060104 answer.
    EXPECT_EQ(On(61009), Ids{});
    // The last row changed nothing, so the spot was still off in its world. The final step is now
    // built alone, with both parts in the bag and the count at 2, to see the spot come on.
    Again();
    app->BagAdd(kTwoHessians);
    app->BagAdd(kSewingKit);
    SetByte(63104, 2);
    app->A06BagUse(kTwoHessians, kSewingKit);
    EXPECT_EQ(On(61009), Ids{0});
}

// The trap's spot reacts to an item in the hand only: the trap is used up, another item drops back
// and stays in the bag.
TEST_F(Act6Clicks, TheTrapIsSetWithTheTrapOnlyAndAnyOtherItemDropsBack) {
    // Building the trap would switch the spot on; here it is done directly, so that the clicks
    // reach it.
    app->ObjSetAccOn(61009);
    // A free hand: nothing.
    ClickRot(61009, 0, 6060104);
    EXPECT_EQ(DidNoRests(), Lines{});
    // Another item.
    Hold(kSewingKit);
    Calls();
    ClickRot(61009, 0, 6060104);
    EXPECT_EQ(DidNoRests(), Lines{"BagRelHel()"});
    EXPECT_EQ(Held(), 0);
    EXPECT_TRUE(app->BagIsIn(kSewingKit));
    // The wrong item must not move the first partner on; his state stays 0 until the trap is set.
    EXPECT_EQ(Byte(63116), 0);

    // The trap.
    Hold(kWindTrap);
    Calls();
    ClickRot(61009, 0, 6060104);
    // The range 0 to 1 switches both spots of 61012 on. Variable 63116 becomes 2, which makes the
    // next click on the first partner start his second talk. The trap is removed from the bag
    // before the hand is let go.
    EXPECT_EQ(DidNoRests(), (Lines{"BagRem(61008)", "ObjPreHid(61009)", "ObjSetAccOff(61009)",
                                   "ObjSetAccRanOn(61012, 0, 1)", "CinPla(\"A06S01_AN043\", 0)",
                                   "VarSetByte(63116, 2)", "BagRelHel()"}));
    EXPECT_FALSE(app->BagIsIn(kWindTrap));
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Shown(61009), Ids{});
    EXPECT_EQ(On(61009), Ids{});
    EXPECT_EQ(On(61012), (Ids{0, 1}));
    EXPECT_EQ(Byte(63116), 2);
    EXPECT_EQ(Take(), Lines{});
}

// The click passes the frame on without a check, and the limits are kept in the animations, which
// log a refusal. Both tries therefore read the error log instead of expecting it empty.
TEST_F(Act6Clicks, TheArchesHandTheKeptFrameOnAsItIsAndTheFiguresAnimationsRefuseOneOutOfRange) {
    // Looks for the message anywhere in a line, so whatever else the line holds does not matter.
    const auto count = [](const Lines& lines, const std::string& text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    // 6060105 not visited yet: frame 0 is below every one of the five.
    ClickRot(kArches, 0, 6060102);
    Lines log = Take();
    EXPECT_EQ(count(log, "aAnimation::SetActiveFrame(INT f) -> frame number is too small"), 5) << log.size();
    // Five refusals and five lines: nothing else was logged by the click.
    EXPECT_EQ(log.size(), 5u);
    // The refused frame does not stop the handover; the figure's presentation 0 is shown all the
    // same.
    EXPECT_EQ(Shown(61014), Ids{0});

    // Frame 15 is past only the 14-frame animation on 6060103.
    Again();
    // One past the end of the 14-frame animation and the last frame of a 15-frame one, so a single
    // refusal is expected.
    SetByte(63115, 15);
    ClickRot(kArches, 0, 6060102);
    log = Take();
    EXPECT_EQ(count(log, "aAnimation::SetActiveFrame(INT f) -> frame number is too big"), 1);
    EXPECT_EQ(log.size(), 1u);
}
