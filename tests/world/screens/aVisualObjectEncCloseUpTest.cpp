// The encyclopedia page on its close-up: the main menu's encyclopedia button
// opening it on "test.out", input that goes on to the close-up's own hot
// spots, and the article's name kept by a saved game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/screens/aVisualObjectEncFixture.h"
#include "world/model/aObject.h"

namespace {

constexpr std::int32_t kEncButton = 90210;

}  // namespace

// The button shows the close-up and puts "test.out" back, whatever article
// the page was left on.
TEST_F(EncPage, TheMenuButtonShowsTestOut) {
    WriteWords("test.out", Column(3));
    WriteWords("other.out", Column(7));
    aVisualObjectEnc* page = AddPage("other.out");
    ASSERT_TRUE(page);
    app->SysObjClick(kEncButton, 0, 0, 1, 0, 0);
    EXPECT_EQ(app->GetActPuzId(), kPuz);
    EXPECT_TRUE(page->Allocated());
    EXPECT_STREQ(page->FileName(), "test.out");
    EXPECT_EQ(page->LineCount(), 3);
    EXPECT_EQ(page->Line(2)->Y(), kTop + 24);
    const EncLines lines = Take();
    for (const std::string& line : lines) EXPECT_EQ(line.find("aVisualObjectEnc"), std::string::npos) << line;
    for (const std::string& line : lines) EXPECT_EQ(line.find("ShowFile"), std::string::npos) << line;

    // Again from another article read through a link: back to "test.out".
    ASSERT_TRUE(page->ShowFile("other.out"));
    app->SysObjClick(kEncButton, 0, 0, 1, 0, 0);
    EXPECT_STREQ(page->FileName(), "test.out");
    EXPECT_EQ(page->LineCount(), 3);
}

// A press, a move and a release over a link that also lies in an object's
// hot spot: the link acts, the page reports the move and the release, and
// the object is still clicked, since the page takes no input.
TEST_F(EncPage, InputGoesOnToTheCloseUpsHotSpots) {
    WriteBmp("DATA/A01/IMAGE/pic.bmp", 8, 8, 0x55);
    WriteWords("test.out", {Word("see"), Link(5, "picture", "pic.bmp")});
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page);
    constexpr std::int32_t kDesk = 4711;
    app->AddObj(kDesk, "", "", aObject::kClick);
    ASSERT_TRUE(app->ObjAddPuzAcc(kDesk, kPuz, kLeft, kTop, kRight, kBottom, 1, 0, 0));
    std::vector<std::int32_t> clicked;
    auto record = [&](aApplication&, std::int32_t object, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                      std::int32_t) { clicked.push_back(object); };
    Access::Handlers(*app).system.objClick = record;
    for (aSpaceHandlers& act : Access::Handlers(*app).acts) act.objClick = record;
    ASSERT_TRUE(app->PuzSetAct(kPuz, 1, 1));
    ASSERT_EQ(page->HotSpotCount(), 3);
    const std::int32_t x = page->HotSpot(2)->GetLeft() + 1, y = page->HotSpot(2)->GetTop() + 1;
    app->MouseMoveEvent(x, y, x, y);
    app->MouseLeftDownEvent(x, y, x, y);
    p.clock.Advance(50);
    app->MouseLeftUpEvent(x, y, x, y);
    EXPECT_TRUE(page->PictureShown());
    EXPECT_EQ(clicked, std::vector<std::int32_t>{kDesk});
    ASSERT_GE(events.size(), 2u);
    for (const Event& e : events) EXPECT_EQ(e, (Event{kPage, 1, x, y}));
}

// A saved game holds the page's article inside its close-up's record; the
// load's second stage shows the close-up again, and its Alloc lays that
// article out.
TEST_F(EncPage, ASavedGameKeepsTheArticle) {
    WriteWords("test.out", Column(2));
    WriteWords("other.out", Column(6));
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page);
    // Registered as the system space's definition registers 90008.
    app->GetPuz(kPuz)->SetRegistered(true);
    ASSERT_TRUE(app->PuzSetAct(kPuz, 1, 1));
    ASSERT_TRUE(page->ShowFile("other.out"));
    ASSERT_TRUE(app->LoadSave("Enc", 2));
    ASSERT_TRUE(page->ShowFile("test.out"));
    ASSERT_EQ(page->LineCount(), 2);
    Take();

    ASSERT_TRUE(app->LoadSave("Enc", 1));
    EXPECT_FALSE(app->IsLoadPending());
    EXPECT_EQ(app->GetActPuzId(), kPuz);
    EXPECT_STREQ(page->FileName(), "other.out");
    EXPECT_TRUE(page->Allocated());
    EXPECT_EQ(page->LineCount(), 6);
}
