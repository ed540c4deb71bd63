/*
 * Checks the font records, the font handler and the text object on a headless platform, where
 * glyph advances are fixed and sizes can be worked out by hand. A text finds its font by id
 * through the handler last passed to SetCurrent, so tests that measure install one first, and
 * setting it to null shows what happens without measuring. Records are saved to the test
 * platform's files, and their bytes are compared with hand-built or earlier ones. Refusals are
 * judged by the return value, the state left behind and the log lines.
 */
#include "engine/video/aText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/file/aFileIo.h"
#include "engine/video/aFont.h"
#include "engine/video/aFontHandler.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"

using Lines = std::vector<std::string>;

namespace {

// The application's font handler with the game's default font: face
// "Orvek1", height 12, normal weight (headless: 6-pixel advances).
struct Fonts {
    aFontHandler handler;
    // Making the handler current is what lets a text look up font ids 1 and 2. Each test that uses
    // this builds it after its TestPlatform, so the fonts go before the platform does.
    Fonts() {
        aFontHandler::SetCurrent(&handler);
        EXPECT_TRUE(handler.Add(1, "Orvek1", 12, 1, 2, 2, 2));
        EXPECT_TRUE(handler.Add(2, "Orvek1", 20, 2, 2, 2, 2));  // bold: 11-pixel advances
    }
};

// Low byte first, whatever the machine's own byte order: 470 (0x1D6) gives D6 01 00 00.
std::string Le32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

}  // namespace

TEST(aFontHandler, AddFindAndRefuse) {
    TestPlatform p;
    LogCapture log;
    aFontHandler h;
    EXPECT_EQ(h.GetFontHandler(1), nullptr);
    ASSERT_TRUE(h.Add(1, "Orvek1", 12, 1, 2, 2, 2));
    plat::Font* first = h.GetFontHandler(1);
    ASSERT_NE(first, nullptr);
    // A taken id is refused and the font already there stays: same pointer, height 12 and not 30.
    EXPECT_FALSE(h.Add(1, "Other", 30, 1, 2, 2, 2));
    EXPECT_EQ(h.GetFontHandler(1), first);
    EXPECT_EQ(h.GetFontHandler(1)->CellHeight(), 12);
    EXPECT_EQ(h.FontCount(), 1);
    EXPECT_EQ(h.GetFontHandler(7), nullptr);
    EXPECT_TRUE(h.RemoveAll());
    EXPECT_EQ(h.FontCount(), 0);
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aFontHandler::GetFontHandler -> ID does not exist ->  1",
                                  "Error 10000: aFontHandler::Add -> ID already exist ->  1",
                                  "Error 10000: aFontHandler::GetFontHandler -> ID does not exist ->  7"}));
}

TEST(aFontHandler, ResourcesAreAddedAndRemoved) {
    TestPlatform p;
    LogCapture log;
    p.WriteHostFile("Zandorel.FON", "font bytes");
    {
        // The inner block ends the handler's life before the platform is checked again, so the
        // destructor's own clean-up can be seen.
        aFontHandler h;
        // The file on the host is Zandorel.FON, so this lookup must ignore case; the platform then
        // lists the name as it was passed in.
        EXPECT_TRUE(h.AddResource("zandorel.fon"));
        EXPECT_FALSE(h.AddResource("Missing.FON"));
        EXPECT_EQ(h.ResourceCount(), 1);
        EXPECT_EQ(p.fonts.FontFiles(), (std::vector<std::string>{"zandorel.fon"}));
        EXPECT_TRUE(h.RemoveAllResources());
        EXPECT_EQ(h.ResourceCount(), 0);
        EXPECT_TRUE(p.fonts.FontFiles().empty());
        // The destructor removes what is still added.
        EXPECT_TRUE(h.AddResource("Zandorel.FON"));
    }
    EXPECT_TRUE(p.fonts.FontFiles().empty());
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aFontHandler::AddResource -> Font is not Added ->  Missing.FON"}));
}

TEST(aFont, DescriptionAsTheGameFillsIt) {
    TestPlatform p;
    struct Case {
        std::int32_t weight, underline, italic, strike;
        std::int32_t lfWeight;
        std::uint8_t lfUnderline, lfItalic, lfStrike;
    };
    // Weight 1 gives 400, while 2 and 0 both give 700. The three flags are on only for exactly 1:
    // the values 0, 2 and 3 all give 0.
    for (const Case& c : {Case{1, 2, 2, 2, 400, 0, 0, 0}, Case{2, 1, 1, 1, 700, 1, 1, 1}, Case{0, 0, 3, 1, 700, 0, 0, 1}}) {
        aFont f;
        ASSERT_TRUE(f.Init(5, "Orvek1", -14, c.weight, c.underline, c.italic, c.strike));
        EXPECT_EQ(f.id, 5u);
        EXPECT_EQ(f.logFont.height, -14);
        EXPECT_EQ(f.logFont.width, 0);
        EXPECT_EQ(f.logFont.weight, c.lfWeight);
        EXPECT_EQ(f.logFont.underline, c.lfUnderline);
        EXPECT_EQ(f.logFont.italic, c.lfItalic);
        EXPECT_EQ(f.logFont.strikeOut, c.lfStrike);
        EXPECT_STREQ(f.logFont.faceName, "Orvek1");
        f.Destroy();
        EXPECT_EQ(f.id, 0u);
        EXPECT_EQ(f.handle, nullptr);
    }
}

TEST(aFont, LongFaceNameIsCutTo31Characters) {
    TestPlatform p;
    const std::string name40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    ASSERT_EQ(name40.size(), 40u);
    aFont f;
    ASSERT_TRUE(f.Init(1, name40.c_str(), 12, 1, 2, 2, 2));
    // A LOGFONT face name holds 32 characters with its terminator, so 31 of the 40 are left, both
    // in the description and in the created font.
    EXPECT_EQ(std::string(f.logFont.faceName), name40.substr(0, 31));
    EXPECT_EQ(f.handle->FaceName(), name40.substr(0, 31));
}

TEST(aText, InitMeasuresAndSetsTheBackground) {
    TestPlatform p;
    Fonts fonts;
    struct Case {
        const char* text;
        std::uint32_t font;
        std::int32_t bg[3];
        std::int32_t w, h;
        std::uint8_t noBackground;
        std::uint32_t background;
    };
    // Widths are characters times advance: 5 x 6 = 30 for Hello in font 1, 2 x 11 = 22 for Hi in
    // font 2. An empty text is 0 wide but still one cell high. Three -1s mean no background; with
    // a 0 among them the -1s count as 255, so -1, -1, 0 is yellow.
    const Case cases[] = {
        {"Hello", 1, {-1, -1, -1}, 30, 12, 1, 0},
        {"Hello", 1, {-1, -1, 0}, 30, 12, 0, 0x00FFFF},
        {"Hi", 2, {0, 0, 0}, 22, 20, 0, 0},
        {"", 1, {1, 2, 3}, 0, 12, 0, 0x030201},
    };
    for (const Case& c : cases) {
        aText t;
        ASSERT_TRUE(t.Init(c.text, 10, 20, c.font, 255, 128, -1, c.bg[0], c.bg[1], c.bg[2]));
        EXPECT_STREQ(t.GetText(), c.text);
        EXPECT_EQ(t.GetTextLength(), static_cast<std::int32_t>(std::strlen(c.text)));
        EXPECT_EQ(t.X(), 10);
        EXPECT_EQ(t.Y(), 20);
        // Red sits in the low byte, and -1 is stored as 255: 255, 128, -1 packs to 0xFF80FF.
        EXPECT_EQ(t.Colour(), 0xFF80FFu);
        EXPECT_EQ(t.Width(), c.w);
        EXPECT_EQ(t.Height(), c.h);
        EXPECT_EQ(t.NoBackground(), c.noBackground);
        EXPECT_EQ(t.BackgroundColour(), c.background);
        EXPECT_EQ(t.Owner(), nullptr);
    }
}

TEST(aText, UnknownFontMeasuresZeroAndAFailedSetTextKeepsTheOldString) {
    TestPlatform p;
    Fonts fonts;
    LogCapture log;
    aText t;
    ASSERT_TRUE(t.Init("Old", 0, 0, 9, 0, 0, 0, -1, -1, -1));
    EXPECT_EQ(t.Width(), 0);
    EXPECT_EQ(t.Height(), 0);
    EXPECT_STREQ(t.GetText(), "Old");

    t.SetFont(1);
    // Setting the text again measures it in font 1: 3 x 6 = 18. The null that follows must leave
    // both string and width as they were, and it logs nothing by itself.
    ASSERT_TRUE(t.SetText("Old"));
    EXPECT_FALSE(t.SetText(nullptr));
    EXPECT_STREQ(t.GetText(), "Old");
    EXPECT_EQ(t.Width(), 18);
    EXPECT_FALSE(t.Init(nullptr, 5, 6, 1, 1, 2, 3, 0, 0, 0));
    EXPECT_STREQ(t.GetText(), "Old");
    EXPECT_EQ(t.X(), 5);  // position, font and colour are set before the text
    EXPECT_EQ(t.Colour(), 0x030201u);
    EXPECT_EQ(log.Lines(), (Lines{"Error 10000: aFontHandler::GetFontHandler -> ID does not exist ->  9",
                                  "Error 10000: aText::Init -> SetText FAILED ->  (null)"}));

    // Without a font handler at all nothing is measured and nothing logged.
    aFontHandler::SetCurrent(nullptr);
    log.Clear();
    ASSERT_TRUE(t.SetText("abc"));
    EXPECT_EQ(t.Width(), 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(aText, RecordLayout) {
    TestPlatform p;
    Fonts fonts;
    aText t;
    ASSERT_TRUE(t.Init("Hi", -3, 470, 1, 0x11, 0x22, 0x33, -1, -1, 0));
    aFileIo f;
    ASSERT_TRUE(f.Open("t.bin", GENERIC_WRITE));
    ASSERT_TRUE(t.LoadSave(&f, 0));
    f.Close();
    // A string's record is its length, terminator included, then its bytes: Hi takes 4 + 3. The
    // fixed part after it is 4 + 8 + 4 + 8 + 1 + 4 = 29 bytes, and its flag byte is 1 when there
    // is no background.
    std::string want = Le32(3) + std::string("Hi\0", 3)  // the string's record
                       + Le32(1)                          // font id
                       + Le32(static_cast<std::uint32_t>(-3)) + Le32(470)  // x, y
                       + Le32(0x332211)                                    // colour
                       + Le32(12) + Le32(12)                               // width, height
                       + std::string(1, '\0')                              // has a background
                       + Le32(0x00FFFF);                                   // background colour
    EXPECT_EQ(p.ReadHostFile("t.bin"), want);
}

TEST(aText, RecordRoundTripsByteForByte) {
    TestPlatform p;
    Fonts fonts;
    struct Case {
        const char* what;
        std::function<void(aText&)> make;
        const char* text;
    };
    // A text that was cleared or never set still has to save a record that loads as an empty
    // string, and bytes above 0x7F must come back unconverted.
    const Case cases[] = {
        {"plain", [](aText& t) { t.Init("Kestrin", 1, 2, 1, 10, 20, 30, 40, 50, 60); }, "Kestrin"},
        {"no background", [](aText& t) { t.Init("A", 1, 2, 1, 0, 0, 0, -1, -1, -1); }, "A"},
        {"yellow background", [](aText& t) { t.Init("A", 1, 2, 2, 0, 0, 0, -1, -1, 0); }, "A"},
        {"empty", [](aText& t) { t.Init("", 5, 5, 1, 1, 1, 1, -1, -1, -1); }, ""},
        {"failed SetText", [](aText& t) {
             t.Init("kept", 5, 5, 1, 1, 1, 1, -1, -1, -1);
             t.SetText(nullptr);
         }, "kept"},
        {"cleared", [](aText& t) {
             t.Init("gone", 5, 5, 1, 1, 1, 1, -1, -1, -1);
             t.Clear();
         }, ""},
        {"never set", [](aText&) {}, ""},
        {"code page 1252", [](aText& t) { t.Init("\xe9t\xe9 \x80", 0, 0, 1, 0, 0, 0, 0, 0, 0); }, "\xe9t\xe9 \x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aText t;
        c.make(t);
        aFileIo f;
        ASSERT_TRUE(f.Open("a.bin", GENERIC_WRITE));
        ASSERT_TRUE(t.LoadSave(&f, 0));
        // A field after the text is read where it was written.
        ASSERT_TRUE(f.WriteU32(0xCAFEF00D));
        f.Close();
        std::string first = p.ReadHostFile("a.bin");

        // With no current handler any measuring would give 0, so equal widths below show that the
        // size came from the record: 7 x 6 = 42 for Kestrin.
        aFontHandler::SetCurrent(nullptr);  // reloading never measures again
        aText back;
        ASSERT_TRUE(f.Open("a.bin", GENERIC_READ));
        ASSERT_TRUE(back.LoadSave(&f, 1));
        std::uint32_t next = 0;
        ASSERT_TRUE(f.ReadU32(next));
        EXPECT_EQ(next, 0xCAFEF00Du);
        f.Close();
        aFontHandler::SetCurrent(&fonts.handler);
        EXPECT_STREQ(back.GetText(), c.text);
        EXPECT_EQ(back.Width(), t.Width());
        EXPECT_EQ(back.Height(), t.Height());
        EXPECT_EQ(back.Colour(), t.Colour());
        EXPECT_EQ(back.NoBackground(), t.NoBackground());
        EXPECT_EQ(back.BackgroundColour(), t.BackgroundColour());

        // Saving the loaded text must give the first file's bytes, which also catches a field that
        // loads wrongly but has no getter compared here.
        ASSERT_TRUE(f.Open("b.bin", GENERIC_WRITE));
        ASSERT_TRUE(back.LoadSave(&f, 0));
        ASSERT_TRUE(f.WriteU32(0xCAFEF00D));
        f.Close();
        EXPECT_EQ(p.ReadHostFile("b.bin"), first);
    }
}

TEST(aText, RecordFailures) {
    TestPlatform p;
    LogCapture log;
    aText t;
    EXPECT_FALSE(t.LoadSave(nullptr, 1));
    // A string record, then only 10 of the 29 bytes.
    p.WriteHostFile("short.bin", Le32(2) + std::string("a\0", 2) + std::string(10, 'x'));
    aFileIo f;
    ASSERT_TRUE(f.Open("short.bin", GENERIC_READ));
    // The string's record is whole here and reading fails in the fixed part; with huge.bin it is
    // the length itself that cannot be met, as no bytes follow it.
    EXPECT_FALSE(t.LoadSave(&f, 1));
    f.Close();
    p.WriteHostFile("huge.bin", Le32(0xFFFFFFFF));
    ASSERT_TRUE(f.Open("huge.bin", GENERIC_READ));
    EXPECT_FALSE(t.LoadSave(&f, 1));
    f.Close();
    // Only the first and last lines are pinned by place; the reading error may stand anywhere, so
    // other lines in between do no harm.
    Lines lines = log.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "Error 10000: aText::LoadSave -> fp == NULL");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Error 10000: aText::LoadSave -> Reading error"), lines.end());
    EXPECT_EQ(lines.back(), "Error 10000: aText::LoadSave -> txt");
    EXPECT_STREQ(t.GetText(), "");  // nothing half-read was kept
}
