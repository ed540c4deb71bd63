// Act 1's moves, timers and animation frames: the step sounds, the act
// state that arrivals advance, the sand clock that limits the first task to
// a minute, the figures' rests between movements and the ends of the game
// when a time runs out.
#include <cstdint>

#include "scripts/ScriptCalls.h"
#include "scripts/ScriptRandom.h"
#include "world/app/aApplication.h"

namespace {


constexpr std::int32_t kActState = 10000;
constexpr std::int32_t kClockRuns = 99804;
constexpr std::int32_t kClockFrame = 99805;
constexpr std::int32_t kClock = 1;
constexpr std::int32_t kClockSteps = 60;

constexpr std::int32_t kExitKindNodes = 0;
constexpr std::int32_t kExitKindToCloseUp = 1;

// A figure's rest: whether this frame pauses it, which presentation, and
// the timer that resumes it after r(k) x unit + base ms.
enum class Rest : std::uint8_t {
    Weighted,     // r(range), less cut when the frame is a multiple of every, at most 4
    First,        // frame 1 and r(k1) is not miss1
    FirstOrLast,  // that, else the last frame and r(k2) is not miss2
    FirstAlways,  // frame 1
};

struct AniRest {
    std::int32_t id;
    Rest test;
    std::int32_t a = 0, b = 0, c = 0, d = 0;  // Weighted: range, every, cut; the others: k1, miss1, k2, miss2
    std::int32_t object, pre;
    std::int32_t timer, k, unit, base;
};

constexpr AniRest kRests[] = {
    {.id = 10000, .test = Rest::Weighted, .a = 200, .b = 7, .c = 15, .object = 10012, .pre = 0,
     .timer = 2, .k = 7, .unit = 350, .base = 1050},
    {.id = 10001, .test = Rest::Weighted, .a = 100, .b = 5, .c = 20, .object = 10013, .pre = 0,
     .timer = 3, .k = 9, .unit = 250, .base = 750},
    {.id = 10002, .test = Rest::First, .a = 10, .b = 4, .object = 10014, .pre = 0,
     .timer = 4, .k = 15, .unit = 100, .base = 1000},
    {.id = 10003, .test = Rest::FirstOrLast, .a = 3, .b = 2, .c = 7, .d = 2, .object = 10014, .pre = 1,
     .timer = 8, .k = 25, .unit = 150, .base = 1500},
    {.id = 10004, .test = Rest::FirstOrLast, .a = 3, .b = 2, .c = 7, .d = 2, .object = 10014, .pre = 2,
     .timer = 6, .k = 15, .unit = 200, .base = 2000},
    {.id = 10005, .test = Rest::FirstOrLast, .a = 6, .b = 4, .c = 4, .d = 2, .object = 10015, .pre = 0,
     .timer = 7, .k = 25, .unit = 100, .base = 300},
    {.id = 10006, .test = Rest::FirstAlways, .object = 10030, .pre = 1,
     .timer = 10, .k = 5, .unit = 300, .base = 2400},
};

bool Rests(const AniRest& r, std::int32_t frame, std::int32_t count) {
    switch (r.test) {
        case Rest::Weighted: {
            std::int32_t v = ScriptPick(r.a);
            if (frame % r.b == 0) v -= r.c;
            return v <= 4;
        }
        case Rest::First: return frame == 1 && ScriptPick(r.a) != r.b;
        case Rest::FirstOrLast:
            return (frame == 1 && ScriptPick(r.a) != r.b) || (frame == count && ScriptPick(r.c) != r.d);
        case Rest::FirstAlways: return frame == 1;
    }
    return false;
}

// The resume timers and what each one wakes.
struct Resume {
    std::int32_t timer, object, pre;
};
constexpr Resume kResumes[] = {
    {2, 10012, 0}, {3, 10013, 0}, {4, 10014, 0}, {6, 10014, 2}, {7, 10015, 0}, {8, 10014, 1}, {10, 10030, 1},
};

// The clock's presentation for the frame in byte 99805.
std::int32_t ClockPresentation(aApplication& app) { return app.VarGetByte(kClockFrame) + 2; }

}  // namespace

void aApplication::A01MovLeave(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t type) {
    if (type != kExitKindNodes) return;
    ScriptCalls c(*this);
    c.Run({sp::SoundOnce(10020 + ScriptPick(4))});
}

void aApplication::A01MovArrive(std::int32_t screen, std::int32_t left, std::int32_t, std::int32_t,
                                std::int32_t type) {
    ScriptCalls c(*this);
    if (type == kExitKindToCloseUp && screen == 10039) {
        // The two voices: the way back to the place opens, the others close.
        c.TimSto(0);
        c.Run({sp::ByteSet(kActState, 2), sp::Hide(10014, 0), sp::Show(10014, 1), sp::ExitsOff(1010102, 0, 0),
               sp::ExitsOff(1010103, 0, 0), sp::ExitsOff(1010104, 0, 1), sp::ExitsOff(1010105, 0, 0), sp::ExitsOff(1010106, 1, 1),
               sp::ExitsOn(1010106, 0, 0), sp::SoundOnce(11004)});
        return;
    }
    if (type != kExitKindNodes) return;
    c.Run({sp::SoundOnce(10024 + ScriptPick(4))});
    const std::uint8_t state = VarGetByte(kActState);
    if (screen == 1010106 && state == 0) {
        c.Run({sp::Cinema("A01S01_AN003"), sp::ByteSet(kActState, 1), sp::ListAdd(3), sp::ShowAll(10011), sp::AccOn(10011),
               sp::CloseUp(10016), sp::SoundOnce(10000)});
    } else if (screen == 1010103 && state == 2) {
        // The sand clock jumps to frame 10.
        c.Run({sp::Hide(kClock, ClockPresentation(*this)), sp::ByteSet(kClockFrame, 10), sp::Show(kClock, 12),
               sp::ByteSet(kActState, 3)});
    }
    if (left == 1010105 && VarGetByte(kActState) > 1) c.Run({sp::RandomTimer(5, 10, 1000, 4000)});
    if (screen == 1010105 && VarGetByte(kActState) > 1) c.TimSto(5);
}

void aApplication::A01TimerTick(std::int32_t id) {
    ScriptCalls c(*this);
    for (const Resume& r : kResumes)
        if (r.timer == id) {
            c.TimSto(id);
            c.UnPauAni(r.object, r.pre);
            return;
        }
    switch (id) {
        case 0:
        case 1:
            c.Run({sp::ByteSet(kClockRuns, 0), sp::Hide(kClock, ClockPresentation(*this)), sp::TimStoAll(), sp::CloseUp(10038),
                   sp::SoundOnce(11002)});
            return;
        case 5:
            c.TimSto(5);
            c.Run({sp::RandomTimer(5, 10, 2000, 6000), sp::SoundOnce(10003)});
            return;
        case 11:
            c.Run({sp::TimStoAll()});
            c.TimSta(12, 2000);
            c.Run({sp::CloseUp(10019)});
            return;
        case 12: c.Run({sp::TimStoAll(), sp::CloseUp(10043)}); return;
        case 15: {
            c.Run({sp::Hide(kClock, ClockPresentation(*this))});
            const std::int32_t frame = VarGetByte(kClockFrame) + 1;
            c.Run({sp::ByteSet(kClockFrame, frame)});
            if (frame < kClockSteps) {
                c.Run({sp::Show(kClock, frame + 2)});
                return;
            }
            // Frame 60 is never shown: the time is up.
            c.Run({sp::TimStoAll(), sp::ByteSet(kClockRuns, 0), sp::Hide(kClock, frame + 2), sp::CloseUp(10038), sp::SoundOnce(11002)});
            return;
        }
        case 16:
            c.TimSto(16);
            c.Run({sp::SoundOnce(11111), sp::RandomTimer(16, 30000, 1, 0)});
            return;
        case 17:
            c.TimSto(17);
            c.Run({sp::SoundOnce(11112), sp::RandomTimer(17, 30000, 1, 0)});
            return;
        case 19:
            c.TimSto(19);
            c.Run({sp::GameJump(254)});
            return;
        case 20:
            c.TimSto(20);
            c.Run({sp::GameJump(123)});
            return;
        default: return;
    }
}

void aApplication::A01AniNewFrame(std::int32_t id, const char*, std::int32_t frame, std::int32_t frameCount) {
    ScriptCalls c(*this);
    if (id == 10007) {
        if (frame == 1) c.PauTimAni(10031, 0, ((plat::Rand() >> 14) + 5) * 100);
        return;
    }
    for (const AniRest& r : kRests) {
        if (r.id != id) continue;
        if (!Rests(r, frame, frameCount)) return;
        c.PauAni(r.object, r.pre);
        // A rest already timed keeps its time.
        if (!TimIsOn(r.timer)) c.Run({sp::RandomTimer(r.timer, r.k, r.unit, r.base)});
        return;
    }
}
