// A click on an item in the open bag with the acts' handler table installed:
// the act's own handler runs first, then the system space's, and then the
// hand empties or keeps the item as the player's input gives it.
#include <functional>
#include <type_traits>

#include "scripts/GameHandlerTable.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tests/world/input/InputFixture.h"

namespace {

class GameBagUse : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        app->SetHandlers(GameHandlerTable());
        // The act's entry writes its call where the recording system space
        // writes, before running the table's handler.
        auto& slot = aApplicationTestAccess::Handlers(*app).acts[0].bagUse;
        auto inner = slot;
        slot = [this, inner](aApplication& a, std::int32_t held, std::int32_t previous) {
            handlers.calls.push_back({1, "bagUse", {held, previous}});
            inner(a, held, previous);
        };
    }
};

}  // namespace

TEST_F(GameBagUse, TheActsHandlerRunsFirstThenTheHandEmptiesOrKeepsTheItem) {
    ShowDesk();
    ASSERT_TRUE(app->BagAdd(IW::kTaker));
    ASSERT_TRUE(app->BagAdd(IW::kKeyed));  // slot 0: the newest
    Bag().Open();
    // Nothing was held: the clicked item stays in the hand.
    Click(50, 50);
    EXPECT_EQ(Take("bagUse"), (Calls{{1, "bagUse", {IW::kKeyed, 0}}, {100, "bagUse", {IW::kKeyed, 0}}}));
    EXPECT_EQ(app->BagGetHel(), IW::kKeyed);
    // The held item clicked again: the hand empties.
    Click(50, 50);
    EXPECT_EQ(Take("bagUse"),
              (Calls{{1, "bagUse", {IW::kKeyed, IW::kKeyed}}, {100, "bagUse", {IW::kKeyed, IW::kKeyed}}}));
    EXPECT_EQ(app->BagGetHel(), 0);
    // Another item used on the held one: the hand empties too.
    Click(50, 50);
    Take();
    Click(110, 50);
    EXPECT_EQ(Take("bagUse"),
              (Calls{{1, "bagUse", {IW::kTaker, IW::kKeyed}}, {100, "bagUse", {IW::kTaker, IW::kKeyed}}}));
    EXPECT_EQ(app->BagGetHel(), 0);
}
