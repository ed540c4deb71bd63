// The bag's items and action slots: order, duplicates, scrolling, removal.
#include <gtest/gtest.h>

#include <vector>

#include "tests/world/screens/BagFixture.h"
#include "world/model/aObject.h"
#include "world/tools/StateDump.h"

using namespace bag_test;

namespace {

// Items and Actions read the bag through its public getters, in slot order. An empty action slot
// reads as 0.
class BagItems : public BagWorld {
protected:
    std::vector<std::int32_t> Items() const {
        std::vector<std::int32_t> ids;
        for (std::size_t i = 0; i < bag->GetItemCount(); ++i) ids.push_back(bag->GetItemId(i));
        return ids;
    }
    std::vector<std::int32_t> Actions() const {
        std::vector<std::int32_t> ids;
        for (std::size_t i = 0; i < bag->GetActionCount(); ++i) ids.push_back(bag->GetActionId(i));
        return ids;
    }
    // Eleven objects of their own in the bag, 1101 the newest.
    void FillEleven() {
        // Counting down makes 1101 the last one added and so the first in the bag, with the order
        // running 1101 to 1111 from slot 0.
        for (std::int32_t id = 1111; id >= 1101; --id) {
            app->AddObj(id, "thing", "", 1);
            ASSERT_TRUE(bag->add(id));
        }
    }
    const aHotSpot& RightStrip() const { return Control(aList::kScrollRight, aList::kScrollRight); }
    // The pointer resting on the right strip, one frame.
    void RestOnRight(std::uint32_t ms) {
        // The clock moves before the hover and the frame, so both see the new time when the scroll
        // period is measured.
        p.clock.Advance(ms);
        bag->Hover(620, 200);
        bag->Update();
    }
};

}  // namespace

TEST_F(BagItems, NewestFirstADuplicateIgnoredAnUnknownIdLogged) {
    ASSERT_EQ(registrationLines, Lines{});
    EXPECT_TRUE(bag->add(W::kLamp));
    EXPECT_TRUE(bag->add(W::kKey));
    // Adding an item already held succeeds but does not move it to the front: the key stays first.
    EXPECT_TRUE(bag->add(W::kLamp));
    EXPECT_FALSE(bag->add(999));
    EXPECT_EQ(Items(), (std::vector<std::int32_t>{W::kKey, W::kLamp}));
    EXPECT_TRUE(bag->isIn(W::kLamp));
    EXPECT_FALSE(bag->isIn(999));
    // A single line: asking isIn about an unknown id logs nothing, only adding it does.
    EXPECT_EQ(Take(), Lines{Line("aList::add -> ObjPtr == NULL", 999)});
}

TEST_F(BagItems, ElevenItemsScrollOncePerPeriodWhileThePointerRestsOnTheStrip) {
    // Eleven items over ten slots leave exactly one step to scroll, from first shown 0 to 1.
    FillEleven();
    bag->Open();
    bag->Update();
    EXPECT_EQ(bag->GetFirstShown(), 0);
    EXPECT_TRUE(RightStrip().GetActive());
    EXPECT_FALSE(Control(aList::kScrollLeft, aList::kScrollLeft).GetActive());

    // Not before the period has passed since the last step.
    const std::uint32_t sinceLast = p.clock.Now() - bag->GetLastScroll();
    // Brings the time since the last step to 499 ms, one short of the period: with 120 gone it
    // waits 379. The guard keeps the unsigned subtraction from wrapping. If 500 or more have
    // passed already, the next single millisecond is enough to scroll.
    if (sinceLast < 500) {
        RestOnRight(499 - sinceLast);
        EXPECT_EQ(bag->GetFirstShown(), 0);
    }
    RestOnRight(1);
    EXPECT_EQ(bag->GetFirstShown(), 1);
    EXPECT_EQ(bag->GetLastScroll(), p.clock.Now());
    // The second item is in slot 0: nothing more to bring in.
    EXPECT_FALSE(RightStrip().GetActive());
    EXPECT_TRUE(Control(aList::kScrollLeft, aList::kScrollLeft).GetActive());
    // Four whole periods pass without effect because the strip is off at the end of the list.
    RestOnRight(2000);
    EXPECT_EQ(bag->GetFirstShown(), 1);

    // Clicks: a strip that is off never answers; one still on from the
    // last frame answers only while there is something to bring in.
    EXPECT_EQ(bag->Click(620, 200), aList::kClickNothing);
    EXPECT_EQ(bag->Click(10, 200), aList::kClickScrolled);
    EXPECT_EQ(bag->GetFirstShown(), 0);
    // No frame ran since the previous click, so the left strip is still on; the click is refused
    // because the first item is already shown.
    EXPECT_EQ(bag->Click(10, 200), aList::kClickNothing);
    EXPECT_EQ(bag->GetFirstShown(), 0);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(BagItems, RemovalResetsTheScrollOnlyWhenTheRestFits) {
    FillEleven();
    // A twelfth item gives two steps of scrolling, needed to tell a kept position from a reset
    // one.
    app->AddObj(1112, "thing", "", 1);
    ASSERT_TRUE(bag->add(1112));
    bag->Open();
    bag->Update();
    bag->Click(620, 200);
    bag->Update();
    bag->Click(620, 200);
    ASSERT_EQ(bag->GetFirstShown(), 2);
    EXPECT_TRUE(bag->rem(1105));
    // The reset goes by the number of items alone: eleven exceed the ten slots and keep position
    // 2, ten do not and go back to 0.
    EXPECT_EQ(bag->GetFirstShown(), 2) << "eleven left, more than the slots";
    EXPECT_FALSE(bag->rem(1105));
    EXPECT_TRUE(bag->rem(1101));
    EXPECT_EQ(bag->GetFirstShown(), 0) << "ten left fit the slots";
    EXPECT_EQ(bag->GetItemCount(), 10u);
    // Adding beyond the slots shows the newest again.
    ASSERT_TRUE(bag->add(W::kLamp));
    // The strip is switched by a frame, so one must run after the lamp makes eleven before the
    // click can scroll.
    bag->Update();
    ASSERT_EQ(bag->Click(620, 200), aList::kClickScrolled);
    ASSERT_TRUE(bag->add(W::kKey));
    EXPECT_EQ(bag->GetFirstShown(), 0);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(BagItems, ActionSlotsArePaddedReplacedAndEndAtSlotThree) {
    EXPECT_TRUE(bag->addII(W::kKey, 2));
    // Setting slot 2 of an empty menu fills slots 0 and 1 with 0, so an index into the list is
    // always the slot number.
    EXPECT_EQ(Actions(), (std::vector<std::int32_t>{0, 0, W::kKey}));
    EXPECT_TRUE(bag->addII(W::kLamp, 2));
    EXPECT_TRUE(bag->addII(B::kCompass, 0));
    EXPECT_EQ(Actions(), (std::vector<std::int32_t>{B::kCompass, 0, W::kLamp}));
    EXPECT_EQ(Take(), Lines{});

    EXPECT_FALSE(bag->addII(W::kKey, 4));
    EXPECT_FALSE(bag->addII(W::kKey, -1));
    EXPECT_FALSE(bag->addII(999, 3));
    // A refused call changes nothing, not even the length: the unknown object for the valid slot 3
    // adds no padding.
    EXPECT_EQ(Actions(), (std::vector<std::int32_t>{B::kCompass, 0, W::kLamp}));
    EXPECT_EQ(Take(), (Lines{"Error 0: Only four items allowed in Action menu!",
                             "Error 0: Only four items allowed in Action menu!",
                             Line("aList::addII -> ObjPtr == NULL", 999)}));
    EXPECT_TRUE(bag->remAllII());
    EXPECT_EQ(bag->GetActionCount(), 0u);
}

TEST_F(BagItems, RemovingAnObjectFromTheWorldTakesItOutOfTheItemsTheSlotsAndTheHand) {
    ASSERT_TRUE(bag->add(W::kLamp));
    ASSERT_TRUE(bag->add(W::kKey));
    ASSERT_TRUE(bag->addII(W::kKey, 1));
    ASSERT_TRUE(bag->addII(W::kLamp, 0));
    bag->SetHeld(W::kKey);
    handlers.calls.clear();
    EXPECT_TRUE(app->RemObj(W::kKey));
    EXPECT_EQ(Items(), std::vector<std::int32_t>{W::kLamp});
    // The item list closes up, but the action slot is only set to 0, so the other slots keep their
    // places.
    EXPECT_EQ(Actions(), (std::vector<std::int32_t>{W::kLamp, 0}));
    EXPECT_EQ(bag->GetHeld(), 0);
    // The hand is emptied, yet the bag still remembers which item it held last.
    EXPECT_EQ(bag->GetLastHeld(), W::kKey);
    // The held item is left alone when another object goes.
    bag->SetHeld(W::kLamp);
    EXPECT_TRUE(app->RemObj(B::kPebble));
    EXPECT_EQ(bag->GetHeld(), W::kLamp);
    // The release picks the plain cursor, which this world does not have.
    EXPECT_EQ(Take(), Lines{Line("aCursorHandler::Set -> ID does not exist -> ", 50)});
}

TEST_F(BagItems, TheStateDumpListsTheItemsFromTheFirstSlotOn) {
    ASSERT_TRUE(bag->add(W::kLamp));
    ASSERT_TRUE(bag->add(W::kKey));
    bag->SetHeld(W::kLamp);
    // The expected text includes the dump's line breaks and indentation, so a change of layout
    // fails here as well as a change of order.
    const std::string dump = StateDumpText(app.get());
    const std::string expected = "\"items\": [\n      " + std::to_string(W::kKey) + ",\n      " +
                                 std::to_string(W::kLamp) + "\n    ],\n    \"held\": " + std::to_string(W::kLamp);
    EXPECT_NE(dump.find(expected), std::string::npos) << dump;
}
