// Act 4's clicks, timers, figures and steps: the partners' hot spots that
// open close-ups, conversations and keyword boxes, the stick, the cross and
// the handle, the deadline of timers 0 and 1, the game-over animation, the
// figures' rests and the footsteps. The coin game has the board and its
// timers; the conversations' chains are in A04Chains.cpp.
#include <cstdint>

#include "scripts/A04CoinGame.h"
#include "scripts/ScriptCalls.h"
#include "scripts/ScriptRandom.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kCoinBoard = 41027;
constexpr std::int32_t kCross = 70044;
constexpr std::int32_t kHandle = 41012;
constexpr std::int32_t kStick = 70003;

// Set to 1 by kGiveCross and tested for exactly 1 by area 8 of 41001, so the box there stays shut
// until the cross has been handed over.
constexpr std::int32_t kCrossGiven = 40002;      // byte: opens sets 4530 and 4531
constexpr std::int32_t kMerchantTalked = 40000;  // byte: opens sets 4150 and 4151
// Any nonzero value picks set 4531, unlike the two bytes above, which must be exactly 1.
constexpr std::int32_t kSecondTopic = 40037;     // byte: set 4531 in place of 4530

// Giving the cross, from hot spot 7 or 8 of 41001.
constexpr aStartPointRow kGiveCross[] = {sp::ByteOr(99803, 1), sp::ByteSet(kCrossGiven, 1), sp::CloseUp(44104),
                                         sp::SoundOnce(45302)};

// A figure's rest after a run: ScriptPick(k) + base steps of unit ms.
struct AniRest {
    // The animation's id. Ids must not repeat, since the search in A04AniNewFrame stops at the
    // first match and a second row with the same id would never be reached.
    std::int32_t id;
    std::int32_t object, pre;
    // With k 6, base 8 and unit 392, a pick of 2 rests for (2 + 8) * 392 = 3920 ms. The base keeps
    // the rest from shrinking to nothing on a low pick.
    std::int32_t k, base, unit;
    bool lastToo;  // also on the last frame, not only on the first
};

constexpr AniRest kRests[] = {
    {.id = 40001, .object = 41003, .pre = 0, .k = 6, .base = 8, .unit = 392, .lastToo = true},
    {.id = 40002, .object = 41003, .pre = 1, .k = 10, .base = 4, .unit = 455, .lastToo = true},
    {.id = 40003, .object = 49999, .pre = 0, .k = 5, .base = 7, .unit = 280, .lastToo = true},
    {.id = 40004, .object = 41001, .pre = 0, .k = 6, .base = 5, .unit = 235, .lastToo = true},
    {.id = 40005, .object = 41001, .pre = 1, .k = 11, .base = 6, .unit = 458, .lastToo = true},
    {.id = 40006, .object = 41001, .pre = 2, .k = 4, .base = 3, .unit = 259, .lastToo = true},
    {.id = 40007, .object = 41002, .pre = 0, .k = 11, .base = 8, .unit = 483, .lastToo = true},
    {.id = 40008, .object = 41002, .pre = 1, .k = 7, .base = 6, .unit = 371, .lastToo = true},
    {.id = 40009, .object = 41010, .pre = 0, .k = 5, .base = 8, .unit = 343, .lastToo = true},
    {.id = 40010, .object = 41007, .pre = 0, .k = 9, .base = 6, .unit = 409, .lastToo = true},
    {.id = 40011, .object = 41011, .pre = 0, .k = 8, .base = 6, .unit = 240, .lastToo = true},
    {.id = 40012, .object = 41011, .pre = 1, .k = 5, .base = 7, .unit = 300, .lastToo = true},
    {.id = 41999, .object = 41008, .pre = 0, .k = 11, .base = 6, .unit = 458, .lastToo = true},
    {.id = 41000, .object = 44446, .pre = 0, .k = 5, .base = 7, .unit = 313, .lastToo = false},
    {.id = 41001, .object = 44446, .pre = 1, .k = 11, .base = 5, .unit = 456, .lastToo = false},
    {.id = 41002, .object = 44446, .pre = 2, .k = 7, .base = 4, .unit = 430, .lastToo = false},
    {.id = 41003, .object = 44446, .pre = 3, .k = 4, .base = 6, .unit = 383, .lastToo = false},
    {.id = 41004, .object = 44446, .pre = 4, .k = 6, .base = 8, .unit = 440, .lastToo = false},
    {.id = 41005, .object = 44446, .pre = 5, .k = 10, .base = 6, .unit = 250, .lastToo = false},
};

// Kept out of kRests and tested before it, because this animation ends the game instead of
// resting.
constexpr std::int32_t kGameOverAnimation = 40000;
constexpr std::int32_t kStepSound = 31200;

}  // namespace

void aApplication::A04ObjClick(std::int32_t object, std::int32_t area, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t) {
    // The board's clicks leave before the hand is read, so A04CoinClick gets nothing but the area
    // and must look up a held item itself.
    if (object == kCoinBoard) {
        A04CoinClick(*this, area);
        return;
    }
    ScriptCalls c(*this);
    // Both values are a snapshot from before the click acts: removing or releasing the item below
    // does not change them. With an empty hand item is 0, which matches none of the item ids
    // compared here.
    const bool held = BagIsHel();
    const std::int32_t item = held ? BagGetHel() : 0;
    // Opens the keyword box a little left of and above the pointer: a click at 300, 200 puts it at
    // 280, 184.
    auto box = [&](std::int32_t set) { c.BoxShow(6, 1, set, GetLastPointerX() - 20, GetLastPointerY() - 16); };

    switch (object) {
        // A click with an empty hand or a wrong item returns at once and leaves the item in the
        // hand, whereas 41013 releases whatever is held.
        case 41000:
            // Any of the three sticks will do, but the bag gives up the
            // plain one whichever was used.
            if (area != 0 || !held || (item != kStick && item != 32000 && item != 32001)) return;
            c.Run({sp::AccOff(70021)});
            c.BagRem(kStick);
            // The object's own hot spots go off along with the reveal, so the stick is not asked
            // for a second time.
            c.Run({sp::ShowAll(41000), sp::AccOff(41000), sp::ByteSet(72001, 1), sp::Cinema("A07S02S03_AN062")});
            c.BagRelHel();
            return;
        case 41001:
            switch (area) {
                case 0: c.Run({sp::CloseUp(41610)}); return;
                case 1: c.Run({sp::Node(4040106)}); return;
                // An opening that runs once: area 2 switches itself off and area 3 on, so the next
                // click there reaches the keyword box 4160 instead of the introduction.
                case 2:
                    c.Run({sp::AccRanOff(41001, 2, 2), sp::AccRanOn(41001, 3, 3), sp::CloseUp(41604),
                           sp::SoundOnce(41600)});
                    return;
                case 3:
                case 4:
                    // A held item is only put back; the box needs a second click with an empty
                    // hand.
                    if (held)
                        c.BagRelHel();
                    else
                        box(area == 3 ? 4160 : 4410);
                    return;
                case 5: c.Run({sp::View(4040401, 0), sp::Node(4040401)}); return;
                case 6: c.Run({sp::CloseUp(44105)}); return;
                // Area 7 hands over to area 8 before the hand is looked at, so this branch is used
                // up whatever the player holds. An empty hand gets the talk with 45300, the cross
                // gets kGiveCross, and a wrong item is merely released, leaving the next click to
                // area 8.
                case 7:
                    c.Run({sp::AccRanOff(41001, 7, 7), sp::AccRanOn(41001, 8, 8), sp::AccOn(90216)});
                    if (!held) {
                        c.Run({sp::CloseUp(44104), sp::SoundOnce(45300)});
                        return;
                    }
                    if (item == kCross) {
                        c.BagRem(kCross);
                        c.Run(kGiveCross);
                    }
                    c.BagRelHel();
                    return;
                case 8:
                    // A wrong item is released but does not end the click: if the cross was given
                    // earlier, the box still opens.
                    if (held) {
                        if (item == kCross) {
                            c.BagRem(kCross);
                            c.Run(kGiveCross);
                        }
                        c.BagRelHel();
                    }
                    // The cross given in this very click opens the box too.
                    if (VarGetByte(kCrossGiven) == 1) box(VarGetByte(kSecondTopic) != 0 ? 4531 : 4530);
                    return;
                case 9: c.Run({sp::Node(4040401)}); return;
                default: return;
            }
        case 41002:
            switch (area) {
                case 0:
                case 1: c.Run({sp::CloseUp(41505)}); return;
                // Areas 2 and 3 each play their opening once and give way to areas 4 and 5, which
                // open sets 4150 and 4151.
                case 2:
                    c.Run({sp::AccRanOff(41002, 2, 2), sp::AccRanOn(41002, 4, 4), sp::CloseUp(41503),
                           sp::SoundOnce(41500)});
                    return;
                case 3:
                    c.Run({sp::AccRanOff(41002, 3, 3), sp::AccRanOn(41002, 5, 5), sp::CloseUp(41500),
                           sp::SoundOnce(41504)});
                    return;
                case 4:
                case 5:
                    // Until the byte is 1 the click does nothing. The hand is not checked, so a
                    // held item neither blocks the box nor is released.
                    if (VarGetByte(kMerchantTalked) == 1) box(area == 4 ? 4150 : 4151);
                    return;
                case 6: c.Run({sp::Node(4040105)}); return;
                default: return;
            }
        case 41003:
            if (area == 0) c.Run({sp::AccOff(41003), sp::CloseUp(41403), sp::SoundOnce(41400)});
            return;
        case 41004:
            // Back to the tour map of the system space.
            c.SetSpaceSoft(100);
            c.SysCom(0);
            return;
        case 41005:
            switch (area) {
                // The first click plays the cinema and the talk, then swaps area 0 for area 1,
                // which from then on opens the coin game's close-up.
                case 0:
                    c.Run({sp::Cinema("a04s01_an041"), sp::CloseUp(41503), sp::SoundOnce(41516),
                           sp::AccRanOff(41005, 0, 0), sp::AccRanOn(41005, 1, 1)});
                    return;
                case 1: c.Run({sp::CloseUp(41599)}); return;
                case 2: c.Run({sp::Node(4040105)}); return;
                default: return;
            }
        case 41006:
            switch (area) {
                case 0: c.Run({sp::SoundOnce(44125)}); return;
                case 1: c.Run({sp::SoundOnce(44126)}); return;
                case 99:
                    // Until act 7 is done the way leads to the last conversation.
                    if (VarGetByte(99802) == 0)
                        c.Run({sp::CloseUp(44101), sp::SoundOnce(44132)});
                    else
                        c.Run({sp::View(4040106, 180), sp::Node(4040106)});
                    return;
                default: return;
            }
        case 41007:
            switch (area) {
                // Area 0 gives way to area 3, not to area 1; areas 1 and 2 are left as they are.
                case 0:
                    c.Run({sp::CloseUp(41201), sp::SoundOnce(41280), sp::AccRanOff(41007, 0, 0),
                           sp::AccRanOn(41007, 3, 3)});
                    return;
                case 1: box(VarGetByte(99809) != 0 ? 4121 : 4120); return;
                case 2: c.Run({sp::Node(4040102)}); return;
                case 3: c.Run({sp::CloseUp(41210)}); return;
                default: return;
            }
        case 41008:
            // Byte 99813 collects the finale topics that A06MediaEnd marks with bits 1 and 2. Set
            // 4170 needs both, 1 | 2 = 3; with one or none of them the box shows 4169.
            if (held)
                c.BagRelHel();
            else
                box(VarGetByte(99813) == 3 ? 4170 : 4169);
            return;
        case 41009: c.Run({sp::Episode(3, 9)}); return;
        case 41011:
            switch (area) {
                case 0:
                case 1: c.Run({sp::CloseUp(41306), sp::SoundOnce(41300)}); return;
                case 2: c.Run({sp::CloseUp(41309)}); return;
                case 3: c.Run({sp::AccRanOff(41011, 3, 3), sp::CloseUp(41301), sp::SoundOnce(47000)}); return;
                default: return;
            }
        // Hiding the handle and switching its hot spot off go with the BagAdd, so it cannot be
        // picked up twice.
        case kHandle: c.Run({sp::BagAdd(kHandle), sp::HideAll(kHandle), sp::AccOff(kHandle)}); return;
        case 41013:
            // An empty hand is ignored and a wrong item is only released. The handle is released
            // too, with no BagRem, unlike the stick and the cross.
            if (!held) return;
            // The handle stops the first timer only: once the second runs,
            // the jump still comes.
            if (item == kHandle) {
                c.TimSto(0);
                c.Run({sp::ListAdd(46), sp::Cinema("A04S01_AN079"), sp::Cinema("A04S01_AN080"), sp::CloseUp(41211),
                       sp::SoundOnce(41311)});
            }
            c.BagRelHel();
            return;
        case 41014: c.Run({sp::Episode(5, 4)}); return;
        case 41099:
            // Over to act 7, whose keyword handler sets its place up.
            c.Run({sp::AccOn(41004), sp::AccOff(41099)});
            c.A07KeywordChosen(0);
            c.Run({sp::View(7070201, 180), sp::Node(7070201)});
            return;
        default: return;
    }
}

void aApplication::A04TimerTick(std::int32_t id) {
    ScriptCalls c(*this);
    switch (id) {
        case 0:
            // The timer stops itself on its first tick, so the warning sound is played once.
            c.TimSto(0);
            c.Run({sp::SoundOnce(41310)});
            return;
        // All timers stop before the jump, so none of them can tick into what follows; timer 20
        // does the same.
        case 1: c.Run({sp::TimStoAll(), sp::GameJump(543)}); return;
        case 2:
        case 3:
        case 4: A04CoinTick(*this, id); return;
        case 20: c.Run({sp::TimStoAll(), sp::GameJump(409)}); return;
        default: return;
    }
}

// Game over and the rests test different frames: with a frameCount of 30, game over acts on frame
// 29, a rest on frame 1 and, where lastToo is set, on frame 30.
void aApplication::A04AniNewFrame(std::int32_t id, const char*, std::int32_t frame, std::int32_t frameCount) {
    ScriptCalls c(*this);
    if (id == kGameOverAnimation) {
        if (frame != frameCount - 1) return;
        c.PauAni(41013, 0);
        // The order matters: TimStoAll must come before Timer, or it would stop timer 20 as well
        // and the jump in A04TimerTick would never come. The 4000 ms leave close-up 41298 on
        // screen until then.
        c.Run({sp::FadeOut(5), sp::CloseUp(41298), sp::TimStoAll(), sp::Timer(20, 4000)});
        return;
    }
    for (const AniRest& r : kRests) {
        if (r.id != id) continue;
        // The length is drawn anew at each pause, so the rests at the two ends of a run can
        // differ. The 44446 rows pause on frame 1 alone.
        if (frame == 1 || (r.lastToo && frame == frameCount)) c.PauTimAni(r.object, r.pre, (ScriptPick(r.k) + r.base) * r.unit);
        return;
    }
}

// Moves of any kind but 0 make no step sound, here and in A04MovArrive.
void aApplication::A04MovLeave(std::int32_t left, std::int32_t, std::int32_t, std::int32_t, std::int32_t kind) {
    if (kind != 0) return;
    ScriptCalls c(*this);
    // Louder on the first scene's nodes.
    const std::int32_t volume = left >= 4040101 && left <= 4040107 ? 100 : 80;
    c.Run({sp::Volume(kStepSound, volume), sp::SoundOnce(kStepSound)});
}

void aApplication::A04MovArrive(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t kind) {
    if (kind != 0) return;
    ScriptCalls c(*this);
    // The second footfall of a move, with no volume set of its own; A04MovLeave is where the
    // loudness is chosen.
    c.Run({sp::SoundOnce(kStepSound)});
}
