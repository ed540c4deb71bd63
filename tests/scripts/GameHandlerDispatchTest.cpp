// The dispatchers with the acts' handler table installed: every act entry
// wrapped so that it records its call before running the table's handler,
// the system space's entries recording only.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "scripts/GameHandlerTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/app/aZoneHandler.h"
#include "world/script/aVar.h"

namespace {

using A = aApplication;
using Access = aApplicationTestAccess;

// One recorded dispatch. The space is 1 to 10 for an act and 100 for the system space, and the
// memberwise comparison lets a test check a whole run of calls, order included, with one
// EXPECT_EQ.
struct Call {
    std::int32_t space;
    std::string kind;
    std::vector<std::int32_t> args;
    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& c) {
    out << c.space << " " << c.kind << " (";
    for (std::int32_t a : c.args) out << a << " ";
    return out << ")";
}

using DispatchCalls = std::vector<Call>;

// Replaces the slot with a wrapper that records the call and then forwards it to the handler the
// slot held. The wrapper keeps a reference to calls, so that vector must still exist whenever the
// slot runs.
template <typename R, typename... Args>
void Spy(std::function<R(A&, Args...)>& slot, DispatchCalls& calls, std::int32_t space, const char* kind) {
    // The copy must be made before the slot is overwritten; reading the slot from inside the
    // wrapper would make it call itself without end.
    std::function<R(A&, Args...)> inner = slot;
    slot = [inner, &calls, space, kind](A& app, Args... args) -> R {
        Call c{space, kind, {}};
        // Pointer arguments are dropped, since their values can't be written into an expected
        // call. A drag therefore records five of its six arguments, and the fold below keeps them
        // in order.
        auto push = [&c](auto v) {
            if constexpr (std::is_integral_v<decltype(v)>) c.args.push_back(v);
        };
        (push(args), ...);
        // Recording comes before forwarding, so calls that a handler sets off itself are listed
        // after its own.
        calls.push_back(c);
        if constexpr (std::is_void_v<R>) {
            // Calling an empty std::function would throw, so an entry without a handler only
            // records. The wrapped slot itself is no longer empty.
            if (inner) inner(app, args...);
        } else {
            return inner ? inner(app, args...) : R{};
        }
    };
}

void SpyAll(aSpaceHandlers& h, DispatchCalls& calls, std::int32_t space) {
    Spy(h.objClick, calls, space, "objClick");
    Spy(h.objDrag, calls, space, "objDrag");
    Spy(h.bagUse, calls, space, "bagUse");
    Spy(h.movLeave, calls, space, "movLeave");
    Spy(h.movArrive, calls, space, "movArrive");
    Spy(h.timerTick, calls, space, "timerTick");
    Spy(h.objOver, calls, space, "objOver");
    Spy(h.bagOver, calls, space, "bagOver");
    Spy(h.mediaEnd, calls, space, "mediaEnd");
    Spy(h.aniNewFrame, calls, space, "aniNewFrame");
    Spy(h.keywordChosen, calls, space, "keywordChosen");
    Spy(h.counterSet, calls, space, "counterSet");
}

class GameHandlerDispatch : public ::testing::Test {
protected:
    // The table has to be installed before SpyAll, because each wrapper takes the handler it finds
    // in the slot at that moment.
    void SetUp() override {
        auto zones = std::make_unique<aZoneHandler>();
        for (std::int32_t s = 1; s <= 10; ++s) zones->AddZone(s, "act", "dir", 102, 1);
        zones->AddZone(100, "system", "SY", 101, 2);
        Access::ZoneHandler(app) = std::move(zones);
        Access::Var(app) = new aVar;
        Access::Var(app)->VarDefByte(99901, 0);
        app.SetHandlers(GameHandlerTable());
        aHandlerTable& table = Access::Handlers(app);
        // The array counts from 0 while spaces count from 1: act 10 sits in acts[9] and is
        // recorded as space 10.
        for (std::int32_t act = 1; act <= 10; ++act) SpyAll(table.acts[static_cast<std::size_t>(act - 1)], calls, act);
        SpyAll(table.system, calls, 100);
    }
    // Clears the record after the switch, so a test compares only the calls of its own event.
    void Space(std::int32_t s) {
        Access::ZoneHandler(app)->SetZone(s);
        calls.clear();
    }

    TestPlatform platform;
    LogCapture log;
    A app;
    DispatchCalls calls;
};

}  // namespace

TEST_F(GameHandlerDispatch, AClickOnTheOverlayGoesToTheSystemSpaceInAnAct) {
    Space(5);
    // Both clicks happen in space 5, and each must reach exactly one handler: leading argument 2
    // goes to space 100, 50000 to the act.
    app.ObjClickEvent(2, 0, 1, 1, 30, 8);
    EXPECT_EQ(calls, (DispatchCalls{{100, "objClick", {2, 0, 1, 1, 30, 8}}}));
    calls.clear();
    app.ObjClickEvent(50000, 3, 50000, 1, 30, 8);
    EXPECT_EQ(calls, (DispatchCalls{{5, "objClick", {50000, 3, 50000, 1, 30, 8}}}));
}

TEST_F(GameHandlerDispatch, MediaEndsReachTheActSplitUnlessMuted) {
    struct Row {
        std::int32_t code, withoutBit, bit;
    };
    // The 4096 bit is handed over apart from the rest: 4097 arrives as 1 and 4096. Codes without
    // it, such as 1024, arrive whole with 0.
    const Row rows[] = {{4097, 1, 4096}, {4098, 2, 4096}, {32, 32, 0}, {64, 64, 0}, {1024, 1024, 0}};
    for (std::int32_t act : {1, 3, 7, 10}) {
        for (const Row& r : rows) {
            Space(act);
            // The previous row leaves the byte at 1, so it must be reset before the unmuted half.
            app.VarSetByte(99901, 0);
            app.MediaEndEvent(21000, 5, r.code);
            EXPECT_EQ(calls, (DispatchCalls{{act, "mediaEnd", {21000, 5, r.withoutBit, r.bit}}})) << act << " " << r.code;
            // Muted, also a dialogue cut short by Escape.
            calls.clear();
            app.VarSetByte(99901, 1);
            app.MediaEndEvent(21000, 5, r.code);
            EXPECT_EQ(calls, DispatchCalls{}) << act << " " << r.code;
        }
    }
}

TEST_F(GameHandlerDispatch, ABagUseRunsTheActsHandlerThenTheSystemSpaces) {
    // Acts 4 and 7 share one handler; acts 2, 5 and 10 have the empty one.
    for (std::int32_t act = 1; act <= 10; ++act) {
        Space(act);
        app.BagUseEvent(900001, 70003);
        EXPECT_EQ(calls, (DispatchCalls{{act, "bagUse", {900001, 70003}}, {100, "bagUse", {900001, 70003}}})) << act;
    }
}

TEST_F(GameHandlerDispatch, ATimerTickInAct2ReachesOnlyTheEmptyHandler) {
    Space(2);
    app.TimerTickEvent(5);
    // The exact list also shows that the system space gets no tick.
    EXPECT_EQ(calls, (DispatchCalls{{2, "timerTick", {5}}}));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
}
