// Act 3's smaller handlers: footsteps and the first arrivals that start a
// talk, the act's timers, the figures' rests between movements and the
// travel map's highlights under the cursor.
#include <cstdint>

#include "scripts/A03Stepping.h"
#include "scripts/ScriptCalls.h"
#include "scripts/ScriptRandom.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kExitKindNodes = 0;
constexpr std::int32_t kExitKindToCloseUp = 1;
constexpr std::int32_t kExitKindCloseUps = 3;

constexpr std::int32_t kSandStep = 31200;   // scenes 2, 4 and 5
constexpr std::int32_t kStoneStep = 31010;  // scenes 3, 7 and 8

struct NodeRange {
    std::int32_t first, last;
    std::int32_t step;
};
constexpr NodeRange kScenes[] = {
    {3030201, 3030211, kSandStep},  {3030301, 3030304, kStoneStep}, {3030401, 3030403, kSandStep},
    {3030501, 3030501, kSandStep},  {3030701, 3030706, kStoneStep}, {3030801, 3030803, kStoneStep},
    {3030811, 3030813, kStoneStep},
};

// The step sound of a place, 0 for none.
std::int32_t StepSound(std::int32_t place) {
    for (const NodeRange& r : kScenes)
        if (place >= r.first && place <= r.last) return r.step;
    return 0;
}

// Scene 2's ambient effect, louder the nearer the node.
constexpr std::int32_t kAmbient = 31111;
struct NodeVolume {
    std::int32_t node, volume;
};
constexpr NodeVolume kVolumes[] = {{3030201, 0},  {3030202, 0},  {3030206, 0},  {3030207, 0},
                                   {3030203, 40}, {3030204, 70}, {3030205, 100}};

constexpr std::int32_t kTalks = 35002;  // bit 2: the first close-up arrival, bit 8: the first writer
constexpr std::int32_t kFirstWriter = 35000;
constexpr std::int32_t kWriters = 35006;  // close-ups 35006..35008

// A figure's rest of (r(k) + base) x unit ms, on the first frame or on
// either end of its run.
enum class When : std::uint8_t {
    First,
    Ends,
    FirstOrMostlyLast,  // the first frame, or the last thirteen times in fourteen
};
struct Rest {
    std::int32_t animation;
    When when;
    std::int32_t object, pre;
    std::int32_t k, base, unit;
    std::int32_t alsoPre = -1;  // a second presentation paused for the same time
};
constexpr Rest kRests[] = {
    {30010, When::First, 33004, 0, 7, 12, 375},
    {30011, When::First, 33004, 2, 4, 10, 500},
    {30012, When::First, 33004, 1, 8, 10, 410},
    {30013, When::First, 33004, 4, 5, 12, 450, 3},
    {30017, When::Ends, 39999, 0, 9, 5, 250},
    {30018, When::Ends, 39999, 1, 6, 5, 450},
    {32025, When::First, 32006, 0, 7, 10, 350},
    {33400, When::Ends, 33003, 0, 4, 7, 215},
    {33401, When::Ends, 33003, 1, 9, 7, 289},
    {33402, When::Ends, 33003, 2, 6, 7, 260},
    {33403, When::Ends, 33003, 3, 5, 4, 320},
    {33404, When::Ends, 33003, 4, 9, 12, 257},
    {33405, When::First, 33003, 5, 12, 6, 277},
    {33406, When::Ends, 33003, 6, 5, 4, 195},
    {33407, When::Ends, 33003, 7, 12, 7, 241},
    {33408, When::Ends, 33003, 8, 7, 6, 167},
    {33409, When::Ends, 33003, 9, 6, 6, 264},
    {33410, When::Ends, 33003, 10, 6, 4, 219},
    {33411, When::Ends, 33003, 11, 4, 7, 255},
    {33412, When::Ends, 33003, 12, 8, 7, 247},
    {33413, When::Ends, 33003, 13, 7, 4, 269},
    {33414, When::Ends, 33003, 14, 8, 6, 381},
    {33415, When::Ends, 33003, 15, 9, 3, 150},
    {33416, When::Ends, 33003, 16, 8, 6, 150},
    {33417, When::Ends, 33003, 17, 8, 4, 382},
    {33418, When::Ends, 33003, 18, 7, 5, 426},
    {33419, When::Ends, 33003, 19, 5, 9, 323},
    {33420, When::Ends, 33003, 20, 5, 6, 392},
    {33421, When::Ends, 33003, 21, 8, 7, 331},
    {33422, When::Ends, 33003, 22, 6, 9, 312},
    {33423, When::Ends, 39999, 2, 6, 6, 450},
    {33424, When::First, 39999, 3, 7, 7, 600},
    {33425, When::Ends, 39994, 0, 6, 8, 500},
    {33995, When::First, 33335, 3, 8, 8, 316},
    {33996, When::First, 33335, 2, 6, 6, 560},
    {33997, When::First, 33335, 1, 8, 6, 451},
    {33998, When::First, 33335, 0, 7, 8, 401},
    {33999, When::Ends, 33334, 0, 7, 7, 534},
    {34000, When::Ends, 34000, 0, 10, 8, 385},
    {34001, When::FirstOrMostlyLast, 34000, 1, 9, 6, 490},
    {35000, When::First, 35019, 0, 6, 11, 513},
    {35001, When::First, 35019, 1, 9, 14, 280},
    {35002, When::First, 35019, 2, 6, 15, 472},
    {35003, When::First, 35019, 3, 9, 13, 350},
    {35004, When::Ends, 39997, 0, 9, 7, 489},
    {36093, When::Ends, 36001, 0, 6, 8, 500},
    {38002, When::First, 38007, 1, 8, 9, 400},
    {38003, When::First, 38007, 0, 7, 10, 450},
};

bool Rests(When when, std::int32_t frame, std::int32_t frameCount) {
    switch (when) {
        case When::First: return frame == 1;
        case When::Ends: return frame == 1 || frame == frameCount;
        case When::FirstOrMostlyLast: return frame == 1 || (frame == frameCount && ScriptPick(14) != 0);
    }
    return false;
}

// Three figures rest until a timer wakes them: paused at either end of a
// run, the timer started unless it already runs.
struct TimedRest {
    std::int32_t animation;
    std::int32_t object;
    std::int32_t timer, k, unit, base;  // TimSta(timer, r(k) x unit + base); k 0: base, no draw
};
constexpr TimedRest kTimedRests[] = {
    {30014, 33007, 3, 0, 0, 1000},
    {38000, 38004, 13, 8, 213, 4 * 213},
    {38001, 39995, 14, 13, 300, 7 * 300},
    {38004, 39995, 14, 13, 300, 7 * 300},
};

struct Wake {
    std::int32_t timer, object;
};
constexpr Wake kWakes[] = {{3, 33007}, {13, 38004}, {14, 39995}};

// The travel map: the highlight of the place under the cursor.
constexpr std::int32_t kTravel = 39996;
constexpr std::int32_t kTravelMarks = 39993;
struct Highlight {
    std::int32_t area;
    std::int32_t pre;
    std::int32_t mark;  // presentation of 39993, -1 for none
};
constexpr Highlight kHighlights[] = {
    {1, 0, -1}, {2, 1, 0},  {5, 1, 0},  {13, 1, 0},  {15, 1, 0}, {3, 2, 1},  {12, 2, 1},
    {14, 2, 1}, {4, 3, -1}, {18, 3, -1}, {9, 4, 2}, {17, 4, 2}, {19, 4, 2},
};

}  // namespace

void aApplication::A03MovLeave(std::int32_t owner, std::int32_t, std::int32_t, std::int32_t, std::int32_t type) {
    if (type != kExitKindNodes) return;
    ScriptCalls c(*this);
    if (owner == 3030401) c.TimSto(5);
    if (const std::int32_t step = StepSound(owner)) c.Run({sp::SoundOnce(step)});
}

void aApplication::A03MovArrive(std::int32_t screen, std::int32_t, std::int32_t, std::int32_t, std::int32_t type) {
    ScriptCalls c(*this);
    if (type == kExitKindNodes) {
        if (const std::int32_t step = StepSound(screen)) c.Run({sp::SoundOnce(step)});
        for (const NodeVolume& v : kVolumes)
            if (v.node == screen) c.Run({sp::Volume(kAmbient, v.volume)});
        return;
    }
    const std::uint8_t talks = VarGetByte(kTalks);
    if (type == kExitKindToCloseUp) {
        if (screen == 32301) c.Run({sp::ExitsOn(3030202, 1, 1), sp::ExitsOff(3030202, 2, 2), sp::SoundOnce(32300)});
        // Spent by the first arrival on any close-up from a node, whether
        // or not it is the one with the talk.
        if ((talks & 2) != 0) return;
        c.Run({sp::ByteSet(kTalks, talks | 2)});
        if (screen == 35001) c.Run({sp::Show(33008, 2), sp::CloseUp(35109), sp::SoundOnce(32527)});
        return;
    }
    if (type == kExitKindCloseUps && screen >= kWriters && screen <= kWriters + 2 && (talks & 8) == 0)
        c.Run({sp::ByteSet(kTalks, talks | 8), sp::ByteSet(kFirstWriter, screen - kWriters), sp::CloseUp(35107),
               sp::SoundOnce(32521)});
}

void aApplication::A03TimerTick(std::int32_t id) {
    ScriptCalls c(*this);
    for (const Wake& w : kWakes)
        if (w.timer == id) {
            c.TimSto(id);
            c.UnPauAni(w.object, 0);
            return;
        }
    switch (id) {
        // No definition registers 31114: the play does nothing.
        case 5: c.Run({sp::SoundOnce(31114)}); return;
        case 6: c.Run({sp::SoundOnce(kAmbient)}); return;
        case 10:
            c.TimSto(10);
            c.Run({sp::SoundOnce(31026 + ScriptPick(4)), sp::RandomTimer(10, 4, 2200, 6000)});
            return;
        case 11:
            c.TimSto(11);
            c.Run({sp::SoundOnce(31031), sp::RandomTimer(11, 6, 3000, 7000)});
            return;
        case 12: c.TimSto(12); return;
        default: return;
    }
}

void aApplication::A03AniNewFrame(std::int32_t id, const char*, std::int32_t frame, std::int32_t frameCount) {
    if (A03SteppingFrame(*this, id, frame, frameCount)) return;
    ScriptCalls c(*this);
    for (const Rest& r : kRests) {
        if (r.animation != id) continue;
        if (!Rests(r.when, frame, frameCount)) return;
        const std::int32_t ms = (ScriptPick(r.k) + r.base) * r.unit;
        c.PauTimAni(r.object, r.pre, ms);
        if (r.alsoPre >= 0) c.PauTimAni(r.object, r.alsoPre, ms);
        return;
    }
    if (frame != 1 && frame != frameCount) return;
    for (const TimedRest& r : kTimedRests) {
        if (r.animation != id) continue;
        c.PauAni(r.object, 0);
        if (TimIsOn(r.timer)) return;
        if (r.k == 0)
            c.TimSta(r.timer, r.base);
        else
            c.Run({sp::RandomTimer(r.timer, r.k, r.unit, r.base)});
        return;
    }
}

void aApplication::A03ObjOver(std::int32_t object, std::int32_t area, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t) {
    if (object != kTravel) return;
    ScriptCalls c(*this);
    c.Run({sp::HideAll(kTravel)});
    for (const Highlight& h : kHighlights) {
        if (h.area != area) continue;
        c.Run({sp::Show(kTravel, h.pre)});
        if (h.mark >= 0) c.Run({sp::Show(kTravelMarks, h.mark)});
        return;
    }
}

void aApplication::A03BagOver(std::int32_t, std::int32_t) {
    ScriptCalls c(*this);
    c.Run({sp::HideBox6(), sp::HideAll(kTravel), sp::HideAll(kTravelMarks)});
}
