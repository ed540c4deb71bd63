// The encyclopedia page's layout on the headless fixed-width font (a size-h
// font is h pixels high, (h + 1) / 2 wide a character): lines, wraps and
// their justification, links, fonts, colours, and what the words file gives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/video/aFontHandler.h"
#include "tests/world/model/ModelRecords.h"
#include "tests/world/screens/aVisualObjectEncFixture.h"

namespace {

struct At {
    std::int32_t x, y;
    bool operator==(const At&) const = default;
};

std::vector<At> Positions(const aVisualObjectEnc& page) {
    std::vector<At> v;
    for (std::int32_t i = 0; i < page.LineCount(); ++i) v.push_back({page.Line(i)->X(), page.Line(i)->Y()});
    return v;
}

}  // namespace

// A line number one higher starts the next line at once; a jump of three
// leaves 36 pixels between.
TEST_F(EncPage, LineJumps) {
    WriteWords("test.out", {Word("a", 0), Word("b", 1), Word("c", 4), Word("d", 4), Word("e", 2)});
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->Alloc());
    EXPECT_EQ(Positions(*page),
              (std::vector<At>{{245, 85}, {245, 97}, {245, 97 + 12 + 36}, {251, 145}, {257, 145}}));
    EXPECT_EQ(page->HomeY(), 85);
    EXPECT_EQ(page->ContentBottom(), 157.0f);
    EXPECT_EQ(Take(), EncLines{});
}

// 35-pixel words, ten to a line: a line that wraps ends at the right edge,
// its 17 spare pixels spread as one a gap and one more over the first eight;
// the second wrap justifies its own line only; the last line stays ragged.
TEST_F(EncPage, LinesThatWrapAreJustified) {
    std::vector<EncWordsEntry> words;
    for (int i = 0; i < 25; ++i) words.push_back(Word("abcd ", 0, 14));
    WriteWords("test.out", words);
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    std::vector<At> want;
    for (int line = 0; line < 2; ++line)
        for (int i = 0; i < 10; ++i) want.push_back({245 + 35 * i + i + std::min(i, 8), 85 + 14 * line});
    for (int i = 0; i < 5; ++i) want.push_back({245 + 35 * i, 113});
    EXPECT_EQ(Positions(*page), want);
    EXPECT_EQ(page->Line(9)->X() + page->Line(9)->Width(), kRight);
    EXPECT_EQ(page->ContentBottom(), 127.0f);
}

// The word that wraps takes its own height to the new line: the line it
// leaves is as high as its own words, and the next line starts below it.
TEST_F(EncPage, AWrappingWordBringsItsHeight) {
    std::vector<EncWordsEntry> words;
    for (int i = 0; i < 8; ++i) words.push_back(Word("abcdef ", 0, 12));
    words.push_back(Word("xxx", 0, 24));
    words.push_back(Word("next", 1, 12));
    WriteWords("test.out", words);
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    EXPECT_EQ(Positions(*page)[8], (At{245, 97}));
    EXPECT_EQ(Positions(*page)[9], (At{245, 97 + 24}));
    EXPECT_EQ(page->Words()[8].y, 97);
}

// A link stands one blank right of where it would start; after the line is
// justified its hot spot covers its text.
TEST_F(EncPage, LinkHotSpotsFollowTheirText) {
    std::vector<EncWordsEntry> words = {Word("abcde "), Link(5, "link", "pic.bmp")};
    for (int i = 0; i < 9; ++i) words.push_back(Word("abcde "));
    WriteWords("test.out", words);
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    // Before justifying the link stood at 245 + 36 + 6; the line's 13 spare
    // pixels give the gaps 2, 2, 2, 2, then 1 each.
    const aText& link = *page->Line(1);
    EXPECT_EQ(link.X(), 287 + 2);
    ASSERT_EQ(page->HotSpotCount(), 3);
    const aHotSpot& h = *page->HotSpot(2);
    EXPECT_EQ((std::vector<std::int32_t>{h.GetLeft(), h.GetTop(), h.GetRight(), h.GetBottom(), h.GetExtra()}),
              (std::vector<std::int32_t>{289, 85, 313, 97, 6}));
    EXPECT_EQ(page->Line(9)->X() + page->Line(9)->Width(), kRight);
    // The arrows come first.
    EXPECT_EQ(page->HotSpot(0)->GetLeft(), 406);
    EXPECT_EQ(page->HotSpot(1)->GetTop(), 395);
}

// Face, style and size pick a font; size 0 is 12. Sizes outside the size
// table each have a font of their own, from id 388 up.
TEST_F(EncPage, FontsByFaceStyleAndRealSize) {
    auto sized = [](std::int32_t size) { return Word("a", 0, size); };
    EncWordsEntry bold = sized(12), italic = sized(12), courier = sized(12), impact = sized(12);
    bold.bold = 1;
    italic.italic = 1;
    courier.face = 1;
    impact.face = 2;
    WriteWords("test.out", {sized(0), sized(12), sized(13), sized(15), sized(13), bold, italic, courier, impact,
                            Link(1, "a", "x")});
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    auto font = [&](int i) { return page->Line(i)->FontId(); };
    EXPECT_EQ(font(0), font(1));
    EXPECT_NE(font(2), font(3));
    EXPECT_EQ(font(2), font(4));
    EXPECT_EQ(font(2), 388u);
    EXPECT_EQ(font(3), 389u);
    std::vector<std::uint32_t> ids;
    for (int i : {1, 2, 3, 5, 6, 7, 8, 9}) ids.push_back(font(i));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "each combination its own font";
    for (int i : {0, 1, 5, 6, 7, 8, 9}) {
        EXPECT_GE(font(i), 100u);
        EXPECT_LT(font(i), 388u);
    }
    aFontHandler& fonts = *app->GetFonHan();
    EXPECT_EQ(fonts.GetFontHandler(font(0))->CellHeight(), 12);
    EXPECT_EQ(fonts.GetFontHandler(font(0))->FaceName(), "Arial");
    EXPECT_EQ(fonts.GetFontHandler(font(2))->CellHeight(), 13);
    EXPECT_EQ(fonts.GetFontHandler(font(3))->CellHeight(), 15);
    EXPECT_EQ(fonts.GetFontHandler(font(7))->FaceName(), "Courier");
    EXPECT_EQ(fonts.GetFontHandler(font(8))->FaceName(), "Impact");
    // Bold is one pixel wider a character on the headless font.
    EXPECT_EQ(page->Line(5)->Width(), 7);
    const std::int32_t before = fonts.FontCount();
    ASSERT_TRUE(page->DeAlloc() && page->Alloc());
    EXPECT_EQ(fonts.FontCount(), before) << "fonts are made once";
    EXPECT_EQ(Take(), EncLines{});
}

// A script's font under a slot's id stays; the page's FonAdd fails with the
// font handler's line, once.
TEST_F(EncPage, AFontIdInUseFailsWithItsLine) {
    ASSERT_TRUE(app->FonAdd(100, "Orvek1", 20, 1, 2, 2, 2));
    WriteWords("test.out", {Word("small", 0, 6)});
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    EXPECT_EQ(page->Line(0)->FontId(), 100u);
    EXPECT_EQ(Take(), (EncLines{"Error 10000: aFontHandler::Add -> ID already exist ->  100",
                                "Error 10000: aApplication::FonAdd -> Adding FAILED ->  100"}));
    ASSERT_TRUE(page->ShowFile("test.out"));
    EXPECT_EQ(Take(), EncLines{});
}

TEST_F(EncPage, ColoursAndBackgrounds) {
    struct Case {
        std::int32_t kind;
        std::uint32_t colour;
        std::int32_t background;
        std::uint32_t wantColour;
        bool wantNoBackground;
        std::uint32_t wantBackground;
    };
    const Case cases[] = {
        {0, 0, 0, 0x20E3FF, true, 0},            // plain: (255, 227, 32)
        {5, 0, -1, 0xD0F9FF, true, 0},           // link: (255, 249, 208)
        {-1, 0, 0, 0x20E3FF, true, 0},           // not a positive kind
        {0, 4278190335u, 0x00FF00, 0xFF, false, 0x00FF00},  // written unsigned above 2^31
        {3, 0x123456, 0x0A0B0C, 0x123456, false, 0x0A0B0C},
    };
    std::vector<EncWordsEntry> words;
    for (const Case& c : cases) {
        EncWordsEntry e = Link(c.kind, "w", "t.bmp", static_cast<std::int32_t>(words.size()));
        e.colour = c.colour;
        e.background = c.background;
        words.push_back(e);
    }
    WriteWords("test.out", words);
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const aText& t = *page->Line(static_cast<std::int32_t>(i));
        EXPECT_EQ(t.Colour(), cases[i].wantColour) << i;
        EXPECT_EQ(t.NoBackground() != 0, cases[i].wantNoBackground) << i;
        EXPECT_EQ(t.BackgroundColour(), cases[i].wantBackground) << i;
    }
}

// The indent comes from the file: held to 0..200 blanks, and logged.
TEST_F(EncPage, IndentsAreClamped) {
    EncWordsEntry wide = Word("x", 0), negative = Word("y", 1), plain = Word("z", 2);
    wide.indent = 500;
    negative.indent = -3;
    plain.indent = 3;
    WriteWords("test.out", {wide, negative, plain});
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    EXPECT_EQ(page->Line(0)->GetText(), std::string(200, ' ') + "x");
    EXPECT_STREQ(page->Line(1)->GetText(), "y");
    EXPECT_STREQ(page->Line(2)->GetText(), "   z");
    EXPECT_EQ(Take(), (EncLines{"Error 0: aVisualObjectEnc -> indent out of range ->  500",
                                "Error 0: aVisualObjectEnc -> indent out of range ->  -3"}));
}

TEST(EncWords, NumbersAsTheGameReadsThem) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"", 0},          {"42", 42},       {" \t 42", 42},     {"-7", -7},        {"+8", 8},
        {"12abc", 12},    {"abc", 0},       {"-", 0},           {"4294967295", -1}, {"4278190335", -16776961},
        {"99999999999", 1215752191},        {"-2147483648", INT32_MIN},             {" -0", 0},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(aEncWord::ParseNumber(text), want) << text;
}

// A word is read while two bytes remain; what the end cuts off reads empty.
TEST(EncWords, WordsOfTheFile) {
    EncWordsWriter full;
    EncWordsEntry e;
    e.linkKind = 9;
    e.text = "see";
    e.target = "b.out";
    e.line = 3;
    e.y = -4;
    full.Add(e);
    auto words = [](std::vector<std::uint8_t> bytes) { return aEncWord::ParseWords(bytes); };
    std::vector<std::uint8_t> bytes = full.Bytes();
    ASSERT_EQ(words(bytes).size(), 1u);
    const aEncWord w = words(bytes)[0];
    EXPECT_EQ(w.linkKind, 9);
    EXPECT_EQ(w.text, "see");
    EXPECT_EQ(w.target, "b.out");
    EXPECT_EQ(w.line, 3);
    EXPECT_EQ(w.y, -4);

    std::vector<std::uint8_t> oneMore = bytes;
    oneMore.push_back(0);
    EXPECT_EQ(words(oneMore).size(), 1u);
    std::vector<std::uint8_t> cutShort = bytes;
    for (char c : std::string("3\0tail", 6)) cutShort.push_back(static_cast<std::uint8_t>(c));
    ASSERT_EQ(words(cutShort).size(), 2u);
    const aEncWord last = words(cutShort)[1];
    EXPECT_EQ(last.linkKind, 3);
    EXPECT_EQ(last.text, "tail");
    EXPECT_EQ(last.target, "");
    EXPECT_EQ(last.line, 0);
    EXPECT_TRUE(words({}).empty());
    EXPECT_TRUE(words({'7'}).empty());
    EXPECT_EQ(words({0, 0}).size(), 1u);
}

// A file cut inside its last word: the word keeps the text it has, on
// line 0 with the default size, and is laid out after the whole ones.
TEST_F(EncPage, ALastWordCutShortKeepsItsText) {
    EncWordsWriter w;
    w.Add(Word("whole"));
    std::vector<std::uint8_t> bytes = w.Bytes();
    for (char c : std::string("0\0tai", 5)) bytes.push_back(static_cast<std::uint8_t>(c));
    WriteBytes("test.out", bytes);
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    ASSERT_EQ(page->LineCount(), 2);
    EXPECT_STREQ(page->Line(1)->GetText(), "tai");
    EXPECT_EQ(page->Line(1)->X(), page->Line(0)->X() + page->Line(0)->Width());
    EXPECT_EQ(page->Line(1)->Y(), kTop);
    EXPECT_EQ(page->Line(1)->Height(), 12);
    EXPECT_EQ(Take(), EncLines{});
}

// Without its words file the page stays: a line, the arrows loaded, and a
// later ShowFile lays out the new article.
TEST_F(EncPage, MissingWordsFile) {
    aVisualObjectEnc* page = AddPage("none.out");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->Alloc());
    EXPECT_TRUE(page->Allocated());
    EXPECT_EQ(page->LineCount(), 0);
    EXPECT_EQ(page->HotSpotCount(), 2);
    EXPECT_EQ(Take(),
              EncLines{"Error 0: aVisualObjectEnc::words->Load failed  " + app->GetInstallPath() + "DATA\\ENC\\none.out"});
    // The arrow under the pointer is drawn.
    page->MouseMoveEvent(410, 40);
    page->Draw();
    {
        plat::ScopedLock lock(p.display);
        ASSERT_TRUE(lock);
        std::uint32_t px;
        std::memcpy(&px, lock.Pixels() + 45 * lock.Pitch() + 420 * 4, 4);
        EXPECT_EQ(px & 0xFFFFFF, 0x303030u);
    }
    WriteWords("b.out", Column(3));
    ASSERT_TRUE(page->ShowFile("b.out"));
    EXPECT_EQ(page->LineCount(), 3);
    EXPECT_STREQ(page->FileName(), "b.out");
    EXPECT_EQ(Take(), EncLines{});
}

// Lines wholly outside the text area are not drawn; one across its edge is
// cut there; backgrounds fill the text's cells.
TEST_F(EncPage, DrawnWithinTheArea) {
    std::vector<EncWordsEntry> words = Column(40);
    for (EncWordsEntry& e : words) e.background = 0x0000FF;
    WriteWords("test.out", words);
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    page->ScrollDown(6);  // line 0 now straddles the top: 79..91
    ASSERT_TRUE(p.display.Fill({0, 0, 640, 480}, 0));
    page->Draw();
    plat::ScopedLock lock(p.display);
    ASSERT_TRUE(lock);
    auto pixel = [&](int x, int y) {
        std::uint32_t v;
        std::memcpy(&v, lock.Pixels() + y * lock.Pitch() + x * 4, 4);
        return v & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(246, 84), 0u) << "above the area";
    EXPECT_NE(pixel(246, 86), 0u) << "inside, the cut line";
    EXPECT_NE(pixel(246, 389), 0u);
    EXPECT_EQ(pixel(246, 390), 0u) << "below the area";
}

// The article's name is the page's save record; read back, the next Alloc
// lays that article out.
TEST_F(EncPage, SaveRecordIsTheArticleName) {
    WriteWords("test.out", Column(2));
    WriteWords("other.out", Column(7));
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    ASSERT_TRUE(page->ShowFile("other.out"));
    const Bytes saved = Written(p, [&](aFileIo* f) { return page->LoadSave(f, 2, 0); });
    EXPECT_EQ(saved, (Bytes{10, 0, 0, 0, 'o', 't', 'h', 'e', 'r', '.', 'o', 'u', 't', 0}));
    ASSERT_TRUE(page->ShowFile("test.out"));
    EXPECT_EQ(page->LineCount(), 2);
    ASSERT_TRUE(page->DeAlloc());
    EXPECT_TRUE(ReadBack(p, saved, [&](aFileIo* f) { return page->LoadSave(f, 1, 0); }));
    EXPECT_STREQ(page->FileName(), "other.out");
    ASSERT_TRUE(page->Alloc());
    EXPECT_EQ(page->LineCount(), 7);
    // Damaged records fail and keep the name.
    for (const Bytes& bad : {Bytes{}, Bytes{0, 0, 0, 0}, Bytes{0x81, 0x96, 0x98, 0x00}, Cut(saved, 8)}) {
        EXPECT_FALSE(ReadBack(p, bad, [&](aFileIo* f) { return page->LoadSave(f, 1, 0); }));
        EXPECT_STREQ(page->FileName(), "other.out");
        const EncLines lines = Take();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "Error 0: aVisualObjectEnc::LoadSave -> Error Load Save");
    }
    EXPECT_FALSE(page->LoadSave(nullptr, 1, 0));
    EXPECT_EQ(Take(), EncLines{"Error 10000: aVisualObjectEnc::LoadSave -> fp == NULL"});
}

// The page's record travels inside its close-up's, as a saved game holds it.
TEST_F(EncPage, SaveRecordWithItsCloseUp) {
    WriteWords("test.out", Column(2));
    WriteWords("other.out", Column(5));
    aVisualObjectEnc* page = AddPage();
    ASSERT_TRUE(page && page->Alloc());
    ASSERT_TRUE(page->ShowFile("other.out"));
    aPuzzle& puzzle = *app->GetPuz(kPuz);
    const Bytes saved = Written(p, [&](aFileIo* f) { return puzzle.LoadSave(f, 2, 0); });
    ASSERT_TRUE(page->ShowFile("test.out"));
    puzzle.DeAlloc();
    EXPECT_TRUE(ReadBack(p, saved, [&](aFileIo* f) { return puzzle.LoadSave(f, 1, 0); }));
    EXPECT_STREQ(page->FileName(), "other.out");
    ASSERT_TRUE(puzzle.Alloc());
    EXPECT_EQ(page->LineCount(), 5);
    EXPECT_EQ(Take(), EncLines{});
}
