// The named state fix-ups: story states that both the scene scripts and the
// start points set up, one table per case in the order of its steps (the
// words are those of scripts/StartPointOps.h). A fix-up activates no
// close-up or node; its caller does.
#include "scripts/StartPointOps.h"
#include "world/app/aApplication.h"

namespace {

using namespace sp;

// ---- GameUserCallONE: act 1 ----

constexpr aStartPointRow kOne101[] = {
    SetSpace(1),
    TimStoAll(),
    Show(10018, 0), Show(10020, 0),
    ShowAll(10015),
    Show(10014, 2),
    ShowAll(10030),
};

// ---- GameUserCallTWO: act 3 ----

constexpr aStartPointRow kTwo302[] = {
    ShowAll(32000), ShowAll(32001),
    Show(39998, 1),
};

// The fix-up does its own Opening, so a sound or timer its caller started earlier is stopped here.
// ShowAll(33003) must precede the twelve Hide rows, the same ones as COURTYARD_DOORS in
// scripts/StartPoints.cpp. The view of 3030501 is set, but making the node active is left to the
// caller, as k03_3 does.
constexpr aStartPointRow kTwo305[] = {
    Opening(3),
    SoundLoop(39401),
    ShowAll(35001), ShowAll(35000), ShowAll(35002), ShowAll(35004),
    Show(39997, 0),
    ShowAll(34000), ShowAll(33003),
    Hide(33003, 0), Hide(33003, 1), Hide(33003, 9), Hide(33003, 10), Hide(33003, 11), Hide(33003, 12),
    Hide(33003, 13), Hide(33003, 14), Hide(33003, 15), Hide(33003, 16), Hide(33003, 20), Hide(33003, 21),
    View(3030501, 180),
    ShowAll(39999), ShowAll(35019),
    Cinema("A03S04S05_AN024"),
};

// 39998 changes from presentation 1 to 0; hiding the old one is needed because Show does not
// remove it. The last two rows switch off hot spots 0, 4 and 5 of 39997 and leave 1 to 3 as they
// were.
constexpr aStartPointRow kTwo3052[] = {
    Opening(3),
    SoundLoop(39401),
    ShowAll(35001), ShowAll(35000), ShowAll(35002), ShowAll(35004),
    Hide(39998, 1),
    ExitsOff(3030203, 2, 2),
    Show(39998, 0),
    ExitsOn(3030501, 2, 2),
    Show(35008, 1),
    AccRanOn(35008, 0, 0),
    Show(39997, 0),
    AccRanOff(39997, 0, 0), AccRanOff(39997, 4, 5),
};

// ---- GameUserCallTHREE: act 3 ----

// 301 and 303 are handled though no script calls them.
constexpr aStartPointRow kThree301[] = {SouStoAll(1024), TimStoAll()};
constexpr aStartPointRow kThree303[] = {Opening(3), ShowAll(33000)};

// Sets no space and stops nothing, so the caller opens the act first, as k03_4 does.
constexpr aStartPointRow kThree308[] = {
    ShowAll(38000), ShowAll(39999), ShowAll(39995), ShowAll(38004),
};

// Has no Opening: k03_8 and k04_13 set the space and stop the sounds before it, and the timers
// after it. Hot spots 2 to 4 go off on 35009 and on for 35005.
constexpr aStartPointRow kThree3053[] = {
    Show(35009, 1),
    AccRanOff(35009, 2, 4),
    AccRanOn(35005, 2, 4),
    ExitsOff(3030501, 2, 2),
    ShowAll(35017), ShowAll(35015), ShowAll(35001), ShowAll(35000), ShowAll(35002), ShowAll(35004),
    Show(39997, 0),
    AccOff(39997),
    AccRanOff(39998, 1, 1),
    AccOn(35001), AccOn(35000), AccOn(35002), AccOn(35004), AccOn(35007),
};

// ---- GameUserCallFOUR: acts 3 and 4 ----

constexpr aStartPointRow kFour302[] = {
    HideAll(39998),
    ExitsOff(3030203, 2, 2),
    AccOff(39996),
    AccRanOn(39996, 10, 11), AccRanOn(39996, 15, 16),
    ShowAll(39995), ShowAll(33004),
};

// The order decides the hot spots of 41001: all off, then 5 to 9 on, then 8 off, which leaves 5,
// 6, 7 and 9.
constexpr aStartPointRow kFour402[] = {
    HideAll(49999), HideAll(41002), HideAll(41003), HideAll(41001), HideAll(41007),
    Show(41001, 1),
    HideAll(41011),
    Show(41011, 0),
    AccOff(41011), AccOff(41001),
    AccRanOn(41001, 5, 9), AccRanOff(41001, 8, 8),
    AccOff(41002), AccOff(41003),
};

constexpr aUserCallEntry kOne[] = {{101, kOne101}};
// A value is unique only within its own table: 302 here and 302 in kFour are different cases.
constexpr aUserCallEntry kTwo[] = {{302, kTwo302}, {305, kTwo305}, {3052, kTwo3052}};
constexpr aUserCallEntry kThree[] = {{301, kThree301}, {303, kThree303}, {308, kThree308}, {3053, kThree3053}};
constexpr aUserCallEntry kFour[] = {{302, kFour302}, {402, kFour402}};

}  // namespace

std::span<const aUserCallEntry> UserCallTable(std::int32_t which) {
    switch (which) {
        case 1:
            return kOne;
        case 2:
            return kTwo;
        case 3:
            return kThree;
        case 4:
            return kFour;
        // Any number outside 1 to 4 gives an empty span, so no case is found.
        default:
            return {};
    }
}

// Each wrapper fixes the table number, the same 1 to 4 that a FixUp row carries in its id, and
// turns a nonzero result into true.
bool aApplication::GameUserCallONE(std::int32_t value) { return RunUserCall(1, value) != 0; }
bool aApplication::GameUserCallTWO(std::int32_t value) { return RunUserCall(2, value) != 0; }
bool aApplication::GameUserCallTHREE(std::int32_t value) { return RunUserCall(3, value) != 0; }
bool aApplication::GameUserCallFOUR(std::int32_t value) { return RunUserCall(4, value) != 0; }
