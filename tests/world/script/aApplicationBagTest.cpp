// Releasing the item held on the cursor, with and without a bag.
#include <gtest/gtest.h>

#include "engine/animation/aCursorHandler.h"
#include "tests/world/script/ScriptRowsFixture.h"
#include "world/screens/aList.h"

using namespace script_rows;

TEST_F(ScriptRows, ReleasingWithoutABagStillDropsTheHeldCursors) {
    // An empty cursor list: the deletion selects cursor 50, which says that
    // it ran.
    Access::Cur(*app) = std::make_unique<aCursorHandler>();
    EXPECT_TRUE(app->BagRelHel());
    EXPECT_EQ(errors.Lines(), Lines{Line("aCursorHandler::Set -> ID does not exist -> ", 50)});
}

TEST_F(ScriptRows, ReleasingTheHeldItemRemembersItAsTheLastHeld) {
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
    EXPECT_EQ(errors.Lines(), Lines{});
    Access::Bag(*app) = nullptr;
}
