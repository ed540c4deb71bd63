// Whole coin games on the placeholder install the sample-data generator
// writes: act 4 opened by its first start point, the board opened, and five
// coins thrown through the input at chosen points with the offsets drawn as
// scripted; a won game, a lost one, and one whose throw finds a gold coin
// and a coin an earlier throw left on the board. Nothing reaches the log.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/StartPointInstall.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/screens/aList.h"
#include "world/script/aTimer.h"
#include "world/tools/StateDump.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::json;
using Point = std::pair<std::int32_t, std::int32_t>;

constexpr std::int32_t kTreeGame = 41599;
constexpr std::int32_t kTreeCoin1 = 900001;
// (19363 x 22) >> 15 = 13: the offset 0.
constexpr int kTreeZero = 19363;

class Act4CoinOnSampleTree : public StartPointInstall {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOnSampleTree()); }

    Json Dump() { return Json::parse(StateDumpText(app.get())); }

    // Act 4 from its first start point, then the board.
    void Open() {
        app->LoadSave(4, 0);
        ASSERT_EQ(Dump()["node"]["id"], 4040101);
        ASSERT_EQ(Dump()["bag"]["items"], Json::array({kTreeCoin1}));
        app->PuzSetAct(kTreeGame, 1, 1);
        ASSERT_EQ(Take(), Lines{});
    }
    std::int32_t CoinInBag() {
        const aList& bag = *aApplicationTestAccess::Bag(*app);
        for (std::size_t i = 0; i < bag.GetItemCount(); ++i)
            if (bag.GetItemId(i) >= kTreeCoin1 && bag.GetItemId(i) < kTreeCoin1 + 5) return bag.GetItemId(i);
        return 0;
    }
    // The coin in the hand, the pointer moved over the board and released
    // there: the target is the pointer less 16 on both axes, the offset 0.
    void ThrowAt(Point target) {
        const std::int32_t x = target.first + 16, y = target.second + 16;
        app->MouseMoveEvent(x, y, x, y);
        aApplicationTestAccess::Bag(*app)->SetHeld(CoinInBag());
        p.random.ClearScript();
        p.random.Script({kTreeZero});
        app->MouseLeftUpEvent(x, y, x, y);
        ASSERT_EQ(app->VarGetWord(40001), target.first);
        ASSERT_EQ(app->VarGetWord(40002), target.second);
        // The flight, one window tick at a time.
        aTimer& timers = *aApplicationTestAccess::Timer(*app);
        for (int guard = 0; guard < 1000; ++guard) {
            std::int32_t id = 0;
            for (const std::int32_t t : {2, 3, 4})
                if (timers.IsStarted(static_cast<std::uint32_t>(t))) id = t;
            if (id == 0) break;
            app->TimerEvent(id);
        }
        ASSERT_EQ(app->VarGetByte(40036), 0);
    }
    std::int32_t Byte(std::uint32_t id) { return app->VarGetByte(id); }
    Point Pair(std::uint32_t base, std::uint32_t k) {
        return {app->VarGetWord(base + 2 * k), app->VarGetWord(base + 2 * k + 1)};
    }
    // The game over: its close-up, the dialogue that follows, the way in
    // closed, no coin left.
    void Over(std::int32_t closeUp, std::int32_t dialogue) {
        const Json d = Dump();
        EXPECT_EQ(d["closeup"], closeUp);
        EXPECT_EQ(d["dialogue"], dialogue);
        EXPECT_EQ(d["bag"]["items"], Json::array());
        for (const Json& o : d["objects"]) {
            if (o["id"] == 41005) {
                EXPECT_EQ(o["areas"], Json::array());
            }
        }
        EXPECT_EQ(Byte(40033), 5);
    }
};

}  // namespace

TEST_F(Act4CoinOnSampleTree, WonLostAndAGoldCoinBesideALandedOne) {
    const Point gold3 = {279, 272}, gold5 = {370, 251}, gold10 = {315, 83};
    const Point misses[] = {{184, 384}, {400, 410}, {250, 100}};

    // Won: three hits, then two misses.
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const Point& t : {gold3, gold5, gold10, misses[0], misses[1]}) ASSERT_NO_FATAL_FAILURE(ThrowAt(t));
    EXPECT_EQ(Byte(40034), 3);
    EXPECT_EQ(Byte(99807), 1);
    Over(41503, 41520);
    EXPECT_EQ(Take(), Lines{});

    // Lost: two hits.
    Fresh();
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const Point& t : {gold3, misses[0], gold5, misses[1], misses[2]}) ASSERT_NO_FATAL_FAILURE(ThrowAt(t));
    EXPECT_EQ(Byte(40034), 2);
    EXPECT_EQ(Byte(99807), 0);
    Over(41603, 41519);
    EXPECT_EQ(Take(), Lines{});

    // The first coin lands 10 to the right of gold 3, just out of its
    // reach; the second, between the two, knocks gold 3 away and lands too.
    Fresh();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(ThrowAt({289, 272}));
    EXPECT_EQ(Byte(40034), 0);
    EXPECT_EQ(Pair(40501, 6), Point(289, 272));
    ASSERT_NO_FATAL_FAILURE(ThrowAt({284, 272}));
    EXPECT_EQ(Byte(40031), 3);
    EXPECT_EQ(Byte(40032), 6);
    EXPECT_EQ(Byte(40034), 1);
    EXPECT_EQ(Pair(40001, 3), Point(0, 0));
    EXPECT_EQ(Pair(40501, 7), Point(284, 272));
    EXPECT_EQ(app->ObjPreGetImgCooOnPuzX(49017, 3, 0), 20);
    EXPECT_EQ(app->ObjPreGetImgCooOnPuzY(49017, 3, 0), 40);
    for (const Point& t : misses) ASSERT_NO_FATAL_FAILURE(ThrowAt(t));
    Over(41603, 41519);
    EXPECT_EQ(Take(), Lines{});
}
