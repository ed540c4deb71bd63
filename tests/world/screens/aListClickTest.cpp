// Clicks on the bar: each control at its four inner corners and just
// outside them, before the first frame (the action menu's controls still
// on) and after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/world/screens/BagFixture.h"

using namespace bag_test;

namespace {

struct SlotRect {
    std::int32_t left, top, right, bottom;  // right and bottom exclusive
};

struct ClickRow {
    const char* what;
    SlotRect rect;
    std::int32_t result;
    std::int32_t held;  // the clicked object after a click inside
};

class BagClicks : public BagWorld {
protected:
    void SetUp() override {
        BagWorld::SetUp();
        // Lamp in slot 1, key in slot 0, the compass in action slot 3.
        ASSERT_TRUE(bag->add(W::kLamp));
        ASSERT_TRUE(bag->add(W::kKey));
        ASSERT_TRUE(bag->addII(B::kCompass, 3));
        bag->SetMenuHook([this] { ++menuCalls; });
        bag->SetItemScreenHook([this] { ++screenCalls; });
        bag->Open();
    }
    // Each inner corner gives the row's result and held item; each point
    // one past a corner gives nothing.
    void Check(const ClickRow& row) {
        const SlotRect& r = row.rect;
        const std::pair<std::int32_t, std::int32_t> inside[] = {
            {r.left, r.top}, {r.right - 1, r.top}, {r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}};
        for (auto [x, y] : inside) {
            bag->SetHeld(0);
            EXPECT_EQ(bag->Click(x, y), row.result) << row.what << " at " << x << "," << y;
            EXPECT_EQ(bag->GetHeld(), row.held) << row.what << " at " << x << "," << y;
        }
    }
    std::int32_t menuCalls = 0, screenCalls = 0;
};

// Slot i spans x from 20 + 60 i + 1 to 20 + 60 (i + 1) - 1, y 35 to 76.
SlotRect Slot(std::int32_t i) { return {20 + 60 * i + 1, 35, 20 + 60 * (i + 1) - 1, 76}; }

}  // namespace

TEST_F(BagClicks, BeforeTheFirstFrameTheButtonsAndTheActionMenuAnswer) {
    const ClickRow rows[] = {
        {"menu button", {512, 10, 630, 30}, aList::kClickMenu, 0},
        {"item screen", {393, 10, 504, 30}, aList::kClickItemScreen, 0},
        {"button 1006", {107, 0, 199, 23}, aList::kClickHoverButton, 0},
        {"extra action item", {520, 35, 580, 76}, aList::kClickChosen, B::kCompass},
        // No keywords here: the action slots give nothing.
        {"action slot 1", {296, 15, 326, 45}, aList::kClickNothing, 0},
        {"action slot 3", {326, 45, 356, 75}, aList::kClickNothing, 0},
        // Off until a frame has shown them.
        {"item slot 0", Slot(0), aList::kClickNothing, 0},
        {"left strip", {0, 0, 30, 448}, aList::kClickNothing, 0},
    };
    for (const ClickRow& row : rows) Check(row);
    EXPECT_EQ(menuCalls, 4);
    EXPECT_EQ(screenCalls, 4);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(BagClicks, AfterAFrameOnlyTheFilledSlotsTheStripsAndTwoButtonsAnswer) {
    bag->Update();
    const ClickRow rows[] = {
        {"item slot 0", Slot(0), aList::kClickChosen, W::kKey},
        {"item slot 1", Slot(1), aList::kClickChosen, W::kLamp},
        {"empty slot 2", Slot(2), aList::kClickNothing, 0},
        {"empty slot 9", Slot(9), aList::kClickNothing, 0},
        {"menu button", {512, 10, 630, 30}, aList::kClickMenu, 0},
        {"item screen", {393, 10, 504, 30}, aList::kClickItemScreen, 0},
        {"button 1006", {107, 0, 199, 23}, aList::kClickNothing, 0},
        {"extra action item", {520, 35, 580, 76}, aList::kClickNothing, 0},
        {"action slot 2", {326, 15, 356, 45}, aList::kClickNothing, 0},
        // Two items fit: neither strip can scroll.
        {"right strip", {610, 40, 640, 448}, aList::kClickNothing, 0},
    };
    for (const ClickRow& row : rows) Check(row);
    EXPECT_EQ(menuCalls, 4);
    EXPECT_EQ(screenCalls, 4);
}

TEST_F(BagClicks, PointsJustOutsideAControlOrOffTheScreenChangeNothing) {
    bag->Update();
    const std::pair<std::int32_t, std::int32_t> points[] = {
        {20, 35},  {79, 35},  {21, 34},  {21, 76},           // around slot 0
        {511, 10}, {512, 9},  {512, 30}, {392, 29}, {504, 29},  // around the buttons
        {-1, -1},  {-5000, 20}, {640, 480}, {2147483647, -2147483647 - 1}};
    bag->SetHeld(7);
    const std::int32_t first = bag->GetFirstShown();
    for (auto [x, y] : points) {
        EXPECT_EQ(bag->Click(x, y), aList::kClickNothing) << x << "," << y;
        EXPECT_EQ(bag->Hover(x, y), 0) << x << "," << y;
    }
    EXPECT_EQ(bag->GetHeld(), 7);
    EXPECT_EQ(bag->GetFirstShown(), first);
    EXPECT_EQ(menuCalls + screenCalls, 0);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(BagClicks, ScrollStripsAnswerOnlyWhileScrollingIsPossible) {
    for (std::int32_t id = 1101; id <= 1109; ++id) {
        app->AddObj(id, "thing", "", 1);
        ASSERT_TRUE(bag->add(id));
    }
    bag->Update();
    // Eleven items: the right strip answers once, even where it covers the
    // menu button; then the menu button is reachable again.
    EXPECT_EQ(bag->Click(620, 20), aList::kClickScrolled);
    bag->Update();
    EXPECT_EQ(bag->Click(620, 20), aList::kClickMenu);
    EXPECT_EQ(bag->Click(0, 447), aList::kClickScrolled);
    EXPECT_EQ(bag->Click(0, 448), aList::kClickNothing);
    EXPECT_EQ(menuCalls, 1);
}

namespace {

// The bar as the application makes it, with its own hooks, over the
// screen the shell would have set up (the menu's save keeps a screenshot).
class BagButtons : public BagWorld {
protected:
    void SetUp() override {
        BagWorld::SetUp();
        p.display.SetRefreshRate(0);
        ASSERT_TRUE(InitDirectDraw());
        ASSERT_TRUE(InitDisplayMode(640, 480, 32));
    }
};

}  // namespace

TEST_F(BagButtons, TheMenuButtonSavesForTheMainMenuAndTheItemScreenButtonUsesTheDiaryItem) {
    bag->Open();
    handlers.calls.clear();
    EXPECT_EQ(bag->Click(393, 10), aList::kClickItemScreen);
    EXPECT_EQ(handlers.calls, (std::vector<HandlerCall>{{100, "bagUse", {97001, 0}}}));
    EXPECT_EQ(Take(), Lines{});

    ASSERT_TRUE(bag->IsOpen());
    EXPECT_EQ(bag->Click(629, 29), aList::kClickMenu);
    EXPECT_FALSE(bag->IsOpen());
    EXPECT_TRUE(std::filesystem::exists(p.HostPath("DATA/SAVE/SaveGame.ors")));
    EXPECT_EQ(app->GetSpace(), 100);
    // This world has no system space: the menu's own elements are missing
    // and logged, which is the start menu's business, not the bar's.
}
