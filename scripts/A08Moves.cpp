// Act 8's moves, timers and animation frames: the gravel underfoot, louder
// in scene 1, the two scene 2 noises that timers 5 and 6 repeat from the
// way in at node 8080201 until the way back to node 8080103, scene 2's
// close after its two conversations, the act's end with the Date Fruit,
// and the figures' rests.
#include <cstdint>

#include "platform/Platform.h"
#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kPartnerPause = 80003;  // set by a start point

constexpr std::int32_t kExitKindNodes = 0;
constexpr std::int32_t kStep = 31200;  // act 3's gravel
constexpr std::int32_t kWriting = 85000;
constexpr std::int32_t kTurning = 85001;
constexpr std::int32_t kDateFruit = 30102;

bool SceneOne(std::int32_t node) { return node >= 8080101 && node <= 8080104; }
// Both copies of scene 2.
bool SceneTwo(std::int32_t node) {
    return (node >= 8080201 && node <= 8080206) || (node >= 8980201 && node <= 8980206);
}

// The noises' volumes on arriving at a node of scene 2: silent at its
// entrance, loudest by the writers.
struct Noises {
    std::int32_t node, writing, turning;
};
constexpr Noises kNoises[] = {
    {8080201, 0, 0},    {8080202, 60, 50}, {8080205, 60, 50}, {8080206, 60, 50},
    {8080203, 120, 100}, {8080204, 80, 70},
};

// A rest on the first or last frame of a run: (((rand() x 50) >> 15) +
// minimum) steps of unit ms, the product taken unsigned.
struct AniRest {
    std::int32_t id;
    std::int32_t object, pre;
    std::uint32_t minimum, unit;
};
constexpr AniRest kRests[] = {
    {86001, 82138, 0, 10, 300}, {86002, 82138, 1, 16, 300}, {86004, 82131, 0, 12, 400},
    {86005, 82132, 0, 15, 350}, {86006, 82132, 1, 14, 350}, {86009, 82141, 0, 10, 200},
    {86011, 82135, 0, 16, 400}, {86012, 82137, 0, 20, 400}, {86013, 82137, 1, 20, 450},
    {86014, 82136, 0, 15, 350}, {86015, 82136, 1, 15, 350}, {86016, 82136, 2, 15, 350},
    {86018, 82135, 1, 15, 400}, {86019, 82135, 2, 18, 420}, {86020, 82135, 3, 15, 420},
    {86021, 82135, 4, 17, 440}, {86022, 82137, 2, 20, 405}, {86025, 82136, 3, 15, 350},
    {86026, 82136, 4, 15, 400}, {86030, 82140, 0, 20, 400}, {86031, 82140, 1, 18, 420},
    {86032, 82142, 0, 16, 350},
};

}  // namespace

void aApplication::A08MovLeave(std::int32_t left, std::int32_t target, std::int32_t, std::int32_t,
                               std::int32_t kind) {
    if (kind != kExitKindNodes) return;
    ScriptCalls c(*this);
    if (SceneTwo(left)) c.Run({sp::Volume(kStep, 80), sp::SoundOnce(kStep)});
    if (SceneOne(left)) c.Run({sp::Volume(kStep, 100), sp::SoundOnce(kStep)});
    // The noises run while the player is in scene 2. Entering it again
    // while they run (the click on 82022 leaves without this event) keeps
    // the timers' first start.
    if (target == 8080103) {
        c.TimSto(5);
        c.TimSto(6);
    }
    if (target == 8080201) {
        c.TimSta(5, 20000);
        c.TimSta(6, 30000);
    }
}

void aApplication::A08MovArrive(std::int32_t entered, std::int32_t, std::int32_t, std::int32_t,
                                std::int32_t kind) {
    if (kind != kExitKindNodes) return;
    ScriptCalls c(*this);
    if (SceneOne(entered) || SceneTwo(entered)) c.Run({sp::SoundOnce(kStep)});
    for (const Noises& n : kNoises)
        if (n.node == entered) {
            c.Run({sp::Volume(kWriting, n.writing), sp::Volume(kTurning, n.turning)});
            return;
        }
}

void aApplication::A08TimerTick(std::int32_t id) {
    ScriptCalls c(*this);
    switch (id) {
        case 0:
            // The end of the act.
            c.TimSto(0);
            c.Run({sp::BagAdd(kDateFruit), sp::Episode(3, 9)});
            return;
        case 1:
            c.TimSto(1);
            c.TimSta(2, 1000);
            return;
        case 2:
            // Scene 2 closes with its last remark.
            c.TimSto(2);
            c.Run({sp::AccOff(82020), sp::AccOff(82021), sp::CloseUp(81020), sp::SoundOnce(84044)});
            return;
        // Both go on firing until the way back to scene 1 stops them.
        case 5: c.Run({sp::SoundOnce(kTurning)}); return;
        case 6: c.Run({sp::SoundOnce(kWriting)}); return;
        default: return;
    }
}

void aApplication::A08AniNewFrame(std::int32_t id, const char*, std::int32_t frame, std::int32_t frameCount) {
    ScriptCalls c(*this);
    // A start point asks for one long rest of the partner, at whatever frame
    // comes next.
    if (id == 86001 && VarGetByte(kPartnerPause) != 0) {
        c.PauTimAni(82138, 0, 17000);
        c.Run({sp::ByteSet(kPartnerPause, 0)});
        return;
    }
    if (frame != 1 && frame != frameCount) return;
    for (const AniRest& r : kRests)
        if (r.id == id) {
            const auto draw = static_cast<std::uint32_t>(plat::Rand());
            const std::uint32_t ms = (((draw * 50U) >> 15) + r.minimum) * r.unit;
            c.PauTimAni(r.object, r.pre, static_cast<std::int32_t>(ms));
            return;
        }
}
