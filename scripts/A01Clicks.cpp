// Act 1's clicks, bag combinations and keywords: the three items on the
// third node, the place on the fifth node (mattress, then sand), the palm
// branch, the stone or loaded sling on the figure, the water bowl and the
// board of seven items.
#include <cstdint>

#include "scripts/ScriptCalls.h"
#include "scripts/ScriptRandom.h"
#include "world/app/aApplication.h"

namespace {


// Act progress, advanced by A01MovArrive in A01Scripts.cpp: 1 on the first arrival at node
// 1010106, 2 on close-up 10039, 3 on the next arrival at node 1010103.
constexpr std::int32_t kActState = 10000;
constexpr std::int32_t kItemsPicked = 10001;
constexpr std::int32_t kPalmTaken = 10002;
// How far the place is built: 1 mattress laid (object 10006 shown), 2 sand added (object 10008), 3
// after a click on that (object 10009). States 2 and 3 switch back and forth.
constexpr std::int32_t kPlace = 10003;
constexpr std::int32_t kClockRuns = 99804;
// Timer 15 counts this up. The clock's presentation is this value plus 2, so frame 10 is
// presentation 12.
constexpr std::int32_t kClockFrame = 99805;
constexpr std::int32_t kClock = 1;  // the sand clock on the overlay close-up

// Item and object numbers share their values with the state bytes above: 10001 is the palm branch
// here, but kItemsPicked when passed to VarGetByte or ByteSet.
constexpr std::int32_t kPalmBranch = 10001;
constexpr std::int32_t kStone = 10004;
constexpr std::int32_t kMattress = 10003;
constexpr std::int32_t kSand = 10010;
constexpr std::int32_t kLoadedSling = 10017;
constexpr std::int32_t kFullBowl = 10019;

// The board on close-up 10037: the slot of object X takes item X, and each
// placement switches the next slot on.
struct BoardSlot {
    std::int32_t slot;
    std::int32_t next;  // 0: the last slot
    // Run after the slot is filled and the next one switched on; empty where the placement leads
    // to no dialogue.
    aStartPointRows then;
};

// Each row list here ends in a sound, and the chain in A01Chains.cpp goes on when that sound ends.
// For 11025 to 11028 that leads back to the board on close-up 10037.
constexpr aStartPointRow kAfter10023[] = {sp::CloseUp(10028), sp::Show(10032, 1), sp::SoundOnce(11025)};
constexpr aStartPointRow kAfter10025[] = {sp::CloseUp(10035), sp::SoundOnce(11026)};
constexpr aStartPointRow kAfter10024[] = {sp::CloseUp(10026), sp::SoundOnce(11027)};
constexpr aStartPointRow kAfter10026[] = {sp::CloseUp(10025), sp::SoundOnce(11028)};
// The bowl's hot spot takes over from the way to the board.
constexpr aStartPointRow kAfter10027[] = {sp::AccRanOff(10021, 0, 0), sp::AccRanOn(10021, 2, 2), sp::CloseUp(10031),
                                          sp::SoundOnce(11029)};

// Linked by next, the slots open in the order 10023, 10025, 10024, 10026, 10028, 10029, 10027. A
// changed order must keep one unbroken path that ends in 0.
constexpr BoardSlot kBoard[] = {
    {.slot = 10023, .next = 10025, .then = kAfter10023},
    {.slot = 10025, .next = 10024, .then = kAfter10025},
    {.slot = 10024, .next = 10026, .then = kAfter10024},
    {.slot = 10026, .next = 10028, .then = kAfter10026},
    {.slot = 10028, .next = 10029, .then = {}},
    {.slot = 10029, .next = 10027, .then = {}},
    {.slot = 10027, .next = 0, .then = kAfter10027},
};

const BoardSlot* FindSlot(std::int32_t object) {
    for (const BoardSlot& s : kBoard)
        if (s.slot == object) return &s;
    return nullptr;
}

// The place's picture on the node: index 1 while the palm branch still
// stands there, 0 once it is taken.
std::int32_t PlacePresentation(aApplication& app) { return app.VarGetByte(kPalmTaken) == 0 ? 1 : 0; }

// Needs a held item; the caller checks that. Each path ends with BagRelHel, so the hand is empty
// afterwards whether the item fitted or not.
void BoardClick(ScriptCalls& c, const BoardSlot& s, std::int32_t item) {
    if (item < 10023 || item > 10029) {
        c.BagRelHel();
        return;
    }
    // Runs before the item is compared with the slot, so right and wrong board items both get one
    // of the two films.
    c.Run({sp::Cinema(plat::Rand() < 16384 ? "A01S01_AN011b" : "A01S01_AN011")});
    if (item == s.slot) {
        c.Run({sp::ShowAll(item)});
        c.BagRem(item);
        c.Run({sp::AccOff(s.slot)});
        if (s.next != 0) c.Run({sp::AccOn(s.next)});
        c.Run(s.then);
        c.BagRelHel();
        return;
    }
    // The wrong board item: only the first slot answers the first item.
    if (item == 10023) {
        c.BagRelHel();
        return;
    }
    // Each answer returns to the board through its sound's chain. Only the matching branch above
    // calls BagRem, so a wrong item is not used up.
    switch (ScriptPick(3)) {
        case 0:
            // The rows for ended sound 11040 hide presentation 3 again, and do so for any slot.
            if (s.slot == 10023) c.Run({sp::Show(10032, 3)});
            c.Run({sp::CloseUp(10028), sp::SoundOnce(11040)});
            break;
        case 1: c.Run({sp::CloseUp(10032), sp::SoundOnce(11041)}); break;
        default: c.Run({sp::CloseUp(10035), sp::SoundOnce(11042)}); break;
    }
    c.BagRelHel();
}

// The caller has checked the held item, the place and the act state. The sand clock ends here: its
// timer stops with all others, its running byte is cleared and its current picture hidden.
void PalmBranch(aApplication& app, ScriptCalls& c) {
    c.Run({sp::HideAll(10009), sp::AccOff(10009), sp::ShowAll(10008), sp::AccOff(10009), sp::AccRanOn(10008, 1, 1), sp::AccOff(10007),
           sp::ShowAll(10012), sp::ShowAll(10013), sp::HideAll(10005), sp::TimStoAll(), sp::ByteSet(kClockRuns, 0),
           sp::Hide(kClock, app.VarGetByte(kClockFrame) + 2), sp::Cinema("A01S01_AN004")});
    // Must follow the TimStoAll above, which would stop this timer too. Without stone or loaded
    // sling there is nothing to use on object 10005, so timer 11 leads through close-up 10019 to
    // the lost game on 10043. The delay is the pick plus 8000 ms: a pick of 1500 gives 9500 ms.
    if (!app.BagIsIn(kStone) && !app.BagIsIn(kLoadedSling)) c.Run({sp::RandomTimer(11, 4000, 1, 8000)});
    c.BagRelHel();
    c.Run({sp::CloseUp(10000)});
}

}  // namespace

// Board slots are answered first, then the switch picks by object and area. Most cases empty the
// hand with BagRelHel even when the item does nothing; those that keep it say so or do not look at
// it.
void aApplication::A01ObjClick(std::int32_t object, std::int32_t area, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t) {
    ScriptCalls c(*this);
    const bool held = BagIsHel();
    // 0 stands for an empty hand and matches none of the item numbers below.
    const std::int32_t item = held ? BagGetHel() : 0;

    if (const BoardSlot* s = FindSlot(object)) {
        if (held) BoardClick(c, *s, item);
        return;
    }
    switch (object) {
        case 10000:
            if (!held) return;
            if (area == 0 && (item == 10002 || item == kStone || item == kLoadedSling)) c.Run({sp::SoundOnce(11000)});
            c.BagRelHel();
            return;
        case kPalmBranch: {
            if (held) {
                c.BagRelHel();
                return;
            }
            if (area != 0) return;
            c.Run({sp::ByteSet(kPalmTaken, 1), sp::BagAdd(kPalmBranch), sp::Hide(kPalmBranch, 0), sp::AccOff(kPalmBranch)});
            // The branch was part of the place's picture, so the state now on show changes from
            // index 1 to 0. In state 0 nothing is laid yet, and PlacePresentation picks index 0
            // later.
            switch (VarGetByte(kPlace)) {
                case 1: c.Run({sp::Hide(10006, 1), sp::Show(10006, 0)}); break;
                case 2: c.Run({sp::Hide(10008, 1), sp::Show(10008, 0)}); break;
                case 3: c.Run({sp::Hide(10009, 1), sp::Show(10009, 0)}); break;
                default: break;
            }
            return;
        }
        case 10002:
        case 10003:
        case 10004:
            if (held) {
                c.BagRelHel();
                return;
            }
            // The object's number is also its bag number, so one row list serves all three items.
            c.Run({sp::ByteSet(kItemsPicked, static_cast<std::uint8_t>(VarGetByte(kItemsPicked) + 1)), sp::ListAdd(1),
                   sp::Hide(object, 0), sp::AccOff(object), sp::BagAdd(object)});
            return;
        case 10005:
            // The stone or sling is not removed here: the rows for ended sound 11011 begin with
            // BagEmpty.
            if (!held) return;
            if (area == 0 && (item == kLoadedSling || item == kStone))
                c.Run({sp::ShowAll(10015), sp::Show(10014, 2), sp::Cinema("A01S01_AN007C"), sp::FixUp(1, 101), sp::CloseUp(10020),
                       sp::SoundOnce(11011)});
            c.BagRelHel();
            return;
        case 10006:
            if (!held) return;
            // PlacePresentation is read while the list is being built, before its first row runs.
            // That is harmless because no row here changes kPalmTaken.
            if (item == kSand && area == 0)
                c.Run({sp::ByteSet(kPlace, 2), sp::HideAll(10006), sp::AccOff(10006), sp::Show(10008, PlacePresentation(*this)),
                       sp::AccOff(10006), sp::AccOff(kSand), sp::AccOn(10008)});
            c.BagRelHel();
            return;
        case 10007:
            if (held) {
                if (item == kMattress && area == 0) {
                    c.Run({sp::ByteSet(kPlace, 1)});
                    c.BagRem(kMattress);
                    c.Run({sp::Show(10006, PlacePresentation(*this)), sp::AccOn(10006)});
                }
                c.BagRelHel();
                return;
            }
            if (area == 2) {
                c.Run({sp::View(1010105, 290), sp::Node(1010105)});
            } else if (area == 1 || area == 0) {
                // True until the first arrival at node 1010106 has raised the act state.
                if (VarGetByte(kActState) < 1) {
                    c.Run({sp::CloseUp(10001)});
                } else {
                    c.Run({sp::SoundOnce(11008)});
                    if (area == 0) c.Run({sp::ListAdd(4)});
                }
            }
            return;
        // The place's later states take no item: the hand is not looked at.
        case 10008:
            // Area 0 moves the place on to state 3, and a click on 10009 brings it back to 2. Area
            // 1 clears 10008 away and shows 10005, leaving the byte at 2.
            if (area == 0)
                c.Run({sp::ByteSet(kPlace, 3), sp::HideAll(10008), sp::AccOff(10008), sp::Show(10009, PlacePresentation(*this)),
                       sp::AccOn(10009), sp::AccRanOn(10007, 1, 1)});
            else if (area == 1)
                c.Run({sp::HideAll(10008), sp::AccOff(10008), sp::ShowAll(10005)});
            return;
        case 10009:
            if (area == 0)
                c.Run({sp::ByteSet(kPlace, 2), sp::HideAll(10009), sp::AccOff(10009), sp::Show(10008, PlacePresentation(*this)),
                       sp::AccOn(10008)});
            return;
        case 10011:
            // A refused item stays in the hand.
            if (held && item == kPalmBranch && area == 0 && VarGetByte(kPlace) >= 2 && VarGetByte(kActState) >= 2)
                PalmBranch(*this, c);
            return;
        case 10012:
        case 10013:
            // The item stays in the hand: the game is lost.
            if (!held) return;
            c.Run({sp::Cinema(object == 10012 ? "A01S01_AN007A" : "A01S01_AN007B"), sp::TimStoAll(), sp::SouStoAll(1024),
                   sp::CloseUp(10044)});
            // Started after TimStoAll so that it survives. After 6 seconds A01TimerTick stops
            // timer 19 and jumps to 254.
            c.TimSta(19, 6000);
            return;
        case 10014:
            if (held) {
                c.BagRelHel();
                return;
            }
            // Offset from the pointer: a click at 300, 200 gives 280, 184. A01BagOver and
            // A01KeywordChosen close box 6.
            if (area == 0) c.BoxShow(6, 1, 1018, GetLastPointerX() - 20, GetLastPointerY() - 16);
            return;
        case 10018:
            if (held) c.BagRelHel();
            c.Run({sp::HideAll(10018), sp::BagAdd(10018), sp::AccOff(10018)});
            return;
        case 10020:
            c.Run({sp::HideAll(10020), sp::BagAdd(10020), sp::AccOff(10020)});
            return;
        case 10021:
            // Area 2 is switched on by kAfter10027, once the last board item is placed. The full
            // bowl starts the chain from 11034 that ends in act 2. An item held over area 0 or 1
            // falls through to the close-ups and stays in the hand.
            if (held && area == 2) {
                if (item == kFullBowl) {
                    c.Run({sp::HideAll(10021)});
                    c.BagRem(kFullBowl);
                    c.Run({sp::CloseUp(10027), sp::SoundOnce(11034)});
                }
                c.BagRelHel();
                return;
            }
            if (area == 0) c.Run({sp::CloseUp(10037)});
            if (area == 1) c.Run({sp::CloseUp(10023)});
            return;
        case 10032:
            if (area == 1 || area == 2) c.Run({sp::GameJump(303)});
            return;
        default:
            return;
    }
}

void aApplication::A01BagUse(std::int32_t held, std::int32_t previous) {
    ScriptCalls c(*this);
    // Matches the two items in either order, so it does not matter which one was picked up first.
    auto pair = [&](std::int32_t a, std::int32_t b) {
        return (held == a && previous == b) || (held == b && previous == a);
    };
    if (pair(10002, kStone)) {
        c.BagRem(10002);
        c.BagRem(kStone);
        c.Run({sp::BagAdd(kLoadedSling)});
    } else if (pair(10018, 10020)) {
        // The jag stays in the bag.
        c.BagRem(10018);
        c.Run({sp::BagAdd(kFullBowl)});
    }
}

void aApplication::A01KeywordChosen(std::int32_t keyword) {
    ScriptCalls c(*this);
    c.Run({sp::HideBox6()});
    // The rows for ended sound 11018 hide this presentation again. Keywords other than these two
    // just close the box.
    if (keyword == 11018) c.Run({sp::Show(10032, 0), sp::CloseUp(10027)});
    if (keyword == 11022) c.Run({sp::CloseUp(10027)});
}

// Every move of the pointer over nothing comes here, in most acts: it
// stays out of the trace, which would otherwise fill with it.
void aApplication::A01BagOver(std::int32_t, std::int32_t) { BoxHide(6, 1); }
