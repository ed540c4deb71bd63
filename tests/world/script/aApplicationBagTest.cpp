// The bag rows of the script interface, with and without a bag.
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/aCursorHandler.h"
#include "tests/world/screens/BagFixture.h"
#include "tests/world/script/ScriptRowsFixture.h"
#include "world/screens/aList.h"
#include "world/screens/aList2.h"

using namespace script_rows;

// The fixture gives the application no bag, so the cursor line is the only trace the release
// leaves.
TEST_F(ScriptRows, ReleasingWithoutABagStillDropsTheHeldCursors) {
    // An empty cursor list: the deletion selects cursor 50, which says that
    // it ran.
    Access::Cur(*app) = std::make_unique<aCursorHandler>();
    EXPECT_TRUE(app->BagRelHel());
    EXPECT_EQ(errors.Lines(), Lines{Line("aCursorHandler::Set -> ID does not exist -> ", 50)});
}

// Each release moves the held id into the last held one, whatever it is. Holding 7, the first
// release leaves 0 held and 7 as the last; the second moves that 0 on, so the last becomes 0.
TEST_F(ScriptRows, ReleasingTheHeldItemRemembersItAsTheLastHeld) {
    // A local that the application only borrows through the pointer set below.
    aList bag;
    Access::Bag(*app) = &bag;
    bag.SetHeld(7);
    EXPECT_TRUE(app->BagIsHel());
    EXPECT_EQ(app->BagGetHel(), 7);
    EXPECT_TRUE(app->BagRelHel());
    EXPECT_FALSE(app->BagIsHel());
    EXPECT_EQ(app->BagGetHel(), 0);
    EXPECT_EQ(bag.GetLastHeld(), 7);
    // An empty hand released again forgets the last one.
    EXPECT_TRUE(app->BagRelHel());
    EXPECT_EQ(bag.GetLastHeld(), 0);
    // No cursor list is installed here, unlike in the test above, and the releases log nothing.
    EXPECT_EQ(errors.Lines(), Lines{});
    // The application belongs to the fixture and lives longer than the local bag, so the pointer
    // must be cleared before the test body ends.
    Access::Bag(*app) = nullptr;
}

// ---- with the bag the start-up makes ----

namespace {

// Adds nothing to the bag world; it gives these tests a suite name of their own.
class BagRowsWithABag : public bag_test::BagWorld {};

}  // namespace

// The rows share one bag and build on each other, so their order matters. The lamp is added twice,
// yet one BagRem is enough for BagIsIn to answer false. Unknown ids are refused with a line, while
// removing a known object that is not in the bag succeeds silently.
TEST_F(BagRowsWithABag, TheRowsReachTheBagInTurn) {
    using bag_test::Line;
    namespace W = ScriptTestWorld;
    // One call with its result and the exact lines it logs; an empty list demands silence.
    struct Row {
        const char* what;
        std::function<bool(aApplication&)> call;
        bool result;
        Lines lines;
    } rows[] = {
        {"BagAdd(0)", [](aApplication& a) { return a.BagAdd(0); }, false,
         {Line("aApplication::BagAdd -> Wrong ID -> Can not be zero")}},
        {"BagAdd(999)", [](aApplication& a) { return a.BagAdd(999); }, false,
         {Line("aApplication::BagAdd -> Object ID des not  exist ->", 999)}},
        {"BagAdd(lamp)", [](aApplication& a) { return a.BagAdd(W::kLamp); }, true, {}},
        {"BagAdd(lamp) again", [](aApplication& a) { return a.BagAdd(W::kLamp); }, true, {}},
        {"BagAdd(key)", [](aApplication& a) { return a.BagAdd(W::kKey); }, true, {}},
        {"BagIsIn(lamp)", [](aApplication& a) { return a.BagIsIn(W::kLamp); }, true, {}},
        {"BagIsIn(999)", [](aApplication& a) { return a.BagIsIn(999); }, false,
         {Line("aApplication::BagIsIn -> Object ID des not  exist ->", 999)}},
        {"BagRem(lamp)", [](aApplication& a) { return a.BagRem(W::kLamp); }, true, {}},
        {"BagIsIn(lamp) after", [](aApplication& a) { return a.BagIsIn(W::kLamp); }, false, {}},
        // Asked, not there: still true.
        {"BagRem(lamp) again", [](aApplication& a) { return a.BagRem(W::kLamp); }, true, {}},
        {"BagRem(999)", [](aApplication& a) { return a.BagRem(999); }, false,
         {Line("aApplication::BagRem -> Object ID des not  exist ->", 999)}},
        {"BagIsIn(key)", [](aApplication& a) { return a.BagIsIn(W::kKey); }, true, {}},
        {"BagRemAll", [](aApplication& a) { return a.BagRemAll(); }, true, {}},
        {"BagIsIn(key) after", [](aApplication& a) { return a.BagIsIn(W::kKey); }, false, {}},
        {"BagRemAllII", [](aApplication& a) { return a.BagRemAllII(); }, true, {}},
    };
    // Put in directly, before any row runs, so that there is an entry to be gone when the action
    // count is read after the last row.
    bag->addII(W::kKey, 1);
    for (const Row& row : rows) {
        EXPECT_EQ(row.call(*app), row.result) << row.what;
        // Take also empties the log, so a row never sees the lines of the one before.
        EXPECT_EQ(Take(), row.lines) << row.what;
    }
    EXPECT_EQ(bag->GetActionCount(), 0u);
}

TEST_F(BagRowsWithABag, ReleasingHandsTheLastHeldIdOnAndTheModeTwoCloseUpClosesTheBar) {
    using bag_test::Line;
    namespace W = ScriptTestWorld;
    // Each release that goes through selects cursor 50, which this world's cursor list does not
    // have, so this line serves as proof of the release.
    const Lines cursor = {Line("aCursorHandler::Set -> ID does not exist -> ", 50)};
    bag->SetHeld(W::kKey);
    EXPECT_TRUE(app->BagIsHel());
    EXPECT_EQ(app->BagGetHel(), W::kKey);
    EXPECT_TRUE(app->BagRelHel());
    EXPECT_EQ(bag->GetLastHeld(), W::kKey);
    EXPECT_FALSE(app->BagIsHel());
    EXPECT_EQ(Take(), cursor);

    bag->SetHeld(W::kLamp);
    // Opened first, so that IsOpen can show that the mode change closed it.
    bag->Open();
    // Switching the desk to mode 2 does three things to the bag: it closes the bar, lets go of the
    // held lamp and remembers the lamp as the last held.
    EXPECT_TRUE(app->PuzSetMod(W::kDesk, 2, W::kLamp));
    EXPECT_FALSE(bag->IsOpen());
    EXPECT_EQ(bag->GetHeld(), 0);
    EXPECT_EQ(bag->GetLastHeld(), W::kLamp);
    EXPECT_EQ(Take(), cursor);
    // Already restricted: nothing happens, no line.
    bag->SetHeld(W::kKey);
    // The desk is already in mode 2, so the call answers false and the key stays in the hand.
    EXPECT_FALSE(app->PuzSetMod(W::kDesk, 2, W::kLamp));
    EXPECT_EQ(bag->GetHeld(), W::kKey);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(BagRowsWithABag, TheClickedObjectMustBeAnObjectOfTheWorld) {
    namespace W = ScriptTestWorld;
    EXPECT_TRUE(aList2::SetObjectClicked(W::kKey));
    EXPECT_EQ(bag->GetHeld(), W::kKey);
    // A refused id leaves the held one as it was, and the single line taken below belongs to this
    // call.
    EXPECT_FALSE(aList2::SetObjectClicked(999));
    EXPECT_EQ(bag->GetHeld(), W::kKey);
    EXPECT_EQ(Take(), Lines{bag_test::Line("aList2::SetObjectClicked -> Object ID does not exist ->", 999)});
}
