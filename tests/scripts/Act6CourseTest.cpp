// Act 6 played through in-process by the walkthrough builder's steps (real
// pointer input, the keyword box reading the placeholder tree's sets), from
// the start point the tour map opens the act with: the wind trap route to
// the act's own end, finished before the other two acts of the finale and
// finished last of the three, through the finale to the date fruit and
// episode 3.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include "tests/scripts/Act6ScriptTest.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScenarioAct6.h"

namespace {

class Act6Course : public Act6Script {
protected:
    // The arches are taken before node 6060105 was seen, so the figure's
    // kept frame is still 0, below each of its five animations' first: the
    // frames stay and each animation says so.
    static Lines ArchesTakenEarly() {
        return Lines(5, "Error 10000: aAnimation::SetActiveFrame(INT f) -> frame number is too small 0");
    }
    // Each line of a conversation cut short, as a player in a hurry does.
    static void Through(Scenario& s, std::initializer_list<std::int32_t> lines) { Act6Through(s, lines); }
};

}  // namespace

TEST_F(Act6Course, TheWindTrapRouteEndsTheActBackOnTheThirdNodeWhenItIsNotTheLastOfTheThree) {
    Scenario s(*app);
    Act6WindTrapRoute(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(Byte(63116), 3);
    EXPECT_EQ(Byte(63104), 2);
    EXPECT_FALSE(app->BagIsIn(kWindTrap));
    EXPECT_EQ(Byte(99800), 32);
    EXPECT_EQ(Byte(99801), 0);
    EXPECT_EQ(Node(), 6060103);
    EXPECT_EQ(Take(), ArchesTakenEarly());
}

TEST_F(Act6Course, FinishedLastTheFinaleLeadsToTheDateFruitAndEpisodeThree) {
    SetByte(99800, 8 | 16);
    Scenario s(*app);
    Act6WindTrapRoute(s);
    EXPECT_EQ(Byte(99801), 1);
    Act6Finale(s);
    EXPECT_EQ(Byte(99813), 3);
    EXPECT_EQ(CloseUp(), 60041);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(Take(), ArchesTakenEarly());
    // Timer 1's two seconds.
    s.Wait(2100);
    app->TimerTickEvent(1);
    EXPECT_EQ(Dump()["episode"], 3);
    EXPECT_EQ(app->GetSpace(), 3);
    // Act 3 registers the fruit; until its objects are joined the bag
    // refuses it.
    if (app->GetObj(kDateFruit)) EXPECT_TRUE(app->BagIsIn(kDateFruit));
}
