// The dispatchers against a recording table in every slot, with no act
// present: which space's entry each event reaches, with what.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/RecordingHandlerTable.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/app/aZoneHandler.h"
#include "world/script/aVar.h"

namespace {

using Access = aApplicationTestAccess;
using Calls = std::vector<HandlerCall>;

// The space whose entries get the keys, the visual objects and the overlay's events whichever
// space is current.
constexpr std::int32_t kSystem = 100;
// Spaces that the world knows: the acts, the system space, and three ids
// that are none of them.
const std::vector<std::int32_t> kSpaces = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100, 0, -1, 11};

// An application with just what the dispatchers need: a zone for each id in kSpaces, a variable
// store and the recording table. The platform is declared first, so it exists before the
// application and is destroyed after it.
struct World {
    World() {
        auto zones = std::make_unique<aZoneHandler>();
        // Ids that are neither act nor system space are registered as well, so that Space can make
        // them current and the rows can show what happens there.
        for (std::int32_t s : kSpaces) zones->AddZone(s, "space", "dir", 101, 1);
        Access::ZoneHandler(app) = std::move(zones);
        Access::Var(app) = new aVar;
        // MediaEndEvent reads this variable. At 0 the events pass; were it undefined, each media
        // end would log a line and break the check for an empty log.
        Access::Var(app)->VarDefByte(99901, 0);
        table.Install(app);
    }
    void Space(std::int32_t s) { Access::ZoneHandler(app)->SetZone(s); }

    TestPlatform platform;
    aApplication app;
    RecordingHandlerTable table;
};

// The acts are 1 to 10, both included, so 0, -1 and 11 are zones without an entry of their own.
bool IsAct(std::int32_t s) { return s >= 1 && s <= 10; }
bool Known(std::int32_t s) { return IsAct(s) || s == kSystem; }

// The drag state is only passed on; any address will do.
aDragControl* const kDrag = reinterpret_cast<aDragControl*>(0x1234);

// A dispatcher call paired with a function that works out, from the current space, which handler
// calls must be recorded and in which order.
struct DispatchRow {
    const char* dispatcher;
    std::function<void(aApplication&)> fire;
    // What runs in the space.
    std::function<Calls(std::int32_t)> expect;
};

// The handler of the space itself, in the acts and the system space only.
std::function<Calls(std::int32_t)> SpaceEntry(HandlerCall call) {
    // The call is captured by value, because the returned function outlives the parameter. Its
    // space, written as 0 in the rows, is replaced by the current one: the objClick row expects a
    // call for space 3 when 3 is current, and no call at all in 11.
    return [call](std::int32_t s) {
        if (!Known(s)) return Calls{};
        HandlerCall c = call;
        c.space = s;
        return Calls{c};
    };
}

// For dispatchers that reach no entry in any of the spaces.
Calls Nothing(std::int32_t) { return {}; }

}  // namespace

// Fires 18 dispatchers in 14 spaces, 252 combinations, and compares the complete list of recorded
// calls each time, so an extra call fails just as a missing one does.
TEST(aApplicationDispatch, EveryDispatcherInEverySpace) {
    const DispatchRow rows[] = {
        {"ObjClickEvent", [](aApplication& a) { a.ObjClickEvent(501, 2, 3000, 1, 10, 20); },
         SpaceEntry({0, "objClick", {501, 2, 3000, 1, 10, 20}})},
        {"ObjPressEvent", [](aApplication& a) { a.ObjPressEvent(501, 2, 3000, 1, 10, 20); }, Nothing},
        {"ObjTakeEvent", [](aApplication& a) { a.ObjTakeEvent(501, 2, 3000, 1, 10, 20); }, Nothing},
        {"ObjDragEvent", [](aApplication& a) { a.ObjDragEvent(501, 2, 3000, 0, kDrag, 3); },
         SpaceEntry({0, "objDrag", {501, 2, 3000, 0, 3}, "", kDrag})},
        {"BagUseEvent", [](aApplication& a) { a.BagUseEvent(31, 32); },
         [](std::int32_t s) {
             // The act comes first and the system space second. In space 3 both are called, in
             // space 100 the system entry runs once rather than twice, and in 0, -1 or 11 it still
             // runs alone.
             Calls c;
             if (IsAct(s)) c.push_back({s, "bagUse", {31, 32}});
             c.push_back({kSystem, "bagUse", {31, 32}});
             return c;
         }},
        {"MovLeaveEvent", [](aApplication& a) { a.MovLeaveEvent(3000, 3001, 2, 7, 1); },
         SpaceEntry({0, "movLeave", {3000, 3001, 2, 7, 1}})},
        {"MovArriveEvent", [](aApplication& a) { a.MovArriveEvent(3001, 3000, 2, 7, 1); },
         SpaceEntry({0, "movArrive", {3001, 3000, 2, 7, 1}})},
        {"TimerTickEvent", [](aApplication& a) { a.TimerTickEvent(44); }, SpaceEntry({0, "timerTick", {44}})},
        {"AniStopEvent", [](aApplication& a) { a.AniStopEvent(9, "walk", 3, 100); }, Nothing},
        {"AniLoopWaitEvent", [](aApplication& a) { a.AniLoopWaitEvent(1, 9, "walk", 3, 100); }, Nothing},
        {"AniFrameWaitEvent", [](aApplication& a) { a.AniFrameWaitEvent(2, 9, "walk", 3, 100); }, Nothing},
        {"ObjOverEvent", [](aApplication& a) { a.ObjOverEvent(501, 2, 3000, 1, 10, 20); },
         SpaceEntry({0, "objOver", {501, 2, 3000, 1, 10, 20}})},
        {"MovOverEvent", [](aApplication& a) { a.MovOverEvent(3000, 3001, 2, 7, 1, 10, 20); }, Nothing},
        {"BagOverEvent", [](aApplication& a) { a.BagOverEvent(600, 470); }, SpaceEntry({0, "bagOver", {600, 470}})},
        {"MediaEndEvent", [](aApplication& a) { a.MediaEndEvent(12, 4, 4097); },
         SpaceEntry({0, "mediaEnd", {12, 4, 1, 4096}})},
        {"AniNewFrameEvent", [](aApplication& a) { a.AniNewFrameEvent(9, "walk", 3, 10); },
         SpaceEntry({0, "aniNewFrame", {9, 3, 10}, "walk"})},
        {"KeyPressEvent", [](aApplication& a) { a.KeyPressEvent(65); },
         [](std::int32_t) { return Calls{{kSystem, "key", {65}}}; }},
        {"VisObjEvent", [](aApplication& a) { EXPECT_EQ(a.VisObjEvent(6, 6, 7, 8), 0); },
         [](std::int32_t) { return Calls{{kSystem, "visObjEvent", {6, 6, 7, 8}}}; }},
    };
    World w;
    // Capturing begins after the world is built, so the empty log at the end speaks for the
    // dispatches alone.
    LogCapture log;
    for (std::int32_t s : kSpaces) {
        w.Space(s);
        for (const DispatchRow& row : rows) {
            // One world serves all rows, so the record is emptied before each call.
            w.table.calls.clear();
            row.fire(w.app);
            EXPECT_EQ(w.table.calls, row.expect(s)) << row.dispatcher << " in space " << s;
        }
    }
    EXPECT_TRUE(log.Lines().empty());
}

// The third and fourth arguments name the screen and its kind. Screen 1 with kind 1 is the
// overlay, and its object events go to the system space instead of the current one.
TEST(aApplicationDispatch, TheOverlayBelongsToTheSystemSpace) {
    World w;
    // Space 5 is an act with handlers that must be passed over; space 0 has none, and the
    // overlay's events arrive all the same.
    for (std::int32_t s : {5, 0}) {
        w.Space(s);
        w.table.calls.clear();
        w.app.ObjClickEvent(2, 0, 1, 1, 300, 200);
        w.app.ObjDragEvent(2, 0, 1, 1, kDrag, 1);
        w.app.ObjOverEvent(2, 0, 1, 1, 300, 200);
        EXPECT_EQ(w.table.calls, (Calls{{kSystem, "objClick", {2, 0, 1, 1, 300, 200}},
                                        {kSystem, "objDrag", {2, 0, 1, 1, 1}, "", kDrag},
                                        {kSystem, "objOver", {2, 0, 1, 1, 300, 200}}}))
            << "space " << s;
    }
    // A node numbered 1 is not the overlay.
    w.Space(5);
    w.table.calls.clear();
    w.app.ObjClickEvent(2, 0, 1, 0, 300, 200);
    // Only the kind differs from the click above: with 0 in its place the event goes to act 5.
    EXPECT_EQ(w.table.calls, (Calls{{5, "objClick", {2, 0, 1, 0, 300, 200}}}));

    // Moves out of and back from the overlay reach nobody.
    w.table.calls.clear();
    // On leaving, the first id decides, on arriving the second. MovLeaveEvent(1, 3001) and
    // MovArriveEvent(3001, 1) are therefore silent, while the same calls with the ids exchanged,
    // further down, reach act 5.
    w.app.MovLeaveEvent(1, 3001, 0, 0, 0);
    w.app.MovArriveEvent(3001, 1, 0, 0, 0);
    w.app.ObjPressEvent(2, 0, 1, 1, 0, 0);
    w.app.ObjTakeEvent(2, 0, 1, 1, 0, 0);
    w.app.MovOverEvent(1, 3001, 0, 0, 0, 0, 0);
    EXPECT_TRUE(w.table.calls.empty());
    // The same moves between other screens reach the act.
    w.app.MovLeaveEvent(3001, 1, 0, 0, 0);
    w.app.MovArriveEvent(1, 3001, 0, 0, 0);
    EXPECT_EQ(w.table.calls, (Calls{{5, "movLeave", {3001, 1, 0, 0, 0}}, {5, "movArrive", {1, 3001, 0, 0, 0}}}));
}

TEST(aApplicationDispatch, MediaEndSplitsTheCodeAndIsMutedBy99901) {
    World w;
    w.Space(3);
    // Each code with the two values the handler must get. 4096 is split off into the second one:
    // 4097 becomes 1 and 4096, 4098 becomes 2 and 4096. Codes without it pass unchanged, followed
    // by 0.
    const std::pair<std::int32_t, std::vector<std::int32_t>> codes[] = {
        {4097, {1, 4096}}, {4098, {2, 4096}}, {32, {32, 0}}, {16, {16, 0}}, {1024, {1024, 0}}};
    for (const auto& [code, tail] : codes) {
        w.table.calls.clear();
        w.app.MediaEndEvent(70, 5, code);
        EXPECT_EQ(w.table.calls, (Calls{{3, "mediaEnd", {70, 5, tail[0], tail[1]}}})) << code;
    }
    // With the variable at 1, none of the same codes may arrive, so one clearing before the loop
    // is enough.
    Access::Var(w.app)->VarSetByte(99901, 1);
    w.table.calls.clear();
    for (const auto& [code, tail] : codes) w.app.MediaEndEvent(70, 5, code);
    EXPECT_TRUE(w.table.calls.empty());

    // Without the variable the handler runs, and the store says why.
    Access::Var(w.app)->RemAll();
    LogCapture log;
    w.app.MediaEndEvent(70, 5, 4097);
    // A missing variable counts as not muted.
    EXPECT_EQ(w.table.calls, (Calls{{3, "mediaEnd", {70, 5, 1, 4096}}}));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error 10000: aVar::VarGetByte -> ID does not exist ->  99901"});
}

// Builds its own application instead of using World, whose Install puts the recording table into
// the system space's slots too. Here the table is handed over through SetHandlers, the way that
// leaves those slots alone.
TEST(aApplicationDispatch, TheScriptsTableLeavesTheSystemSpaceToTheWorld) {
    TestPlatform platform;
    aApplication app;
    auto zones = std::make_unique<aZoneHandler>();
    zones->AddZone(1, "a", "a", 101, 1);
    zones->AddZone(100, "s", "s", 101, 2);
    Access::ZoneHandler(app) = std::move(zones);
    RecordingHandlerTable scripts;
    app.SetHandlers(scripts.Table());
    ASSERT_TRUE(app.GetHandlers().StartPoint(4));
    (*app.GetHandlers().StartPoint(4))(app, 4, 2);
    // A start point is called directly and not through a space, so its record carries space 0 and
    // just the two arguments.
    EXPECT_EQ(scripts.calls, (Calls{{0, "start", {4, 2}}}));
    // A number without a start point gives null, so a caller has to test the result before calling
    // it.
    EXPECT_EQ(app.GetHandlers().StartPoint(13), nullptr);

    // The system space's own entries are empty until it is built: media
    // ends there, its keys and its visual objects reach nothing.
    Access::ZoneHandler(app)->SetZone(100);
    scripts.calls.clear();
    app.MediaEndEvent(70, 5, 4097);
    app.KeyPressEvent(13);
    EXPECT_EQ(app.VisObjEvent(6, 6, 1, 2), 0);
    app.BagUseEvent(1, 2);
    EXPECT_TRUE(scripts.calls.empty());
    // The acts' entries are the scripts'.
    Access::ZoneHandler(app)->SetZone(1);
    app.KeyPressEvent(13);
    app.BagUseEvent(1, 2);
    // Only the act's bag entry is recorded. The system space's second call, seen with World, is
    // absent because its slot is empty, and the key press leaves nothing for the same reason.
    EXPECT_EQ(scripts.calls, (Calls{{1, "bagUse", {1, 2}}}));
}

TEST(aApplicationDispatch, KeysGoToTheSystemSpaceFirstAndVisualObjectsGetItsResult) {
    World w;
    w.Space(4);
    // The recording table returns this value from its visual object entry, and the dispatcher must
    // hand it back unchanged.
    w.table.visObjResult = 77;
    EXPECT_EQ(w.app.VisObjEvent(6, 6, 123, -1), 77);
    w.table.calls.clear();
    w.app.KeyPressEvent(27);
    EXPECT_EQ(w.table.calls, (Calls{{kSystem, "key", {27}}}));
}

TEST(aApplicationDispatch, AHandlerMayChangeTheSpaceUnderTheDispatcher) {
    World w;
    w.Space(1);
    // Act 1's bag handler moves the game to space 100: the system space's
    // bag handler still runs once, after it.
    w.table.onCall = [&](aApplication&, const HandlerCall& c) {
        // Switches for act 1 only, so the system space's own call does not set the zone again.
        if (c.space == 1) w.Space(100);
    };
    w.app.BagUseEvent(5, 6);
    // The current space changes between the two calls, yet each handler runs exactly once and in
    // the usual order.
    EXPECT_EQ(w.table.calls, (Calls{{1, "bagUse", {5, 6}}, {kSystem, "bagUse", {5, 6}}}));
}
