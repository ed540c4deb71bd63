// Act 9's moves, timers, animation frames, keywords and dialogue chains:
// the steps in the sand, the lights' outcomes, the conversation at the
// crossing, the sand sound every 45 seconds, the partners' rests, the
// questions counted to three, and the final conversation with its one
// winning keyword, which leaves for episode 3's start point 99. Only the
// ended sound's id is looked at, so a dialogue cut short goes on the same
// way.
#include <cstdint>

#include "platform/Platform.h"
#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kRightQuestions = 90001;  // plus 1 modulo 256 at each
constexpr std::int32_t kExitKindNodes = 0;
constexpr std::int32_t kStep = 31200;  // act 3's step sound
constexpr std::int32_t kSand = 91000;
constexpr std::int32_t kBrightNode = 9090209;
constexpr std::int32_t kRoadNode = 9090202;

bool IsActNode(std::int32_t location) {
    return (location >= 9090201 && location <= 9090212) || location == 9090214;
}

// An idle rest on the first or last frame of a run: ((rand() x k) >> shift)
// + base steps of unit ms.
struct AniRest {
    std::int32_t id, object;
    std::int32_t k, shift, base, unit;
};
constexpr AniRest kRests[] = {
    {90000, 94002, 15, 15, 10, 100},  // 1000 to 2400 ms
    {90001, 94003, 17, 15, 12, 110},  // 1320 to 3080 ms
    {90002, 94004, 1, 11, 11, 100},   // 1100 to 2600 ms
};

// The keywords that switch the close-up before the box plays them; the
// three right questions also switch their partner off and count.
struct Keyword {
    std::int32_t id, closeUp, partner;  // partner 0: none
};
constexpr Keyword kKeywords[] = {
    {93004, 92003, 0}, {93012, 92003, 0}, {93017, 92003, 0}, {93026, 92003, 0}, {93019, 92001, 0},
    {93022, 92001, 0}, {93009, 92001, 94003}, {93016, 92001, 94004}, {93021, 92001, 94002},
    {93042, 92022, 0}, {93047, 92022, 0}, {93045, 92024, 0}, {93049, 92024, 0},
};

// A dialogue that ended: the close-up to switch to and the next dialogue.
struct Next {
    std::int32_t ended, closeUp, next;
};
constexpr Next kNext[] = {
    {93007, 92002, 93006}, {93006, 92004, 93030}, {93030, 92002, 93031}, {93031, 92004, 93020},
    {93020, 92001, 93015}, {93004, 92004, 93008}, {93012, 92004, 93023}, {93017, 92004, 93025},
    {93026, 92004, 93032}, {93019, 92004, 93024}, {93022, 92004, 93014}, {93009, 92004, 93005},
    {93016, 92004, 93027}, {93027, 92001, 93018}, {93021, 92004, 93013}, {93001, 92004, 93002},
    {93002, 92004, 93029}, {93029, 92003, 93028}, {93034, 92013, 93035}, {93035, 92014, 93036},
    {93036, 92015, 93037}, {93037, 92016, 93038}, {93039, 92020, 93040}, {93040, 92019, 93041},
    {93042, 92026, 93043}, {93047, 92026, 93048}, {93045, 92023, 93046},
};

// The last words of a wrong closing keyword, then its dead end.
constexpr aStartPointRow kLastWords[] = {sp::CloseUp(92024), sp::Show(94046, 1), sp::SoundOnce(93044)};

}  // namespace

void aApplication::A09MovLeave(std::int32_t location, std::int32_t, std::int32_t, std::int32_t, std::int32_t kind) {
    if (kind != kExitKindNodes || !IsActNode(location)) return;
    ScriptCalls c(*this);
    c.Run({sp::SoundOnce(kStep)});
}

// The sand is louder at the bright node.
void aApplication::A09MovArrive(std::int32_t location, std::int32_t, std::int32_t, std::int32_t, std::int32_t kind) {
    if (kind != kExitKindNodes) return;
    ScriptCalls c(*this);
    if (IsActNode(location)) c.Run({sp::SoundOnce(kStep)});
    c.Run({sp::Volume(kSand, location == kBrightNode ? 100 : 75)});
}

void aApplication::A09TimerTick(std::int32_t id) {
    ScriptCalls c(*this);
    switch (id) {
        case 0:
            // A wrong light: dead end.
            c.TimSto(0);
            c.Run({sp::Cinema("A09S02_AN096c"), sp::CloseUp(92006)});
            return;
        case 1:
            c.TimSto(1);
            c.Run({sp::Cinema("A09S02_AN096a"), sp::HideAll(94013)});
            c.RotSetMovOn(kBrightNode);
            c.Run({sp::Node(kBrightNode)});
            return;
        case 10:
            c.TimSto(10);
            c.Run({sp::CloseUp(92004), sp::SoundOnce(93001)});
            return;
        case 15:
            // Never stopped: the sand blows every 45 seconds.
            c.Run({sp::SoundOnce(kSand)});
            return;
        default: return;
    }
}

void aApplication::A09AniNewFrame(std::int32_t id, const char*, std::int32_t frame, std::int32_t frameCount) {
    if (frame != 1 && frame != frameCount) return;
    for (const AniRest& r : kRests)
        if (r.id == id) {
            const std::int32_t draw = plat::Rand();
            const std::int32_t ms = (((draw * r.k) >> r.shift) + r.base) * r.unit;
            ScriptCalls c(*this);
            c.PauTimAni(r.object, 0, ms);
            return;
        }
}

void aApplication::A09KeywordChosen(std::int32_t keyword) {
    ScriptCalls c(*this);
    c.Run({sp::HideBox6()});
    for (const Keyword& k : kKeywords)
        if (k.id == keyword) {
            if (k.partner != 0) {
                c.Run({sp::AccOff(k.partner),
                       sp::ByteSet(kRightQuestions, static_cast<std::uint8_t>(VarGetByte(kRightQuestions) + 1))});
            }
            c.Run({sp::CloseUp(k.closeUp)});
            return;
        }
}

void aApplication::A09MediaEnd(std::int32_t id, std::int32_t, std::int32_t, std::int32_t) {
    ScriptCalls c(*this);
    switch (id) {
        case 93010:
            c.TimSta(15, 45000);
            c.Run({sp::CloseUp(92004), sp::SoundOnce(93007)});
            return;
        case 93015: c.Run({sp::Node(9090201)}); return;
        case 93008:
        case 93014:
        case 93023:
        case 93024:
        case 93025:
        case 93032: c.Run({sp::Node(kRoadNode)}); return;
        case 93005:
        case 93013:
        case 93018:
            // The third right question leads on; before it, back to the road.
            if (VarGetByte(kRightQuestions) == 3)
                c.Run({sp::CloseUp(92001), sp::SoundOnce(93003)});
            else
                c.Run({sp::Node(kRoadNode)});
            return;
        case 93003:
            c.Run({sp::AccOff(94002), sp::AccOff(94003), sp::AccOff(94004), sp::CloseUp(92002), sp::SoundOnce(93011)});
            return;
        case 93011: c.Run({sp::AccOn(94012), sp::Node(kRoadNode)}); return;
        case 93028: c.Run({sp::View(9090203, 174), sp::Node(9090203)}); return;
        case 93038: c.Run({sp::Cinema("A09S05_AN104"), sp::CloseUp(92017), sp::SoundOnce(93039)}); return;
        case 93041: c.Run({sp::AccOn(94023), sp::AccOn(94024), sp::CloseUp(92021)}); return;
        case 93043:
        case 93046:
        case 93048: c.Run(kLastWords); return;
        case 93044:
            c.Run({sp::Hide(94046, 1), sp::Cinema("A09S05_AN105"), sp::CloseUp(92028)});
            return;
        case 93049:
            // The winning keyword: the game goes on in episode 3.
            c.Run({sp::Cinema("a09s05_an106"), sp::Episode(3, 99)});
            return;
        default: break;
    }
    for (const Next& n : kNext)
        if (n.ended == id) {
            c.Run({sp::CloseUp(n.closeUp), sp::SoundOnce(n.next)});
            return;
        }
}
