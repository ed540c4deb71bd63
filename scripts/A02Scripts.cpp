// Act 2's scripts: one conversation in two scenes. The partner's hot spot
// opens the keyword box, the two keywords lead to the side exchange or on to
// the end of the act, the figures rest between movements, and each dialogue
// hands over to the next up to the move to episode 3. Bag use, moves and
// timers have no handler in this act.
#include <cstdint>

#include "scripts/ScriptCalls.h"
#include "scripts/ScriptRandom.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kPartner = 20001;
constexpr std::int32_t kKeywordSet = 2000;
constexpr std::int32_t kSideKeyword = 22000;
constexpr std::int32_t kMainKeyword = 22002;
constexpr std::int32_t kStoryEvent = 7;

// A figure's rest on the first or last frame of a run: the presentation
// held for ScriptPick(k) x unit + base ms.
struct AniRest {
    std::int32_t id;
    std::int32_t object, pre;
    std::int32_t k, unit, base;
};

// 21000's pick is rand() >> 12, which is the same number as ScriptPick(8).
constexpr AniRest kRests[] = {
    {.id = 21000, .object = 20003, .pre = 0, .k = 8, .unit = 400, .base = 4800},
    {.id = 21001, .object = 20001, .pre = 0, .k = 14, .unit = 500, .base = 4000},
    {.id = 21003, .object = 20005, .pre = 0, .k = 3, .unit = 100, .base = 300},
    {.id = 21004, .object = 20003, .pre = 1, .k = 5, .unit = 150, .base = 600},
    {.id = 22019, .object = 20000, .pre = 0, .k = 18, .unit = 400, .base = 1600},
    {.id = 22020, .object = 20000, .pre = 1, .k = 18, .unit = 400, .base = 1600},
    {.id = 22021, .object = 20000, .pre = 2, .k = 18, .unit = 400, .base = 1600},
    {.id = 22022, .object = 20000, .pre = 3, .k = 18, .unit = 400, .base = 1600},
};

constexpr aStartPointRow k21000[] = {sp::SoundOnce(21001)};
constexpr aStartPointRow k21001[] = {sp::CloseUp(21000), sp::SoundOnce(21002)};
constexpr aStartPointRow k21002[] = {sp::Show(20004, 0), sp::SoundOnce(21003)};
constexpr aStartPointRow k21003[] = {sp::Hide(20004, 0), sp::CloseUp(21002), sp::SoundOnce(21004)};
constexpr aStartPointRow k21004[] = {sp::SoundOnce(21005)};
constexpr aStartPointRow k21005[] = {sp::CloseUp(21000), sp::SoundOnce(21006)};
// The first scene ends on the close-up where the player steers.
constexpr aStartPointRow k21006[] = {sp::Cinema("A02S02_AN017"), sp::CloseUp(22004)};
// Either keyword adds the same story event; the list keeps it once.
constexpr aStartPointRow k22000[] = {sp::ListAdd(kStoryEvent), sp::SoundOnce(22001)};
constexpr aStartPointRow k22001[] = {sp::CloseUp(22004)};
constexpr aStartPointRow k22002[] = {sp::ListAdd(kStoryEvent), sp::SoundOnce(22003)};
constexpr aStartPointRow k22003[] = {sp::Cinema("A02S02_AN018"), sp::CloseUp(22003), sp::SoundOnce(22004)};
// The act's end: episode 3, on the second disc.
constexpr aStartPointRow k22004[] = {sp::SouStoAll(1024), sp::Cinema("A02S02_AN018B"), sp::Episode(3, 0)};

struct Link {
    std::int32_t ended;
    aStartPointRows then;
};

constexpr Link kChain[] = {
    {21000, k21000}, {21001, k21001}, {21002, k21002}, {21003, k21003}, {21004, k21004}, {21005, k21005},
    {21006, k21006}, {22000, k22000}, {22001, k22001}, {22002, k22002}, {22003, k22003}, {22004, k22004},
};

}  // namespace

void aApplication::A02ObjClick(std::int32_t object, std::int32_t area, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t) {
    if (object != kPartner) return;
    ScriptCalls c(*this);
    if (BagIsHel()) {
        c.BagRelHel();
        return;
    }
    // The box opens where the pointer was last seen, not where the click
    // landed, and is not kept on the screen: the strip reaches the bottom
    // edge, so a box opened there draws clipped.
    if (area == 0) c.BoxShow(6, 1, kKeywordSet, GetLastPointerX() - 20, GetLastPointerY() - 16);
}

void aApplication::A02KeywordChosen(std::int32_t keyword) {
    ScriptCalls c(*this);
    c.Run({sp::HideBox6()});
    if (keyword == kSideKeyword) c.Run({sp::CloseUp(22001)});
    if (keyword == kMainKeyword) c.Run({sp::CloseUp(22002)});
}

void aApplication::A02AniNewFrame(std::int32_t id, const char*, std::int32_t frame, std::int32_t frameCount) {
    if (frame != 1 && frame != frameCount) return;
    ScriptCalls c(*this);
    for (const AniRest& r : kRests)
        if (r.id == id) {
            c.PauTimAni(r.object, r.pre, ScriptPick(r.k) * r.unit + r.base);
            return;
        }
}

// Only the ended sound's id is looked at: a dialogue cut short, replaced or
// stopped by a change of place moves the conversation on the same way.
void aApplication::A02MediaEnd(std::int32_t id, std::int32_t, std::int32_t, std::int32_t) {
    for (const Link& l : kChain)
        if (l.ended == id) {
            ScriptCalls c(*this);
            c.Run(l.then);
            return;
        }
}
