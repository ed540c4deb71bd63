// Scrolling the encyclopedia page with its arrows and keys, the skip press,
// and what it reports to the scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/screens/aVisualObjectEncFixture.h"

namespace {

// Inside the arrows' hot spots.
constexpr std::int32_t kUpX = 410, kUpY = 40;
constexpr std::int32_t kDownX = 410, kDownY = 400;

}  // namespace

// Forty 12-pixel lines from y 85: the last starts at 553, 163 below the
// area's bottom.
TEST_F(EncPage, ScrollingStopsAtBothEnds) {
    WriteWords("test.out", Column(40));
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    auto first = [&] { return page->Line(0)->Y(); };
    page->ScrollUp(12);
    EXPECT_EQ(first(), 85) << "at home already";
    page->ScrollDown(96);
    EXPECT_EQ(first(), 85 - 96);
    page->ScrollDown(96);
    EXPECT_EQ(first(), 85 - 163);
    EXPECT_EQ(page->Line(39)->Y(), kBottom);
    page->ScrollDown(12);
    EXPECT_EQ(first(), 85 - 163) << "the last line's top is at the bottom";
    page->ScrollUp(500);
    EXPECT_EQ(first(), 85);

    WriteWords("short.out", Column(5));
    ASSERT_TRUE(page->ShowFile("short.out"));
    page->ScrollDown(96);
    EXPECT_EQ(first(), 85) << "an article that fits does not move";
}

// Every link's hot spot moves with its text, the first one as well.
TEST_F(EncPage, LinksMoveWithTheArticle) {
    std::vector<EncWordsEntry> words = Column(40);
    words[0] = Link(1, "first", "a", 0);
    words[30] = Link(1, "later", "b", 30);
    WriteWords("test.out", words);
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    ASSERT_EQ(page->HotSpotCount(), 4);
    page->ScrollDown(100);
    for (int i : {2, 3}) {
        const std::int32_t word = i == 2 ? 0 : 30;
        EXPECT_EQ(page->HotSpot(i)->GetTop(), page->Line(word)->Y()) << i;
        EXPECT_EQ(page->HotSpot(i)->GetLeft(), page->Line(word)->X()) << i;
    }
    EXPECT_EQ(page->HotSpot(2)->GetTop(), 85 - 100);
    EXPECT_EQ(page->HotSpot(0)->GetTop(), 32) << "the arrows stay";
}

// A click on an arrow shorter than 400 ms (and longer than 0) scrolls 96.
TEST_F(EncPage, ArrowClicksScrollAPage) {
    WriteWords("test.out", Column(40));
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    struct Case {
        std::uint32_t ms;
        std::int32_t moved;
    };
    for (const Case c : {Case{0, 0}, Case{1, 96}, Case{399, 96}, Case{400, 0}, Case{2000, 0}}) {
        page->ScrollUp(1000);
        EXPECT_EQ(page->MouseLeftDownEvent(kDownX, kDownY), 0u);
        EXPECT_EQ(page->DownState(), 2);
        p.clock.Advance(c.ms);
        EXPECT_EQ(page->MouseLeftEvent(kDownX, kDownY), 0u);
        EXPECT_EQ(85 - page->Line(0)->Y(), c.moved) << c.ms;
        page->MouseMoveEvent(0, 0);
    }
    page->ScrollDown(1000);
    page->MouseLeftDownEvent(kUpX, kUpY);
    p.clock.Advance(50);
    page->MouseLeftEvent(kUpX, kUpY);
    EXPECT_EQ(page->Line(0)->Y(), 85 - 163 + 96);
}

// Held on an arrow, each move scrolls 12 once 400 ms have passed.
TEST_F(EncPage, HoldingAnArrowRepeats) {
    WriteWords("test.out", Column(40));
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    page->MouseLeftDownEvent(kDownX, kDownY);
    p.clock.Advance(300);
    page->MouseMoveEvent(kDownX, kDownY);
    EXPECT_EQ(page->Line(0)->Y(), 85);
    p.clock.Advance(101);
    page->MouseMoveEvent(kDownX, kDownY);
    page->MouseMoveEvent(kDownX + 1, kDownY);
    EXPECT_EQ(page->Line(0)->Y(), 85 - 24);
    page->MouseMoveEvent(100, 100);  // off the arrow: nothing
    EXPECT_EQ(page->Line(0)->Y(), 85 - 24);
    page->MouseLeftEvent(100, 100);
    EXPECT_EQ(page->Line(0)->Y(), 85 - 24) << "a long press is no click";
    page->MouseMoveEvent(kUpX, kUpY);
    EXPECT_EQ(page->UpState(), 1);
    EXPECT_EQ(page->DownState(), 0);
}

TEST_F(EncPage, PageAndArrowKeys) {
    WriteWords("test.out", Column(40));
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    const std::pair<std::int32_t, std::int32_t> keys[] = {{34, 85 - 96}, {40, 85 - 108}, {38, 85 - 96},
                                                          {33, 85},      {65, 85}};
    for (const auto& [key, y] : keys) {
        EXPECT_EQ(page->KeyEvent(key), 0u);
        EXPECT_EQ(page->Line(0)->Y(), y) << key;
    }
}

// After a kind-2 picture link the next press is swallowed by the 16-bit
// build and goes on in the 32-bit one; any key clears it.
TEST_F(EncPage, SkipPress) {
    WriteWords("test.out", {Link(2, "pic", "p.bmp")});
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    const aHotSpot& link = *page->HotSpot(2);
    for (std::int32_t bits : {16, 32}) {
        Shell.displayBits = bits;
        page->MouseLeftDownEvent(link.GetLeft(), link.GetTop());
        page->MouseLeftEvent(link.GetLeft(), link.GetTop());
        EXPECT_EQ(page->SkipPress(), 1) << bits;
        EXPECT_TRUE(page->PictureShown());
        page->MouseMoveEvent(0, 0);
        page->MouseLeftDownEvent(kDownX, kDownY);
        EXPECT_EQ(page->SkipPress(), 0) << bits;
        EXPECT_EQ(page->DownState(), bits == 32 ? 2 : 0) << bits;
        page->MouseLeftEvent(kDownX, kDownY);
    }
    page->MouseLeftDownEvent(link.GetLeft(), link.GetTop());
    EXPECT_EQ(page->SkipPress(), 1);
    page->KeyEvent(65);
    EXPECT_EQ(page->SkipPress(), 0);
    Take();
}

// Code 1 with the pointer on every release and move, none on a press; the
// page takes nothing, so the close-up's own hot spots still get the input.
TEST_F(EncPage, ReportsReleasesAndMoves) {
    WriteWords("test.out", Column(3));
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    aPuzzle& puzzle = *app->GetPuz(kPuz);
    EXPECT_EQ(puzzle.VisualObjectsMouseLeftDownEvent(250, 90), 0u);
    EXPECT_EQ(puzzle.VisualObjectsMouseMoveEvent(251, 91), 0u);
    EXPECT_EQ(puzzle.VisualObjectsMouseLeftEvent(252, 92), 0u);
    EXPECT_EQ(puzzle.VisualObjectsKeyEvent(40), 0u);
    EXPECT_EQ(events, (std::vector<Event>{{kPage, 1, 251, 91}, {kPage, 1, 252, 92}}));
    // Switched off it neither draws nor reports.
    page->on = 0;
    page->MouseMoveEvent(1, 1);
    page->MouseLeftEvent(1, 1);
    EXPECT_EQ(events.size(), 2u);
}
