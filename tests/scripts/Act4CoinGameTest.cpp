// Act 4's coin game on the game's registered world: what a click on the
// board does with each thing in the hand, what a throw finds on the board
// with its offset fixed by scripted draws, the flights tick by tick against
// the formula they follow, the knocked coins' column, and the two results.
// The timers are ticked one at a time, as the window delivers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/StartPointInstall.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/screens/aList.h"
#include "world/script/aTimer.h"
#include "world/tools/StateDump.h"

namespace {

using Lines = std::vector<std::string>;
using Ids = std::set<std::int32_t>;
using Json = nlohmann::json;
using Point = std::pair<std::int32_t, std::int32_t>;

constexpr std::int32_t kCoinBoard = 41027;
constexpr std::int32_t kGame = 41599;
constexpr std::int32_t kGold = 49017;
constexpr std::int32_t kCopper = 49012;
constexpr std::int32_t kCoin1 = 900001;

// Draws for the offset d = ((rand() x 22) >> 15) - 13.
constexpr int kLowest = 0;      // d = -13
constexpr int kZero = 19363;    // (19363 x 22) >> 15 = 13: d = 0
constexpr int kHighest = 32767; // d = 8

// The registered gold coins, 1 to 10.
const Point kGoldAt[] = {{290, 361}, {363, 322}, {279, 272}, {463, 266}, {370, 251},
                         {155, 261}, {150, 172}, {220, 133}, {300, 158}, {315, 83}};

// One tick as the words hold it afterwards.
struct Tick {
    std::int32_t timer;
    std::int32_t x, y, t;
};

class Act4Coin : public StartPointInstall {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        Board();
    }

    // Act 4 current with its coins as the act's first start point shows
    // them, one coin in the bag and the board open; silent, the trace and
    // the log empty.
    void Board() {
        Quiet();
        app->SetSpace(4);
        app->ObjPreSho(kGold);
        app->ObjPreHid(kGold, 0);
        app->ObjPreSho(kCopper);
        app->ObjPreHid(kCopper, 0);
        app->BagAdd(kCoin1);
        app->PuzSetAct(kGame, 1, 1);
        app->TimStoAll();
        Quiet();
        Take();
    }
    // The world registered again and the board set up anew.
    void Again() {
        Fresh();
        Board();
    }
    void Quiet() {
        app->VarSetByte(99901, 1);
        app->SouStoAll(1024);
        app->VarSetByte(99901, 0);
        Calls();
    }
    void Draws(std::initializer_list<int> draws) {
        p.random.ClearScript();
        p.random.Script(draws);
    }
    void Hold(std::int32_t item) { aApplicationTestAccess::Bag(*app)->SetHeld(item); }
    std::int32_t Held() { return app->BagGetHel(); }
    std::vector<std::int32_t> Bag() {
        std::vector<std::int32_t> out;
        const aList& bag = *aApplicationTestAccess::Bag(*app);
        for (std::size_t i = 0; i < bag.GetItemCount(); ++i) out.push_back(bag.GetItemId(i));
        return out;
    }
    std::int32_t CoinInBag() {
        for (const std::int32_t id : Bag())
            if (id >= kCoin1 && id < kCoin1 + 5) return id;
        return 0;
    }
    std::int32_t Byte(std::uint32_t id) { return app->VarGetByte(id); }
    std::int32_t Word(std::uint32_t id) { return app->VarGetWord(id); }
    Point Pair(std::uint32_t base, std::uint32_t k) { return {Word(base + 2 * k), Word(base + 2 * k + 1)}; }
    void SetPair(std::uint32_t base, std::uint32_t k, Point at) {
        app->VarSetWord(base + 2 * k, static_cast<std::int16_t>(at.first));
        app->VarSetWord(base + 2 * k + 1, static_cast<std::int16_t>(at.second));
    }
    Point ImageAt(std::int32_t object, std::int32_t pre) {
        return {app->ObjPreGetImgCooOnPuzX(object, pre, 0), app->ObjPreGetImgCooOnPuzY(object, pre, 0)};
    }
    Ids Shown(std::int32_t object) {
        Ids out;
        aObject* o = app->GetObj(object);
        for (std::int32_t k = 0; o && k < o->PresentationCount(); ++k)
            if (o->GetPresentation(k)->IsShown()) out.insert(k);
        return out;
    }
    Ids On(std::int32_t object) {
        Ids out;
        aObject* o = app->GetObj(object);
        for (std::int32_t k = 0; o && k < o->AccesibilityCount(); ++k)
            if (o->GetAccesibility(k)->GetHotSpot()->GetActive()) out.insert(o->GetAccesibility(k)->GetHotSpot()->GetExtra());
        return out;
    }
    bool Running(std::int32_t timer) { return aApplicationTestAccess::Timer(*app)->IsStarted(static_cast<std::uint32_t>(timer)); }
    // The trace since the last call, without the results.
    Lines Did() {
        Lines out;
        for (std::string line : Calls()) {
            if (const auto arrow = line.find(") -> "); arrow != std::string::npos) line.resize(arrow + 1);
            out.push_back(std::move(line));
        }
        return out;
    }

    // The pointer moved to (x, y) and the board clicked there with `item`
    // in the hand (the bag's coin when 0), the offset drawn from `draw`.
    void Throw(std::int32_t x, std::int32_t y, int draw, std::int32_t item = 0) {
        app->MouseMoveEvent(x, y, x, y);
        Calls();
        Draws({draw});
        if (item == 0) item = CoinInBag();
        if (item != -1) Hold(item);
        app->ObjClickEvent(kCoinBoard, 0, kGame, 1, x, y);
    }
    // The flight's timers ticked until none runs.
    std::vector<Tick> Fly() {
        std::vector<Tick> ticks;
        for (int guard = 0; guard < 1000; ++guard) {
            std::int32_t id = 0;
            for (const std::int32_t t : {2, 3, 4})
                if (Running(t)) id = t;
            if (id == 0) break;
            app->TimerEvent(id);
            ticks.push_back({id, Word(40026), Word(40025), Word(40035)});
        }
        return ticks;
    }
    // The timers in the order they ran, each once.
    static std::vector<std::int32_t> Timers(const std::vector<Tick>& ticks) {
        std::vector<std::int32_t> out;
        for (const Tick& t : ticks)
            if (out.empty() || out.back() != t.timer) out.push_back(t.timer);
        return out;
    }
};

// A throw's target: the pointer less 16 plus the offset, on both axes.
Point Pointer(Point target, int d) { return {target.first + 16 - d, target.second + 16 - d}; }

}  // namespace

TEST_F(Act4Coin, WhatTheBoardDoesWithTheHand) {
    // Nothing in the hand: nothing at all.
    Throw(300, 300, kZero, -1);
    EXPECT_EQ(Did(), Lines{});
    EXPECT_EQ(Byte(40036), 0);
    EXPECT_EQ(Bag(), (std::vector<std::int32_t>{kCoin1}));

    // Another item: dropped back, the game still ready.
    app->BagAdd(41012);
    Throw(300, 300, kZero, 41012);
    EXPECT_EQ(Did(), Lines{"BagRelHel()"});
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Byte(40036), 0);
    EXPECT_EQ(Byte(40033), 0);
    app->BagRem(41012);

    // The first coin, at an empty place: every step of the throw, in order.
    Throw(200, 400, kZero);
    EXPECT_EQ(Did(), (Lines{
                         "VarSetByte(40036, 1)",
                         "BagRem(900001)",
                         "VarSetByte(40033, 1)",
                         "BagAdd(900002)",
                         "VarSetWord(40035, 0)",
                         "VarSetByte(40031, 0)",
                         "VarSetByte(40032, 0)",
                         "TimStoAll()",
                         "VarSetWord(40001, 184)",
                         "VarSetWord(40002, 384)",
                         "VarSetWord(40026, 320)",
                         "VarSetWord(40025, 460)",
                         "VarSetFloa(40030, 3.57895)",
                         "VarSetWord(40023, 2)",
                         "TimSta(2, 3)",
                         "ObjPreSetAniCooOnPuz(49012, 0, 320, 460)",
                         "ObjPreSho(49012, 0)",
                         "BagRelHel()",
                     }));
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Bag(), (std::vector<std::int32_t>{kCoin1 + 1}));
    // (320 - 184) / ((460 - 384) x 0.5), as a 32-bit float.
    EXPECT_EQ(app->VarGetFloa(40030), static_cast<float>(136.0 / 38.0));

    // While it flies, a coin clicked on the board is only dropped back.
    Throw(400, 300, kZero);
    EXPECT_EQ(Did(), Lines{"BagRelHel()"});
    EXPECT_EQ(Byte(40033), 1);
    EXPECT_EQ(Word(40001), 184);
    EXPECT_TRUE(Running(2));
    EXPECT_EQ(Take(), Lines{});

    // Each coin item in turn: the one for the coins left is taken, the next
    // given while coins remain.
    for (std::int32_t n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        Again();
        app->BagRemAll();
        app->VarSetByte(40033, static_cast<std::uint8_t>(n));
        app->BagAdd(kCoin1 + n);
        Throw(200, 400, kZero);
        EXPECT_EQ(Byte(40033), n + 1);
        EXPECT_EQ(Byte(40036), 1);
        EXPECT_EQ(Held(), 0);
        EXPECT_EQ(Bag(), n < 4 ? std::vector<std::int32_t>{kCoin1 + n + 1} : std::vector<std::int32_t>{});
        EXPECT_TRUE(Running(2));
        EXPECT_EQ(Take(), Lines{});
    }
}

TEST_F(Act4Coin, WhatAThrowFindsOnTheBoard) {
    struct Placed {
        std::uint32_t base, k;
        Point at;
    };
    struct Case {
        const char* what;
        std::vector<Placed> set;  // table pairs placed before the throw
        Point target;
        int d, draw;
        std::int32_t goldHit, hits, copperHit;
        std::vector<std::int32_t> timers;
    };
    const Case cases[] = {
        {"a clean hit on gold 3", {}, {279, 272}, 0, kZero, 3, 1, 0, {2, 3}},
        {"9 off on both axes still hits", {}, {288, 281}, 0, kZero, 3, 1, 0, {2, 3}},
        {"10 off on one axis misses", {}, {289, 272}, 0, kZero, 0, 0, 0, {2}},
        {"the lowest offset", {}, {279, 272}, -13, kLowest, 3, 1, 0, {2, 3}},
        {"the highest offset", {}, {279, 272}, 8, kHighest, 3, 1, 0, {2, 3}},
        {"two gold coins: both count, the higher goes", {{40001, 5, {285, 275}}}, {282, 273}, 0, kZero, 5, 2, 0,
         {2, 3}},
        {"gold and copper at once: gold wins", {{40501, 10, {283, 270}}}, {279, 272}, 0, kZero, 3, 1, 10, {2, 3}},
        {"copper 2: the coin bounces off", {}, {430, 227}, 0, kZero, 0, 0, 2, {2, 4}},
        {"a miss", {}, {184, 384}, 0, kZero, 0, 0, 0, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        for (const Placed& s : c.set) SetPair(s.base, s.k, s.at);
        const Point at = Pointer(c.target, c.d);
        Throw(at.first, at.second, c.draw);
        EXPECT_EQ(Word(40001), c.target.first);
        EXPECT_EQ(Word(40002), c.target.second);
        EXPECT_EQ(Byte(40031), c.goldHit);
        EXPECT_EQ(Byte(40034), c.hits);
        EXPECT_EQ(Byte(40032), c.copperHit);
        EXPECT_EQ(Timers(Fly()), c.timers);
        EXPECT_EQ(Byte(40036), 0);

        const Ids gold = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        EXPECT_EQ(Shown(kGold), gold);
        if (c.goldHit > 0) {
            // The knocked coin is off the table and lies in the column.
            EXPECT_EQ(Pair(40001, static_cast<std::uint32_t>(c.goldHit)), Point(0, 0));
            EXPECT_EQ(ImageAt(kGold, c.goldHit), Point(20, 20 * (c.hits + 1)));
        }
        // Every other gold coin where it was.
        for (std::int32_t k = 1; k <= 10; ++k) {
            if (k == c.goldHit) continue;
            const Point table = Pair(40001, static_cast<std::uint32_t>(k));
            const bool moved = !c.set.empty() && c.set[0].base == 40001 && c.set[0].k == static_cast<std::uint32_t>(k);
            EXPECT_EQ(table, moved ? c.set[0].at : kGoldAt[k - 1]) << k;
            EXPECT_EQ(ImageAt(kGold, k), kGoldAt[k - 1]) << k;
        }
        // The thrown coin lands as the first landed coin unless it bounced.
        // The start point shows the landed coins' places from the first;
        // they lie at (0, 0) until a coin lands there.
        const bool bounced = c.copperHit > 0 && c.goldHit == 0;
        const Ids copper = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        EXPECT_EQ(Shown(kCopper), copper);
        EXPECT_EQ(Pair(40501, 6), bounced ? Point(0, 0) : c.target);
        EXPECT_EQ(ImageAt(kCopper, 6), bounced ? Point(0, 0) : c.target);
        EXPECT_EQ(Take(), Lines{});
    }
}

TEST_F(Act4Coin, ALandedCoinBouncesALaterThrow) {
    // The first coin lands at an empty place; the second, thrown within
    // reach of it, bounces off and is lost, the third lands beside.
    Throw(200, 400, kZero);
    Fly();
    EXPECT_EQ(Pair(40501, 6), Point(184, 384));
    Throw(205, 395, kZero);
    EXPECT_EQ(Byte(40032), 6);
    EXPECT_EQ(Timers(Fly()), (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(Pair(40501, 7), Point(0, 0));
    EXPECT_EQ(ImageAt(kCopper, 7), Point(0, 0));
    EXPECT_FALSE(Shown(kCopper).count(0));
    Throw(230, 400, kZero);
    Fly();
    EXPECT_EQ(Pair(40501, 8), Point(214, 384));
    EXPECT_EQ(ImageAt(kCopper, 8), Point(214, 384));
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act4Coin, FlightsFollowTheLineTickByTick) {
    // A gold coin placed low at the left, so that the knocked coin leaves
    // the screen at the left edge through a negative x: truncated toward
    // zero, x = trunc(320.0 - s x t) with s the stored float and t the count
    // before the tick, y 2 less each tick.
    SetPair(40001, 1, {133, 425});
    Throw(141, 433, kHighest);
    ASSERT_EQ(Word(40001), 133);
    ASSERT_EQ(Word(40002), 425);
    const float s = app->VarGetFloa(40030);
    EXPECT_EQ(s, static_cast<float>(187.0 / 17.5));
    Calls();
    const std::vector<Tick> ticks = Fly();
    ASSERT_FALSE(ticks.empty());

    bool roundingDiffers = false, negativeFraction = false;
    std::int32_t x0 = 320, y0 = 460;
    Lines moves;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        SCOPED_TRACE(i);
        const double exact = 320.0 - static_cast<double>(s) * static_cast<double>(i);
        const auto x = static_cast<std::int32_t>(std::trunc(exact));
        EXPECT_EQ(ticks[i].x, x);
        EXPECT_EQ(ticks[i].y, 460 - 2 * static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(ticks[i].t, static_cast<std::int32_t>(i + 1));
        if (std::lround(exact) != x) roundingDiffers = true;
        // The animations move while the coin is short of the target, then
        // while it is on the screen.
        const bool copper = ticks[i].timer == 2 && y0 >= 425;
        const bool gold = ticks[i].timer == 3 && y0 >= 10 && x0 >= 10 && x0 <= 630;
        if (copper || gold) {
            moves.push_back("ObjPreSetAniCooOnPuz(" + std::string(copper ? "49012" : "49017") + ", 0, " +
                            std::to_string(x) + ", " + std::to_string(ticks[i].y) + ")");
            if (gold && exact < 0.0 && exact != std::floor(exact)) negativeFraction = true;
        }
        x0 = ticks[i].x;
        y0 = ticks[i].y;
    }
    EXPECT_TRUE(roundingDiffers);
    EXPECT_TRUE(negativeFraction);
    // The copper coin moves 18 times, down to y 426, and arrives on the next
    // tick; the gold one
    // is gone when x has passed the left edge.
    EXPECT_EQ(Timers(ticks), (std::vector<std::int32_t>{2, 3}));
    std::size_t copperTicks = 0;
    for (const Tick& t : ticks) copperTicks += t.timer == 2;
    EXPECT_EQ(copperTicks, 19u);
    EXPECT_LT(ticks[ticks.size() - 2].x, 10);
    EXPECT_GE(ticks[ticks.size() - 3].x, 10);

    Lines did;
    for (const std::string& line : Did())
        if (line.starts_with("ObjPreSetAniCooOnPuz(")) did.push_back(line);
    EXPECT_EQ(did, moves);
    EXPECT_EQ(ImageAt(kGold, 1), Point(20, 40));
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act4Coin, KnockedCoinsLeaveAtTheEdgesAndStack) {
    struct Case {
        std::int32_t k;
        const char* edge;
    };
    // Gold 4 leaves at the right, 6 at the left, 10 at the top.
    const Case cases[] = {{4, "right"}, {6, "left"}, {10, "top"}};
    std::int32_t hits = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        const Point target = kGoldAt[c.k - 1];
        Throw(target.first + 16, target.second + 16, kZero);
        std::vector<Tick> ticks = Fly();
        ++hits;
        std::vector<Tick> knocked;
        for (const Tick& t : ticks)
            if (t.timer == 3) knocked.push_back(t);
        ASSERT_GE(knocked.size(), 2u);
        // The position the last tick started from is past the edge; the one
        // before it was not.
        const Tick& from = knocked[knocked.size() - 2];
        const Tick& before = knocked.size() >= 3 ? knocked[knocked.size() - 3] : ticks[ticks.size() - knocked.size() - 1];
        const std::string edge = c.edge;
        if (edge == "right") {
            EXPECT_GT(from.x, 630);
        } else if (edge == "left") {
            EXPECT_LT(from.x, 10);
        } else {
            EXPECT_LT(from.y, 10);
        }
        EXPECT_TRUE(before.x >= 10 && before.x <= 630 && before.y >= 10);
        EXPECT_EQ(ImageAt(kGold, c.k), Point(20, 20 * (hits + 1)));
        EXPECT_FALSE(Shown(kGold).count(0));
    }
    EXPECT_EQ(Byte(40034), 3);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act4Coin, ThreeHitsWinEvenWhenLaterThrowsMiss) {
    const Point hits[] = {kGoldAt[2], kGoldAt[4], kGoldAt[9]};
    for (std::size_t i = 0; i < 3; ++i) {
        Throw(hits[i].first + 16, hits[i].second + 16, kZero);
        // The flag is set by the third hit's click, before its flight.
        EXPECT_EQ(Byte(99807), i == 2 ? 1 : 0);
        Fly();
    }
    const Point misses[] = {{184, 384}, {400, 410}};
    for (const Point& m : misses) {
        Throw(m.first + 16, m.second + 16, kZero);
        Calls();
        Fly();
    }
    // The last coin's arrival: it lands as the fifth landed coin, and the
    // game ends.
    const Lines did = Did();
    const auto arrival = std::find(did.begin(), did.end(), "TimSto(2)");
    ASSERT_NE(arrival, did.end());
    EXPECT_EQ(Lines(arrival + 1, did.end()),
              (Lines{"ObjPreSetImgCooOnPuz(49012, 10, 400, 410)", "ObjPreHid(49012, 0)", "ObjPreSho(49012, 10)",
                     "VarSetWord(40521, 400)", "VarSetWord(40522, 410)", "VarSetByte(40036, 0)",
                     "PuzSetAct(41503, 1, 1)", "SouPla(41520, 1)", "ObjSetAccOff(41005)"}));
    EXPECT_EQ(Byte(99807), 1);
    EXPECT_EQ(Byte(40034), 3);
    EXPECT_EQ(Byte(40033), 5);
    EXPECT_EQ(Bag(), std::vector<std::int32_t>{});
    EXPECT_EQ(On(41005), Ids{});
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act4Coin, FewerThanThreeHitsLose) {
    const Point throws[] = {kGoldAt[2], kGoldAt[4], {184, 384}, {400, 410}, {250, 100}};
    for (const Point& t : throws) {
        Throw(t.first + 16, t.second + 16, kZero);
        Calls();
        Fly();
    }
    const Lines did = Did();
    ASSERT_GE(did.size(), 3u);
    EXPECT_EQ(Lines(did.end() - 3, did.end()),
              (Lines{"PuzSetAct(41603, 1, 1)", "SouPla(41519, 1)", "ObjSetAccOff(41005)"}));
    EXPECT_EQ(Byte(99807), 0);
    EXPECT_EQ(Byte(40034), 2);
    EXPECT_EQ(Byte(40036), 0);
    EXPECT_EQ(On(41005), Ids{});
    EXPECT_EQ(app->GetActPuzId(), 41603);
    // The board takes no further throw: no coin is left.
    Throw(300, 300, kZero, -1);
    EXPECT_EQ(Did(), Lines{});
    EXPECT_EQ(Take(), Lines{});
}
