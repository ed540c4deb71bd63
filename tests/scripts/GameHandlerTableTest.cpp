// The acts' handler table as the program hands it over: which handler each
// act runs for each event kind, and the dispatch cases that hold with it
// installed.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "scripts/GameHandlerTable.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/app/aZoneHandler.h"
#include "world/script/aVar.h"

namespace {

using A = aApplication;
using Access = aApplicationTestAccess;

// The name of the handler an entry holds, among the candidates of its slot;
// "-" for an empty entry, "?" for anything else.
template <typename Sig, typename Ptr>
std::string NameOf(const std::function<Sig>& f, const std::vector<std::pair<std::string, Ptr>>& candidates) {
    // target() gives null for an empty function as well, so without this test an empty slot would
    // read "?" and not "-".
    if (!f) return "-";
    // target() succeeds only when the stored callable has exactly the type Ptr. A lambda, or a
    // pointer of another signature, gives null even if it would do the same work, so Ptr has to be
    // spelled just as the table stores the handler.
    if (const Ptr* held = f.template target<Ptr>())
        for (const auto& [name, ptr] : candidates)
            if (*held == ptr) return name;
    // Reached in two ways: the callable has another type, or it has the right type but isn't among
    // the candidates. A handler newly put in the table must be added to its candidate list, or its
    // slot reads "?".
    return "?";
}

using Click = void (A::*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t);
using Drag = void (*)(A&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, aDragControl*, std::int32_t);
using DragMember = void (A::*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t, aDragControl*, std::int32_t);
using Two = void (A::*)(std::int32_t, std::int32_t);
using Five = void (A::*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t);
using One = void (A::*)(std::int32_t);
using Four = void (A::*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t);
using Frame = void (A::*)(std::int32_t, const char*, std::int32_t, std::int32_t);
using FrameFree = void (*)(A&, std::int32_t, const char*, std::int32_t, std::int32_t);

// Makes the text and the member pointer from one word, so a candidate's name can't drift from the
// handler it stands for.
#define H(name) \
    { #name, &A::name }

// Turns the twelve slots of one space into names, keyed by the words that the kinds list in the
// test below uses; the two sets of keys must stay the same.
std::map<std::string, std::string> Slots(const aSpaceHandlers& h) {
    std::map<std::string, std::string> s;
    s["click"] = NameOf(
        h.objClick, std::vector<std::pair<std::string, Click>>{
                        H(A01ObjClick), H(A02ObjClick), H(A03ObjClick), H(A04ObjClick), H(A05ObjClick), H(A06ObjClick),
                        H(A07ObjClick), H(A08ObjClick), H(A09ObjClick), H(A10ObjClick), H(NoEvent6)});
    s["over"] = NameOf(h.objOver, std::vector<std::pair<std::string, Click>>{H(A03ObjOver), H(NoEvent6)});
    // This slot can hold either a member function or a free function, which are two different
    // types for target(), so it takes two lookups. The first one recognises only act 3's handler;
    // a free function comes back as "?" and is looked up again. An empty slot gives "-" and skips
    // the second lookup.
    std::string drag = NameOf(h.objDrag, std::vector<std::pair<std::string, DragMember>>{H(A03ObjDrag)});
    // GameNoObjDrag is listed under the label "NoEvent6", so the expected rows name the empty
    // handler of a drag like that of a click, though it is a separate function taking a drag
    // control pointer.
    if (drag == "?") drag = NameOf(h.objDrag, std::vector<std::pair<std::string, Drag>>{{"NoEvent6", &GameNoObjDrag}});
    s["drag"] = drag;
    // Three slots share this signature and so one list. A handler put in the wrong one of them
    // still gets its name here; it is the comparison with the expected row that catches it.
    const std::vector<std::pair<std::string, Two>> two = {
        H(A01BagUse),  H(A03BagUse),  H(A06BagUse),     H(A07BagUse),     H(A08BagUse), H(A09BagUse),
        H(A01BagOver), H(A03BagOver), H(A03CounterSet), H(A10CounterSet), H(NoEvent2)};
    s["bagUse"] = NameOf(h.bagUse, two);
    s["bagOver"] = NameOf(h.bagOver, two);
    s["counter"] = NameOf(h.counterSet, two);
    // Leaving and arriving share a list because acts 7 and 10 use one handler for both.
    const std::vector<std::pair<std::string, Five>> five = {
        H(A01MovLeave),  H(A03MovLeave),  H(A04MovLeave),       H(A05MovLeave),       H(A06MovLeave),  H(A08MovLeave),
        H(A09MovLeave),  H(A01MovArrive), H(A03MovArrive),      H(A04MovArrive),      H(A05MovArrive), H(A06MovArrive),
        H(A08MovArrive), H(A09MovArrive), H(A07MovLeaveArrive), H(A10MovLeaveArrive), H(NoEvent5)};
    s["leave"] = NameOf(h.movLeave, five);
    s["arrive"] = NameOf(h.movArrive, five);
    const std::vector<std::pair<std::string, One>> one = {
        H(A01TimerTick),     H(A03TimerTick),     H(A04TimerTick),     H(A06TimerTick),     H(A07TimerTick),
        H(A08TimerTick),     H(A09TimerTick),     H(A10TimerTick),     H(A01KeywordChosen), H(A02KeywordChosen),
        H(A03KeywordChosen), H(A04KeywordChosen), H(A05KeywordChosen), H(A06KeywordChosen), H(A07KeywordChosen),
        H(A08KeywordChosen), H(A09KeywordChosen), H(A10KeywordChosen), H(NoEvent1)};
    s["timer"] = NameOf(h.timerTick, one);
    s["keyword"] = NameOf(h.keywordChosen, one);
    s["media"] = NameOf(
        h.mediaEnd, std::vector<std::pair<std::string, Four>>{
                        H(A01MediaEnd), H(A02MediaEnd), H(A03MediaEnd), H(A04MediaEnd), H(A05MediaEnd), H(A06MediaEnd),
                        H(A07MediaEnd), H(A08MediaEnd), H(A09MediaEnd), H(A10MediaEnd), H(NoEvent4)});
    // Looked up in two steps like the drag slot: the acts' handlers are members, while the empty
    // one is the free function GameNoAniNewFrame, shown as "NoEvent4". Acts 5 and 10 have no
    // member handler here and end in the second lookup.
    std::string frame =
        NameOf(h.aniNewFrame, std::vector<std::pair<std::string, Frame>>{
                                  H(A01AniNewFrame), H(A02AniNewFrame), H(A03AniNewFrame), H(A04AniNewFrame),
                                  H(A06AniNewFrame), H(A07AniNewFrame), H(A08AniNewFrame), H(A09AniNewFrame)});
    if (frame == "?")
        frame = NameOf(h.aniNewFrame, std::vector<std::pair<std::string, FrameFree>>{{"NoEvent4", &GameNoAniNewFrame}});
    s["frame"] = frame;
    return s;
}

#undef H

}  // namespace

TEST(GameHandlerTable, EachActRunsTheHandlerOfItsSlotOrTheEmptyOne) {
    // One line per act: click, drag, bag use, leave, arrive, timer tick,
    // over object, bag over, media end, new frame, keyword, counter set.
    const std::vector<std::vector<std::string>> expected = {
        {"A01ObjClick", "NoEvent6", "A01BagUse", "A01MovLeave", "A01MovArrive", "A01TimerTick", "NoEvent6",
         "A01BagOver", "A01MediaEnd", "A01AniNewFrame", "A01KeywordChosen", "-"},
        {"A02ObjClick", "NoEvent6", "NoEvent2", "NoEvent5", "NoEvent5", "NoEvent1", "NoEvent6", "A01BagOver",
         "A02MediaEnd", "A02AniNewFrame", "A02KeywordChosen", "-"},
        {"A03ObjClick", "A03ObjDrag", "A03BagUse", "A03MovLeave", "A03MovArrive", "A03TimerTick", "A03ObjOver",
         "A03BagOver", "A03MediaEnd", "A03AniNewFrame", "A03KeywordChosen", "A03CounterSet"},
        {"A04ObjClick", "NoEvent6", "A07BagUse", "A04MovLeave", "A04MovArrive", "A04TimerTick", "NoEvent6",
         "A01BagOver", "A04MediaEnd", "A04AniNewFrame", "A04KeywordChosen", "-"},
        {"A05ObjClick", "NoEvent6", "NoEvent2", "A05MovLeave", "A05MovArrive", "NoEvent1", "NoEvent6", "A01BagOver",
         "A05MediaEnd", "NoEvent4", "A05KeywordChosen", "-"},
        {"A06ObjClick", "NoEvent6", "A06BagUse", "A06MovLeave", "A06MovArrive", "A06TimerTick", "NoEvent6",
         "A01BagOver", "A06MediaEnd", "A06AniNewFrame", "A06KeywordChosen", "-"},
        {"A07ObjClick", "NoEvent6", "A07BagUse", "A07MovLeaveArrive", "A07MovLeaveArrive", "A07TimerTick", "NoEvent6",
         "NoEvent2", "A07MediaEnd", "A07AniNewFrame", "A07KeywordChosen", "-"},
        {"A08ObjClick", "NoEvent6", "A08BagUse", "A08MovLeave", "A08MovArrive", "A08TimerTick", "NoEvent6",
         "A01BagOver", "A08MediaEnd", "A08AniNewFrame", "A08KeywordChosen", "-"},
        {"A09ObjClick", "NoEvent6", "A09BagUse", "A09MovLeave", "A09MovArrive", "A09TimerTick", "NoEvent6",
         "A01BagOver", "A09MediaEnd", "A09AniNewFrame", "A09KeywordChosen", "-"},
        {"A10ObjClick", "NoEvent6", "NoEvent2", "A10MovLeaveArrive", "A10MovLeaveArrive", "A10TimerTick", "NoEvent6",
         "A01BagOver", "A10MediaEnd", "NoEvent4", "A10KeywordChosen", "A10CounterSet"},
    };
    // The order must follow the columns of the expected rows, since kinds[k] is compared with
    // entry k of a row. For act 1 and k = 2 that is "bagUse" against "A01BagUse". A new kind needs
    // a key in Slots, a word here and an entry in every row.
    const char* const kinds[] = {"click", "drag",    "bagUse", "leave", "arrive",  "timer",
                                 "over",  "bagOver", "media",  "frame", "keyword", "counter"};
    const aHandlerTable& table = GameHandlerTable();
    for (std::size_t act = 0; act < expected.size(); ++act) {
        std::map<std::string, std::string> slots = Slots(table.acts[act]);
        // A key that Slots doesn't fill yields an empty string, which matches no expected name, so
        // a misspelled kind fails the test. The rows are indexed without a bounds check and need
        // an entry for each kind.
        for (std::size_t k = 0; k < std::size(kinds); ++k)
            EXPECT_EQ(slots[kinds[k]], expected[act][k]) << "act " << act + 1 << " " << kinds[k];
    }
}

TEST(GameHandlerTable, StartPointsSitInTheirEpisodeGroups) {
    using Start = std::int32_t (A::*)(std::int32_t, std::int32_t);
    // The groups that have a start point, each with its handler; every other group must have none.
    // Keys have to lie between 1 and kGroups, because the loop never looks up one outside that
    // range and its entry would go unchecked.
    const std::map<std::int32_t, Start> groups = {{2, &A::Epizode02Start}, {3, &A::Epizode03Start},
                                                  {4, &A::Epizode04Start}, {5, &A::Epizode05Start},
                                                  {6, &A::Epizode06Start}, {12, &A::Epizode12Start}};
    const aHandlerTable& table = GameHandlerTable();
    for (std::int32_t g = 1; g <= aHandlerTable::kGroups; ++g) {
        const aStartPoint* start = table.StartPoint(g);
        auto it = groups.find(g);
        if (it == groups.end()) {
            // A group missing from the map is checked too, so a start point added to the table
            // without an entry above fails here.
            EXPECT_EQ(start, nullptr) << g;
            continue;
        }
        // These two checks end the test on failure, since the pointers are dereferenced right
        // after them.
        ASSERT_NE(start, nullptr) << g;
        // As in NameOf, the result is null unless the entry holds a member pointer of exactly this
        // type.
        const Start* held = start->target<Start>();
        ASSERT_NE(held, nullptr) << g;
        EXPECT_EQ(*held, it->second) << g;
    }
}
