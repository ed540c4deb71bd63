// Dialogue timing, lip-sync and subtitles on the headless screen and the
// virtual clock, reporting to a recording fake of the game world.
#include "engine/sound/aDialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/sound/aDialogHandler.h"
#include "tests/support/SoundFixture.h"
#include "tests/support/SubtitleScreen.h"

namespace {

using Lines = std::vector<std::string>;

// Subtitles in font 1 (headless: 12-pixel cells, 6 pixels a character) on a
// 32-bit screen; the text cells are drawn on an opaque blue background so
// that each text shows as one box.
class Dialogue : public ::testing::Test, public SoundFixture {
protected:
    // A dialogue of the lyrics (and lip-sync) text, started now.
    aDialog* Start(const std::string& lyrics, const std::string& animation = "") {
        WriteLyrics("talk.", lyrics);
        if (!animation.empty()) WriteLyrics("talk.", animation, "dan");
        auto* d = new aDialog;
        if (!d->Init(5, "talk.wav", 3)) {
            delete d;
            return nullptr;
        }
        EXPECT_TRUE(dialogs.AddDialog(d));
        t0 = p.clock.Now();
        return d;
    }
    // One frame at t ms after the start: the boxes of what was drawn, one a
    // band of rows, as "left,top right,bottom" (exclusive).
    Lines FrameAt(std::uint32_t t) {
        p.clock.Set(t0 + t);
        p.display.Fill({0, 0, 640, 480}, 0);
        dialogs.Update();
        return Boxes();
    }
    Lines Boxes() {
        plat::ScopedLock lock(p.display);
        Lines out;
        std::int32_t top = -1, left = 640, right = -1;
        for (std::int32_t y = 0; y <= 480; ++y) {
            std::int32_t rowLeft = 640, rowRight = -1;
            for (std::int32_t x = 0; y < 480 && x < 640; ++x) {
                std::uint32_t v;
                std::memcpy(&v, lock.Pixels() + y * lock.Pitch() + x * 4, 4);
                if ((v & 0xFFFFFF) == 0) continue;
                rowLeft = std::min(rowLeft, x);
                rowRight = std::max(rowRight, x + 1);
            }
            if (rowRight >= 0) {
                if (top < 0) top = y;
                left = std::min(left, rowLeft);
                right = std::max(right, rowRight);
            } else if (top >= 0) {
                out.push_back(std::to_string(left) + "," + std::to_string(top) + " " + std::to_string(right) + "," +
                              std::to_string(y));
                top = -1, left = 640, right = -1;
            }
        }
        return out;
    }

    SubtitleScreen screen{p, dialogs};
    std::uint32_t t0 = 0;
};

}  // namespace

TEST_F(Dialogue, LinesShowInTurnAndTheLastEndsTheDialogue) {
    ASSERT_NE(Start("0 Hello there\r\n1500 Top#Bottom line\r\n3000 Never shown\r\n"), nullptr);
    // "Hello there": 66 pixels wide, on the baseline 461.
    const Lines first{"287,449 353,461"};
    // "Top" above "Bottom line", 3 pixels apart.
    const Lines second{"311,434 329,446", "287,449 353,461"};
    EXPECT_EQ(FrameAt(0), first);
    EXPECT_EQ(FrameAt(1499), first);
    EXPECT_EQ(FrameAt(1500), first);
    EXPECT_EQ(FrameAt(1501), second);
    EXPECT_EQ(FrameAt(3000), second);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(FrameAt(3001), Lines{});
    EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 5,5,4097"});
    EXPECT_FALSE(dialogs.IsPlaying());
    EXPECT_EQ(FrameAt(3002), Lines{});
    EXPECT_TRUE(log.Take().empty());
    EXPECT_TRUE(errors.Lines().empty());
}

TEST_F(Dialogue, WhatEndsAtTheFirstFrame) {
    const char* files[] = {
        "500 Late start\r\n1000 End\r\n",  // the first line starts after the first frame
        "0 Only\r\n",                      // one line is only the end
        "",                                // no lines at all
        "0 No line feed at the end",      // text after the last LF is not read
    };
    for (const char* f : files) {
        SCOPED_TRACE(f);
        ASSERT_NE(Start(f), nullptr);
        EXPECT_EQ(FrameAt(0), Lines{});
        EXPECT_EQ(log.Take(), Lines{"MediaEndEvent 5,5,4097"});
    }
}

TEST_F(Dialogue, TimeCodesAndTheirTimes) {
    struct Case {
        const char* line;
        std::uint32_t time;
        const char* text;
        const char* text2;
    } cases[] = {
        {"1500 Text", 1500, "Text", ""},
        {"  \t7   spaced  ", 7, "spaced  ", ""},
        {"3,0:1.5 Half", 1500, "Half", ""},
        {"3,0:1.25 Quarter", 1250, "Quarter", ""},
        {"3,1:02.125 x", 62125, "x", ""},
        {"3,0:0.1239 x", 123, "x", ""},  // past the third digit dropped
        {"3,:. empty runs", 0, "empty runs", ""},
        {"3,2:. x", 120000, "x", ""},
        {"9 a#b#c", 9, "a", "b#c"},
        {"9 no\xA0" "break#two\xA0words", 9, "no break", "two words"},
        {"9#", 9, "", ""},
    };
    for (const Case& c : cases) {
        aDialog d;
        ASSERT_TRUE(d.ParseLyricLine(c.line)) << c.line;
        ASSERT_EQ(d.LineCount(), 1);
        EXPECT_EQ(d.Line(0)->time, c.time) << c.line;
        EXPECT_STREQ(d.GetLineText(0), c.text) << c.line;
        EXPECT_STREQ(d.GetLineText2(0), c.text2) << c.line;
        EXPECT_STREQ(d.GetLineText(1), "");
    }
    EXPECT_TRUE(errors.Lines().empty());
    struct Bad {
        const char* line;
        const char* message;
    } bad[] = {
        {"", "Error Parsing line -> "},
        {"   ", "Error Parsing line -> "},
        {"x 10", "Error Parsing line -> "},
        {"3,1 x", "Error Parsing line TC min -> "},
        {"3,1:2 x", "Error Parsing line TC sec -> "},
    };
    for (const Bad& b : bad) {
        aDialog d;
        errors.Clear();
        EXPECT_FALSE(d.ParseLyricLine(b.line)) << b.line;
        EXPECT_EQ(d.LineCount(), 0);
        EXPECT_EQ(errors.Lines(),
                  Lines{std::string("Error 10000: aDialog::ParseLyricLine -> ") + b.message + " " + b.line});
    }
}

TEST_F(Dialogue, ABadLineFailsTheDialogue) {
    const struct {
        const char* file;
        const char* line;
    } cases[] = {
        {"0 A\r\n\r\n100 B\r\n", ""},  // only CR LF
        {"\n0 A\r\n", ""},             // a line feed first: no byte before it to clear
        {"0 A\r\nB\r\n", "B"},
    };
    for (const auto& c : cases) {
        errors.Clear();
        EXPECT_EQ(Start(c.file), nullptr) << c.file;
        const std::string line(c.line);
        EXPECT_EQ(errors.Lines(),
                  (Lines{"Error 10000: aDialog::ParseLyricLine -> Error Parsing line ->  " + line,
                         "Error 10000: aDialog::ReadLyrics -> Error Parsing line ->  " + line,
                         "Error 10000: aDialog::Init -> Error reading Lyrics ->  DATA\\a03\\DIA\\ENG\\talk.dia"}));
    }
    aDialog d;
    EXPECT_FALSE(d.Init(1, "ab", 3));
    EXPECT_TRUE(dialogs.AddDialog(nullptr) == false);
    EXPECT_EQ(errors.Lines().back(), "Error 10000: aDialog::AddDialog -> dia or dp == NULL ");
}

TEST_F(Dialogue, OnlyTheFirst4096BytesAreRead) {
    // The line that the limit cuts is not read.
    std::string f = "0 A\r\n";
    f += std::string(4096 - f.size() - 6, ' ') + "9 B\r\n";
    f += "10 C\r\n";
    ASSERT_NE(Start(f), nullptr);
    aDialog* d = dialogs.Get(0);
    ASSERT_EQ(d->LineCount(), 2);
    EXPECT_EQ(d->Line(1)->time, 9u);
}

TEST_F(Dialogue, HiddenSubtitlesStillTimeLipSyncAndEnd) {
    dialogs.SetVisible(false);
    aDialog* d = Start("0 A\r\n1000 B\r\n", "2\n1 40 0\n2 40 1\n0 100 1\n200 300 2\n");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->HasAnimation());
    EXPECT_EQ(FrameAt(50), Lines{});
    EXPECT_EQ(log.Take(), (Lines{"ObjPreHid 40,0", "ObjPreHid 40,1", "ObjPreSho 40,0"}));
    EXPECT_EQ(FrameAt(100), Lines{});
    EXPECT_TRUE(log.Take().empty());  // the level has not changed
    FrameAt(150);
    EXPECT_EQ(log.Take(), (Lines{"ObjPreHid 40,0", "ObjPreHid 40,1"}));
    FrameAt(250);
    EXPECT_EQ(log.Take(), (Lines{"ObjPreHid 40,0", "ObjPreHid 40,1", "ObjPreSho 40,1"}));
    // Removing a dialogue with lip-sync hides its presentations.
    EXPECT_EQ(FrameAt(1001), Lines{});
    EXPECT_EQ(log.Take(), (Lines{"ObjPreHid 40,0", "ObjPreHid 40,1", "MediaEndEvent 5,5,4097"}));
}

// Subtitles are drawn every frame: a subtitle font that names no font is told
// at the first frame of each dialogue, and the lines still show in the
// default font.
TEST_F(Dialogue, AMissingSubtitleFontIsToldOnceADialogue) {
    dialogs.Init(9, 200, 200, 30, 0, 0, 255, 461, 3);
    // Each line's measure and draw miss the font at its first frame.
    auto missing = [](const char* text) {
        return Lines{"Error 10000: aFontHandler::GetFontHandler -> ID does not exist ->  9",
                     "Error 10000: aFontHandler::GetFontHandler -> ID does not exist ->  9",
                     "Error 0: Can not find FONT ->  9", "Error 0: Selecting Object Font failed:  9",
                     std::string("Error 0: Selecting Object Font failed:  ") + text};
    };
    for (int dialogue = 0; dialogue < 2; ++dialogue) {
        SCOPED_TRACE(dialogue);
        errors.Clear();
        ASSERT_NE(Start("0 Hello\r\n1000 Top#Bottom\r\n3000 End\r\n"), nullptr);
        for (std::uint32_t t = 0; t <= 3000; t += 16) EXPECT_FALSE(FrameAt(t).empty());
        Lines expected = missing("Hello");
        for (const std::string& line : missing("Bottom")) expected.push_back(line);
        EXPECT_EQ(errors.Lines(), expected);
        FrameAt(3001);
        log.Take();
    }
}

TEST_F(Dialogue, LipSyncFiles) {
    // Ranges without levels never show anything but still read.
    aDialog* d = Start("0 A\r\n1000 B\r\n", "0\n0 500 1\n");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->HasAnimation());
    FrameAt(10);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(d->CurrentLevel(), 1u);
    dialogs.RemoveDialog(5);

    // A short level table leaves the dialogue without lip-sync.
    d = Start("0 A\r\n1000 B\r\n", "2\n1 40 0\n");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->HasAnimation());
    EXPECT_EQ(errors.Lines(),
              Lines{"Error 10000: aDialog::ReadDialogAnimation -> Eror reading levels ->  DATA\\a03\\DIA\\ENG\\talk.dan"});
    dialogs.RemoveDialog(5);
    errors.Clear();

    // Numbers are read as formatted input reads them, across lines: "20 30"
    // takes the 40 of the next line as its level, and the ranges end where
    // three numbers no longer come.
    aDialog e;
    WriteLyrics("x.", "1\n3 7 2\n-5 10 3\n20 30\n40 50 3\n", "dan");
    ASSERT_TRUE(e.ReadDialogAnimation("DATA\\a03\\DIA\\ENG\\x.dan"));
    ASSERT_EQ(e.Levels().size(), 1u);
    EXPECT_EQ(e.Levels()[0].objectId, 7);
    EXPECT_EQ(e.Levels()[0].presentation, 2);
    EXPECT_EQ(e.Levels()[0].level, 3);
    ASSERT_EQ(e.Ranges().size(), 2u);
    EXPECT_EQ(e.Ranges()[0].from, -5);
    EXPECT_EQ(e.Ranges()[1].from, 20);
    EXPECT_EQ(e.Ranges()[1].to, 30);
    EXPECT_EQ(e.Ranges()[1].level, 40);

    WriteLyrics("y.", "x", "dan");
    EXPECT_FALSE(e.ReadDialogAnimation("DATA\\a03\\DIA\\ENG\\y.dan"));
    EXPECT_FALSE(e.ReadDialogAnimation("DATA\\a03\\DIA\\ENG\\none.dan"));
    EXPECT_EQ(errors.Lines(),
              (Lines{"Error 10000: aDialog::ReadDialogAnimation -> Eror reading hmLevels ->  DATA\\a03\\DIA\\ENG\\y.dan",
                     "Error 10000: aDialog::ReadDialogAnimation -> File not found ->  DATA\\a03\\DIA\\ENG\\none.dan"}));
}
