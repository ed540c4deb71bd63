// The list view on the system space's save screen: its set-up through the
// script operation and their failure lines, the hot spots of both layouts,
// adding and removing items, drawing (buttons, lines, marks, the chosen
// item's picture), the event codes of clicks and moves, its pixels, and an
// object deleted while it is listed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/aAnimationImage.h"
#include "engine/animation/aCursor.h"
#include "engine/animation/aCursorHandler.h"
#include "engine/animation/aImageHandle.h"
#include "engine/video/aText.h"
#include "tests/support/FakeImageFiles.h"
#include "tests/support/ListTestWorld.h"
#include "tests/support/RecordingVideoDevice.h"
#include "world/app/aApplication.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/screens/aVisualObjectList.h"

namespace L = ListTestWorld;
using Lines = std::vector<std::string>;

namespace {

// Edges in the order left, top, right, bottom. The defaulted comparison lets EXPECT_EQ check a
// whole hot spot in one line.
struct SpotRect {
    std::int32_t left, top, right, bottom;
    bool operator==(const SpotRect&) const = default;
};

SpotRect RectOf(const aHotSpot& h) { return {h.GetLeft(), h.GetTop(), h.GetRight(), h.GetBottom()}; }

// One flag per hot spot in the list's own order: up button, down button, then the slots, so slot s
// is at index s + 2.
std::vector<std::uint8_t> Actives(const aVisualObjectList& list) {
    std::vector<std::uint8_t> out;
    for (const auto& h : list.GetHotSpots()) out.push_back(h->GetActive());
    return out;
}

// Runs each test on the save list of a freshly set up world. The list belongs to that world and
// the fixture only borrows the pointer, so a test that clears the world must not touch it
// afterwards.
class ListView : public ListWorld {
protected:
    void SetUp() override {
        // The base set-up has to come first, because List() looks the save list up in the world it
        // builds.
        ListWorld::SetUp();
        list = List();
        ASSERT_NE(list, nullptr);
        // A list that is off neither draws nor takes hits, so the tests would see nothing without
        // this.
        list->on = 1;
    }
    // n objects 7001.. named "Item<k>" with icon "i<k>", listed in order, so
    // the last is on top.
    void AddItems(int n) {
        // Each Add puts its object at index 0, so after n items index i holds object 7000 + n - i:
        // with 16 items, index 0 is 7016 and index 1 is 7015. A failed ASSERT in here leaves only
        // this helper; the calling test runs on.
        for (int k = 0; k < n; ++k) {
            const std::string name = "Item" + std::to_string(k);
            app->AddObj(7001 + k, name.c_str(), ("i" + std::to_string(k)).c_str(), 1);
            ASSERT_TRUE(list->Add(7001 + k));
        }
    }
    // Gives the id of the cursor now in use, or -1 when there is no cursor handler or no current
    // cursor.
    std::int32_t CurrentCursor() {
        aCursorHandler* cursors = app->GetCurHan();
        aCursor* c = cursors ? cursors->Get(cursors->CurrentIndex()) : nullptr;
        return c ? c->GetID() : -1;
    }
    // Hands over the recorded handler calls and leaves the recorder empty, so the next check sees
    // only what happened since.
    std::vector<HandlerCall> TakeCalls() {
        std::vector<HandlerCall> out;
        out.swap(handlers.calls);
        return out;
    }

    aVisualObjectList* list = nullptr;
};

// Builds the record expected for one list event: the visual's id, the event code, then the pointer
// position.
HandlerCall VisEvent(std::int32_t id, std::int32_t code, std::int32_t x, std::int32_t y) {
    return {100, "visObjEvent", {id, code, x, y}};
}

}  // namespace

TEST_F(ListView, TheSaveListIsSetUpAsTheSystemSpaceDefinesIt) {
    EXPECT_EQ(list->type, 1u);
    EXPECT_EQ(list->GetLayout(), 129u);
    EXPECT_EQ(list->GetVisibleCount(), 14);
    // -1 stands for no choice, both for the chosen index and for the one before it.
    EXPECT_EQ(list->GetChosenIndex(), -1);
    EXPECT_EQ(list->GetPreviousChosenIndex(), -1);
    const std::string install = app->GetInstallPath();
    EXPECT_EQ(std::string(list->GetIcoDir()), install + "Data\\SY\\Visual\\");
    aImageHandle* upOver = list->GetImage(aVisualObjectList::kUpOver);
    ASSERT_NE(upOver, nullptr);
    EXPECT_EQ(std::string(upOver->GetNameID()), "up_h.bmp");
    EXPECT_EQ(std::string(upOver->GetDirectory()), install + "DATA\\SY\\VISUAL\\");
    EXPECT_EQ(upOver->GetLoadOption(), 1);
    EXPECT_EQ(std::string(list->GetImage(aVisualObjectList::kDownOver)->GetNameID()), "dn_h.bmp");
    EXPECT_EQ(std::string(list->GetImage(aVisualObjectList::kMark)->GetNameID()), "");
    EXPECT_EQ(list->GetLine(0)->Colour(), aText::ColourValue(248, 250, 36));
    EXPECT_EQ(list->GetLine(1)->NoBackground(), 1);

    // Up, down, then 14 vertical slots 22 apart, each 16 high around its
    // middle; every one switched off until drawn.
    const auto& spots = list->GetHotSpots();
    ASSERT_EQ(spots.size(), 16u);
    EXPECT_EQ(RectOf(*spots[0]), (SpotRect{437, 45, 481, 85}));
    EXPECT_EQ(RectOf(*spots[1]), (SpotRect{437, 408, 481, 448}));
    // The item area starts at y 89, so slot 0 has its middle at 89 + 11 = 100 and spans 92 to 108.
    // Slot 13 has its middle at 89 + 13 * 22 + 11 = 386, which gives the 378 to 394 checked for
    // the last spot.
    EXPECT_EQ(RectOf(*spots[2]), (SpotRect{383, 92, 547, 108}));
    EXPECT_EQ(RectOf(*spots[15]), (SpotRect{383, 378, 547, 394}));
    for (std::size_t i = 0; i < spots.size(); ++i) {
        EXPECT_EQ(spots[i]->GetActive(), 0) << i;
        // The kind tells the three sorts of hot spot apart: 1 is up, 2 is down and 3 is a slot.
        EXPECT_EQ(spots[i]->GetKind(), i == 0 ? 1 : i == 1 ? 2 : 3) << i;
        // For a slot the cursor id holds the slot number, counted from 0: spot 2 carries 0 and
        // spot 15 carries 13. The two buttons carry 0.
        EXPECT_EQ(spots[i]->GetCursorId(), i < 2 ? 0 : static_cast<std::int32_t>(i) - 2) << i;
    }
}

// Vertical slots are centred on their middle in y: slot 0 runs from 20 + 50 + 15 - 5 = 80 to 90,
// with its left edge at 10 + 100 = 110. Horizontal slots are centred in x: slot 0 runs from 10 +
// 100 + 15 - 20 = 105 to 145, with its top at 70. The next slot lies 30 further along the same
// axis.
TEST(aVisualObjectListHotSpots, BothLayoutsPlaceTheSlotsAroundTheirMiddles) {
    struct Case {
        std::uint32_t layout;
        SpotRect first, second;
    };
    // Origin (10, 20), item area (100, 50), width 40, height 10, pitch 30:
    // slot s has its middle at s * 30 + 15.
    const Case cases[] = {
        {aVisualObjectList::kVertical, {110, 80, 150, 90}, {110, 110, 150, 120}},
        {aVisualObjectList::kHorizontal, {105, 70, 145, 80}, {135, 70, 175, 80}},
    };
    for (const Case& c : cases) {
        aVisualObjectList list;
        ASSERT_TRUE(list.Init(c.layout, "", "", {}, 1, 'e'));
        list.SetPos(10, 20);
        list.SetItemArea(100, 50, 40, 10, 30, 0);
        // A button's spot is given as offset and size from the list's origin: (1, 2, 3, 4) at
        // origin (10, 20) becomes left 11, top 22, right 14, bottom 26.
        list.SetUpHotSpot(1, 2, 3, 4);
        list.SetDownHotSpot(5, 6, 7, 8);
        list.SetVisibleCount(2);
        list.MakeHotSpots();
        list.MakeHotSpots();  // made anew, not added twice
        const auto& spots = list.GetHotSpots();
        // Two buttons and two visible slots. Had the second MakeHotSpots appended, there would be
        // eight.
        ASSERT_EQ(spots.size(), 4u) << c.layout;
        EXPECT_EQ(RectOf(*spots[0]), (SpotRect{11, 22, 14, 26}));
        EXPECT_EQ(RectOf(*spots[1]), (SpotRect{15, 26, 22, 34}));
        EXPECT_EQ(RectOf(*spots[2]), c.first) << c.layout;
        EXPECT_EQ(RectOf(*spots[3]), c.second) << c.layout;
    }
    // Without its text lines a list keeps the colours and the font it is
    // given, and says so.
    aVisualObjectList bare;
    EXPECT_FALSE(bare.SetColors(1, 2, 3, 4, 5, 6));
    EXPECT_FALSE(bare.SetBackgroundColors(0, 0, 0));
    EXPECT_FALSE(bare.SetFont(2));
}

TEST_F(ListView, ScriptOperationsLogAWrongCloseUpOrAVisualThatIsNotAList) {
    // The first three calls name a close-up that does not exist, the other six name visual 9 on a
    // valid one. A lookup by number that fails gives 0 instead of false.
    EXPECT_FALSE(app->VisLisSetOff(1, 12345));
    EXPECT_FALSE(app->VisLisSetIcoDir(1, 12345, "x"));
    EXPECT_FALSE(app->VisLisAdd(1, 12345, L::kBook));
    EXPECT_FALSE(app->VisLisIsIn(9, L::kSaveScreen, "x"));
    EXPECT_EQ(app->VisLisGetObjCli(9, L::kSaveScreen), 0u);
    EXPECT_FALSE(app->VisLisRem(9, L::kSaveScreen, L::kBook, 0));
    EXPECT_FALSE(app->VisLisRemAll(9, L::kSaveScreen, 0));
    EXPECT_FALSE(app->VisLisSetOn(9, L::kSaveScreen));
    EXPECT_FALSE(app->VisLisResObjCli(9, L::kSaveScreen));
    // The log is compared to the letter and in call order, double spaces included. In the visual
    // failures the number at the end is the close-up's id, not the 9 that was asked for.
    EXPECT_EQ(Take(), (Lines{
                          "Error 10000: aApplication::VisLisSetOff-> Puzzle ID is wrong -> 12345",
                          "Error 10000: aApplication::VisLisSetIcoDir-> Puzzle ID is wrong -> 12345",
                          "Error 10000: aApplication::VisLisAdd -> Puzzle ID is wrong -> 12345",
                          "Error 9: aApplication::VisLisIsIn Name -> Visual with that ID is not on Puzzle ->  90002",
                          "Error 9: aApplication::VisLisGetObjCli -> Visual with that ID is not on Puzzle ->  90002",
                          "Error 9: aApplication::VisLisRem -> Visual with that ID is not on Puzzle ->  90002",
                          "Error 9: aApplication::VisLisRemAll -> Visual with that ID is not on Puzzle ->  90002",
                          "Error 9: aApplication::VisLisSetOn -> Visual with that ID is not on Puzzle ->  90002",
                          "Error 9: aApplication::VisLisResObjCli -> Visual with that ID is not on Puzzle ->  90002",
                      }));

    // A second list of the same id is refused and the first one stays.
    EXPECT_FALSE(L::AddSaveList(*app, L::kSaveList, L::kSaveScreen));
    EXPECT_FALSE(L::AddSaveList(*app, 3, 4242));
    EXPECT_EQ(Take(), (Lines{
                          "Error 1: aApplication::VisAddLisToPuz -> Visual with that ID is alredy on Puzzle ->  90002",
                          "Error 10000: aApplication::VisAddLisToPuz -> Puzzle ID is wrong -> 4242",
                      }));
    // Comparing pointers shows that the refused call did not put a new list in place of the old
    // one.
    EXPECT_EQ(List(), list);
}

TEST_F(ListView, AddPutsNewItemsOnTopAndAnObjectListedAgainOnlyResetsTheChoice) {
    ASSERT_TRUE(app->VisLisAdd(L::kSaveList, L::kSaveScreen, L::kBook));
    ASSERT_TRUE(app->VisLisAdd(L::kSaveList, L::kSaveScreen, L::kCandle));
    EXPECT_EQ(list->GetItem(0)->Id(), static_cast<std::uint32_t>(L::kCandle));
    EXPECT_EQ(list->GetItem(1)->Id(), static_cast<std::uint32_t>(L::kBook));
    EXPECT_EQ(list->GetItemCount(), 2);
    // The lookup takes the full name as stored, with the hash in it and with case respected. One
    // display line such as "Old" is not enough.
    EXPECT_TRUE(app->VisLisIsIn(L::kSaveList, L::kSaveScreen, "Old#Book"));
    EXPECT_FALSE(app->VisLisIsIn(L::kSaveList, L::kSaveScreen, "old#book"));
    EXPECT_FALSE(app->VisLisIsIn(L::kSaveList, L::kSaveScreen, "Old"));

    // Slots take clicks only after Draw has switched them on for the items there are, so a click
    // needs a Draw before it.
    list->Draw();
    list->MouseLeftEvent(400, 100);  // slot 0
    EXPECT_EQ(app->VisLisGetObjCli(L::kSaveList, L::kSaveScreen), static_cast<std::uint32_t>(L::kCandle));
    // Adding a listed object again succeeds, yet the count stays 2 and the book stays at index 1.
    // The visible effect is that the candle is no longer chosen.
    EXPECT_TRUE(app->VisLisAdd(L::kSaveList, L::kSaveScreen, L::kBook));
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItem(0)->Id(), static_cast<std::uint32_t>(L::kCandle));
    EXPECT_EQ(list->GetChosenObject(), 0u);
    EXPECT_EQ(list->GetChosenIndex(), -1);

    // An id without an object in the world is refused with a logged line, and the items already
    // listed stay.
    EXPECT_FALSE(app->VisLisAdd(L::kSaveList, L::kSaveScreen, 999999));
    EXPECT_EQ(Take(), Lines{"Error 10000: aList::Add -> ObjPtr == NULL 999999"});
    EXPECT_EQ(list->GetItemCount(), 2);
}

TEST_F(ListView, AnItemsPictureIsItsIconFileWhenThatExistsElseTheDummy) {
    // The file's content is no bitmap. It is enough that the file exists for Add to take its name;
    // the pixels are not needed yet.
    p.WriteHostFile("DATA/SY/Visual/book.bmp", "x");
    ASSERT_TRUE(list->Add(L::kBook));
    ASSERT_TRUE(list->Add(L::kCandle));
    app->AddObj(7000, "NoIcon", "", 1);
    ASSERT_TRUE(list->Add(7000));
    // The newest item is at index 0, so the book, added first, is at index 2. The candle has no
    // icon file and object 7000 has no icon name; both end up with the dummy.
    EXPECT_EQ(std::string(list->GetEntry(2)->GetNameID()), "book.bmp");
    EXPECT_EQ(std::string(list->GetEntry(1)->GetNameID()), "dummyLS.bmp");
    EXPECT_EQ(std::string(list->GetEntry(0)->GetNameID()), "dummyLS.bmp");
    EXPECT_EQ(list->GetEntry(2)->GetKind(), aImageHandle::kStill);
    EXPECT_EQ(list->GetEntry(2)->GetReadFrom(), 'e');
}

TEST_F(ListView, AnObjectWithABagAnimationShowsItsCurrentFrame) {
    auto animation = std::make_unique<aAnimationImage>();
    ASSERT_TRUE(animation->Init("coin", 0, 0, 0, 0, 1, 4, 10.0F, 2, 4, 0, 0, 4, 'e'));
    // The object takes over the animation in the next line, which leaves the unique_ptr empty, so
    // the plain pointer is kept for the checks.
    aAnimationImage* raw = animation.get();
    app->GetObj(L::kCandle)->SetBagAnimation(std::move(animation));
    ASSERT_TRUE(list->Add(L::kCandle));
    // The entry is the very frame the animation holds, not a copy, so the list must not free it
    // when the item goes.
    EXPECT_EQ(list->GetEntry(0), raw->GetFrame(raw->GetActiveFrame()));
    EXPECT_EQ(list->GetEntry(0)->GetKind(), aImageHandle::kFrame);
    // Removing the item leaves the frame with its animation.
    EXPECT_TRUE(list->Rem(L::kCandle, 0));
    EXPECT_EQ(raw->GetFrame(raw->GetActiveFrame())->GetAnimation(), raw);
}

TEST_F(ListView, ANewItemScrollsBackToTheTopOnlyWhenTheListOverflows) {
    AddItems(16);
    list->Draw();
    // The point lies in the down button (437 to 481 by 408 to 448). With 16 items and 14 slots two
    // such clicks reach the end, where the first shown index is 2. The Draw between them brings
    // the button's state up to date.
    list->MouseLeftEvent(450, 420);  // down
    list->Draw();
    list->MouseLeftEvent(450, 420);
    EXPECT_EQ(list->GetFirst(), 2);
    app->AddObj(7100, "Late", "late", 1);
    ASSERT_TRUE(list->Add(7100));
    EXPECT_EQ(list->GetFirst(), 0);
    EXPECT_EQ(list->GetItem(0)->Id(), 7100u);

    // Removing down to the visible count scrolls back too.
    list->Draw();
    list->MouseLeftEvent(450, 420);
    EXPECT_EQ(list->GetFirst(), 1);
    ASSERT_TRUE(list->Rem(7001, 0));
    ASSERT_TRUE(list->Rem(7002, 0));
    EXPECT_EQ(list->GetFirst(), 1);  // 15 items for 14 slots
    ASSERT_TRUE(list->Rem(7003, 0));
    EXPECT_EQ(list->GetFirst(), 0);
}

// The last argument of the removal calls decides the object's fate: 0 only takes it off the list,
// 1 deletes it from the world as well.
TEST_F(ListView, RemovingAnUnlistedObjectChangesNothingAndTheFlagRemovesFromTheWorld) {
    ASSERT_TRUE(list->Add(L::kBook));
    ASSERT_TRUE(list->Add(L::kCandle));
    list->Draw();
    list->MouseLeftEvent(400, 100);
    // Object 4711 is not listed. The call gives false and logs nothing, and even with the delete
    // flag set the items and the choice stay as they were.
    EXPECT_FALSE(app->VisLisRem(L::kSaveList, L::kSaveScreen, 4711, 1));
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetChosenIndex(), 0);
    EXPECT_EQ(Take(), Lines{});

    EXPECT_TRUE(app->VisLisRem(L::kSaveList, L::kSaveScreen, L::kCandle, 0));
    EXPECT_NE(app->GetObj(L::kCandle), nullptr);
    EXPECT_EQ(list->GetChosenIndex(), -1);
    EXPECT_TRUE(app->VisLisRem(L::kSaveList, L::kSaveScreen, L::kBook, 1));
    EXPECT_EQ(app->GetObj(L::kBook), nullptr);
    EXPECT_EQ(list->GetItemCount(), 0);

    AddItems(3);
    EXPECT_TRUE(app->VisLisRemAll(L::kSaveList, L::kSaveScreen, 0));
    EXPECT_NE(app->GetObj(7001), nullptr);
    ASSERT_TRUE(list->Add(7001));
    ASSERT_TRUE(list->Add(7002));
    // Only 7001 and 7002 are listed at this point. Object 7003 was unlisted by the call before, so
    // the delete flag does not reach it.
    EXPECT_TRUE(app->VisLisRemAll(L::kSaveList, L::kSaveScreen, 1));
    EXPECT_EQ(app->GetObj(7001), nullptr);
    EXPECT_EQ(app->GetObj(7002), nullptr);
    EXPECT_NE(app->GetObj(7003), nullptr);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetFirst(), 0);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(ListView, ButtonsAreOnOnlyWhereThereIsSomethingToScrollTo) {
    FakeImageFiles files;
    // Every button picture named, so the drawn one shows the state.
    aVisualObjectList own;
    // The names go by picture index: background, four for the up button, four for the down button,
    // then the two marks. The empty ones stand for no picture.
    ASSERT_TRUE(own.Init(aVisualObjectList::kVertical, "img\\", "ico\\",
                         {"", "upOff", "upOver", "upThird", "upOn", "dnOff", "dnOver", "dnThird", "dnOn", "", ""}, 1,
                         'e'));
    own.on = 1;
    own.SetUpImgOffset(1, 2);
    own.SetDownImgOffset(3, 4);
    own.SetUpHotSpot(0, 0, 10, 10);
    own.SetDownHotSpot(0, 20, 10, 10);
    own.SetItemArea(100, 0, 50, 10, 10, 0);
    own.SetVisibleCount(3);
    own.MakeHotSpots();
    ASSERT_TRUE(own.Alloc());
    // The objects have to exist in the world before this separate list can add them by id.
    for (int k = 0; k < 5; ++k) app->AddObj(7001 + k, "n", "i", 1);

    // The up button is on when the first shown index is above 0, the down button when first + 3 is
    // below the item count. With 5 items, one scroll gives 1 + 3 = 4 and both are on; two scrolls
    // give 2 + 3 = 5 and down goes off. The flags are up, down and the three slots.
    struct Case {
        int items, scrolls;
        Lines drawn;
        std::vector<std::uint8_t> active;
    };
    const Case cases[] = {
        {0, 0, {"img\\upOff 1,2 1", "img\\dnOff 3,4 1"}, {0, 0, 0, 0, 0}},
        {2, 0, {"img\\upOff 1,2 1", "img\\dnOff 3,4 1"}, {0, 0, 1, 1, 0}},
        {3, 0, {"img\\upOff 1,2 1", "img\\dnOff 3,4 1"}, {0, 0, 1, 1, 1}},
        {4, 0, {"img\\upOff 1,2 1", "img\\dnOn 3,4 1"}, {0, 1, 1, 1, 1}},
        {5, 1, {"img\\upOn 1,2 1", "img\\dnOn 3,4 1"}, {1, 1, 1, 1, 1}},
        {5, 2, {"img\\upOn 1,2 1", "img\\dnOff 3,4 1"}, {1, 0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // Emptying the list also returns the first shown index to 0, so each case starts
        // unscrolled. The flag 0 keeps the objects for the next case.
        own.RemAll(0);
        for (int k = 0; k < c.items; ++k) ASSERT_TRUE(own.Add(7001 + k));
        for (int s = 0; s < c.scrolls; ++s) {
            own.Draw();
            EXPECT_EQ(own.MouseLeftEvent(5, 25), aVisualObjectList::kScrolledDown);
        }
        // Made only after the scrolling, so the record holds nothing but the one Draw under test.
        RecordingVideoDevice vd;
        own.Draw();
        EXPECT_EQ(vd.Take(), c.drawn) << c.items << " items, " << c.scrolls << " down";
        EXPECT_EQ(Actives(own), c.active) << c.items << " items, " << c.scrolls << " down";
    }
    // At the last position the down button takes no click.
    EXPECT_EQ(own.MouseLeftEvent(5, 25), 0u);
    EXPECT_EQ(own.GetFirst(), 2);

    // The pointer over an active button draws its rollover picture over it.
    RecordingVideoDevice vd;
    // The list stands at its last position, so the down button is inactive: the move gives no code
    // and draws no rollover. Only the up picture is in the record below.
    EXPECT_EQ(own.MouseMoveEvent(5, 25), 0u);
    EXPECT_EQ(own.MouseMoveEvent(5, 5), aVisualObjectList::kOverUp);
    EXPECT_EQ(vd.Take(), Lines{"img\\upOver 1,2 1"});
    EXPECT_EQ(own.MouseLeftEvent(5, 5), aVisualObjectList::kScrolledUp);
    // The click moved the first index from 2 to 1, but the down button takes hits again only once
    // Draw has switched it on. What that Draw paints is thrown away so that the rollover stands
    // alone.
    own.Draw();
    vd.Take();
    EXPECT_EQ(own.MouseMoveEvent(5, 25), aVisualObjectList::kOverDown);
    EXPECT_EQ(vd.Take(), Lines{"img\\dnOver 3,4 1"});
}

// Only the first hash splits, and it is dropped: "a#b#c" gives "a" and "b#c". Without a hash the
// second line is empty, and a hash in front leaves the first one empty.
TEST_F(ListView, NamesSplitAtTheFirstHashIntoTwoLines) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"a#b", "a", "b"}, {"a#", "a", ""}, {"ab", "ab", ""}, {"#b", "", "b"}, {"a#b#c", "a", "b#c"},
    };
    for (const Case& c : cases) {
        // The object is taken off the list and out of the world so that its id can be used again
        // with the next name. On the first pass there is nothing to remove, which is why the
        // result of RemObj is not checked.
        list->RemAll(0);
        app->RemObj(7050);
        app->AddObj(7050, c.name, "x", 1);
        ASSERT_TRUE(list->Add(7050));
        list->Draw();
        ASSERT_NE(list->GetSlotLine(0, 0), nullptr);
        EXPECT_EQ(std::string(list->GetSlotLine(0, 0)->GetText()), c.first) << c.name;
        EXPECT_EQ(std::string(list->GetSlotLine(0, 1)->GetText()), c.second) << c.name;
    }
}

TEST_F(ListView, LinesSitAroundTheirSlotsMiddleAndTheChosenItemTakesTheChosenColour) {
    ASSERT_TRUE(list->Add(L::kBook));
    ASSERT_TRUE(list->Add(L::kCandle));
    list->Draw();
    EXPECT_EQ(list->MouseLeftEvent(400, 115), aVisualObjectList::kChosen);  // slot 1: the book
    // The click only stores the choice; the colours checked below are set by the next Draw.
    list->Draw();
    // Slot 1 has its middle at 1 * 22 + 11 below the item area's top (89).
    const aText* one = list->GetSlotLine(1, 0);
    const aText* two = list->GetSlotLine(1, 1);
    // With a height of 0 the position checks below would hold without showing that the lines are
    // centred.
    ASSERT_GT(one->Height(), 0);
    EXPECT_EQ(std::string(one->GetText()), "Old");
    EXPECT_EQ(one->X(), 383);
    // The first line is centred on the slot's middle at 89 + 33 = 122, the second one line height
    // lower. If both were 14 high, they would start at 122 - 7 = 115 and 122 + 14 - 7 = 129.
    EXPECT_EQ(one->Y(), 89 + 33 - one->Height() / 2);
    EXPECT_EQ(two->Y(), 89 + 33 + one->Height() + 0 - two->Height() / 2);
    EXPECT_EQ(one->Colour(), aText::ColourValue(255, 255, 255));
    EXPECT_EQ(list->GetSlotLine(0, 0)->Colour(), aText::ColourValue(248, 250, 36));
    EXPECT_EQ(one->NoBackground(), 1);
}

TEST_F(ListView, WithNoItemsNothingButTheButtonsIsDrawn) {
    FakeImageFiles files;
    aVisualObjectList own;
    // Both marks have names here, so their absence from the drawing comes from the empty list and
    // not from a lack of pictures. The buttons have no names and so add nothing either.
    ASSERT_TRUE(own.Init(aVisualObjectList::kVertical | aVisualObjectList::kShowPicture, "img\\", "ico\\",
                         {"bgr", "", "", "", "", "", "", "", "", "mark", "markOn"}, 1, 'e'));
    own.on = 1;
    own.SetVisibleCount(3);
    own.MakeHotSpots();
    ASSERT_TRUE(own.Alloc());
    RecordingVideoDevice vd;
    own.Draw();
    EXPECT_EQ(vd.Take(), Lines{"img\\bgr 0,0 1"});
    EXPECT_EQ(Actives(own), (std::vector<std::uint8_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(files.Take().size(), 3u);  // the three named pictures, at Alloc
    // Switched off, not even those.
    own.on = 0;
    own.Draw();
    EXPECT_EQ(vd.Take(), Lines{});
}

// The cases run in order on one list and build on each other: the down click moves the first index
// to 1, so the later click on slot 0 picks index 0 + 1, object 7015.
TEST_F(ListView, ClicksAndMovesRaiseTheirCodesOnActiveHotSpotsOnly) {
    AddItems(16);  // 7016 on top
    list->Draw();  // 14 slots, up off, down on
    TakeCalls();
    struct Case {
        const char* what;
        std::int32_t x, y;
        std::uint32_t click, move;
    };
    const Case cases[] = {
        {"up, inactive", 450, 50, 0, 0},
        {"down", 450, 420, aVisualObjectList::kScrolledDown, aVisualObjectList::kOverDown},
        {"slot 0", 400, 100, aVisualObjectList::kChosen, aVisualObjectList::kOverItem},
        {"between the slots", 400, 109, 0, 0},
        {"outside", 10, 10, 0, 0},
    };
    for (const Case& c : cases) {
        list->Draw();
        const std::int32_t first = list->GetFirst();
        // Puts a known cursor back before each move, so that 57 can only come from this case's hit
        // and 50 shows that a miss left it alone.
        app->CurSet(50);
        EXPECT_EQ(list->MouseMoveEvent(c.x, c.y), c.move) << c.what;
        EXPECT_EQ(CurrentCursor(), c.move ? 57 : 50) << c.what;
        EXPECT_EQ(list->GetFirst(), first) << c.what;  // a move scrolls nothing
        EXPECT_EQ(list->MouseLeftEvent(c.x, c.y), c.click) << c.what;
        std::vector<HandlerCall> expected;
        // The move was made before the click, so its event comes first. A code of 0 calls no
        // handler.
        if (c.move) expected.push_back(VisEvent(1, static_cast<std::int32_t>(c.move), c.x, c.y));
        if (c.click) expected.push_back(VisEvent(1, static_cast<std::int32_t>(c.click), c.x, c.y));
        EXPECT_EQ(TakeCalls(), expected) << c.what;
    }
    // The down click moved the first item; the slot click chose the item in
    // slot 0 from there: the second newest.
    EXPECT_EQ(list->GetFirst(), 1);
    EXPECT_EQ(list->GetChosenIndex(), 1);
    EXPECT_EQ(list->GetChosenObject(), 7015u);
    list->Draw();
    EXPECT_EQ(list->MouseLeftEvent(450, 50), aVisualObjectList::kScrolledUp);
    EXPECT_EQ(list->GetFirst(), 0);
    // The list is back at the top, yet the up button still answers: a click does not switch hot
    // spots, only the next Draw does.
    EXPECT_EQ(list->MouseMoveEvent(450, 50), aVisualObjectList::kOverUp);
    EXPECT_EQ(list->MouseLeftDownEvent(400, 100), 0u);
    EXPECT_EQ(list->KeyEvent(13), 0u);

    // Switched off, nothing hits.
    app->VisLisSetOff(L::kSaveList, L::kSaveScreen);
    EXPECT_EQ(list->MouseLeftEvent(400, 100), 0u);
    EXPECT_EQ(list->MouseMoveEvent(400, 100), 0u);
    EXPECT_EQ(Take(), Lines{});
}

// The handler destroys the list and its close-up while their own methods are still running. The
// event code must therefore survive in something other than the list, and neither object may be
// touched once the handler returns.
TEST_F(ListView, AHandlerMayDeleteTheListWhileItsEventRuns) {
    ASSERT_TRUE(list->Add(L::kBook));
    list->Draw();
    handlers.onCall = [](aApplication& a, const HandlerCall& call) {
        if (call.kind == "visObjEvent") a.ClearWorld();
    };
    // The click goes in through the close-up, so its loop over the visuals also has to cope with
    // being deleted halfway.
    EXPECT_EQ(app->GetPuz(L::kSaveScreen)->VisualObjectsMouseLeftEvent(400, 100), aVisualObjectList::kChosen);
    EXPECT_EQ(app->GetPuz(L::kSaveScreen), nullptr);
}

TEST_F(ListView, TheChosenPictureIsReadOncePerChoiceAndTheOneBeforeIsFreed) {
    FakeImageFiles files;
    // The load list shows the chosen item's picture; the save list does not.
    list = List(L::kLoadList, L::kLoadScreen);
    // SetUp switched on only the save list, so the load list needs its own switch.
    list->on = 1;
    // Set before the items are added, so that their pictures are named from this directory.
    list->SetIcoDir("ico\\");
    ASSERT_TRUE(list->Add(L::kBook));
    ASSERT_TRUE(list->Add(L::kCandle));  // slot 0 candle, slot 1 book
    RecordingVideoDevice vd;
    list->Draw();
    // Listing and drawing items reads no pictures; a file is opened only once an item has been
    // chosen.
    EXPECT_EQ(files.Take(), Lines{});
    list->MouseLeftEvent(400, 100);
    for (int frame = 0; frame < 3; ++frame) list->Draw();
    EXPECT_EQ(files.Take(), Lines{"ico\\candle.bmp|e|0|2|1"});
    // Three equal lines, one per frame, against the single file read above.
    EXPECT_EQ(vd.Take(), Lines(3, "ico\\candle.bmp 105,114 1"));

    // The same item clicked again: kept, not read again.
    list->MouseLeftEvent(400, 100);
    // Old and new choice are both index 0 now. The Draw that follows sets the previous index back
    // to -1 but must not free the pixels, since they are still the ones being shown.
    EXPECT_EQ(list->GetPreviousChosenIndex(), 0);
    for (int frame = 0; frame < 3; ++frame) list->Draw();
    EXPECT_EQ(files.Take(), Lines{});
    EXPECT_EQ(list->GetPreviousChosenIndex(), -1);
    EXPECT_TRUE(list->GetEntry(0)->IsCreated());

    // Another item: the first one's pixels go.
    list->MouseLeftEvent(400, 115);
    list->Draw();
    list->Draw();
    EXPECT_EQ(files.Take(), Lines{"ico\\book.bmp|e|0|2|1"});
    EXPECT_FALSE(list->GetEntry(0)->IsCreated());
    EXPECT_TRUE(list->GetEntry(1)->IsCreated());

    // A picture that cannot be read is not asked for on every frame.
    app->AddObj(7060, "Gone", "missing", 1);
    ASSERT_TRUE(list->Add(7060));
    list->Draw();
    list->MouseLeftEvent(400, 100);
    for (int frame = 0; frame < 5; ++frame) list->Draw();
    EXPECT_EQ(files.Take(), Lines{"ico\\missing.bmp|e|0|2|1"});
}

TEST_F(ListView, AChoiceLeftStaleByARemovalDrawsNothing) {
    FakeImageFiles files;
    list = List(L::kLoadList, L::kLoadScreen);
    list->on = 1;
    ASSERT_TRUE(list->Add(L::kBook));
    ASSERT_TRUE(list->Add(L::kCandle));
    list->Draw();
    // Both items go between the draw and the click on slot 1.
    list->Rem(L::kBook, 0);
    list->Rem(L::kCandle, 0);
    // Slot 1 is still active from the last Draw, so the click counts and stores index 1 although
    // the list is empty. The chosen object is then 0, which is what a caller has to check.
    EXPECT_EQ(list->MouseLeftEvent(400, 115), aVisualObjectList::kChosen);
    EXPECT_EQ(list->GetChosenObject(), 0u);
    EXPECT_EQ(list->GetChosenIndex(), 1);
    ASSERT_TRUE(list->Add(L::kBook));
    list->MouseLeftEvent(400, 115);  // slot 1 again, past the one item
    // Index 1 is chosen while only index 0 exists. Draw has to check the index against the item
    // count before it reads a picture, and it switches slot 1 off, which is flag 3.
    list->Draw();
    EXPECT_EQ(files.Take(), Lines{});
    EXPECT_EQ(Actives(*list)[3], 0);
}

TEST_F(ListView, PicturesLoadWithTheCloseUpAndAFailureSwitchesTheListOff) {
    FakeImageFiles files;
    ASSERT_TRUE(list->Add(L::kBook));
    app->VisLisSetOn(L::kSaveList, L::kSaveScreen);
    // Making the close-up active is what loads its visuals' pictures; the list's own Alloc is not
    // called by the test here.
    ASSERT_TRUE(app->PuzSetAct(L::kSaveScreen, 1, 1));
    const std::string dir = app->GetInstallPath() + "DATA\\SY\\VISUAL\\";
    const Lines loads = files.Take();
    // The reads are searched and not compared as a whole, because the close-up may load other
    // pictures along with the list's.
    EXPECT_NE(std::find(loads.begin(), loads.end(), dir + "up_h.bmp|e|100|5|1"), loads.end());
    EXPECT_NE(std::find(loads.begin(), loads.end(), dir + "dn_h.bmp|e|100|5|1"), loads.end());
    EXPECT_EQ(list->GetAllocated(), 1);
    EXPECT_TRUE(list->Alloc());  // allocated: nothing read again
    EXPECT_EQ(files.Take(), Lines{});
    EXPECT_TRUE(list->GetImage(aVisualObjectList::kUpOver)->IsCreated());

    // Leaving frees the pixels and keeps the items.
    app->PuzSetAct(L::kLoadScreen, 1, 1);
    EXPECT_EQ(list->GetAllocated(), 0);
    EXPECT_FALSE(list->GetImage(aVisualObjectList::kUpOver)->IsCreated());
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_TRUE(list->LoadSave(nullptr, 1, 0));

    // Gives the list a picture that cannot be read, so that the next time the close-up becomes
    // active its Alloc fails.
    list->GetImage(aVisualObjectList::kDownOver)->SetNameID("missing.bmp");
    Take();
    app->PuzSetAct(L::kSaveScreen, 1, 1);
    const Lines lines = Take();
    // Guards the index below: size() is unsigned, so with fewer than two lines size() - 2 would
    // wrap round to a huge number.
    ASSERT_GE(lines.size(), 2u);
    // The list reports the file first, then the close-up reports the visual that failed, so the
    // two lines sit at the end of the log in this order.
    EXPECT_EQ(lines[lines.size() - 2], "Error 10000: aVisualObjectList::Alloc -> Can not Load ->  " + dir + "missing.bmp");
    EXPECT_EQ(lines.back(), "Error 0: aPuzzle::Alloc -> can not Alloc aVisualObject ->  0");
    EXPECT_EQ(list->on, 0);
}

// The object is deleted through the world and not through the list, so the list must drop its
// entry then or be left with a dangling pointer.
TEST_F(ListView, AnObjectDeletedWhileListedLeavesTheList) {
    ASSERT_TRUE(list->Add(L::kBook));
    ASSERT_TRUE(list->Add(L::kCandle));
    list->Draw();
    list->MouseLeftEvent(400, 100);
    EXPECT_TRUE(app->RemObj(L::kCandle));
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItem(0)->Id(), static_cast<std::uint32_t>(L::kBook));
    // The deleted object was also the chosen one, so the choice goes with it. The book moves up to
    // index 0 and the next Draw puts its name in slot 0.
    EXPECT_EQ(list->GetChosenIndex(), -1);
    list->Draw();
    EXPECT_EQ(std::string(list->GetSlotLine(0, 0)->GetText()), "Old");
}
