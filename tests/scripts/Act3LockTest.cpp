// Act 3's drag puzzles and counter: the dials turned and let go, the lock
// opened on the last release, the slider pulled to its ends with its
// marker, and the counter's three questions answered right and wrong.
#include <gtest/gtest.h>

#include "tests/scripts/Act3PuzzleTest.h"

namespace {

using act3puzzles::Lines;
using act3puzzles::Ids;

// Sends drag events and counter answers to the game and compares the calls they cause, read
// through Did() as text in the order made. Each dial and the slider keeps its position in a byte
// variable numbered like the object itself, so a test sets the byte, drags, then checks both the
// calls and the new byte. Dials run from 0 to 59 and wrap, with a notch every 6 units, while the
// slider runs from 0 to 9 and stops at its ends. Turning moves a dial, and the release that
// follows snaps it to a notch and judges all three.
constexpr std::int32_t kDial1 = 30028;
constexpr std::int32_t kDial2 = 30029;
constexpr std::int32_t kDial3 = 30030;
constexpr std::int32_t kSlider = 30006;
constexpr std::int32_t kPress = 1;
constexpr std::int32_t kRelease = 2;
constexpr std::int32_t kMove = 3;

// Both helpers hold the other axis still, so a step is purely vertical or purely horizontal:
// Turn(dial, 5) goes from y 200 to 195 at x 100.
class Act3Lock : public act3puzzles::Act3Puzzle {
protected:
    // A vertical step of the pointer: up when distance > 0, down when < 0.
    void Turn(std::int32_t dial, std::int32_t distance) { Drag(dial, kMove, 100, 200, 100, 200 - distance); }
    // A horizontal step: left when distance > 0.
    void Pull(std::int32_t distance) { Drag(kSlider, kMove, 300, 100, 300 - distance, 100); }

    // What a release from `from` does when it snaps through `through`.
    static Lines Snap(std::int32_t dial, std::int32_t from, std::initializer_list<std::int32_t> through) {
        // Each unit passed gives four calls, and one more Refresh() closes the release. From 50
        // through {49, 48} that makes nine calls; an empty path leaves the closing Refresh()
        // alone.
        Lines out;
        std::int32_t at = from;
        for (const std::int32_t v : through) {
            out.push_back("ObjPreHidDeaPuz(" + std::to_string(dial) + ", " + std::to_string(at) + ")");
            out.push_back("VarSetByte(" + std::to_string(dial) + ", " + std::to_string(v) + ")");
            out.push_back("ObjPreSho(" + std::to_string(dial) + ", " + std::to_string(v) + ")");
            out.push_back("Refresh()");
            // The next unit must hide the picture just shown, not the one the release began with.
            at = v;
        }
        out.push_back("Refresh()");
        return out;
    }
    // Sets the positions without any drag, so nothing is snapped or judged until a test lets a
    // dial go.
    void Dials(std::int32_t a, std::int32_t b, std::int32_t c) {
        SetByte(kDial1, a);
        SetByte(kDial2, b);
        SetByte(kDial3, c);
    }
};

// The calls that follow the closing Refresh() of a release which finds the dials at 48, 12 and 6.
// Their order is part of the check.
const Lines kOpens = {"SouPla(31020, 1)",          "PuzSetAct(30002, 1, 1)", "ObjSetAccRanOff(30000, 0, 1)",
                                  "ObjSetAccRanOn(30000, 2, 2)", "ObjPreHid(30000)",       "VarSetByte(33004, 0)"};

}  // namespace

TEST_F(Act3Lock, APressConfinesTheDragToTheScreen) {
    for (const std::int32_t object : {kDial1, kDial2, kDial3}) {
        Drag(object, kPress);
        EXPECT_EQ(Did(), (Lines{"DraSetMod(2)"}));
    }
    // Other objects are not the lock's.
    Drag(30031, kPress);
    // These ids lie just outside the dials' range, 30028 to 30030. The move is 10 units up, enough
    // to turn a real dial.
    Drag(30027, kMove, 0, 10, 0, 0);
    EXPECT_EQ(Did(), Lines{});
}

TEST_F(Act3Lock, EachDialTurnsBySpeedAndClicksLeavingItsMarks) {
    struct Case {
        std::int32_t start, distance;  // distance > 0 up, < 0 down
        std::int32_t end;
        bool click;
    };
    // Distances of 1 to 14 move one unit and the tested ones from 15 up move two, but a turn past
    // either end stops at the first position beyond it: 59 by 30 gives 0, not 1, and 0 by -15
    // gives 59, not 58. The click hangs on the start, two units short of a notch in the turning
    // direction: 4 to 5 clicks, 3 to 5 does not.
    const Case cases[] = {
        {0, 5, 1, false},    {1, 14, 2, false},   {2, 1, 3, false},   {0, 15, 2, false},   {3, 40, 5, false},
        {4, 3, 5, true},     {10, 3, 11, true},   {16, 20, 18, true}, {5, 3, 6, false},    {59, 1, 0, false},
        {59, 30, 0, false},  {58, 30, 0, true},  {3, -2, 2, false},  {2, -2, 1, true},    {8, -20, 6, true},
        {0, -1, 59, false},  {0, -15, 59, false}, {1, -15, 59, false}, {6, -1, 5, false}, {40, 0, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " by " << c.distance);
        SetByte(kDial2, c.start);
        Draws({16384});
        Turn(kDial2, c.distance);
        const Lines did = Did();
        EXPECT_EQ(Byte(kDial2), c.end);
        EXPECT_EQ(Has(did, "SouPla(31022, 1)"), c.click);
        if (c.distance != 0) {
            const std::string at = std::to_string(c.start), to = std::to_string(c.end);
            const Lines turned = {"ObjPreHidDeaPuz(30029, " + at + ")", "VarSetByte(30029, " + to + ")",
                                  "ObjPreSho(30029, " + to + ")"};
            // Searched for as an unbroken run, because a click's sound may come before it.
            EXPECT_TRUE(std::search(did.begin(), did.end(), turned.begin(), turned.end()) != did.end());
        } else {
            EXPECT_EQ(did, Lines{});
        }
    }
    // The click is one of three, by the draw.
    for (const auto& [draw, sound] : {std::pair{0, "SouPla(31021, 1)"}, std::pair{32767, "SouPla(31023, 1)"}}) {
        SetByte(kDial1, 4);
        Draws({draw});
        Turn(kDial1, 1);
        // The sound is the first call, ahead of the dial's redrawing.
        EXPECT_EQ(Did().front(), sound);
    }
}

TEST_F(Act3Lock, AReleaseSnapsToTheNearerNotchOneDrawnUnitAtATime) {
    // The other two dials stay at 0, so the lock remains shut even when dial 1 lands on 48, its
    // right position.
    Dials(0, 0, 0);
    struct Case {
        std::int32_t from;
        std::initializer_list<std::int32_t> through;
    };
    // A remainder of 1 or 2 above a notch goes back, 3 or more goes on: 50 returns to 48, 51
    // climbs to 54. From 58 the dial goes straight to 0, so 59 is not shown on the way.
    const Case cases[] = {
        {50, {49, 48}}, {49, {48}}, {51, {52, 53, 54}}, {57, {58, 0}}, {58, {0}}, {59, {0}}, {55, {54}}, {1, {0}}, {48, {}}, {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        SetByte(kDial1, c.from);
        Drag(kDial1, kRelease);
        EXPECT_EQ(Did(), Snap(kDial1, c.from, c.through));
    }
}

TEST_F(Act3Lock, TheRightDialsOpenTheLockOnWhicheverReleaseComesLast) {
    for (const std::int32_t last : {kDial1, kDial2, kDial3}) {
        SCOPED_TRACE(last);
        Dials(48, 12, 6);
        Drag(last, kRelease);
        // The dials already sit on notches, so the release adds just its closing Refresh() before
        // the lock opens.
        Lines expected = {"Refresh()"};
        expected.insert(expected.end(), kOpens.begin(), kOpens.end());
        EXPECT_EQ(Did(), expected);
    }
    // Snapped into place by the release itself.
    Dials(48, 13, 6);
    // Set to 1 beforehand so that the 0 read at the end proves the opening cleared it.
    SetByte(33004, 1);
    Drag(kDial2, kRelease);
    Lines expected = Snap(kDial2, 13, {12});
    expected.insert(expected.end(), kOpens.begin(), kOpens.end());
    EXPECT_EQ(Did(), expected);
    EXPECT_EQ(Byte(33004), 0);
}

TEST_F(Act3Lock, OneDialOneNotchOffOpensNothing) {
    // Each dial in turn is one notch, 6 units, too low and too high while the other two are right.
    const std::int32_t wrong[][3] = {{48, 12, 0}, {42, 12, 6}, {48, 18, 6}, {54, 12, 6}, {48, 6, 6}, {48, 12, 12}};
    for (const auto& d : wrong) {
        Dials(d[0], d[1], d[2]);
        Drag(kDial3, kRelease);
        EXPECT_EQ(Did(), (Lines{"Refresh()"}));
    }
}

TEST_F(Act3Lock, TheSliderMovesOneUnitAnEventToItsEnds) {
    // The marker answers the value the slider had before each event.
    Drag(kSlider, kPress);
    EXPECT_EQ(Did(), (Lines{"ObjPreHid(30003, 0)", "DraSetMod(2)"}));
    for (std::int32_t k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        Pull(1 + k * 10);  // the distance does not matter
        // Judged by the value before the step: the move from 8 to 9 is the first to show the
        // marker, though the slider reached 8 one event earlier.
        Lines expected = {k - 1 < 8 ? "ObjPreHid(30003, 0)" : "ObjPreSho(30003, 0)",
                          "ObjPreHid(30006, " + std::to_string(k - 1) + ")",
                          "VarSetByte(30006, " + std::to_string(k) + ")", "ObjPreSho(30006, " + std::to_string(k) + ")"};
        // Arriving at an end also stops the drag.
        if (k == 9) expected.push_back("DraSto()");
        EXPECT_EQ(Did(), expected);
        EXPECT_EQ(Byte(kSlider), k);
    }
    // The tenth does nothing but show the marker.
    Pull(5);
    EXPECT_EQ(Did(), (Lines{"ObjPreSho(30003, 0)"}));
    Drag(kSlider, kRelease);
    EXPECT_EQ(Did(), (Lines{"ObjPreSho(30003, 0)"}));
    EXPECT_EQ(Byte(kSlider), 9);
    // A vertical step moves nothing.
    Drag(kSlider, kMove, 10, 10, 10, 40);
    EXPECT_EQ(Did(), (Lines{"ObjPreSho(30003, 0)"}));
    // Back to the right end.
    SetByte(kSlider, 1);
    // One step right reaches 0 despite the distance of 30; the pull after it, already at the end,
    // merely hides the marker.
    Pull(-30);
    EXPECT_EQ(Did(), (Lines{"ObjPreHid(30003, 0)", "ObjPreHid(30006, 1)", "VarSetByte(30006, 0)",
                            "ObjPreSho(30006, 0)", "DraSto()"}));
    Pull(-30);
    EXPECT_EQ(Did(), (Lines{"ObjPreHid(30003, 0)"}));
    EXPECT_EQ(Byte(kSlider), 0);
}

TEST_F(Act3Lock, TheCounterJudgesEachQuestion) {
    struct Case {
        std::int32_t kind, value;
        Lines did;
    };
    // The right answers are 266, 1544 and 2177 for kinds 0, 1 and 2. Right leads to close-up 38308
    // plus the kind, wrong to 38388 plus the kind with a sound, and the cinema plays either way.
    // 266 fails for kind 2, so an answer counts only for its own question, and kinds outside 0 to
    // 2 do nothing.
    const Case cases[] = {
        {0, 266, {"CinPla(\"A03S08_AN029\", 0)", "PuzSetAct(38308, 1, 1)"}},
        {0, 267, {"CinPla(\"A03S08_AN029\", 0)", "PuzSetAct(38388, 1, 1)", "SouPla(32831, 1)"}},
        {1, 1544, {"CinPla(\"A03S08_AN030\", 0)", "PuzSetAct(38309, 1, 1)"}},
        {1, 1543, {"CinPla(\"A03S08_AN030\", 0)", "PuzSetAct(38389, 1, 1)", "SouPla(32831, 1)"}},
        {2, 2177, {"CinPla(\"A03S08_AN030\", 0)", "PuzSetAct(38310, 1, 1)"}},
        {2, 266, {"CinPla(\"A03S08_AN030\", 0)", "PuzSetAct(38390, 1, 1)", "SouPla(32831, 1)"}},
        {3, 266, {}},
        {-1, 1544, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << ": " << c.value);
        Quiet();
        app->A03CounterSet(c.kind, c.value);
        EXPECT_EQ(Did(), c.did);
    }
}
