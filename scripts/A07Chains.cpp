// Act 7's moves, timers, animation frames and dialogue chains: the gravel
// underfoot, the two timed remarks, the rests of the speakers and of the
// figure, and the closing conversation once the three items were used on
// the figure, which hands the player to the tour map. Only the ended
// sound's id is looked at, so a dialogue cut short goes on the same way.
#include <cstdint>

#include "platform/Platform.h"
#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kSceneDone = 72006;
constexpr std::int32_t kItemsUsed = 72007;
constexpr std::int32_t kAllItems = 1 | 2 | 4;

constexpr std::int32_t kExitKindNodes = 0;
constexpr std::int32_t kGravel = 31200;  // act 3's step sound

// A rest on the first or last frame of a run: ((rand() x k) >> shift) +
// base steps of unit ms, the product taken unsigned.
struct AniRest {
    std::int32_t id;
    std::int32_t object, pre;
    std::uint32_t k, shift, base, unit;
};
constexpr AniRest kRests[] = {
    {70001, 71048, 3, 8, 15, 6, 150},   // 900 to 1950 ms
    {70002, 71048, 4, 5, 13, 1, 300},   // 300 to 6000 ms
    {70003, 70011, 0, 5, 13, 10, 300},  // 3000 to 8700 ms
    {70004, 70011, 1, 5, 13, 10, 300},
    {70005, 70011, 2, 5, 13, 10, 300},
};

// The figure's answer to an item: the closing conversation once all three
// were used, else back to the node.
constexpr aStartPointRow kAllUsed[] = {sp::CloseUp(71016), sp::Show(71049, 0), sp::SoundOnce(73007)};
constexpr aStartPointRow kNotYet[] = {sp::Node(7070201)};
constexpr aStartPointRow k73007[] = {sp::Hide(71049, 0), sp::CloseUp(71013), sp::SoundOnce(73008)};
constexpr aStartPointRow k73008[] = {sp::CloseUp(71017), sp::Show(71048, 3), sp::Show(71048, 4), sp::SoundOnce(73009)};
constexpr aStartPointRow k73009[] = {sp::Hide(71048, 3), sp::Hide(71048, 4), sp::CloseUp(71013), sp::SoundOnce(73010)};
constexpr aStartPointRow k73011[] = {sp::CloseUp(71013), sp::SoundOnce(73012)};
constexpr aStartPointRow k73012[] = {sp::CloseUp(71016), sp::Show(71049, 0), sp::SoundOnce(73014)};
// The act is done: act 4's way out of the house opens, the tour map offers
// the three places of episode 5 and no longer this one.
constexpr aStartPointRow k73014[] = {sp::Hide(71049, 0),    sp::ByteSet(99802, 1), sp::AccRanOn(41001, 5, 5),
                                     sp::AccOn(90214),      sp::AccOn(90215),      sp::AccOff(90217),
                                     sp::AccOn(90216),      sp::FadeOut(15)};
constexpr aStartPointRow k73017[] = {sp::SoundOnce(73018)};
constexpr aStartPointRow k73018[] = {sp::Node(7070201)};

struct Link {
    std::int32_t ended;
    aStartPointRows then;
};
constexpr Link kChain[] = {
    {73007, k73007}, {73008, k73008}, {73009, k73009}, {73011, k73011},
    {73012, k73012}, {73017, k73017}, {73018, k73018},
};

}  // namespace

void aApplication::A07MovLeaveArrive(std::int32_t location, std::int32_t, std::int32_t, std::int32_t,
                                     std::int32_t kind) {
    if (kind != kExitKindNodes) return;
    const bool actNode = (location >= 7070201 && location <= 7070204) || location == 7070301;
    if (!actNode) return;
    ScriptCalls c(*this);
    c.Run({sp::SoundOnce(kGravel)});
}

void aApplication::A07TimerTick(std::int32_t id) {
    ScriptCalls c(*this);
    switch (id) {
        case 0:
            c.TimSto(0);
            c.Run({sp::SoundOnce(73015)});
            return;
        case 1:
            c.TimSto(1);
            // Once only, after the way down was opened.
            if (VarGetByte(kSceneDone) == 0)
                c.Run({sp::ListAdd(39), sp::Cinema("A07S02S03_AN065"), sp::SoundOnce(73016), sp::ByteSet(kSceneDone, 1)});
            return;
        default: return;
    }
}

void aApplication::A07AniNewFrame(std::int32_t id, const char*, std::int32_t frame, std::int32_t frameCount) {
    if (frame != 1 && frame != frameCount) return;
    for (const AniRest& r : kRests)
        if (r.id == id) {
            const auto draw = static_cast<std::uint32_t>(plat::Rand());
            const std::uint32_t ms = (((draw * r.k) >> r.shift) + r.base) * r.unit;
            ScriptCalls c(*this);
            c.PauTimAni(r.object, r.pre, static_cast<std::int32_t>(ms));
            return;
        }
}

void aApplication::A07MediaEnd(std::int32_t id, std::int32_t, std::int32_t, std::int32_t) {
    ScriptCalls c(*this);
    switch (id) {
        case 73004:
        case 73005:
        case 73006:
            c.Run(VarGetByte(kItemsUsed) == kAllItems ? aStartPointRows(kAllUsed) : aStartPointRows(kNotYet));
            return;
        case 73010:
            // The lamp is given away as the conversation goes on.
            c.Run({sp::CloseUp(71016), sp::SoundOnce(73011)});
            c.BagRem(70007);
            return;
        case 73014:
            c.Run(k73014);
            c.SetSpaceSoft(100);
            c.SysCom(0);
            return;
        default: break;
    }
    for (const Link& l : kChain)
        if (l.ended == id) {
            c.Run(l.then);
            return;
        }
}
