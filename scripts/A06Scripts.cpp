// Act 6's clicks, the wind trap built in the bag, the steps, the two timers
// and the figures' rests: the pieces taken in scene 1, the partners whose
// state picks what a click on them does, the trap set at node 6060104, the
// partner who takes Talith, scene 2's hot spots and the way to the tour map.
#include <cstdint>

#include "platform/Platform.h"
#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kSecondPartner = 63102;  // 0, 1 after the first talk, 2 after 62019's
constexpr std::int32_t kSceneTwoPartner = 63103;  // which keyword set: 0, 1, 2
constexpr std::int32_t kTrapPieces = 63104;       // hessian pieces on the arches
constexpr std::int32_t kFigureFrame = 63115;      // 60016's frame, for the arches' click
constexpr std::int32_t kFirstPartner = 63116;     // 0 to 3, see the click on 61011
constexpr std::int32_t kCrowdSeen = 63117;
constexpr std::int32_t kTalithGiven = 63118;
constexpr std::int32_t kFinaleTopics = 99813;

constexpr std::int32_t kArches = 61002;
constexpr std::int32_t kHessian1 = 61003;
constexpr std::int32_t kHessian2 = 61004;
constexpr std::int32_t kSewingKit = 61007;
constexpr std::int32_t kWindTrap = 61008;
constexpr std::int32_t kTrapSpot = 61009;
constexpr std::int32_t kArchesOneHessian = 61020;
constexpr std::int32_t kArchesTwoHessians = 61021;
constexpr std::int32_t kFigure = 61014;
constexpr std::int32_t kTalith = 70043;
constexpr std::int32_t kDateFruit = 30102;

constexpr std::int32_t kExitKindNodes = 0;
constexpr std::int32_t kStep = 31200;  // act 3's step sound

// A rest on the first or last frame of a run: (((rand() x k) >> 15) + m)
// steps of u ms.
struct AniRest {
    std::int32_t id;
    std::int32_t object, pre;
    std::uint32_t k, m, u;
};
constexpr AniRest kRests[] = {
    {60001, 61015, 0, 15, 3, 150}, {60002, 61015, 1, 20, 1, 130}, {60003, 61015, 2, 8, 6, 200},
    {60004, 61015, 3, 12, 4, 150}, {60005, 61015, 4, 18, 1, 140}, {60007, 61016, 0, 22, 4, 133},
    {60008, 61016, 1, 15, 7, 140}, {60012, 61012, 1, 30, 1, 120}, {60015, 61014, 0, 30, 7, 170},
    {60016, 61014, 1, 30, 7, 200}, {60017, 61012, 0, 10, 8, 150}, {60018, 61013, 0, 20, 5, 130},
    {60019, 61013, 1, 25, 15, 170}, {60020, 61009, 0, 30, 11, 200},
};

bool IsHessian(std::int32_t item) { return item == kHessian1 || item == kHessian2; }

// Plus 1, modulo 256.
aStartPointRow Increment(aApplication& app, std::int32_t id) {
    return sp::ByteSet(id, static_cast<std::uint8_t>(app.VarGetByte(static_cast<std::uint32_t>(id)) + 1));
}

void Box(aApplication& app, ScriptCalls& c, std::int32_t set) {
    c.BoxShow(6, 1, set, app.GetLastPointerX() - 20, app.GetLastPointerY() - 16);
}

// The first partner answers whatever the hand holds, on its screen's spot only.
void FirstPartner(aApplication& app, ScriptCalls& c, std::int32_t area) {
    if (area != 0) return;
    switch (app.VarGetByte(kFirstPartner)) {
        case 0:
            c.Run({sp::CloseUp(60012), sp::Show(61042, 5), sp::SoundOnce(62001), sp::ByteSet(kFirstPartner, 1)});
            return;
        case 1:
            Box(app, c, 6100);
            c.Run({sp::AccOn(kFigure)});
            return;
        case 2: c.Run({sp::CloseUp(60012), sp::SoundOnce(62032), sp::ByteSet(kFirstPartner, 3)}); return;
        case 3: Box(app, c, 6101); return;
        default: return;
    }
}

// The trap set where the wind comes through; any other item drops back.
void TrapSpot(ScriptCalls& c, bool held, std::int32_t item) {
    if (!held) return;
    if (item == kWindTrap) {
        c.BagRem(kWindTrap);
        c.Run({sp::HideAll(kTrapSpot), sp::AccOff(kTrapSpot), sp::AccRanOn(61012, 0, 1), sp::Cinema("A06S01_AN043"),
               sp::ByteSet(kFirstPartner, 2)});
    }
    c.BagRelHel();
}

// Talith given once; the item stays in the bag.
void TalithPartner(aApplication& app, ScriptCalls& c, bool held, std::int32_t item) {
    if (!held) {
        if (app.VarGetByte(kTalithGiven) == 1) Box(app, c, 6140);
        return;
    }
    if (item == kTalith && app.VarGetByte(kTalithGiven) == 0)
        c.Run({sp::ByteSet(kTalithGiven, 1), sp::CloseUp(60019), sp::SoundOnce(62065)});
    c.BagRelHel();
}

// The objects whose click a held item only releases.
constexpr std::int32_t kFreeHand[] = {kArches, kHessian1, kHessian2, kSewingKit, 61012, 61013, kFigure,
                                      61017,   61019,     61022,     61023,      61024, 61030, 61040};

bool IsFreeHand(std::int32_t object) {
    for (std::int32_t id : kFreeHand)
        if (id == object) return true;
    return false;
}

void FreeHandClick(aApplication& app, ScriptCalls& c, std::int32_t object, std::int32_t area) {
    switch (object) {
        case kArches: {
            // The figure's other presentation takes over where this one stood.
            const auto frame = static_cast<std::int8_t>(app.VarGetByte(kFigureFrame));
            c.Run({sp::BagAdd(kArches), sp::HideAll(kArches), sp::Hide(kFigure, 1), sp::AniFrame(kFigure, 0, frame),
                   sp::Show(kFigure, 0), sp::AccOff(kArches)});
            return;
        }
        case kHessian1:
        case kHessian2:
        case kSewingKit: c.Run({sp::BagAdd(object), sp::HideAll(object), sp::AccOff(object)}); return;
        case 61012: c.Run({sp::CloseUp(60032)}); return;
        case 61013: c.Run({sp::CloseUp(60033)}); return;
        case kFigure:
            if (app.VarGetByte(kSecondPartner) != 0) {
                c.Run({sp::CloseUp(60031)});
                return;
            }
            c.Run({sp::CloseUp(60002), sp::Show(61048, 0), sp::SoundOnce(62015)});
            return;
        case 61017: Box(app, c, 6110); return;
        case 61019: Box(app, c, app.VarGetByte(kFinaleTopics) == 3 ? 6171 : 6170); return;
        case 61022:
            if (area != 0) {
                c.Run({sp::CloseUp(60034)});
                return;
            }
            switch (app.VarGetByte(kSceneTwoPartner)) {
                case 0: Box(app, c, 6105); return;
                case 1: Box(app, c, 6107); return;
                case 2: Box(app, c, 6108); return;
                default: return;
            }
        case 61023: c.Run({sp::AccOff(61023), sp::CloseUp(60027), sp::SoundOnce(62057)}); return;
        case 61024: c.Run({sp::AccOff(61024), sp::CloseUp(60030), sp::SoundOnce(62058)}); return;
        case 61030:
            c.SetSpaceSoft(100);
            c.SysCom(0);
            return;
        case 61040:
            if (app.VarGetByte(kCrowdSeen) != 0) {
                c.Run({sp::View(6060103, 180), sp::Node(6060103)});
                return;
            }
            c.Run({sp::ByteSet(kCrowdSeen, 1), sp::CloseUp(60028), sp::SoundOnce(62061)});
            return;
        default: return;
    }
}

}  // namespace

void aApplication::A06ObjClick(std::int32_t object, std::int32_t area, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t) {
    ScriptCalls c(*this);
    const bool held = BagIsHel();
    const std::int32_t item = held ? BagGetHel() : 0;
    switch (object) {
        case kTrapSpot: TrapSpot(c, held, item); return;
        case 61011: FirstPartner(*this, c, area); return;
        case 61018: TalithPartner(*this, c, held, item); return;
        default: break;
    }
    if (!IsFreeHand(object)) return;
    if (held) {
        c.BagRelHel();
        return;
    }
    FreeHandClick(*this, c, object, area);
}

// The wind trap: each hessian piece held while the arches are clicked, the
// sewing kit last. Reversed pairs do nothing; the bag then empties the hand.
void aApplication::A06BagUse(std::int32_t held, std::int32_t previous) {
    ScriptCalls c(*this);
    if (held == kArches && IsHessian(previous)) {
        c.BagRem(kArches);
        c.BagRem(previous);
        c.Run({sp::BagAdd(kArchesOneHessian), sp::ByteSet(kTrapPieces, 1)});
    } else if (held == kArchesOneHessian && IsHessian(previous)) {
        c.BagRem(previous);
        c.BagRem(kArchesOneHessian);
        c.Run({sp::BagAdd(kArchesTwoHessians), Increment(*this, kTrapPieces)});
    } else if (held == kArchesTwoHessians && IsHessian(previous)) {
        // No third piece exists; kept as the game has it.
        c.BagRem(previous);
        c.Run({Increment(*this, kTrapPieces)});
    } else if (held == kArchesTwoHessians && previous == kSewingKit && VarGetByte(kTrapPieces) == 2) {
        c.BagRem(kSewingKit);
        c.BagRem(kArchesTwoHessians);
        c.Run({sp::BagAdd(kWindTrap), sp::AccOn(kTrapSpot)});
    }
}

namespace {

// Steps sound on scene 1's nodes and the first four of scene 2, by the
// node left on leaving and the node entered on arriving.
void Step(aApplication& app, std::int32_t node, std::int32_t kind) {
    if (kind != kExitKindNodes) return;
    const bool stepped = (node >= 6060101 && node <= 6060106) || (node >= 6060201 && node <= 6060204);
    if (!stepped) return;
    ScriptCalls c(app);
    c.Run({sp::SoundOnce(kStep)});
}

}  // namespace

void aApplication::A06MovLeave(std::int32_t left, std::int32_t, std::int32_t, std::int32_t, std::int32_t kind) {
    Step(*this, left, kind);
}

void aApplication::A06MovArrive(std::int32_t entered, std::int32_t, std::int32_t, std::int32_t, std::int32_t kind) {
    Step(*this, entered, kind);
}

void aApplication::A06TimerTick(std::int32_t id) {
    ScriptCalls c(*this);
    switch (id) {
        case 1:
            // After the finale: the act ends with the date fruit in the bag.
            c.TimSto(1);
            c.Run({sp::BagAdd(kDateFruit), sp::Episode(3, 9)});
            return;
        case 11:
            c.TimSto(11);
            c.UnPauAni(61015, 0);
            return;
        default: return;
    }
}

void aApplication::A06AniNewFrame(std::int32_t id, const char*, std::int32_t frame, std::int32_t frameCount) {
    ScriptCalls c(*this);
    if (id == 60016) c.Run({sp::ByteSet(kFigureFrame, static_cast<std::uint8_t>(frame))});
    if (frame != 1 && frame != frameCount) return;
    for (const AniRest& r : kRests)
        if (r.id == id) {
            const auto draw = static_cast<std::uint32_t>(plat::Rand());
            const std::uint32_t ms = (((draw * r.k) >> 15) + r.m) * r.u;
            c.PauTimAni(r.object, r.pre, static_cast<std::int32_t>(ms));
            return;
        }
}
