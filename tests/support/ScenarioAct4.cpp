#include "tests/support/ScenarioAct4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/aPtrArray.h"
#include "platform/Platform.h"
#include "tests/support/Scenario.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/input/aInputHit.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/screens/aList.h"
#include "world/script/aTimer.h"

namespace {

constexpr std::int32_t kBoard = 41027;
constexpr std::int32_t kFirstCoin = 900001;
constexpr std::int32_t kCoins = 5;
// The coin game's flights: the thrown coin, the knocked coin, the bounce.
constexpr std::int32_t kFlightTimers[] = {2, 3, 4};
// (19363 x 22) >> 15 = 13, the middle of the offset's range: offset 0.
constexpr int kOffsetZero = 19363;
// The thrown coin leaves the hand 16 pixels up and left of the pointer.
constexpr std::int32_t kHandOffset = 16;
// A flight's tick comes at most once a frame of the program; a frame of the
// headless display takes about 20 ms, and the wait leaves room for slower
// ones and the result's settling.
constexpr std::uint32_t kTickMs = 30;
constexpr std::uint32_t kAfterFlightMs = 600;
// The bag's strip takes a moment to open and to answer.
constexpr std::uint32_t kAct4BagMs = 300;
constexpr std::int32_t kAct4BagBottomRow = 91;
constexpr std::int32_t kAct4Overlay = 1;
// The game-over close-up's first frame and its fade, before the next line.
constexpr std::uint32_t kSettleAfterFrameMs = 300;

// What a click at a close-up's point reaches: the overlay's hot spots,
// then the close-up's.
aInputHit HitAt(aApplication& app, plat::Point p) {
    if (aPuzzle* overlay = app.GetPuz(kAct4Overlay)) {
        const bool restricted = overlay->GetMode() == aPuzzle::kRestricted;
        const aInputHit hit =
            FindAccesibility(*overlay->GetAccesibility(), kAct4Overlay, p.x, p.y, restricted, overlay->GetModeObject());
        if (hit || restricted) return hit;
    }
    aPuzzle* puzzle = app.IsPuzAct() ? app.GetActPuz() : nullptr;
    return puzzle ? FindAccesibility(*puzzle->GetAccesibility(), puzzle->Id(), p.x, p.y) : aInputHit{};
}

std::int32_t CoinInBag(aApplication& app) {
    for (std::int32_t id = kFirstCoin; id < kFirstCoin + kCoins; ++id)
        if (app.BagIsIn(id)) return id;
    return 0;
}

}  // namespace

void Scenario::UseAt(std::int32_t item, std::int32_t object, std::int32_t area, plat::Point at) {
    const std::string step = "UseAt(" + std::to_string(item) + " " + std::to_string(object) + " " +
                             std::to_string(area) + " at " + std::to_string(at.x) + " " + std::to_string(at.y) + ")";
    if (failed_) return;
    if (!app_.IsPuzAct()) {
        Fail(step, "no close-up is active");
        return;
    }
    if (!app_.BagIsIn(item)) {
        Fail(step, "the item is not in the bag");
        return;
    }
    if (PlayingDialogue() != 0) {
        Fail(step, "a dialogue plays: the bag does not open");
        return;
    }
    const aInputHit hit = HitAt(app_, at);
    if (!hit || hit.objectId != object || hit.extra != area) {
        Fail(step, "the point reaches object " + std::to_string(hit.objectId) + " area " + std::to_string(hit.extra));
        return;
    }
    aList* bag = OpenBag(step);
    if (!bag) return;
    plat::Point slot;
    if (!BagPoint(item, slot)) {
        Fail(step, "the item's slot is not shown");
        return;
    }
    due_ = std::max<std::uint64_t>(due_, kAct4BagMs);
    Line("click " + std::to_string(slot.x) + " " + std::to_string(slot.y));
    app_.MouseLeftUpEvent(slot.x, slot.y, slot.x, slot.y);
    if (app_.BagGetHel() != item) {
        Fail(step, "the item did not come to the hand");
        return;
    }
    // Down past the bag's strip: it closes; then onto the point.
    due_ = kAct4BagMs;
    Line("move " + std::to_string(at.x) + " " + std::to_string(std::max(at.y, kAct4BagBottomRow + 9)));
    bag->Close();
    due_ = kAct4BagMs;
    ClickAt(at);
}

void Act4Through(Scenario& s, std::initializer_list<std::int32_t> lines) {
    for (const std::int32_t line : lines) s.Escape(line);
}

void Act4ToTheCoinGame(Scenario& s) {
    s.Exit(0);  // 4040102
    s.Exit(2);  // 4040104
    s.Click(41003, 0);
    Act4Through(s, {41400, 41401, 41402});
    s.Exit(1);  // 4040105
    s.Exit(1);  // 4040106
    s.Click(41001, 0);
    s.Click(41001, 2);
    Act4Through(s, {41600, 41601, 41602, 41603});
    s.Click(41001, 3);
    s.Keyword(41604);
    Act4Through(s, {41604, 41605});
    s.Click(41001, 1);  // back to 4040106
    s.Exit(0);          // 4040105
    s.Click(41005, 0);
    Act4Through(s, {41516, 41517, 41518});
}

void Act4Throw(Scenario& s, Act4Target target) {
    if (s.Failed()) return;
    aApplication& app = s.App();
    s.Rand({kOffsetZero});
    s.UseAt(CoinInBag(app), kBoard, 0, {target.first + kHandOffset, target.second + kHandOffset});
    if (s.Failed()) return;
    // The flight, one window tick at a time.
    aTimer& timers = *aApplicationTestAccess::Timer(app);
    std::uint32_t ticks = 0;
    for (int guard = 0; guard < 2000; ++guard) {
        std::int32_t id = 0;
        for (const std::int32_t t : kFlightTimers)
            if (timers.IsStarted(static_cast<std::uint32_t>(t))) id = t;
        if (id == 0) break;
        app.TimerEvent(id);
        ++ticks;
    }
    s.Wait(ticks * kTickMs + kAfterFlightMs);
}

void Act4Throws(Scenario& s, std::initializer_list<Act4Target> targets) {
    for (const Act4Target& t : targets) Act4Throw(s, t);
}

void Act4AfterTheWonGame(Scenario& s) {
    Act4Through(s, {41520, 41521, 41522, 41523});
    Act4Through(s, {44100, 44101, 44102, 44103, 44104});
}

void Act4AfterTheLostGame(Scenario& s) {
    Act4Through(s, {41519});
    Act4Through(s, {44100, 44101, 44102, 44103, 44104});
}

void Act4LastTalk(Scenario& s) {
    s.Click(41001, 9);  // 4040401
    s.Click(41006, 99);
    Act4Through(s, {44132, 44133});
}

void Act4BackToTheMap(Scenario& s) {
    s.Exit(0);  // 4040105
    s.Exit(0);  // 4040104
    s.Exit(0);  // 4040102
    s.Exit(0);  // 4040101
    s.Click(41004, 1);
}

void Act4TheFigureOnNode4040102(Scenario& s) {
    s.Exit(0);  // 4040102
    s.Click(41007, 0);
    Act4Through(s, {41280, 41281, 41282});
}

void Act4TimerFires(Scenario& s, std::int32_t timer, std::uint32_t afterMs) {
    if (s.Failed()) return;
    s.Wait(afterMs);
    aApplication& app = s.App();
    app.TimerEvent(timer);
    for (int k = 0; k < 4 && app.GetMode() == 4; ++k) app.LoadGame(app.GetSpace(), app.GetJumpCode());
}

void Act4UntilTheGameOver(Scenario& s) {
    constexpr std::int32_t kGameOver = 41298;
    constexpr std::uint32_t kFrameMs = 20;
    // The animation's 70 frames at 10 a second, and room to spare.
    constexpr std::uint32_t kLimitMs = 10000;
    if (s.Failed()) return;
    aApplication& app = s.App();
    // The node's frames as the program steps them, the pointer at rest:
    // the animation plays on until its frame before the last opens the
    // game-over close-up.
    std::uint32_t ms = 0;
    while (!(app.IsPuzAct() && app.GetActPuzId() == kGameOver)) {
        aRotation* node = app.IsPuzAct() ? nullptr : app.GetActRot();
        if (!node || ms > kLimitMs) {
            ADD_FAILURE() << "the game-over close-up " << kGameOver << " did not open";
            return;
        }
        plat::SleepMs(kFrameMs);
        ms += kFrameMs;
        std::int32_t x = Scenario::kRest.x, y = Scenario::kRest.y;
        node->StepView(x, y);
    }
    s.Wait(ms + kSettleAfterFrameMs);
}

void Act4TheHandleInTime(Scenario& s) {
    s.Click(41012, 0);
    s.Exit(1);  // 4040107
    s.Use(41012, 41013, 0);
    Act4Through(s, {41311, 41312, 41313, 41314, 41315, 41316, 41317});
}

void Act4TheFinale(Scenario& s) {
    Act4LastTalk(s);
    Act4Through(s, {49000, 49001, 49002, 49003, 49004, 49005, 49006});
    s.Click(41008, 0);
    s.Keyword(49007);
    Act4Through(s, {49007, 49008, 49009, 49010});
    s.Click(41008, 0);
    s.Keyword(49011);
    Act4Through(s, {49011, 49012, 49013, 49014});
    s.Click(41008, 0);
    s.Keyword(49015);
    Act4Through(s, {49015, 49016, 49017, 49018});
    s.Click(41009, 0);
}
