// Act 7's clicks on the registered world: the two guarded spots over every
// item and state in the order their tests run, the dead ends and their way
// to the main menu, the key slots, the items taken, the figure with each
// item, the free-hand objects, and the bellows and nozzle combined in the
// bag in either space.
#include <gtest/gtest.h>

#include "scripts/GameHandlerTable.h"
#include "tests/scripts/Act7ScriptTest.h"
#include "world/model/aPuzzle.h"

namespace {

// Each test sends a click or bag event and compares the exact list of calls it caused, in order,
// then the state left behind. Tables whose rows are independent call Again() for every row. The
// slot and figure tables keep one act open instead, since each row there starts from the bytes and
// the bag the row before left.
class Act7Clicks : public Act7Script {
protected:
    // A fresh act for each case of a table.
    void Again() {
        Fresh();
        Open();
    }
    // What was called, without what act 4's keyword handler does in its
    // own act after its line.
    Lines DidInAct7() {
        // Copies the record and leaves out what lies between two marks. On the way back to act 4,
        // the calls after A04KeywordChosen(0) and before the next RotSetAlp( are dropped, while
        // both marks stay in the list.
        Lines out;
        bool inAct4 = false;
        for (std::string& line : Did()) {
            // The closing mark is tested before the push and the opening mark after it, so both
            // lines are kept. Moving either test to the other side of the push would lose its line
            // from the result.
            if (line.starts_with("RotSetAlp(")) inAct4 = false;
            if (!inAct4) out.push_back(line);
            if (line == "A04KeywordChosen(0)") inAct4 = true;
        }
        return out;
    }
};

// One use of an item on a guarded spot: the state before, what was called,
// and the state after.
struct SpotCase {
    const char* what;
    std::int32_t state;  // 72002 for 70005, 72003 for 70035
    std::int32_t keys;   // 72009, keys taken
    std::int32_t held;   // 0: a free hand
    std::vector<std::string> did;
    // The click only reports a close-up as its place and does not open it, so a number other than
    // 0 here means that the handler itself led there, as the dead ends do.
    std::int32_t closeUp;  // 0: still on the node
    std::int32_t stateAfter;
    // True when the chisel is gone from the bag, not when it remains. It is compared only in rows
    // that hold the chisel, so false in the other rows says nothing.
    bool chiselLeft;
};

}  // namespace

// Byte 72002 counts the bellows steps done here. The poisonous bellows take it from 0 to 1 and are
// swapped for 70051, which takes it from 1 to 2 and is used up. Only at 2 does the chisel free the
// key; at 0 or 1 it ends in a dead end, and at 3 it is merely dropped. The chisel leaves the bag
// with two keys already taken, but stays with one.
TEST_F(Act7Clicks, TheCrescentSpotTestsTheChiselThenTheBellowsInOrder) {
    const SpotCase cases[] = {
        {"chisel after both bellows, two keys taken", 2, 2, kChisel,
         {"CinPla(\"A07S02S03_AN072\", 0)", "BagRem(70008)", "ObjPreHid(70031)", "ObjPreSho(70005)",
          "ObjSetAccOn(70032)", "BagRelHel()"},
         0, 2, true},
        {"chisel after both bellows, one key taken: the chisel stays", 2, 1, kChisel,
         {"CinPla(\"A07S02S03_AN072\", 0)", "ObjPreHid(70031)", "ObjPreSho(70005)", "ObjSetAccOn(70032)",
          "BagRelHel()"},
         0, 2, false},
        // The count is compared as a signed byte: 255 is -1.
        {"chisel after both bellows, a count of 255", 2, 255, kChisel,
         {"CinPla(\"A07S02S03_AN072\", 0)", "ObjPreHid(70031)", "ObjPreSho(70005)", "ObjSetAccOn(70032)",
          "BagRelHel()"},
         0, 2, false},
        {"chisel after the poisonous bellows only: dead end", 1, 2, kChisel,
         {"CinPla(\"A07S02S03_AN072\", 0)", "PuzSetAct(71018, 1, 1)", "BagRelHel()"}, 71018, 1, false},
        {"chisel before any bellows: dead end", 0, 2, kChisel,
         {"CinPla(\"A07S02S03_AN070\", 0)", "PuzSetAct(71014, 1, 1)", "BagRelHel()"}, 71014, 0, false},
        {"modified bellows after the poisonous one", 1, 0, kModified,
         {"CinPla(\"A07S02S03_AN073\", 0)", "VarSetByte(72002, 2)", "BagRem(70051)", "BagRelHel()"}, 0, 2, false},
        {"modified bellows first: dropped", 0, 0, kModified, {"BagRelHel()"}, 0, 0, false},
        {"poisonous bellows first", 0, 0, kPoisonous,
         {"CinPla(\"A07S02S03_AN071\", 0)", "VarSetByte(72002, 1)", "BagRem(70037)", "BagAdd(70051)",
          "ObjPreHid(70046, 1)", "BagRelHel()"},
         0, 1, false},
        {"poisonous bellows again: dropped", 1, 0, kPoisonous, {"BagRelHel()"}, 0, 1, false},
        {"the plain bellows: dropped", 0, 0, kBellows, {"BagRelHel()"}, 0, 0, false},
        {"chisel with a state past 2: dropped", 3, 2, kChisel, {"BagRelHel()"}, 0, 3, false},
        {"a free hand: nothing", 0, 0, 0, {}, 0, 0, false},
    };
    // State, key count and hand are set before Calls() starts the record, so the list compared
    // holds the click's own calls and none of the preparation.
    for (const SpotCase& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        SetByte(72002, c.state);
        SetByte(72009, c.keys);
        // Zero stands for a free hand and is no item number, so it must not reach Hold().
        if (c.held) Hold(c.held);
        Calls();
        ClickPuz(70005, 0, 71011);
        EXPECT_EQ(Did(), c.did);
        EXPECT_EQ(CloseUp(), c.closeUp);
        EXPECT_EQ(Byte(72002), c.stateAfter);
        // The hand ends up empty in every row, whether the item was used, refused or led to a dead
        // end.
        EXPECT_EQ(Held(), 0);
        if (c.held == kChisel) EXPECT_EQ(!app->BagIsIn(kChisel), c.chiselLeft);
        EXPECT_EQ(Faults(), Lines{});
    }
}

// Byte 72003 turns 1 once the modified bellows were used, which also swaps 70051 for 70037, the
// item the crescent spot needs first. The chisel then frees the cross key, while at 0 it ends in a
// dead end. Every path that plays a scene also sets 72006 to 1, which keeps timer 1 from playing
// its own scene later.
TEST_F(Act7Clicks, TheCrossSpotTestsTheModifiedBellowsTheBellowsThenTheChisel) {
    const SpotCase cases[] = {
        {"modified bellows", 0, 0, kModified,
         {"VarSetByte(72006, 1)", "CinPla(\"A07S02S03_AN068\", 0)", "BagRem(70051)", "BagAdd(70037)",
          "VarSetByte(72003, 1)", "ObjPreSho(71051)", "BagRelHel()"},
         0, 1, false},
        // The first test does not look at the state: a second use goes the same way.
        {"modified bellows again", 1, 0, kModified,
         {"VarSetByte(72006, 1)", "CinPla(\"A07S02S03_AN068\", 0)", "BagRem(70051)", "BagAdd(70037)",
          "VarSetByte(72003, 1)", "ObjPreSho(71051)", "BagRelHel()"},
         0, 1, false},
        {"the plain bellows: a remark", 0, 0, kBellows, {"SouPla(73019, 1)", "BagRelHel()"}, 0, 0, false},
        {"chisel after the bellows, two keys taken", 1, 2, kChisel,
         {"BagRem(70008)", "VarSetByte(72006, 1)", "CinPla(\"A07S02S03_AN069\", 0)", "ObjPreHid(71051)",
          "ObjPreSho(70035)", "ObjSetAccOff(70035)", "ObjSetAccOn(70036)", "BagRelHel()"},
         0, 1, true},
        {"chisel after the bellows, no key taken", 1, 0, kChisel,
         {"VarSetByte(72006, 1)", "CinPla(\"A07S02S03_AN069\", 0)", "ObjPreHid(71051)", "ObjPreSho(70035)",
          "ObjSetAccOff(70035)", "ObjSetAccOn(70036)", "BagRelHel()"},
         0, 1, false},
        {"chisel first: dead end", 0, 2, kChisel,
         {"VarSetByte(72006, 1)", "CinPla(\"A07S02S03_AN066\", 0)", "PuzSetAct(71010, 1, 1)", "BagRelHel()"},
         71010, 0, false},
        {"poisonous bellows: dropped", 1, 0, kPoisonous, {"BagRelHel()"}, 0, 1, false},
        {"a free hand: nothing", 0, 0, 0, {}, 0, 0, false},
    };
    for (const SpotCase& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        SetByte(72003, c.state);
        SetByte(72009, c.keys);
        if (c.held) Hold(c.held);
        Calls();
        ClickPuz(70035, 0, 71003);
        EXPECT_EQ(Did(), c.did);
        EXPECT_EQ(CloseUp(), c.closeUp);
        EXPECT_EQ(Byte(72003), c.stateAfter);
        EXPECT_EQ(Held(), 0);
        // Here the chisel's removal comes before the scene, while at the crescent spot it comes
        // after. The call lists pin that order; this line checks only that the bag agrees.
        if (c.held == kChisel) EXPECT_EQ(!app->BagIsIn(kChisel), c.chiselLeft);
        EXPECT_EQ(Faults(), Lines{});
    }
}

TEST_F(Act7Clicks, EveryDeadEndLeadsToTheMainMenuByClickOrEscapeWhateverTheHand) {
    // The order matters: area n of object 71115 is clicked on the close-up at index n, so area 2
    // goes with 71014. A new dead end needs its area at the same position, and the loop's limit
    // raised.
    const std::int32_t deadEnds[] = {71009, 71010, 71014, 71018};
    for (std::int32_t area = 0; area < 4; ++area) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::to_string(deadEnds[area]) + (byKey ? " by Escape" : " by click"));
            Again();
            app->PuzSetAct(deadEnds[area], 1, 1);
            // A held item does not matter.
            if (area % 2) Hold(kChisel);
            Calls();
            if (byKey)
                app->KeyEvent(27, aKeyTag::Char);
            else
                ClickPuz(71115, area, deadEnds[area]);
            EXPECT_EQ(Did(), Lines{"GamJmp(300)"});
            // The click only asks for the jump, leaving mode 4 and a jump code behind. The load is
            // then made by hand below, so the test stops here if no jump is pending.
            ASSERT_EQ(app->GetMode(), 4);
            // No start point has code 300: the main menu opens.
            app->LoadGame(app->GetSpace(), app->GetJumpCode());
            EXPECT_EQ(app->GetSpace(), 100);
            EXPECT_EQ(CloseUp(), 90000);
            EXPECT_EQ(Faults(), Lines{});
        }
    }
}

// Byte 72004 counts the keys set. A wrong item leaves the count alone and stays on the cursor,
// unlike at the guarded spots, where it is dropped. The key that brings the count to 3 also hides
// the three slot pictures and shows 70042 and the three items, and only from then on does a free
// hand open the way to them.
TEST_F(Act7Clicks, TheSlotsTakeOnlyTheirOwnKeyAndTheThirdFreesTheItems) {
    struct Step {
        const char* what;
        std::int32_t slot, held;
        std::vector<std::string> did;
        // The running total in 72004 after the row, not the number of keys that this row set.
        std::int32_t keysSet;
        std::int32_t stillHeld;
    };
    const Step steps[] = {
        {"a free hand before the keys: nothing", 70038, 0, {}, 0, 0},
        {"the cross key on the star slot stays on the cursor", 70038, kCrossKey, {}, 0, kCrossKey},
        {"the star key on its slot", 70038, kStarKey,
         {"ObjPreSho(70038)", "VarSetByte(72004, 1)", "BagRem(70009)", "BagRelHel()"}, 1, 0},
        {"the star key's slot again with the cross key", 70038, kCrossKey, {}, 1, kCrossKey},
        {"the cross key on its slot", 70040, kCrossKey,
         {"ObjPreSho(70040)", "VarSetByte(72004, 2)", "BagRem(70036)", "BagRelHel()"}, 2, 0},
        {"the chisel on the crescent slot stays on the cursor", 70039, kChisel, {}, 2, kChisel},
        {"a free hand with two keys set: nothing", 70039, 0, {}, 2, 0},
        {"the crescent key, the third",
         70039,
         kCrescentKey,
         {"ObjPreSho(70039)", "VarSetByte(72004, 3)", "BagRem(70032)", "VarLisAdd(41)", "ObjPreSho(70042)",
          "ObjPreHid(70040)", "ObjPreHid(70039)", "ObjPreHid(70038)", "ObjPreSho(70043)", "ObjPreSho(70044)",
          "ObjPreSho(70045)", "BagRelHel()"},
         3,
         0},
        {"a free hand after the third key", 70040, 0, {"ObjPreSho(70041)", "ObjSetAccOn(70047)"}, 3, 0},
    };
    app->PuzSetAct(71001, 1, 1);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // A refused item is still on the cursor from the row before: the cross key, for one, when
        // the star key's turn comes. It is let go before Calls() so that this release is not
        // counted among the click's calls.
        app->BagRelHel();
        if (s.held) Hold(s.held);
        Calls();
        ClickPuz(s.slot, 0, 71001);
        EXPECT_EQ(Did(), s.did);
        EXPECT_EQ(Byte(72004), s.keysSet);
        EXPECT_EQ(Held(), s.stillHeld);
    }
    EXPECT_EQ(Shown(70042), Ids{0});
    EXPECT_EQ(Shown(70038), Ids{});
    EXPECT_EQ(Shown(70043), Ids{0});
    // The keys' picture lies under the crescent slot, which keeps its hot
    // spot: a click there still answers as the slot.
    app->BagRelHel();
    // The table's last row showed 70041 and switched 70047 on. Both are put back so that the click
    // below has to bring them about again.
    app->ObjPreHid(70041);
    app->ObjSetAccOff(70047);
    Calls();
    // Pointer events name no object, unlike ClickPuz, so the world itself has to find what lies at
    // (490, 290).
    app->MouseMoveEvent(490, 290, 490, 290);
    app->MouseLeftUpEvent(490, 290, 490, 290);
    EXPECT_EQ(Did(), (Lines{"ObjPreSho(70041)", "ObjSetAccOn(70047)"}));
    EXPECT_EQ(Faults(), Lines{});
}

// Byte 72008 counts the items taken, and the third one switches the figure 70011 on and the ways
// 70013 and 70047 off. Taking 70043 last, after 70044 and 70045, shows that the number is no guide
// to the order.
TEST_F(Act7Clicks, TheThreeItemsAreTakenAndTheLastOpensTheFigure) {
    app->PuzSetAct(71015, 1, 1);
    // The three pictures are shown by hand, as the third key would do, so this test does not
    // depend on the slots.
    app->ObjPreSho(70043);
    app->ObjPreSho(70044);
    app->ObjPreSho(70045);
    Calls();
    ClickPuz(70044, 0, 71015);
    EXPECT_EQ(Did(), (Lines{"ObjPreHid(70044)", "ObjSetAccOff(70044)", "VarSetByte(72008, 1)", "BagAdd(70044)"}));
    // The prayer mat's second spot takes it too, both spots going off.
    ClickPuz(70045, 1, 71015);
    EXPECT_EQ(Did(), (Lines{"ObjPreHid(70045)", "ObjSetAccOff(70045)", "VarSetByte(72008, 2)", "BagAdd(70045)"}));
    EXPECT_EQ(On(70045), Ids{});
    EXPECT_EQ(On(70011), Ids{});
    ClickPuz(70043, 0, 71015);
    EXPECT_EQ(Did(), (Lines{"ObjPreHid(70043)", "ObjSetAccOff(70043)", "VarSetByte(72008, 3)", "BagAdd(70043)",
                            "ObjSetAccOn(70011)", "ObjSetAccOff(70013)", "ObjSetAccOff(70047)"}));
    EXPECT_EQ(On(70011), Ids{0});
    EXPECT_EQ(On(70013), Ids{});
    for (std::int32_t item : {70043, 70044, 70045}) {
        EXPECT_TRUE(app->BagIsIn(item)) << item;
        EXPECT_EQ(Shown(item), Ids{}) << item;
    }
    // A held item on an item to take is only dropped.
    Hold(kChisel);
    Calls();
    // The item's hot spot is already off, yet ClickPuz still reaches the handler. With something
    // in the hand it drops that and does not count or add the item a second time.
    ClickPuz(70043, 0, 71015);
    EXPECT_EQ(Did(), Lines{"BagRelHel()"});
    EXPECT_EQ(Faults(), Lines{});
}

// Each row runs twice on a fresh act, first with a free hand and then holding the nozzle, which no
// object here accepts. The keys each set 72009 to 1 because every row starts with none taken.
TEST_F(Act7Clicks, FreeHandObjectsActAndDropAHeldItemInstead) {
    struct Case {
        const char* what;
        std::int32_t object, area, location;
        std::vector<std::string> did;
    };
    const Case cases[] = {
        {"70001", 70001, 0, 7070203, {"PuzSetAct(71002, 1, 1)", "SouPla(73002, 1)"}},
        {"the stick", 70003, 0, 7070204, {"BagAdd(70003)", "ObjPreHid(70003)", "ObjSetAccOff(70003)"}},
        {"70004 before the stick was used: dead end", 70004, 0, 7070204,
         {"CinPla(\"A07S02S03_AN063\", 0)", "PuzSetAct(71009, 1, 1)"}},
        {"the oil lamp", 70007, 0, 7070301, {"BagAdd(70007)", "ObjPreHid(70007)", "ObjSetAccOff(70007)"}},
        {"the star key", 70009, 0, 7070301,
         {"VarSetByte(72009, 1)", "BagAdd(70009)", "ObjPreHid(70009)", "ObjSetAccOff(70009)"}},
        {"the bellows", 70010, 0, 7070301,
         {"VarSetByte(99808, 1)", "BagAdd(70010)", "ObjPreHid(70010)", "ObjSetAccOff(70010)"}},
        {"the way to the slots", 70013, 0, 7070201,
         {"VarSetByte(99809, 1)", "ObjPreHid(70041)", "ObjSetAccOff(70047)", "PuzSetAct(71001, 1, 1)"}},
        {"70019", 70019, 0, 7070203, {"PuzSetAct(71005, 1, 1)", "SouPla(73003, 1)"}},
        {"70020", 70020, 0, 7070204, {"PuzSetAct(71007, 1, 1)", "SouPla(73001, 1)"}},
        {"70021", 70021, 0, 7070204, {"VarLisAdd(39)", "VarLisAdd(40)", "PuzSetAct(71008, 1, 1)", "TimSta(0, 500)"}},
        {"70023", 70023, 0, 71002,
         {"CinPla(\"A07S02S03_AN064\", 0)", "ObjPreHid(70001)", "ObjSetAccOff(70001)", "ObjSetAccOff(70023)",
          "ObjSetAccOn(70024)", "PuzSetAct(71003, 1, 1)", "TimSta(1, 500)"}},
        {"70024", 70024, 0, 7070203, {"PuzSetAct(71003, 1, 1)", "TimSta(1, 500)"}},
        {"back to act 4", 70026, 0, 7070201,
         {"A04KeywordChosen(0)", "RotSetAlp(4040102, 0)", "RotSetAct(4040102, 1, 1)"}},
        {"70029", 70029, 0, 71004, {"ObjPreSho(70029)", "ObjSetAccOff(70029)", "ObjSetAccOn(70030)"}},
        {"70030", 70030, 0, 71004,
         {"ObjPreHid(70029)", "ObjPreSho(70030)", "ObjPreSho(70046, 0)", "ObjSetAccOff(70030)",
          "ObjSetAccOn(70031)"}},
        {"70031 on the close-up", 70031, 0, 71004,
         {"ObjPreHid(70030)", "ObjPreSho(70031)", "ObjPreHid(70046, 0)", "ObjPreSho(70046, 1)", "ObjSetAccOn(70005)",
          "RotSetMovRanOff(7070203, 2, 2)", "CinPla(\"A07S02S03_AN070a\", 0)", "PuzSetAct(71011, 1, 1)"}},
        {"70031 on the node", 70031, 1, 7070203, {"PuzSetAct(71011, 1, 1)"}},
        {"the crescent key", 70032, 0, 71011,
         {"VarSetByte(72009, 1)", "ObjSetAccOff(70031)", "ObjSetAccOff(70032)", "ObjPreSho(70032)",
          "BagAdd(70032)"}},
        {"the cross key", 70036, 0, 71003,
         {"BagAdd(70036)", "VarSetByte(72009, 1)", "ObjPreSho(70036)", "ObjSetAccOff(70036)",
          "ObjSetAccOff(70024)"}},
        {"the way to the items", 70047, 0, 71001, {"PuzSetAct(71015, 1, 1)"}},
        {"an object of the act that no table names", 70042, 0, 71001, {}},
        {"an object of another act", 41000, 0, 7070201, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        Calls();
        // Close-ups have five digits and nodes seven, so one million tells which kind of click to
        // send: 71002 is a close-up, 7070203 a node.
        if (c.location < 1000000) ClickPuz(c.object, c.area, c.location);
        else ClickRot(c.object, c.area, c.location);
        EXPECT_EQ(DidInAct7(), c.did);
        // The same with an item in the hand: only dropped.
        Again();
        Hold(kNozzle);
        Calls();
        if (c.location < 1000000) ClickPuz(c.object, c.area, c.location);
        else ClickRot(c.object, c.area, c.location);
        // Rows without calls expect none here either: an object the act does not handle leaves the
        // held item alone. The others drop it and do nothing else, so the unfiltered record is
        // enough.
        EXPECT_EQ(Did(), c.did.empty() ? Lines{} : Lines{"BagRelHel()"});
    }
}

// With 72001 at 1 the same click that is a dead end in the table above opens the way instead. It
// also clears 72006, which lets timer 1 play its scene at the next tick.
TEST_F(Act7Clicks, TheWayDownOpensOnceTheStickWasUsedInActFour) {
    SetByte(72001, 1);
    ClickRot(70004, 0, 7070204);
    EXPECT_EQ(Did(), (Lines{"RotSetMovRanOn(7070204, 0, 1)", "ObjPreSho(70007)", "ObjPreSho(70004)",
                            "ObjSetAccOff(70004)", "VarSetByte(72006, 0)"}));
    EXPECT_EQ(On(70004), Ids{});
    EXPECT_EQ(Faults(), Lines{});
}

// Byte 72007 keeps one bit for each item: 1 for 70043, 2 for 70044 and 4 for 70045. Giving 70043
// twice leaves 1, 70045 makes it 5 and 70044 makes it 7, the value at which the dialogues stop
// returning to the node.
TEST_F(Act7Clicks, TheFigureTakesEachItemOnceItsHotSpotIsOn) {
    struct Step {
        std::int32_t held;
        std::vector<std::string> did;
        std::int32_t used;
    };
    const Step steps[] = {
        {70043, {"VarSetByte(72007, 1)", "PuzSetAct(71013, 1, 1)", "SouPla(73004, 1)", "BagRelHel()"}, 1},
        {70043, {"VarSetByte(72007, 1)", "PuzSetAct(71013, 1, 1)", "SouPla(73004, 1)", "BagRelHel()"}, 1},
        {70045, {"VarSetByte(72007, 5)", "PuzSetAct(71013, 1, 1)", "SouPla(73006, 1)", "BagRelHel()"}, 5},
        {kChisel, {"BagRelHel()"}, 5},
        {70044, {"VarSetByte(72007, 7)", "PuzSetAct(71013, 1, 1)", "SouPla(73005, 1)", "BagRelHel()"}, 7},
        {0, {}, 7},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.held);
        if (s.held) Hold(s.held);
        Calls();
        ClickRot(70011, 0, 7070201);
        // The calls are copied before Quiet() runs, so that nothing it does can change the list
        // compared below.
        const Lines did = Did();
        // The dialogue stopped unheard, so the next one starts afresh.
        Quiet();
        EXPECT_EQ(did, s.did);
        EXPECT_EQ(Byte(72007), s.used);
        EXPECT_EQ(Held(), 0);
    }
    // The items stay in the bag.
    for (std::int32_t item : {70043, 70044, 70045}) EXPECT_TRUE(app->BagIsIn(item)) << item;
    EXPECT_EQ(Faults(), Lines{});
}

// Either order takes both parts out of the bag and puts 70051 in, and spaces 4 and 7 behave alike.
// Any other pair, an item on itself included, changes nothing.
TEST_F(Act7Clicks, TheBellowsAndTheNozzleCombineInEitherOrderInActsFourAndSeven) {
    // The handler table's entries for spaces 4 and 7, through the bag's
    // report of an item used on another.
    struct Case {
        const char* what;
        std::int32_t space, held, previous;
        bool combined;
    };
    const Case cases[] = {
        {"nozzle on the bellows in act 7", 7, kNozzle, kBellows, true},
        {"bellows on the nozzle in act 7", 7, kBellows, kNozzle, true},
        {"nozzle on the bellows in act 4", 4, kNozzle, kBellows, true},
        {"bellows on the nozzle in act 4", 4, kBellows, kNozzle, true},
        // The bag reports an item clicked on itself as used on itself.
        {"the bellows on itself", 7, kBellows, kBellows, false},
        {"the nozzle on itself", 4, kNozzle, kNozzle, false},
        {"the bellows picked up", 7, kBellows, 0, false},
        {"the chisel on the bellows", 7, kChisel, kBellows, false},
        {"the modified bellows on the nozzle", 7, kModified, kNozzle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        // The current space decides which handler gets the bag's report, so it is set after
        // Again(), which opens act 7 anew.
        app->SetSpaceSoft(c.space);
        app->BagAdd(kBellows);
        app->BagAdd(kNozzle);
        app->BagAdd(kChisel);
        Calls();
        app->BagUseEvent(c.held, c.previous);
        const Lines did = Did();
        if (c.combined) {
            EXPECT_EQ(did, (Lines{"BagRem(70010)", "BagRem(70050)", "BagAdd(70051)"}));
        } else {
            EXPECT_EQ(did, Lines{});
        }
        // The modified bellows are never put in the bag beforehand, even in the row that holds
        // them, so finding them here can only come from combining.
        EXPECT_EQ(app->BagIsIn(kModified), c.combined);
        EXPECT_EQ(app->BagIsIn(kBellows), !c.combined);
        EXPECT_EQ(app->BagIsIn(kNozzle), !c.combined);
        EXPECT_EQ(Faults(), Lines{});
    }
}
