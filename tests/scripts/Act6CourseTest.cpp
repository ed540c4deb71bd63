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

namespace {

class Act6Course : public Act6Script {
protected:
    // Each line of a conversation cut short, as a player in a hurry does;
    // the chain goes on the same way.
    // The arches are taken before node 6060105 was seen, so the figure's
    // kept frame is still 0, below each of its five animations' first: the
    // frames stay and each animation says so.
    static Lines ArchesTakenEarly() {
        return Lines(5, "Error 10000: aAnimation::SetActiveFrame(INT f) -> frame number is too small 0");
    }
    static void Through(Scenario& s, std::initializer_list<std::int32_t> lines) {
        for (const std::int32_t line : lines) s.Escape(line);
    }

    // From node 6060101 to the exchange that opens scene 2 and on to the
    // crowd at node 6060201, whose talk ends the act's own story.
    void ToTheCrowd(Scenario& s) {
        // The sewing kit, then to 6060103 and the first partner.
        s.Click(61007, 0);
        s.Exit(0);  // 6060102
        s.Click(61003, 0);
        s.Exit(2);  // 6060103
        s.Click(61012, 0);
        s.Click(61011, 0);
        Through(s, {62001, 62002, 62003, 62004, 62005, 62006, 62007, 62008, 62009});
        s.Click(61011, 0);
        s.Keyword(62010);
        Through(s, {62010, 62011, 62012, 62013, 62014});
        EXPECT_EQ(Byte(63116), 3);
        // The second partner at 6060102, and the arches.
        s.Exit(0);  // 6060102
        s.Click(61014, 0);
        Through(s, {62015, 62016});
        s.Click(61017, 0);
        s.Keyword(62028);
        Through(s, {62028, 62029, 62030, 62031});
        s.Click(61002, 0);
        // Hessian 2 at 6060105.
        s.Exit(2);  // 6060103
        s.Exit(1);  // 6060105
        s.Click(61004, 0);
        // The trap, built in the bag and set at 6060104.
        s.UseOnItem(kHessian1, kArches);
        s.UseOnItem(kHessian2, kOneHessian);
        s.UseOnItem(kSewingKit, kTwoHessians);
        EXPECT_TRUE(app->BagIsIn(kWindTrap));
        s.Exit(2);  // 6060104
        s.Use(kWindTrap, 61009, 0);
        EXPECT_EQ(Byte(63116), 2);
        // The second talk and the way to scene 2.
        s.Exit(2);  // 6060103
        s.Click(61012, 0);
        s.Click(61011, 0);
        Through(s, {62032, 62033, 62034});
        s.Click(61011, 0);
        s.Keyword(62045);
        Through(s, {62045, 62046, 62047});
        EXPECT_EQ(CloseUp(), 60034);
        s.Exit(0);  // 6060202
        s.Exit(0);  // 6060201
        s.Click(61040, 0);
        Through(s, {62061});
    }
};

}  // namespace

TEST_F(Act6Course, TheWindTrapRouteEndsTheActBackOnTheThirdNodeWhenItIsNotTheLastOfTheThree) {
    Scenario s(*app);
    ToTheCrowd(s);
    Through(s, {62062});
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(Byte(99800), 32);
    EXPECT_EQ(Byte(99801), 0);
    EXPECT_EQ(Node(), 6060103);
    EXPECT_EQ(Take(), ArchesTakenEarly());
}

TEST_F(Act6Course, FinishedLastTheFinaleLeadsToTheDateFruitAndEpisodeThree) {
    SetByte(99800, 8 | 16);
    Scenario s(*app);
    ToTheCrowd(s);
    Through(s, {62062});
    EXPECT_EQ(Byte(99801), 1);
    Through(s, {69000, 69001, 69002, 69003, 69004, 69005, 69006});
    EXPECT_EQ(CloseUp(), 60040);
    s.Click(61019, 0);
    s.Keyword(69007);
    Through(s, {69007, 69008, 69009, 69010});
    s.Click(61019, 0);
    s.Keyword(69011);
    Through(s, {69011, 69012, 69013, 69014});
    EXPECT_EQ(Byte(99813), 3);
    s.Click(61019, 0);
    s.Keyword(69015);
    Through(s, {69015, 69016, 69017, 69018});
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
