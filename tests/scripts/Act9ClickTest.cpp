// Act 9's clicks and bag uses on the registered world: the parchment on a
// node and on a close-up and the way back from its close-up, the crossing
// with and without the planks, the lights and their timers, the stick
// puzzle over slot, hand and slot content, the key and the door, the
// cinemas of 94010 under scripted draws, and the dead ends' way to the
// main menu by click and by Escape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scripts/Act9ScriptTest.h"
#include "world/model/aMovability.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"

namespace {

// Adds nothing to the fixture but the suite's name. A test starts on the opened act with an empty
// trace; bag, variables and hot spots then carry over from step to step, so the tests that walk a
// table of independent cases call Again() for a row instead of relying on the one before.
class Act9Clicks : public Act9Script {};

}  // namespace

// Dword 90005 links the two halves: the bag use writes the current node into it, and the click on
// 94022 passes that number to RotSetAct. The trace is compared in order, so swapping the item,
// remembering the node and opening the close-up must keep their sequence.
TEST_F(Act9Clicks, TheParchmentOpensItsCloseUpOnANodeAndIsOnlyPutBackOnACloseUp) {
    // Rolled, on a node: opened, remembered, the partners made clickable.
    app->RotSetAct(9090201, 1, 1);
    app->BagAdd(kParchment);
    Hold(kParchment);
    Calls();
    app->A09BagUse(kParchment, 0);
    EXPECT_EQ(Did(), (Lines{"BagRem(94005)", "BagAdd(94060)", "BagRelHel()", "VarSetDwrd(90005, 9090201)",
                            "PuzSetAct(92009, 1, 1)", "ObjSetAccOn(94002)", "ObjSetAccOn(94003)",
                            "ObjSetAccOn(94004)"}));
    EXPECT_EQ(CloseUp(), 92009);
    EXPECT_FALSE(app->BagIsIn(kParchment));
    EXPECT_TRUE(app->BagIsIn(kOpenParchment));
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Dword(90005), 9090201);
    // The act's start point leaves the partners off, so a live spot here can come only from the
    // three ObjSetAccOn calls.
    for (std::int32_t partner : {94002, 94003, 94004}) EXPECT_EQ(On(partner), Ids{0}) << partner;

    // Back through the bottom band, to the node it was read on.
    Calls();
    ClickPuz(94022, 0, 92009);
    EXPECT_EQ(Did(), Lines{"RotSetAct(9090201, 1, 1)"});
    EXPECT_EQ(Node(), 9090201);

    // Opened, on another node: the partners are left as they are.
    app->ObjSetAccOff(94003);
    // A different node from the first reading, so that a stale 9090201 in the dword would show.
    // One partner was switched off just before for the same reason: left on, it could not tell
    // whether the opened parchment switches the partners on again.
    app->RotSetAct(9090205, 1, 1);
    Hold(kOpenParchment);
    Calls();
    app->A09BagUse(kOpenParchment, 0);
    EXPECT_EQ(Did(), (Lines{"BagRelHel()", "VarSetDwrd(90005, 9090205)", "PuzSetAct(92009, 1, 1)"}));
    EXPECT_EQ(On(94003), Ids{});
    EXPECT_EQ(Dword(90005), 9090205);

    // On a close-up either one is only put back.
    for (std::int32_t item : {kOpenParchment, kParchment}) {
        SCOPED_TRACE(item);
        app->PuzSetAct(92005, 1, 1);
        // The rolled parchment left the bag when it was opened, so it has to be put back for its
        // turn; the opened one is still there.
        if (!app->BagIsIn(item)) app->BagAdd(item);
        Hold(item);
        Calls();
        app->A09BagUse(item, 0);
        EXPECT_EQ(Did(), Lines{"BagRelHel()"});
        EXPECT_EQ(CloseUp(), 92005);
        // Still the node of the step before: the use on a close-up leaves the remembered node
        // alone.
        EXPECT_EQ(Dword(90005), 9090205);
        EXPECT_TRUE(app->BagIsIn(item));
    }
    EXPECT_EQ(Faults(), Lines{});
}

// The close-up is opened directly and not through A09BagUse, which leaves dword 90005 unwritten.
// The band then falls back to node 9090202.
TEST_F(Act9Clicks, TheParchmentsBottomBandLeadsToTheRoadWhenNoNodeWasRemembered) {
    app->PuzSetAct(92009, 1, 1);
    Calls();
    ClickPuz(94022, 0, 92009);
    EXPECT_EQ(Did(), Lines{"RotSetAct(9090202, 1, 1)"});
    EXPECT_EQ(Node(), 9090202);
    // With an item in the hand the band only releases it.
    app->PuzSetAct(92009, 1, 1);
    Hold(kBucket);
    Calls();
    ClickPuz(94022, 0, 92009);
    EXPECT_EQ(Did(), Lines{"BagRelHel()"});
    EXPECT_EQ(CloseUp(), 92009);
    // The four lines are read aloud.
    const std::pair<std::int32_t, const char*> lines[] = {
        {94031, "SouPla(95111, 1)"}, {94032, "SouPla(95112, 1)"},
        {94036, "SouPla(95113, 1)"}, {94034, "SouPla(95114, 1)"}};
    // The objects do not run in step with the sounds: the third line is 94036, not 94033. Quiet()
    // ends one line's sound before the next is clicked.
    for (const auto& [line, did] : lines) {
        Calls();
        ClickPuz(line, 0, 92009);
        EXPECT_EQ(Did(), Lines{did}) << line;
        Quiet();
    }
    EXPECT_EQ(Faults(), Lines{});
}

// A09BagUse takes the clicked item first and the item held before it second, with 0 for a free
// hand. It is called directly, so the clicked item need not be in the bag for these rows.
TEST_F(Act9Clicks, TheBagsUsesThatChangeNothing) {
    struct Case {
        const char* what;
        std::int32_t item, before;
    };
    const Case cases[] = {
        {"the bucket with nothing held", kBucket, 0},
        {"the bucket with another stick held", kBucket, 94101},
        {"the bucket with the modified stick held", kBucket, kModifiedStick},
        {"the long stick clicked with the bucket held", kLongStick, kBucket},
        {"the planks", kPlanks, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        app->RotSetAct(9090212, 1, 1);
        app->BagAdd(kLongStick);
        Calls();
        app->A09BagUse(c.item, c.before);
        EXPECT_EQ(Did(), Lines{});
        EXPECT_TRUE(app->BagIsIn(kLongStick));
        // The row that passes the modified stick as the held item is exempt; in the others its
        // presence would mean that the long stick had been changed.
        EXPECT_FALSE(app->BagIsIn(kModifiedStick) && c.before != kModifiedStick);
    }
    // The one that does: the bucket clicked with the long stick held.
    Again();
    app->BagAdd(kBucket);
    app->BagAdd(kLongStick);
    Calls();
    // The order of the arguments decides: bucket clicked with long stick held changes the stick,
    // while the same pair the other way round is one of the rows above that do nothing. The bucket
    // is not used up.
    app->A09BagUse(kBucket, kLongStick);
    EXPECT_EQ(Did(), (Lines{"BagRem(94107)", "BagAdd(94109)"}));
    EXPECT_FALSE(app->BagIsIn(kLongStick));
    EXPECT_TRUE(app->BagIsIn(kModifiedStick));
    EXPECT_TRUE(app->BagIsIn(kBucket));
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act9Clicks, ItemsInTheSceneAreTakenAndPartnersOpenTheirKeywordSets) {
    // The start point shows the items; a click takes each.
    const std::pair<std::int32_t, std::int32_t> items[] = {
        {kParchment, 9090202}, {kBucket, 9090202}, {kPlanks, 9090203}};
    for (const auto& [item, node] : items) {
        SCOPED_TRACE(item);
        // The node is entered before Calls(), so its own calls stay out of the compared trace.
        app->RotSetAct(node, 1, 1);
        Calls();
        ClickRot(item, 0, node);
        const std::string id = std::to_string(item);
        EXPECT_EQ(Did(), (Lines{"BagAdd(" + id + ")", "ObjSetAccOff(" + id + ")", "ObjPreHid(" + id + ")"}));
        EXPECT_TRUE(app->BagIsIn(item));
        // Picture and hot spot both go, so a taken item can be neither seen nor clicked a second
        // time.
        EXPECT_EQ(Shown(item), Ids{});
        EXPECT_EQ(On(item), Ids{});
    }
    // Each partner (area 1, never tested) and each figure of 92021 opens box 6
    // with its set, 20 left of and 16 above the pointer.
    const std::pair<std::int32_t, std::int32_t> sets[] = {
        {94002, 9000}, {94003, 9200}, {94004, 9100}, {94023, 9400}, {94024, 9300}};
    for (const auto& [object, set] : sets) {
        SCOPED_TRACE(object);
        // Read before the click and compared with the box's position after it: a pointer at (400,
        // 300) gives 380 and 284.
        const std::int32_t x = app->GetLastPointerX() - 20;
        const std::int32_t y = app->GetLastPointerY() - 16;
        Calls();
        // The partners stand on the node and are clicked there on area 1; the two figures, 94023
        // and 94024, belong to the close-up and are clicked on area 0.
        if (object < 94023)
            ClickRot(object, 1, 9090202);
        else
            ClickPuz(object, 0, 92021);
        EXPECT_EQ(Did(), (Lines{"BoxShow(6, 1, " + std::to_string(set) + ", " + std::to_string(x) + ", " +
                                std::to_string(y) + ")"}));
        // Hidden again so that the next row starts without an open box.
        app->BoxHide(6, 1);
        // With an item in the hand: only released.
        Hold(kBucket);
        Calls();
        ClickRot(object, 1, 9090202);
        EXPECT_EQ(Did(), Lines{"BagRelHel()"});
    }
    EXPECT_EQ(Faults(), Lines{});
}

// Byte 90008 tells a first passage from later ones. While it is 0 or below, the click sets it to 1
// and starts timer 10; afterwards the same click just turns the view and changes the node.
TEST_F(Act9Clicks, TheWayToTheCrossingStartsItsConversationTheFirstTimeOnly) {
    app->RotSetAct(9090202, 1, 1);
    Calls();
    ClickRot(94012, 0, 9090202);
    EXPECT_EQ(Did(), (Lines{"VarSetByte(90008, 1)", "RotSetAlp(9090203, 174)", "RotSetAct(9090203, 1, 1)",
                            "TimSta(10, 1000)"}));
    EXPECT_EQ(Node(), 9090203);
    // Stops the timer the first click started, so that it cannot run on into the second passage.
    app->TimSto(10);
    app->RotSetAct(9090202, 1, 1);
    Calls();
    ClickRot(94012, 0, 9090202);
    EXPECT_EQ(Did(), (Lines{"RotSetAlp(9090203, 174)", "RotSetAct(9090203, 1, 1)"}));
    // Tested as a signed byte: 255 is -1, not yet crossed.
    SetByte(90008, 255);
    Calls();
    ClickRot(94012, 0, 9090202);
    EXPECT_EQ(Did(), (Lines{"VarSetByte(90008, 1)", "RotSetAlp(9090203, 174)", "RotSetAct(9090203, 1, 1)",
                            "TimSta(10, 1000)"}));
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act9Clicks, ThePlanksLaidMakeTheCrossing) {
    app->RotSetAct(9090203, 1, 1);
    // Nothing laid: a free hand does nothing, another item is released.
    Calls();
    ClickRot(94008, 0, 9090203);
    EXPECT_EQ(Did(), Lines{});
    Hold(kBucket);
    Calls();
    ClickRot(94008, 0, 9090203);
    EXPECT_EQ(Did(), Lines{"BagRelHel()"});
    EXPECT_EQ(Byte(90006), 0);

    Hold(kPlanks);
    Calls();
    ClickRot(94008, 0, 9090203);
    // Hot spot and picture change over together from index 0 to index 1. The bare crossing is
    // therefore clicked on area 0 and the laid one on area 1, as the next click does.
    EXPECT_EQ(Did(), (Lines{"VarSetByte(90006, 1)", "BagRem(94007)", "ObjSetAccRanOff(94008, 0, 0)",
                            "ObjSetAccRanOn(94008, 1, 1)", "ObjPreHid(94008, 0)", "ObjPreSho(94008, 1)",
                            "BagRelHel()"}));
    EXPECT_FALSE(app->BagIsIn(kPlanks));
    EXPECT_EQ(Shown(94008), Ids{1});
    EXPECT_EQ(On(94008), Ids{1});

    Calls();
    ClickRot(94008, 1, 9090203);
    // The hot spot goes off before the cinema and the move, so the crossing cannot be started a
    // second time.
    EXPECT_EQ(Did(), (Lines{"ObjSetAccOff(94008)", "CinPla(\"A09S02_AN096\", 0)", "RotSetAct(9090204, 1, 1)"}));
    EXPECT_EQ(Node(), 9090204);
    EXPECT_EQ(On(94008), Ids{});
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act9Clicks, TheRightLightOpensTheWayOnAndAnyOtherLeadsToTheDeadEnd) {
    for (std::int32_t light = 94050; light <= 94055; ++light) {
        SCOPED_TRACE(light);
        // A click turns all six lights off and leaves one picture showing, which would spoil the
        // next light's turn.
        Again();
        app->RotSetAct(9090209, 1, 1);
        ClickRot(94011, 0, 9090209);
        ASSERT_EQ(CloseUp(), 92005);
        Calls();
        ClickPuz(light, 0, 92005);
        const bool right = light == 94050;
        Lines did;
        // Whichever light is clicked, all six lose their hot spots before its picture shows, so no
        // second choice can be made while the timer runs. For 94052 the trace is six ObjSetAccOff
        // calls, ObjPreSho(94052) and TimSta(0, 1000).
        for (std::int32_t l = 94050; l <= 94055; ++l) did.push_back("ObjSetAccOff(" + std::to_string(l) + ")");
        did.push_back("ObjPreSho(" + std::to_string(light) + ")");
        did.push_back(right ? "TimSta(1, 1000)" : "TimSta(0, 1000)");
        EXPECT_EQ(Did(), did);
        EXPECT_EQ(Shown(light), Ids{0});
        for (std::int32_t l = 94050; l <= 94055; ++l) EXPECT_EQ(On(l), Ids{}) << l;

        // The tick is delivered by hand instead of waiting out the 1000. No Calls() is needed
        // before it, because Did() has already taken the click's lines.
        app->TimerTickEvent(right ? 1 : 0);
        if (right) {
            EXPECT_EQ(Did(), (Lines{"TimSto(1)", "CinPla(\"A09S02_AN096a\", 0)", "ObjPreHid(94013)",
                                    "RotSetMovOn(9090209)", "RotSetAct(9090209, 1, 1)"}));
            EXPECT_EQ(Node(), 9090209);
            EXPECT_EQ(Shown(94013), Ids{});
            // Every exit of 9090209 is on, the way on to 9090210 too.
            aRotation* node = app->GetRot(9090209);
            for (std::int32_t k = 0; k < node->GetMovability()->count; ++k)
                EXPECT_EQ(node->GetMovability()->Get<aMovability>(k)->GetHotSpot()->GetActive(), 1) << k;
        } else {
            EXPECT_EQ(Did(), (Lines{"TimSto(0)", "CinPla(\"A09S02_AN096c\", 0)", "PuzSetAct(92006, 1, 1)"}));
            EXPECT_EQ(CloseUp(), 92006);
        }
        EXPECT_EQ(Faults(), Lines{});
    }
}

TEST_F(Act9Clicks, EveryDeadEndLeadsToTheMainMenuByClickOrEscapeWhateverTheHand) {
    // The position in this list is also the area of 94122 that belongs to the close-up: 92010 has
    // area 0, 92111 area 1, 92028 area 2 and 92006 area 3. Reordering the list would click the
    // wrong areas.
    const std::int32_t deadEnds[] = {92010, 92111, 92028, 92006};
    for (std::int32_t area = 0; area < 4; ++area) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::to_string(deadEnds[area]) + (byKey ? " by Escape" : " by click"));
            Again();
            app->PuzSetAct(deadEnds[area], 1, 1);
            // Areas 1 and 3 are left with the bucket in hand, 0 and 2 with a free hand. The
            // expected trace is the same for both, so a held item is not released first here.
            if (area % 2) Hold(kBucket);
            Calls();
            if (byKey)
                app->KeyEvent(27, aKeyTag::Char);
            else
                ClickPuz(94122, area, deadEnds[area]);
            EXPECT_EQ(Did(), Lines{"GamJmp(303)"});
            // The click or key only requests the jump; the world changes when LoadGame is called
            // with the stored space and code, which the test does itself.
            ASSERT_EQ(app->GetMode(), 4);
            app->LoadGame(app->GetSpace(), app->GetJumpCode());
            EXPECT_EQ(app->GetSpace(), 100);
            EXPECT_EQ(CloseUp(), 90000);
        }
    }
}

// The shift by 13 splits the 32768 possible draws into four bands of 8192: 8191 gives 0, 8192
// gives 1, 24576 gives 3. Results 0 and 3 end on 92010, 1 and 2 on 92111.
TEST_F(Act9Clicks, The94010CinemaFollowsTheDrawAndLeavesOnItsDeadEnd) {
    struct Case {
        int draw;
        const char* cinema;
        std::int32_t closeUp;
    };
    // rand() >> 13: 0 to 3, each from its lowest and highest draw.
    const Case cases[] = {
        {0, "A09S02_AN095A", 92010},     {8191, "A09S02_AN095A", 92010},  {8192, "A09S02_AN095B", 92111},
        {16383, "A09S02_AN095B", 92111}, {16384, "A09S02_AN095C", 92111}, {24575, "A09S02_AN095C", 92111},
        {24576, "A09S02_AN095D", 92010}, {32767, "A09S02_AN095D", 92010},
    };
    // Area and node pairs, dealt out in turn to the eight draws, so each is used twice with
    // different results: the first with draws 0 and 16384, the last with 16383 and 32767. The
    // outcome does not depend on the spot.
    const std::pair<std::int32_t, std::int32_t> spots[] = {{0, 9090202}, {1, 9090206}, {2, 9090206}, {3, 9090211}};
    std::size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        const auto& [area, node] = spots[n++ % 4];
        Again();
        app->RotSetAct(node, 1, 1);
        // Set after the act is opened and the node entered, directly before the click that is to
        // use it.
        Draws({c.draw});
        Calls();
        ClickRot(94010, area, node);
        EXPECT_EQ(Did(), (Lines{std::string("CinPla(\"") + c.cinema + "\", 0)",
                                "PuzSetAct(" + std::to_string(c.closeUp) + ", 1, 1)"}));
        EXPECT_EQ(CloseUp(), c.closeUp);
        EXPECT_EQ(Faults(), Lines{});
    }
}

namespace {

// One click on a slot of 92008: the slot's content and the byte before,
// the hand, then what was called and the state after.
struct SlotCase {
    const char* what;
    // The same number names the clicked object and the dword that holds the slot's content.
    std::int32_t slot;
    std::int32_t lying;  // the stick in the slot before, 0 empty
    std::int32_t held;   // 0: a free hand
    std::int32_t solved;  // 90002 before
    std::vector<std::string> did;
    std::int32_t lyingAfter;
    bool slotOn;  // the slot's hot spot after
};

}  // namespace

// A stick's picture index is the slot's number less 94101: slot 94101 shows index 0, 94103 index 2
// and 94107 index 6, whichever stick lies there. A stick in its own slot locks it, except in the
// bottom slot, where 94107 leaves it open and 94109 closes it and sets byte 90002.
TEST_F(Act9Clicks, TheStickPuzzleOverSlotHandAndContent) {
    const std::vector<std::string> keyShown = {"ObjPreHid(94109)", "ObjPreHid(94107)", "ObjPreSho(94026)",
                                               "ObjPreSho(94027)", "ObjSetAccOn(94026)"};
    // The first list is taken by value and extended, so keyShown stays whole for the row that
    // expects it alone.
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const SlotCase cases[] = {
        {"own stick in its own slot locks it", 94102, 0, 94102, 0,
         {"ObjPreSho(94102, 7)", "ObjPreSho(94102, 1)", "VarSetDwrd(94102, 94102)", "BagRem(94102)",
          "ObjSetAccOff(94102)", "BagRelHel()"},
         94102, false},
        {"a foreign stick lies in a slot, which stays open", 94101, 0, 94105, 0,
         {"ObjPreSho(94101, 7)", "ObjPreSho(94105, 0)", "VarSetDwrd(94101, 94105)", "BagRem(94105)", "BagRelHel()"},
         94105, true},
        {"the foreign stick is taken back", 94101, 94105, 0, 0,
         {"ObjPreHid(94105, 0)", "ObjPreHid(94101, 7)", "BagAdd(94105)", "VarSetDwrd(94101, 0)"}, 0, true},
        {"a stick offered to an occupied slot goes back", 94103, 94106, 94104, 0,
         {"ObjPreSho(94103, 7)", "BagRelHel()"}, 94106, true},
        {"another item is released", 94103, 0, kBucket, 0, {"BagRelHel()"}, 0, true},
        {"a free hand on an empty slot: nothing", 94104, 0, 0, 0, {}, 0, true},
        {"the long stick in the bottom slot does not solve it", 94107, 0, kLongStick, 0,
         {"ObjPreSho(94107, 7)", "ObjPreSho(94107, 6)", "VarSetDwrd(94107, 94107)", "BagRem(94107)", "BagRelHel()"},
         94107, true},
        {"the modified stick in the bottom slot solves it", 94107, 0, kModifiedStick, 0,
         with({"ObjPreSho(94107, 7)", "ObjPreSho(94109, 6)", "VarSetDwrd(94107, 94109)", "BagRem(94109)",
               "VarSetByte(90002, 1)", "ObjSetAccOff(94107)", "BagRelHel()"},
              keyShown),
         94109, false},
        {"the modified stick in a top slot: only lies there", 94103, 0, kModifiedStick, 0,
         {"ObjPreSho(94103, 7)", "ObjPreSho(94109, 2)", "VarSetDwrd(94103, 94109)", "BagRem(94109)", "BagRelHel()"},
         94109, true},
        {"once solved, any slot click shows the key again", 94101, 0, 0, 1, keyShown, 0, true},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        app->PuzSetAct(92008, 1, 1);
        // Writes the content straight into the variable without playing the earlier click, so a
        // row needs no history.
        SetDword(static_cast<std::uint32_t>(c.slot), c.lying);
        SetByte(90002, c.solved);
        if (c.held) Hold(c.held);
        Calls();
        ClickPuz(c.slot, 0, 92008);
        EXPECT_EQ(Did(), c.did);
        EXPECT_EQ(Dword(static_cast<std::uint32_t>(c.slot)), c.lyingAfter);
        EXPECT_EQ(On(c.slot), c.slotOn ? Ids{0} : Ids{});
        EXPECT_EQ(Held(), 0);
        // A held stick stays in the bag exactly when the slot was occupied: 94104 offered over
        // 94106 is kept, 94102 laid in an empty slot is gone. The range leaves out the bucket and
        // the free hand.
        if (c.held >= 94101 && c.held <= 94109) EXPECT_EQ(app->BagIsIn(c.held), c.lying != 0);
        if (c.lying && !c.held) EXPECT_TRUE(app->BagIsIn(c.lying));
        EXPECT_EQ(Faults(), Lines{});
    }
}

// The steps build on each other without a fresh act between them: the sticks are needed for the
// change, the changed stick for the solution, the solution for the key, and taking the key
// switches on the door.
TEST_F(Act9Clicks, TheSticksAreTakenThePuzzleSolvedAndTheKeyOpensTheLastNode) {
    app->RotSetAct(9090212, 1, 1);
    Calls();
    ClickRot(94014, 0, 9090212);
    EXPECT_EQ(Did(), (Lines{"BagAdd(94101)", "BagAdd(94106)", "BagAdd(94103)", "BagAdd(94104)", "BagAdd(94107)",
                            "BagAdd(94105)", "BagAdd(94102)", "ObjSetAccOff(94014)", "ObjPreHid(94014)"}));
    for (std::int32_t stick = 94101; stick <= 94107; ++stick) EXPECT_TRUE(app->BagIsIn(stick)) << stick;

    // The long stick changed with the bucket, then laid in the bottom slot.
    app->BagAdd(kBucket);
    // Replaces 94107 by 94109 in the bag; the unchanged stick would lie in the bottom slot without
    // setting byte 90002.
    app->A09BagUse(kBucket, kLongStick);
    ClickRot(94015, 0, 9090212);
    ASSERT_EQ(CloseUp(), 92008);
    Hold(kModifiedStick);
    ClickPuz(94107, 0, 92008);
    EXPECT_EQ(Byte(90002), 1);
    EXPECT_EQ(Shown(kKey), Ids{0});
    EXPECT_EQ(Shown(94027), Ids{0});
    EXPECT_EQ(Shown(kModifiedStick), Ids{});
    EXPECT_EQ(On(kKey), Ids{0});

    Calls();
    ClickPuz(kKey, 0, 92008);
    // Taking the key turns the door's hot spot on and that of 94015 off, so the puzzle can no
    // longer be entered from the node through it.
    EXPECT_EQ(Did(), (Lines{"ObjSetAccOn(94020)", "ObjSetAccOff(94015)", "ObjPreHid(94026)", "BagAdd(94026)"}));
    EXPECT_TRUE(app->BagIsIn(kKey));
    EXPECT_EQ(On(94015), Ids{});
    // Another slot click brings the key's picture back; taking it again
    // changes nothing in the bag.
    ClickPuz(94101, 0, 92008);
    EXPECT_EQ(Shown(kKey), Ids{0});

    app->RotSetAct(9090212, 1, 1);
    // A free hand on the door: nothing; another item: released.
    Calls();
    ClickRot(94020, 0, 9090212);
    EXPECT_EQ(Did(), Lines{});
    Hold(kBucket);
    ClickRot(94020, 0, 9090212);
    EXPECT_EQ(Did(), Lines{"BagRelHel()"});
    Hold(kKey);
    Calls();
    ClickRot(94020, 0, 9090212);
    // The key is used up, and the door loses its own hot spot as the node's exits come on, so the
    // way on is through the exits and not through a second click on the door.
    EXPECT_EQ(Did(), (Lines{"BagRem(94026)", "ObjPreSho(94020)", "ObjSetAccOff(94020)", "RotSetMovOn(9090212)",
                            "BagRelHel()"}));
    EXPECT_FALSE(app->BagIsIn(kKey));
    aRotation* node = app->GetRot(9090212);
    // Walks the node's whole list of exits, since RotSetMovOn names the node and not a single
    // exit.
    for (std::int32_t k = 0; k < node->GetMovability()->count; ++k)
        EXPECT_EQ(node->GetMovability()->Get<aMovability>(k)->GetHotSpot()->GetActive(), 1) << k;
    EXPECT_EQ(Faults(), Lines{});
}
