// The stepping puzzle of close-up 36199 by its calls: every step the board
// allows and a sample of those it does not, the clicks ignored while a step
// plays, the poses the steps end in, the watcher's catches and its loop,
// the two end actions on a first and a second crossing, the leave, and the
// two ways the puzzle opens.
#include <gtest/gtest.h>

#include "scripts/A03Stepping.h"
#include "tests/scripts/Act3PuzzleTest.h"

namespace {

using act3puzzles::Lines;
using act3puzzles::Ids;

// Object and variable ids are separate number spaces here. 36003 is both the board object that is
// clicked and the byte that holds the foothold left last, and 36002 is both the byte that marks a
// step in play and the object whose presentations are the watcher's looks.
constexpr std::int32_t kSteppingBoard = 36003;
constexpr std::int32_t kPuzzle = 36199;
constexpr std::int32_t kPosition = 36000;
constexpr std::int32_t kPrevious = 36003;
constexpr std::int32_t kStepping = 36002;

class Act3Stepping : public act3puzzles::Act3Puzzle {
protected:
    // Puts the puzzle in a state by writing its three bytes, without playing the steps that would
    // lead there. The shown figures are not touched. Calls() comes last so that the next Did()
    // holds just what the test itself sets off.
    void Stand(std::int32_t position, std::int32_t previous = 0, std::int32_t stepping = 0) {
        SetByte(kPosition, position);
        SetByte(kPrevious, previous);
        SetByte(kStepping, stepping);
        Calls();
    }
    void Click(std::int32_t area) { ClickPuz(kSteppingBoard, area, kPuzzle); }
    // The first n lines of the log since the last call.
    Lines Logged(std::size_t n) {
        Lines lines = Take();
        // The length check matters: resize on a shorter log would pad it with empty strings. A
        // short log is returned as it is and fails the comparison.
        if (lines.size() > n) lines.resize(n);
        return lines;
    }
    // The form with one argument names no presentation. The watcher's change of look uses the form
    // with two, which the loop test writes out itself.
    static std::string Hide(std::int32_t object) { return "ObjPreHid(" + std::to_string(object) + ")"; }
    static std::string Show(std::int32_t object, std::int32_t pre) {
        return "ObjPreSho(" + std::to_string(object) + ", " + std::to_string(pre) + ")";
    }
    // Builds the trace text of a write and changes no variable. Stand and SetByte do the writing.
    static std::string Set(std::int32_t v, std::int32_t value) {
        return "VarSetByte(" + std::to_string(v) + ", " + std::to_string(value) + ")";
    }
};

}  // namespace

// Takes the board's twelve links both ways, 24 rows: neighbours in number from 0 to 9, and the
// jumps of three 0-3, 3-6 and 6-9. The object shown follows the kind of step: 36004 for one up,
// 36006 for one down, 36007 for three either way.
TEST_F(Act3Stepping, EveryStepOfTheBoard) {
    struct Row {
        // k is both the hot spot clicked and the foothold reached; from is the foothold left.
        std::int32_t k, from;
        // In call order, since the trace is compared line by line. Two rows with the same objects
        // in another order are not interchangeable.
        std::vector<std::int32_t> hide;
        std::int32_t object, pre;
    };
    const Row rows[] = {
        {0, 1, {36005, 36004}, 36006, 0},
        {0, 3, {36004, 36006, 36005}, 36007, 4},
        {1, 0, {36004, 36006, 36005}, 36004, 1},
        {1, 2, {36006, 36005}, 36006, 1},
        {2, 1, {36004, 36006, 36005}, 36004, 2},
        {2, 3, {36004, 36005}, 36006, 2},
        {3, 0, {36004, 36005, 36006}, 36007, 0},
        {3, 2, {36004, 36006, 36005}, 36004, 3},
        {3, 4, {36004, 36006, 36005}, 36006, 3},
        {3, 6, {36005, 36006, 36004}, 36007, 5},
        // The figure that came back to 3 stands in a pose of 36005: gone too.
        {4, 3, {36004, 36006, 36005}, 36004, 5},
        {4, 5, {36004, 36005, 36006}, 36006, 4},
        {5, 4, {36004, 36006, 36005}, 36004, 6},
        {5, 6, {36006, 36004, 36005}, 36006, 5},
        {6, 3, {36004, 36006, 36005}, 36007, 1},
        {6, 5, {36004, 36006, 36005}, 36004, 7},
        {6, 7, {36004, 36006, 36005}, 36006, 6},
        {6, 9, {36004, 36006, 36005}, 36007, 6},
        {7, 6, {36004, 36006, 36005}, 36004, 9},
        {7, 8, {36006, 36005}, 36006, 7},
        {8, 7, {36004, 36006, 36005}, 36004, 10},
        {8, 9, {36004, 36006}, 36006, 8},
        {9, 6, {36006, 36005, 36004}, 36007, 2},
        {9, 8, {36004, 36006, 36005}, 36004, 11},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.from << " to " << r.k);
        // 7 stands in the previous byte so that the step has to overwrite it with the foothold
        // left.
        Stand(r.from, 7);
        Take();
        Click(r.k);
        Lines expected;
        for (const std::int32_t o : r.hide) expected.push_back(Hide(o));
        // For the row from 1 to 0 this gives: hide 36005, hide 36004, show 36006 with 0, then
        // 36003 = 1, 36000 = 0 and 36002 = 1. The step byte stays 1 until the animation's last
        // frame.
        expected.insert(expected.end(),
                        {Show(r.object, r.pre), Set(kPrevious, r.from), Set(kPosition, r.k), Set(kStepping, 1)});
        EXPECT_EQ(Did(), expected);
        // Both lines are logged for a step that succeeds too. The number in the first is the hot
        // spot clicked, in the second the foothold before the step: from 1 to 0 logs 0, then 1.
        EXPECT_EQ(Logged(2), (Lines{"Error " + std::to_string(r.k) + ": polozaj",
                                    "Error " + std::to_string(r.from) + ": progress"}));
        EXPECT_EQ(Byte(kPosition), r.k);
        EXPECT_EQ(Byte(kPrevious), r.from);
        EXPECT_EQ(Byte(kStepping), 1);
    }
}

TEST_F(Act3Stepping, ClicksThatStepNowhereOnlyLog) {
    struct Case {
        std::int32_t position, area, stepping;
    };
    const Case cases[] = {
        {0, 2, 0}, {0, 0, 0}, {0, 4, 0}, {3, 5, 0}, {7, 9, 0}, {9, 7, 0}, {2, 4, 0}, {5, 8, 0},
        {0, 13, 0},  // above the leave
        {0, 1, 1},   // a step still plays
        {9, 10, 1}, {0, 12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << ", hot spot " << c.area);
        // No case stands on 4, so a position wrongly copied into the previous byte would show.
        Stand(c.position, 4, c.stepping);
        Take();
        Click(c.area);
        EXPECT_EQ(Did(), Lines{});
        EXPECT_EQ(Logged(2), (Lines{"Error " + std::to_string(c.area) + ": polozaj",
                                    "Error " + std::to_string(c.position) + ": progress"}));
        EXPECT_EQ(Byte(kPosition), c.position);
        EXPECT_EQ(Byte(kPrevious), 4);
    }
}

TEST_F(Act3Stepping, EachStepEndsInItsPose) {
    struct End {
        std::int32_t animation, object, poseObject, pose;
    };
    // Several animations may end in one pose: 36002 and 36080 both end in 36004's 4. Poses 0 and
    // 12 of 36004 are the ones the two openings show for footholds 0 and 9. 36083 is left out
    // because it belongs to an end action.
    const End ends[] = {
        {36000, 36004, 36005, 0},  {36001, 36004, 36005, 1},  {36002, 36004, 36004, 4},  {36003, 36004, 36005, 2},
        {36004, 36004, 36005, 3},  {36005, 36004, 36004, 8},  {36006, 36004, 36005, 4},  {36007, 36004, 36005, 5},
        {36008, 36004, 36004, 12}, {36040, 36006, 36004, 0},  {36041, 36006, 36005, 14}, {36042, 36006, 36005, 7},
        {36043, 36006, 36005, 6},  {36044, 36006, 36005, 13}, {36045, 36006, 36005, 8},  {36046, 36006, 36005, 11},
        {36047, 36006, 36005, 9},  {36048, 36006, 36005, 10}, {36080, 36007, 36004, 4},  {36081, 36007, 36004, 8},
        {36082, 36007, 36004, 12}, {36084, 36007, 36004, 0},  {36085, 36007, 36005, 6},  {36086, 36007, 36005, 11},
    };
    for (const End& e : ends) {
        SCOPED_TRACE(e.animation);
        // The same bytes serve for each animation, so the pose must come from the animation id and
        // not from the position. Stepping starts at 1 to make its clearing visible.
        Stand(4, 3, 1);
        Frame(e.animation, 1, 12);
        // The frame before the last must still do nothing; the pose is due at 12 of 12.
        Frame(e.animation, 11, 12);
        EXPECT_EQ(Did(), Lines{});
        Frame(e.animation, 12, 12);
        EXPECT_EQ(Did(), (Lines{Hide(e.object), Show(e.poseObject, e.pose), Set(kStepping, 0)}));
        EXPECT_EQ(Byte(kStepping), 0);
    }
}

TEST_F(Act3Stepping, TheWatcherCatchesByLookFrameAndStep) {
    struct Case {
        // While stepping is 1, position is already the foothold being stepped to and previous the
        // one being left.
        std::int32_t animation, frame, position, previous, stepping;
        std::int32_t caught;  // the game-over close-up, 0 for none
        const char* cinema;
    };
    // Limits are tried on both sides, such as frames 5 and 6 for foothold 9 in the first look. The
    // cinema depends on the look as well as the step: 6 from 9 plays A03S07_AN090C in the first
    // look and A03S07_AN090D in the third.
    const Case cases[] = {
        // The first look: 3 and 6 always, 9 early.
        {36094, 20, 3, 3, 0, 36104, nullptr},
        {36094, 20, 6, 6, 0, 36104, nullptr},
        {36094, 5, 9, 9, 0, 36104, nullptr},
        {36094, 6, 9, 9, 0, 0, nullptr},
        {36094, 1, 0, 0, 0, 0, nullptr},
        {36094, 1, 4, 3, 0, 0, nullptr},
        {36094, 10, 3, 2, 1, 36104, "A03S07_AN090A"},
        {36094, 10, 3, 0, 1, 36104, nullptr},
        {36094, 10, 6, 3, 1, 36104, nullptr},  // a climb of three: no cinema
        {36094, 10, 3, 4, 1, 36104, "A03S07_AN090C"},
        {36094, 10, 6, 9, 1, 36104, "A03S07_AN090C"},
        {36094, 2, 9, 8, 1, 36104, "A03S07_AN090A"},
        // The second: 3 and 6 until frame 33.
        {36100, 32, 3, 3, 0, 36104, nullptr},
        {36100, 33, 6, 6, 0, 0, nullptr},
        {36100, 1, 9, 9, 0, 0, nullptr},
        {36100, 1, 6, 7, 1, 36104, "A03S07_AN090A"},
        // The third: 9 always, 6 until frame 10.
        {36097, 40, 9, 9, 0, 36105, nullptr},
        {36097, 10, 6, 6, 0, 36105, nullptr},
        {36097, 11, 6, 6, 0, 0, nullptr},
        {36097, 1, 3, 3, 0, 0, nullptr},
        {36097, 1, 9, 8, 1, 36105, nullptr},
        {36097, 1, 9, 6, 1, 36105, nullptr},
        {36097, 1, 6, 7, 1, 36105, nullptr},
        {36097, 1, 6, 9, 1, 36105, "A03S07_AN090D"},
        // The fourth: 9 from frame 32.
        {36103, 31, 9, 9, 0, 0, nullptr},
        {36103, 32, 9, 9, 0, 36104, nullptr},
        {36103, 40, 9, 8, 1, 36104, "A03S07_AN090A"},
        {36103, 40, 6, 6, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.animation << " frame " << c.frame << " at " << c.position << " from "
                                        << c.previous << (c.stepping ? " stepping" : ""));
        Stand(c.position, c.previous, c.stepping);
        // 60 frames keep each case short of the last frame, which would add the change of look to
        // the calls.
        Frame(c.animation, c.frame, 60);
        Lines expected;
        if (c.caught != 0) expected.push_back("PuzSetAct(" + std::to_string(c.caught) + ", 1, 1)");
        if (c.cinema) expected.push_back(std::string("CinPla(\"") + c.cinema + "\", 0)");
        EXPECT_EQ(Did(), expected);
    }
}

TEST_F(Act3Stepping, TheWatcherLoopsThroughItsFourLooks) {
    // Animation, presentation hidden, presentation shown. Each row hides what the row before it
    // shows, and the last returns to 0, so the ring is 0, 6, 3, 9.
    const std::int32_t loop[][3] = {{36094, 0, 6}, {36100, 6, 3}, {36097, 3, 9}, {36103, 9, 0}};
    for (const auto& l : loop) {
        SCOPED_TRACE(l[0]);
        // Foothold 1 is not caught at these frames, which leaves the change of look alone in the
        // trace.
        Stand(1);
        Frame(l[0], 50, 50);
        EXPECT_EQ(Did(), (Lines{"ObjPreHid(36002, " + std::to_string(l[1]) + ")", Show(36002, l[2])}));
    }
    // Caught on the last frame: the catch first, then the next look.
    Stand(9, 9);
    Frame(36097, 50, 50);
    EXPECT_EQ(Did(), (Lines{"PuzSetAct(36105, 1, 1)", "ObjPreHid(36002, 3)", Show(36002, 9)}));
}

TEST_F(Act3Stepping, TheEndActionsOnAFirstAndASecondCrossing) {
    Stand(9, 8);
    Take();
    Click(10);
    // The end action is not a step: it swaps hot spot 10 for 11 and starts the figure's animation,
    // but leaves the position at 9 and the previous foothold at 8.
    EXPECT_EQ(Did(), (Lines{Hide(36004), "ObjSetAccRanOff(36003, 10, 10)", "ObjSetAccRanOn(36003, 11, 11)",
                            Show(36007, 3), Set(kStepping, 1)}));
    EXPECT_EQ(Byte(kPosition), 9);
    EXPECT_EQ(Byte(kPrevious), 8);
    EXPECT_EQ(Logged(2), (Lines{"Error 10: polozaj", "Error 9: progress"}));
    Frame(36083, 30, 31);
    EXPECT_EQ(Did(), Lines{});
    // The first crossing goes on to the next episode.
    Frame(36083, 31, 31);
    // Kept in a variable because the calls are compared in part: what follows SetEpizode is not
    // judged. The size check below stops the test before begin() + 5 could run past the end.
    const Lines first = Did();
    const Lines ending = {"CinPla(\"a03s07_an085\", 0)", Hide(36007), Set(kStepping, 0), Set(33003, 1),
                          "SetEpizode(3, 11)"};
    ASSERT_GE(first.size(), ending.size());
    EXPECT_EQ(Lines(first.begin(), first.begin() + 5), ending);
    EXPECT_EQ(Byte(33003), 1);

    // A second one returns to the place.
    Stand(9, 8);
    // Byte 33003 is still 1 from the first crossing, as the world is not reset in between. That is
    // what turns the ending into a return to node 3030701.
    Click(11);
    EXPECT_EQ(Did(), (Lines{Hide(36004), Show(36007, 8), Set(kStepping, 1)}));
    Frame(36088, 31, 31);
    EXPECT_EQ(Did(), (Lines{"CinPla(\"a03s07_an085\", 0)", Hide(36007), Set(kStepping, 0), "RotSetAlp(3030701, 180)",
                            "RotSetAct(3030701, 1, 1)"}));
    // Hot spot 10 with its own animation 36083 must return as well, so the ending follows byte
    // 33003 and not the hot spot clicked.
    Stand(9, 8);
    Click(10);
    Calls();
    Frame(36083, 31, 31);
    EXPECT_EQ(Did(), (Lines{"CinPla(\"a03s07_an085\", 0)", Hide(36007), Set(kStepping, 0), "RotSetAlp(3030701, 180)",
                            "RotSetAct(3030701, 1, 1)"}));
}

TEST_F(Act3Stepping, TheEndActionsWaitForTheLastFoothold) {
    // Hot spot 10 is on from the start: a click on it short of foothold 9
    // must not end the crossing.
    for (const std::int32_t position : {0, 3, 6, 8}) {
        for (const std::int32_t area : {10, 11}) {
            SCOPED_TRACE(testing::Message() << position << ", hot spot " << area);
            Stand(position, 1);
            Click(area);
            EXPECT_EQ(Did(), Lines{});
            // A 1 left here would make the board ignore later clicks, since no animation would be
            // running to clear it.
            EXPECT_EQ(Byte(kStepping), 0);
        }
    }
}

TEST_F(Act3Stepping, TheLeaveOnlyFromTheFirstFoothold) {
    Stand(0, 1);
    Click(12);
    EXPECT_EQ(Did(), (Lines{"PuzSetAct(39998, 1, 1)"}));
    // The previous byte is 0 here, so the leave must be judged by where the figure stands and not
    // by where it came from.
    for (const std::int32_t position : {1, 3, 9}) {
        Stand(position, 0);
        Click(12);
        EXPECT_EQ(Did(), Lines{});
    }
}

TEST_F(Act3Stepping, TheTwoWaysIn) {
    // A state left in the middle of a step: opening has to clear the stepping byte, or the board
    // would take no click.
    Stand(6, 5, 1);
    A03SteppingOpen(*app);
    // The old position is read before it is overwritten, so 6 moves into the previous byte and the
    // position becomes 0. The watcher starts with presentation 0, the first look.
    EXPECT_EQ(Did(), (Lines{"VarGetByte(36000)", Set(kPrevious, 6), Set(kPosition, 0), Set(kStepping, 0),
                            Hide(36007), Hide(36005), Hide(36004), Hide(36006), Show(36004, 0),
                            Hide(36002), Show(36002, 0), "PuzSetAct(36199, 1, 1)"}));
    EXPECT_EQ(Byte(kPosition), 0);
    EXPECT_EQ(Byte(kPrevious), 6);
    EXPECT_EQ(Byte(kStepping), 0);

    Stand(2, 1, 1);
    A03SteppingOpenAtNine(*app);
    // The watcher starts with presentation 6, the second look, which does not catch a figure
    // standing on 9. The first look would catch it there in its first five frames.
    EXPECT_EQ(Did(), (Lines{Set(kStepping, 0), "VarGetByte(36000)", Set(kPrevious, 2), Set(kPosition, 9),
                            Show(36004, 12), Hide(36002), Show(36002, 6), "PuzSetAct(36199, 1, 1)"}));
    EXPECT_EQ(Byte(kPosition), 9);
    EXPECT_EQ(Byte(kPrevious), 2);
}
