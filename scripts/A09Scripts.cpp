// Act 9's clicks and bag uses: the parchment that opens its close-up and
// makes the partners clickable, the partners' keyword boxes, the planks
// laid for the crossing, the lights, the stick puzzle and the key, the
// random cinemas of 94010 and the dead ends' way to the main menu.
#include <cstdint>

#include "platform/Platform.h"
#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kPuzzleSolved = 90002;
constexpr std::int32_t kNodeBack = 90005;  // dword: the node to go back to from 92009
constexpr std::int32_t kPlanksLaid = 90006;
constexpr std::int32_t kCrossedOnce = 90008;

constexpr std::int32_t kParchment = 94005;
constexpr std::int32_t kOpenParchment = 94060;
constexpr std::int32_t kBucket = 94006;
constexpr std::int32_t kPlanks = 94007;
constexpr std::int32_t kCrossing = 94008;
constexpr std::int32_t kDoor = 94020;
constexpr std::int32_t kKey = 94026;
constexpr std::int32_t kKeyPicture = 94027;
constexpr std::int32_t kFirstSlot = 94101;     // the sticks, and the slots of 92008
constexpr std::int32_t kBottomSlot = 94107;    // also the stick "Ram Fish Lion"
constexpr std::int32_t kModifiedStick = 94109;
constexpr std::int32_t kRightLight = 94050;
constexpr std::int32_t kLastLight = 94055;
constexpr std::int32_t kDeadEnd = 94122;

constexpr std::int32_t kRoadNode = 9090202;
constexpr std::int32_t kParchmentCloseUp = 92009;
constexpr std::int32_t kKeywordBox = 6;

// The partners and the final conversation's figures: the keyword set each
// offers.
struct Asked {
    std::int32_t object, set;
};
constexpr Asked kAsked[] = {{94002, 9000}, {94003, 9200}, {94004, 9100}, {94023, 9400}, {94024, 9300}};

// The parchment's four lines, top to bottom, and the reading of each.
struct Line {
    std::int32_t object, reading;
};
constexpr Line kLines[] = {{94031, 95111}, {94032, 95112}, {94036, 95113}, {94034, 95114}};

// The stick puzzle solved: the two sticks of the bottom slot give way to
// the key and its picture.
constexpr aStartPointRow kKeyShown[] = {sp::HideAll(kModifiedStick), sp::HideAll(kBottomSlot), sp::ShowAll(kKey),
                                        sp::ShowAll(kKeyPicture), sp::AccOn(kKey)};

void LightsOff(ScriptCalls& c) {
    for (std::int32_t light = kRightLight; light <= kLastLight; ++light) c.Run({sp::AccOff(light)});
}

// A click on slot s (position s - 94101) of close-up 92008. A stick
// offered to an occupied slot shows the slot's layer again and goes back
// into the bag; a stick in its own slot stays there, and only the modified
// stick in the bottom slot solves the puzzle. The key comes back after
// every click once it is solved.
void SlotClick(aApplication& app, ScriptCalls& c, std::int32_t slot, bool held, std::int32_t item) {
    const std::int32_t position = slot - kFirstSlot;
    const std::int32_t lying = app.VarGetDwrd(static_cast<std::uint32_t>(slot));
    if (held && item >= kFirstSlot && item <= kModifiedStick) {
        c.Run({sp::Show(slot, 7)});
        if (lying == 0) {
            c.Run({sp::Show(item, position)});
            c.VarSetDwrd(slot, item);
            c.BagRem(item);
            if (slot != kBottomSlot && item == slot) c.Run({sp::AccOff(slot)});
            if (slot == kBottomSlot && item == kModifiedStick)
                c.Run({sp::ByteSet(kPuzzleSolved, 1), sp::AccOff(kBottomSlot)});
        }
        c.BagRelHel();
    } else if (held) {
        c.BagRelHel();
    } else if (lying != 0) {
        c.Run({sp::Hide(lying, position), sp::Hide(slot, 7), sp::BagAdd(lying)});
        c.VarSetDwrd(slot, 0);
    }
    if (app.VarGetByte(kPuzzleSolved) == 1) c.Run(kKeyShown);
}

// 94008: the planks laid with the planks in the hand; with a free hand,
// the crossing once they lie there.
void CrossingClick(aApplication& app, ScriptCalls& c, bool held, std::int32_t item) {
    if (held) {
        if (item == kPlanks) {
            c.Run({sp::ByteSet(kPlanksLaid, 1)});
            c.BagRem(kPlanks);
            c.Run({sp::AccRanOff(kCrossing, 0, 0), sp::AccRanOn(kCrossing, 1, 1), sp::Hide(kCrossing, 0),
                   sp::Show(kCrossing, 1)});
        }
        c.BagRelHel();
        return;
    }
    if (app.VarGetByte(kPlanksLaid) == 1)
        c.Run({sp::AccOff(kCrossing), sp::Cinema("A09S02_AN096"), sp::Node(9090204)});
}

void DoorClick(ScriptCalls& c, bool held, std::int32_t item) {
    if (!held) return;
    if (item == kKey) {
        c.BagRem(kKey);
        c.Run({sp::ShowAll(kDoor), sp::AccOff(kDoor)});
        c.RotSetMovOn(9090212);
    }
    c.BagRelHel();
}

// The objects whose click with an item in the hand only releases it, and
// their free-hand effect.
bool FreeHandClick(aApplication& app, ScriptCalls& c, std::int32_t object) {
    for (const Asked& a : kAsked)
        if (a.object == object) {
            c.BoxShow(kKeywordBox, 1, a.set, app.GetLastPointerX() - 20, app.GetLastPointerY() - 16);
            return true;
        }
    for (const Line& l : kLines)
        if (l.object == object) {
            c.Run({sp::SoundOnce(l.reading)});
            return true;
        }
    switch (object) {
        case kParchment:
        case kBucket:
        case kPlanks: c.Run({sp::BagAdd(object), sp::AccOff(object), sp::HideAll(object)}); return true;
        case 94009: c.Run({sp::CloseUp(92012), sp::SoundOnce(93034)}); return true;
        case 94010:
            // One of four visions, rand() >> 13; each leaves on a dead end.
            switch (plat::Rand() >> 13) {
                case 0: c.Run({sp::Cinema("A09S02_AN095A"), sp::CloseUp(92010)}); break;
                case 1: c.Run({sp::Cinema("A09S02_AN095B"), sp::CloseUp(92111)}); break;
                case 2: c.Run({sp::Cinema("A09S02_AN095C"), sp::CloseUp(92111)}); break;
                default: c.Run({sp::Cinema("A09S02_AN095D"), sp::CloseUp(92010)}); break;
            }
            return true;
        case 94011: c.Run({sp::CloseUp(92005)}); return true;
        case 94012:
            // The way on to the crossing; the first time the conversation
            // there follows on timer 10.
            if (static_cast<std::int8_t>(app.VarGetByte(kCrossedOnce)) >= 1) {
                c.Run({sp::View(9090203, 174), sp::Node(9090203)});
                return true;
            }
            c.Run({sp::ByteSet(kCrossedOnce, 1), sp::View(9090203, 174), sp::Node(9090203)});
            c.TimSta(10, 1000);
            return true;
        case 94014:
            c.Run({sp::BagAdd(94101), sp::BagAdd(94106), sp::BagAdd(94103), sp::BagAdd(94104), sp::BagAdd(94107),
                   sp::BagAdd(94105), sp::BagAdd(94102), sp::AccOff(94014), sp::HideAll(94014)});
            return true;
        case 94015: c.Run({sp::CloseUp(92008)}); return true;
        case 94022: {
            const std::int32_t node = app.VarGetDwrd(kNodeBack);
            c.Run({sp::Node(node != 0 ? node : kRoadNode)});
            return true;
        }
        case kKey: c.Run({sp::AccOn(kDoor), sp::AccOff(94015), sp::HideAll(kKey), sp::BagAdd(kKey)}); return true;
        case kRightLight:
            LightsOff(c);
            c.Run({sp::ShowAll(kRightLight)});
            c.TimSta(1, 1000);
            return true;
        default: break;
    }
    if (object > kRightLight && object <= kLastLight) {
        LightsOff(c);
        c.Run({sp::ShowAll(object)});
        c.TimSta(0, 1000);
        return true;
    }
    return false;
}

bool IsFreeHand(std::int32_t object) {
    for (const Asked& a : kAsked)
        if (a.object == object) return true;
    for (const Line& l : kLines)
        if (l.object == object) return true;
    switch (object) {
        case kParchment:
        case kBucket:
        case kPlanks:
        case 94009:
        case 94010:
        case 94011:
        case 94012:
        case 94014:
        case 94015:
        case 94022:
        case kKey: return true;
        default: return object >= kRightLight && object <= kLastLight;
    }
}

}  // namespace

// The area is never looked at: the partners' one hot spot is area 1.
void aApplication::A09ObjClick(std::int32_t object, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t) {
    ScriptCalls c(*this);
    const bool held = BagIsHel();
    const std::int32_t item = held ? BagGetHel() : 0;
    // The dead ends' only way out, also Escape: the hand does not matter.
    if (object == kDeadEnd) {
        c.Run({sp::GameJump(303)});
        return;
    }
    if (object >= kFirstSlot && object <= kBottomSlot) {
        SlotClick(*this, c, object, held, item);
        return;
    }
    if (object == kCrossing) {
        CrossingClick(*this, c, held, item);
        return;
    }
    if (object == kDoor) {
        DoorClick(c, held, item);
        return;
    }
    if (!IsFreeHand(object)) return;
    if (held) {
        c.BagRelHel();
        return;
    }
    FreeHandClick(*this, c, object);
}

// The parchment read on a node opens its close-up and remembers the node;
// the first reading, of the rolled one, makes the partners clickable. On a
// close-up it is only put back. The bucket clicked with the long stick in
// the hand changes the stick; the bucket stays.
void aApplication::A09BagUse(std::int32_t held, std::int32_t previous) {
    ScriptCalls c(*this);
    if (held == kParchment || held == kOpenParchment) {
        if (!IsRotAct()) {
            c.BagRelHel();
            return;
        }
        if (held == kParchment) {
            c.BagRem(kParchment);
            c.Run({sp::BagAdd(kOpenParchment)});
        }
        c.BagRelHel();
        c.VarSetDwrd(kNodeBack, GetActRotId());
        c.Run({sp::CloseUp(kParchmentCloseUp)});
        if (held == kParchment) c.Run({sp::AccOn(94002), sp::AccOn(94003), sp::AccOn(94004)});
        return;
    }
    if (held == kBucket && previous == kBottomSlot) {
        c.BagRem(kBottomSlot);
        c.Run({sp::BagAdd(kModifiedStick)});
    }
}
