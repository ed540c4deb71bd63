// The encyclopedia page's links: pictures, movies through a counting movie
// library, sounds registered once, jumps within the article and articles
// opened from a link; and Auto, which starts the media link nearest the
// area's middle as the article scrolls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/animation/aImageHandle.h"
#include "engine/sound/CNoice.h"
#include "tests/world/screens/aVisualObjectEncFixture.h"

namespace {

// A click at the hot spot's corner; the press may replace the hot spots.
void Press(aVisualObjectEnc& page, std::int32_t hotSpot) {
    const std::int32_t x = page.HotSpot(hotSpot)->GetLeft(), y = page.HotSpot(hotSpot)->GetTop();
    page.MouseLeftDownEvent(x, y);
    page.MouseLeftEvent(x, y);
}

std::int32_t Registered(std::uint32_t id) {
    std::int32_t n = 0;
    const aPtrArray& table = NoiceTable();
    for (std::int32_t i = 0; i < table.count; ++i) n += table.Get<CNoice>(i)->id == id;
    return n;
}

}  // namespace

TEST_F(EncPage, PictureLinkShowsItsPicture) {
    WriteBmp("DATA/A01/IMAGE/pic.bmp", 20, 10, 0x77);
    WriteWords("test.out", {Link(5, "see", "pic.bmp"), Link(5, "gone", "none.bmp", 1)});
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    Press(*page, 2);
    ASSERT_TRUE(page->PictureShown());
    ASSERT_NE(page->Picture(), nullptr);
    EXPECT_STREQ(page->Picture()->GetNameID(), "pic.bmp");
    EXPECT_EQ(page->SkipPress(), 0);
    page->Draw();
    {
        plat::ScopedLock lock(p.display);
        std::uint32_t px;
        std::memcpy(&px, lock.Pixels() + 80 * lock.Pitch() + 15 * 4, 4);
        EXPECT_EQ(px & 0xFFFFFF, 0x777777u) << "at the picture place (10, 75)";
    }
    EXPECT_EQ(Take(), EncLines{});
    Press(*page, 3);
    const EncLines lines = Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Error 10000: aVisualObjectEnc::Alloc -> Can not Load ->  " + app->GetInstallPath() +
                                "DATA\\A01\\IMAGE\\none.bmp");
    EXPECT_TRUE(page->PictureShown());
    page->Draw();  // nothing to draw, nothing said
    EXPECT_EQ(Take(), EncLines{});
}

// A movie plays a frame a drawn frame and closes once at its last; links
// of kinds 3 and 6 alike.
TEST_F(EncPage, MovieLinksPlayToTheirEnd) {
    WriteWords("test.out", {Link(3, "film", "m.ci2"), Link(6, "film", "n.ci2", 1)});
    movies.frames = 4;
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    for (int link : {2, 3}) {
        Press(*page, link);
        EXPECT_EQ(movies.synchroOff, link - 1);
        EXPECT_TRUE(page->Playing());
        EXPECT_EQ(page->FrameCount(), 4);
        for (int i = 0; i < 7; ++i) page->Draw();
        EXPECT_EQ(movies.played, 4) << "the library is not asked past the last frame";
        EXPECT_EQ(movies.closed, link - 1);
        EXPECT_EQ(movies.at, std::make_pair(10, 75));
        EXPECT_FALSE(page->Playing());
        EXPECT_EQ(page->Movie(), 0u);
        // The fake numbers frames by its calls: the next movie from 1.
        movies.played = 0;
    }
    const std::string pla = app->GetInstallPath() + "DATA\\A01\\PLA\\";
    EXPECT_EQ(movies.opened, (EncLines{pla + "|m.ci2", pla + "|n.ci2"}));
    ASSERT_TRUE(page->DeAlloc());
    EXPECT_EQ(movies.closed, 2);
    EXPECT_EQ(Take(), EncLines{});
}

TEST_F(EncPage, LeavingWhileAMoviePlaysClosesItOnce) {
    WriteWords("test.out", {Link(3, "film", "m.ci2"), Link(5, "pic", "p.bmp")});
    movies.frames = 100;
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    Press(*page, 2);
    page->Draw();
    page->Draw();
    ASSERT_TRUE(page->DeAlloc());
    ASSERT_TRUE(page->DeAlloc());
    EXPECT_EQ(movies.closed, 1);
    EXPECT_EQ(movies.played, 2);
    page->Draw();
    EXPECT_EQ(movies.played, 2);
    // A picture link also ends a movie.
    ASSERT_TRUE(page->Alloc());
    Press(*page, 2);
    Press(*page, 3);
    EXPECT_EQ(movies.closed, 2);
    EXPECT_FALSE(page->Playing());
    Take();
}

TEST_F(EncPage, AMovieThatCannotOpenPlaysNothing) {
    WriteWords("test.out", {Link(6, "film", "bad.ci2")});
    movies.failOpen = true;
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    Press(*page, 2);
    EXPECT_FALSE(page->Playing());
    page->Draw();
    EXPECT_EQ(movies.played, 0);
    EXPECT_EQ(movies.closed, 0);
    EXPECT_EQ(Take(), EncLines{"Error 0: Error in initialization of movie: bad.ci2"});
}

// Link sounds are registered once for all layouts; a press stops the other
// kind-2 sounds and the movie, and plays the link's sound once.
TEST_F(EncPage, SoundLinksRegisterOnce) {
    NoiceInit(&p.window);
    // What a stopped sound's end event reads.
    app->VarDefByte(99901, 0);
    WriteSound("bell");
    WriteSound("gong");
    ASSERT_TRUE(app->SouAdd(77, 2, "gong.wav", 1, 2, 9));
    WriteWords("test.out", {Link(4, "ring", "bell.wav"), Link(7, "ring again", "bell.wav", 1),
                            Link(3, "film", "m.ci2", 2)});
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    for (int layout = 0; layout < 2; ++layout) {
        ASSERT_TRUE(page->DeAlloc() && page->Alloc());
        ASSERT_TRUE(page->ShowFile("test.out"));
    }
    EXPECT_EQ(page->LinkSoundCounter(), 1);
    EXPECT_EQ(page->HotSpotSound(2), 1000001u);
    EXPECT_EQ(page->HotSpotSound(3), 1000001u);
    EXPECT_EQ(Registered(1000001), 1);
    EXPECT_EQ(Registered(1000002), 0);
    ASSERT_TRUE(app->SouPla(77, 2));
    Press(*page, 4);
    ASSERT_TRUE(page->Playing());
    Press(*page, 2);
    EXPECT_FALSE(page->Playing());
    EXPECT_EQ(movies.closed, 1);
    EXPECT_FALSE(NoiceIdFind(77)->IsPlaying()) << "kind 2 stopped";
    EXPECT_TRUE(NoiceIdFind(1000001)->IsPlaying());
    EXPECT_EQ(Take(), EncLines{});
    app.reset();
    NoiceShutdown();
}

// A jump brings its anchor's line into the area: up to the bottom edge from
// below, down to the top edge from above; a word in view stays.
TEST_F(EncPage, JumpsBelowAndAbove) {
    std::vector<EncWordsEntry> words = Column(60);
    words[0] = Link(8, "down", "", 0);
    words[0].jumpTarget = 7;
    words[45].anchor = 7;
    words[44] = Link(8, "up", "", 44);
    words[44].jumpTarget = 9;
    words[2].anchor = 9;
    words[3] = Link(8, "here", "", 3);
    words[3].jumpTarget = 9;
    WriteWords("test.out", words);
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    Press(*page, 3);  // "here": word 2 is in view
    EXPECT_EQ(page->Line(0)->Y(), 85);
    Press(*page, 2);
    EXPECT_EQ(page->Line(45)->Y() + page->Line(45)->Height(), kBottom);
    // Now "up" (line 44) is in view and word 2 above the area.
    const std::int32_t upLink = 4;
    ASSERT_LE(page->HotSpot(upLink)->GetBottom(), kBottom);
    Press(*page, upLink);
    EXPECT_EQ(page->Line(2)->Y(), kTop);
}

// A link to another article replaces the article while its press is being
// handled: the walk stops, nothing of the old article is touched.
TEST_F(EncPage, ArticleLinksOpenTheirArticle) {
    std::vector<EncWordsEntry> next = Column(3);
    next.push_back(Link(9, "back", "test.out", 3));
    WriteWords("next.out", next);
    WriteWords("test.out", {Word("a"), Link(9, "next", "next.out"), Link(9, "next", "next.out")});
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    Press(*page, 2);
    EXPECT_STREQ(page->FileName(), "next.out");
    EXPECT_EQ(page->LineCount(), 4);
    EXPECT_EQ(page->HotSpotCount(), 3);
    Press(*page, 2);
    EXPECT_STREQ(page->FileName(), "test.out");
    EXPECT_EQ(page->LineCount(), 3);
    EXPECT_EQ(Take(), EncLines{});
}

// With auto on, the media link nearest the area's middle starts by itself
// when the article scrolls, once, and only when it is wholly in view.
TEST_F(EncPage, AutoStartsTheLinkNearestTheMiddle) {
    std::vector<EncWordsEntry> words = Column(60);
    words[30] = Link(6, "film", "m.ci2", 30);
    words[40] = Link(5, "pic", "p.bmp", 40);
    WriteWords("test.out", words);
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(app->VisEncSetParameters(kPage, kPuz, 10, 75, kTop, kBottom, kLeft, kRight, 1));
    ASSERT_TRUE(page->Alloc());
    EXPECT_FALSE(page->Playing()) << "the layout starts nothing";
    // The middle is at 237; the film's line at 445 comes to 349 after 96.
    page->ScrollDown(96);
    EXPECT_TRUE(page->Playing());
    EXPECT_EQ(page->LastAutoLink(), 2);
    page->ScrollDown(12);
    EXPECT_EQ(movies.opened.size(), 1u) << "the same link again starts nothing";
    page->ScrollDown(96);  // film at 241, picture at 361: the film stays nearest
    EXPECT_EQ(movies.opened.size(), 1u);
    page->ScrollDown(96);  // film 145, picture 265
    EXPECT_EQ(page->LastAutoLink(), 3);
    EXPECT_TRUE(page->PictureShown());
    EXPECT_FALSE(page->Playing());
    Take();
}

// The script interface: its failure lines, and the page's article.
TEST_F(EncPage, ScriptOperations) {
    WriteWords("test.out", Column(2));
    EXPECT_FALSE(app->VisAddEncToPuz(kPage, 4242, "test.out", 'e'));
    EXPECT_TRUE(app->VisAddEncToPuz(kPage, kPuz, "test.out", 'e'));
    EXPECT_FALSE(app->VisAddEncToPuz(kPage, kPuz, "test.out", 'e'));
    EXPECT_FALSE(app->VisEncSetParameters(kPage, 4242, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(app->VisEncSetParameters(6, kPuz, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(app->ShowFile(kPage, 4242, "x"));
    EXPECT_FALSE(app->ShowFile(6, kPuz, "x"));
    EXPECT_EQ(Take(), (EncLines{
                          "Error 10000: aApplication::VisAddEncToPuz -> Puzzle ID is wrong -> 4242",
                          "Error 5: aApplication::VisAddEncToPuz -> Visual with that ID is alredy on Puzzle ->  90008",
                          "Error 10000: aApplication::VisEncSetParameters -> Puzzle ID is wrong -> 4242",
                          "Error 6: aApplication::VisEncSetParameters -> Visual with that ID is not on Puzzle ->  90008",
                          "Error 10000: aApplication::ShowFile -> Puzzle ID is wrong -> 4242",
                          "Error 6: aApplication::ShowFile -> Visual with that ID is not on Puzzle ->  90008",
                      }));
    auto* page = dynamic_cast<aVisualObjectEnc*>(app->GetPuz(kPuz)->GetVisualObject(kPage));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->type, 5u);
    EXPECT_EQ(page->on, 1);
    // Not allocated: the name is kept for the next Alloc.
    WriteWords("b.out", Column(4));
    EXPECT_TRUE(app->ShowFile(kPage, kPuz, "b.out"));
    EXPECT_EQ(page->LineCount(), 0);
    ASSERT_TRUE(app->GetPuz(kPuz)->Alloc());
    EXPECT_EQ(page->LineCount(), 4);
    EXPECT_EQ(Take(), EncLines{});
}

// A link scrolled out of the text area is not drawn, and a press where it
// stands does nothing.
TEST_F(EncPage, LinksOutsideTheAreaDoNotAct) {
    std::vector<EncWordsEntry> words = Column(40);
    words[0] = Link(9, "gone", "other.out", 0);
    WriteWords("test.out", words);
    WriteWords("other.out", Column(2));
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    page->ScrollDown(30);
    ASSERT_LT(page->HotSpot(2)->GetBottom(), kTop);
    Press(*page, 2);
    EXPECT_STREQ(page->FileName(), "test.out");
    page->ScrollUp(30);
    Press(*page, 2);
    EXPECT_STREQ(page->FileName(), "other.out");
}
