// Act 7's clicks, the bellows and nozzle combination and the keywords: the
// way down to the third scene, the tools and the star key taken there, the
// two guarded spots that the bellows and the chisel open in the right order
// (or close for good, on a dead end), the three key slots, the three items
// they free and their use on the figure at the first node.
#include <cstdint>

#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kWayOpen = 72001;      // the stick was used in act 4
constexpr std::int32_t kBellowsUses = 72002;  // on 70005: 1 poisonous, 2 modified after it
constexpr std::int32_t kBellowsOnCross = 72003;
constexpr std::int32_t kKeysSet = 72004;
constexpr std::int32_t kSceneDone = 72006;  // 0 while timer 1's scene is due
constexpr std::int32_t kItemsUsed = 72007;  // 1 Talith, 2 Gold Cross, 4 Prayer Mat
constexpr std::int32_t kItemsTaken = 72008;
constexpr std::int32_t kKeysTaken = 72009;
constexpr std::int32_t kBellowsTaken = 99808;  // read by act 4
constexpr std::int32_t kSlotsSeen = 99809;     // read by act 4

constexpr std::int32_t kStick = 70003;
constexpr std::int32_t kOilLamp = 70007;
constexpr std::int32_t kChisel = 70008;
constexpr std::int32_t kStarKey = 70009;
constexpr std::int32_t kBellows = 70010;
constexpr std::int32_t kFigure = 70011;
constexpr std::int32_t kCrescentKey = 70032;
constexpr std::int32_t kCrossKey = 70036;
constexpr std::int32_t kPoisonousBellows = 70037;
constexpr std::int32_t kNozzle = 70050;
constexpr std::int32_t kModifiedBellows = 70051;
constexpr std::int32_t kDeadEnd = 71115;

constexpr std::int32_t kSlotsCloseUp = 71001;
constexpr std::int32_t kFigureCloseUp = 71013;

// The key each slot of close-up 71001 takes.
struct Slot {
    std::int32_t slot, key;
};
constexpr Slot kSlots[] = {{70038, kStarKey}, {70039, kCrescentKey}, {70040, kCrossKey}};

// The figure's answer to each of the three items: its flag in 72007 and
// the dialogue.
struct FigureItem {
    std::int32_t item, flag, dialogue;
};
constexpr FigureItem kFigureItems[] = {{70043, 1, 73004}, {70044, 2, 73005}, {70045, 4, 73006}};

// The three keys set: the slots give way to the keys' picture and the
// three items behind them appear.
constexpr aStartPointRow kSlotsDone[] = {sp::ListAdd(41),       sp::ShowAll(70042),    sp::HideAll(70040),
                                         sp::HideAll(70039),    sp::HideAll(70038),    sp::ShowAll(70043),
                                         sp::ShowAll(70044),    sp::ShowAll(70045)};

// Plus 1, modulo 256.
aStartPointRow Increment(aApplication& app, std::int32_t id) {
    return sp::ByteSet(id, static_cast<std::uint8_t>(app.VarGetByte(static_cast<std::uint32_t>(id)) + 1));
}

void Take(ScriptCalls& c, std::int32_t item) { c.Run({sp::BagAdd(item), sp::HideAll(item), sp::AccOff(item)}); }

// The chisel leaves the bag only when two keys were taken before this use:
// the last key still needs it otherwise.
void ChiselUsed(aApplication& app, ScriptCalls& c) {
    if (static_cast<std::int8_t>(app.VarGetByte(kKeysTaken)) >= 2) c.BagRem(kChisel);
}

// The guarded spot on close-up 71011: the poisonous bellows, then the
// modified one, then the chisel frees the crescent key.
void CrescentSpot(aApplication& app, ScriptCalls& c, std::int32_t item) {
    const std::uint8_t uses = app.VarGetByte(kBellowsUses);
    if (item == kChisel && uses == 2) {
        c.Run({sp::Cinema("A07S02S03_AN072")});
        ChiselUsed(app, c);
        c.Run({sp::HideAll(70031), sp::ShowAll(70005), sp::AccOn(kCrescentKey)});
    } else if (item == kChisel && uses == 1) {
        c.Run({sp::Cinema("A07S02S03_AN072"), sp::CloseUp(71018)});
    } else if (item == kChisel && uses == 0) {
        c.Run({sp::Cinema("A07S02S03_AN070"), sp::CloseUp(71014)});
    } else if (item == kModifiedBellows && uses == 1) {
        c.Run({sp::Cinema("A07S02S03_AN073"), sp::ByteSet(kBellowsUses, 2)});
        c.BagRem(kModifiedBellows);
    } else if (item == kPoisonousBellows && uses == 0) {
        c.Run({sp::Cinema("A07S02S03_AN071"), sp::ByteSet(kBellowsUses, 1)});
        c.BagRem(kPoisonousBellows);
        c.Run({sp::BagAdd(kModifiedBellows), sp::Hide(70046, 1)});
    }
    c.BagRelHel();
}

// The guarded spot on close-up 71003: the modified bellows, then the chisel
// frees the cross key.
void CrossSpot(aApplication& app, ScriptCalls& c, std::int32_t item) {
    if (item == kModifiedBellows) {
        c.Run({sp::ByteSet(kSceneDone, 1), sp::Cinema("A07S02S03_AN068")});
        c.BagRem(kModifiedBellows);
        c.Run({sp::BagAdd(kPoisonousBellows), sp::ByteSet(kBellowsOnCross, 1), sp::ShowAll(71051)});
    } else if (item == kBellows) {
        c.Run({sp::SoundOnce(73019)});
    } else if (item == kChisel && app.VarGetByte(kBellowsOnCross) == 1) {
        ChiselUsed(app, c);
        c.Run({sp::ByteSet(kSceneDone, 1), sp::Cinema("A07S02S03_AN069"), sp::HideAll(71051), sp::ShowAll(70035),
               sp::AccOff(70035), sp::AccOn(kCrossKey)});
    } else if (item == kChisel && app.VarGetByte(kBellowsOnCross) == 0) {
        c.Run({sp::ByteSet(kSceneDone, 1), sp::Cinema("A07S02S03_AN066"), sp::CloseUp(71010)});
    }
    c.BagRelHel();
}

void FigureUse(aApplication& app, ScriptCalls& c, std::int32_t item) {
    for (const FigureItem& f : kFigureItems)
        if (f.item == item) {
            // The item stays in the bag; a second use sets the same flag.
            c.Run({sp::ByteSet(kItemsUsed, static_cast<std::uint8_t>(app.VarGetByte(kItemsUsed) | f.flag)),
                   sp::CloseUp(kFigureCloseUp), sp::SoundOnce(f.dialogue)});
            break;
        }
    c.BagRelHel();
}

// A wrong item stays on the cursor: only the slot's own key is released.
void SlotClick(aApplication& app, ScriptCalls& c, const Slot& s, bool held, std::int32_t item) {
    if (!held) {
        if (app.VarGetByte(kKeysSet) == 3) c.Run({sp::ShowAll(70041), sp::AccOn(70047)});
        return;
    }
    if (item != s.key) return;
    c.Run({sp::ShowAll(s.slot), Increment(app, kKeysSet)});
    c.BagRem(s.key);
    if (app.VarGetByte(kKeysSet) == 3) c.Run(kSlotsDone);
    c.BagRelHel();
}

// The objects that act only for a free hand; a held item is released.
constexpr std::int32_t kFreeHand[] = {70001, 70003, 70004, 70007, 70008, 70009, 70010, 70013,
                                      70019, 70020, 70021, 70023, 70024, 70026, 70029, 70030,
                                      70031, 70032, 70036, 70043, 70044, 70045, 70047};

bool IsFreeHand(std::int32_t object) {
    for (std::int32_t id : kFreeHand)
        if (id == object) return true;
    return false;
}

void FreeHandClick(aApplication& app, ScriptCalls& c, std::int32_t object, std::int32_t area) {
    switch (object) {
        case 70001: c.Run({sp::CloseUp(71002), sp::SoundOnce(73002)}); return;
        case kStick:
        case kOilLamp:
        case kChisel: Take(c, object); return;
        case 70004:
            if (app.VarGetByte(kWayOpen) == 0) {
                c.Run({sp::Cinema("A07S02S03_AN063"), sp::CloseUp(71009)});
                return;
            }
            // The way down opens, and timer 1's scene becomes due.
            c.Run({sp::ExitsOn(7070204, 0, 1), sp::ShowAll(kOilLamp), sp::ShowAll(70004), sp::AccOff(70004),
                   sp::ByteSet(kSceneDone, 0)});
            return;
        case kStarKey:
            c.Run({Increment(app, kKeysTaken)});
            Take(c, kStarKey);
            return;
        case kBellows:
            c.Run({sp::ByteSet(kBellowsTaken, 1)});
            Take(c, kBellows);
            return;
        case 70013:
            c.Run({sp::ByteSet(kSlotsSeen, 1), sp::HideAll(70041), sp::AccOff(70047), sp::CloseUp(kSlotsCloseUp)});
            return;
        case 70019: c.Run({sp::CloseUp(71005), sp::SoundOnce(73003)}); return;
        case 70020: c.Run({sp::CloseUp(71007), sp::SoundOnce(73001)}); return;
        case 70021:
            c.Run({sp::ListAdd(39), sp::ListAdd(40), sp::CloseUp(71008)});
            c.TimSta(0, 500);
            return;
        case 70023:
            c.Run({sp::Cinema("A07S02S03_AN064"), sp::HideAll(70001), sp::AccOff(70001), sp::AccOff(70023),
                   sp::AccOn(70024), sp::CloseUp(71003)});
            c.TimSta(1, 500);
            return;
        case 70024:
            c.Run({sp::CloseUp(71003)});
            c.TimSta(1, 500);
            return;
        case 70026:
            // Back to act 4, looking the way the player came.
            c.A04KeywordChosen(0);
            c.Run({sp::View(4040102, 0), sp::Node(4040102)});
            return;
        case 70029: c.Run({sp::ShowAll(70029), sp::AccOff(70029), sp::AccOn(70030)}); return;
        case 70030:
            c.Run({sp::HideAll(70029), sp::ShowAll(70030), sp::Show(70046, 0), sp::AccOff(70030), sp::AccOn(70031)});
            return;
        case 70031:
            // The close-up's spot opens the way; the node's spots only lead there.
            if (area == 0)
                c.Run({sp::HideAll(70030), sp::ShowAll(70031), sp::Hide(70046, 0), sp::Show(70046, 1), sp::AccOn(70005),
                       sp::ExitsOff(7070203, 2, 2), sp::Cinema("A07S02S03_AN070a")});
            c.Run({sp::CloseUp(71011)});
            return;
        case kCrescentKey:
            c.Run({Increment(app, kKeysTaken), sp::AccOff(70031), sp::AccOff(kCrescentKey), sp::ShowAll(kCrescentKey),
                   sp::BagAdd(kCrescentKey)});
            return;
        case kCrossKey:
            c.Run({sp::BagAdd(kCrossKey), Increment(app, kKeysTaken), sp::ShowAll(kCrossKey), sp::AccOff(kCrossKey),
                   sp::AccOff(70024)});
            return;
        case 70043:
        case 70044:
        case 70045:
            c.Run({sp::HideAll(object), sp::AccOff(object), Increment(app, kItemsTaken), sp::BagAdd(object)});
            if (app.VarGetByte(kItemsTaken) == 3) c.Run({sp::AccOn(kFigure), sp::AccOff(70013), sp::AccOff(70047)});
            return;
        case 70047: c.Run({sp::CloseUp(71015)}); return;
        default: return;
    }
}

}  // namespace

void aApplication::A07ObjClick(std::int32_t object, std::int32_t area, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t) {
    ScriptCalls c(*this);
    const bool held = BagIsHel();
    const std::int32_t item = held ? BagGetHel() : 0;
    // The dead ends' only way out, also Escape: the hand does not matter.
    if (object == kDeadEnd) {
        c.Run({sp::GameJump(300)});
        return;
    }
    for (const Slot& s : kSlots)
        if (s.slot == object) {
            SlotClick(*this, c, s, held, item);
            return;
        }
    switch (object) {
        case 70005:
            if (held) CrescentSpot(*this, c, item);
            return;
        case 70035:
            if (held) CrossSpot(*this, c, item);
            return;
        case kFigure:
            if (held) FigureUse(*this, c, item);
            return;
        default: break;
    }
    if (!IsFreeHand(object)) return;
    if (held) {
        c.BagRelHel();
        return;
    }
    FreeHandClick(*this, c, object, area);
}

// Spaces 4 and 7: the nozzle fitted to the bellows, whichever is used on
// the other. The bag also reports an item clicked on itself (held and
// clicked alike), which combines nothing.
void aApplication::A07BagUse(std::int32_t held, std::int32_t previous) {
    const bool pair = (held == kBellows && previous == kNozzle) || (held == kNozzle && previous == kBellows);
    if (!pair) return;
    ScriptCalls c(*this);
    c.BagRem(kBellows);
    c.BagRem(kNozzle);
    c.Run({sp::BagAdd(kModifiedBellows)});
}

void aApplication::A07KeywordChosen(std::int32_t keyword) {
    ScriptCalls c(*this);
    // Act 4 hands the player over with keyword 0.
    if (keyword == 0) c.Run({sp::SetSpace(7)});
    if (keyword == 73011) {
        c.BagRem(kOilLamp);
        c.Run({sp::CloseUp(71016)});
    }
}
