// The variable and timer rows with their members present, and the story-event
// list kept in byte variables.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/world/script/ScriptRowsFixture.h"
#include "world/script/aTimer.h"
#include "world/script/aVar.h"

using namespace script_rows;

namespace {

constexpr std::uint32_t kFirst = 95000;
constexpr std::uint32_t kStoryLast = 98017;
constexpr std::uint32_t kStoryShown = 98016;

// The store as the system space's definition leaves it for a new game: the
// 62 entries and 98016 to 98018, all 0.
class StoryList : public ScriptRows {
protected:
    StoryList() {
        Access::Var(*app) = new aVar;
        for (std::uint32_t i = 0; i < 62; ++i) app->VarDefByte(kFirst + i, 0);
        for (std::uint32_t id = 98016; id <= 98018; ++id) app->VarDefByte(id, 0);
        errors.Clear();
    }
    std::int32_t Signed(std::uint32_t id) { return static_cast<std::int8_t>(app->VarGetByte(id)); }
    void SetSigned(std::uint32_t id, std::int32_t v) { app->VarSetByte(id, static_cast<std::uint8_t>(v)); }
};

}  // namespace

TEST_F(StoryList, ANewGameListGrowsByDistinctValues) {
    app->VarLisAdd(30);
    EXPECT_EQ(Signed(kStoryLast), 1);
    EXPECT_EQ(Signed(kFirst + 1), 30);
    EXPECT_EQ(Signed(kStoryShown), 1);
    // A repeat, and 0, the first entry of a new game, change nothing.
    SetSigned(kStoryShown, 0);
    app->VarLisAdd(30);
    app->VarLisAdd(0);
    EXPECT_EQ(Signed(kStoryLast), 1);
    EXPECT_EQ(Signed(kStoryShown), 0);
    app->VarLisAdd(44);
    EXPECT_EQ(Signed(kStoryLast), 2);
    EXPECT_EQ(Signed(kFirst + 2), 44);
    EXPECT_EQ(Signed(kStoryShown), 2);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(StoryList, ValuesCompareAsTheSignedBytesStored) {
    SetSigned(kStoryLast, 1);
    SetSigned(kFirst + 1, -56);  // stored as 200
    app->VarLisAdd(-56);
    EXPECT_EQ(Signed(kStoryLast), 1);
    // 200 is not the signed -56 that the entry reads as.
    app->VarLisAdd(200);
    EXPECT_EQ(Signed(kStoryLast), 2);
    EXPECT_EQ(app->VarGetByte(kFirst + 2), 200);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(StoryList, AnEmptyListStartsAtIndexZero) {
    SetSigned(kStoryLast, -1);
    SetSigned(kFirst, 9);
    app->VarLisAdd(5);
    EXPECT_EQ(Signed(kStoryLast), 0);
    EXPECT_EQ(Signed(kFirst), 5);
    EXPECT_EQ(Signed(kStoryShown), 0);
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(StoryList, BeyondItsVariablesTheIndexStillRisesAndTheStoreRefusesTheEntry) {
    SetSigned(kStoryLast, 61);
    app->VarLisAdd(44);
    EXPECT_EQ(Signed(kStoryLast), 62);
    EXPECT_EQ(Signed(kStoryShown), 62);
    EXPECT_EQ(errors.Lines(), Lines{Line("aVar::VarSetByte -> ID does not exist -> ", kFirst + 62)});
}

TEST_F(StoryList, AnIndexThatWouldLeaveZeroTo127ChangesNothing) {
    // At 127 the scan reads the undefined entries 62 to 127 first, as the
    // game does; the raise to 128 would wrap to -128, so it is refused.
    SetSigned(kStoryLast, 127);
    SetSigned(kStoryShown, 7);
    app->VarLisAdd(33);
    Lines expected;
    for (std::uint32_t id = kFirst + 62; id <= kFirst + 127; ++id)
        expected.push_back(Line("aVar::VarGetByte -> ID does not exist -> ", id));
    expected.push_back(Line("aApplication::VarLisAdd -> Index out of range -> ", 127));
    EXPECT_EQ(errors.Lines(), expected);
    EXPECT_EQ(Signed(kStoryLast), 127);
    EXPECT_EQ(Signed(kStoryShown), 7);

    // A value listed below the undefined entries is found before them.
    errors.Clear();
    SetSigned(kFirst + 10, 40);
    app->VarLisAdd(40);
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(Signed(kStoryLast), 127);

    // Below -1 the scan is skipped and the raise stays negative: refused
    // with the index as it is.
    errors.Clear();
    SetSigned(kStoryLast, -5);
    SetSigned(kStoryShown, 3);
    app->VarLisAdd(9);
    EXPECT_EQ(errors.Lines(), Lines{Line("aApplication::VarLisAdd -> Index out of range -> ", -5)});
    EXPECT_EQ(Signed(kStoryLast), -5);
    EXPECT_EQ(Signed(kStoryShown), 3);
}

TEST_F(StoryList, EveryTypeForwardsToTheStore) {
    EXPECT_TRUE(app->VarDefWord(1, -300));
    EXPECT_TRUE(app->VarSetWord(1, -301));
    EXPECT_EQ(app->VarGetWord(1), -301);
    EXPECT_TRUE(app->VarDefDwrd(1, 70000));
    EXPECT_TRUE(app->VarSetDwrd(1, -70000));
    EXPECT_EQ(app->VarGetDwrd(1), -70000);
    EXPECT_TRUE(app->VarDefFloa(1, 1.5f));
    EXPECT_TRUE(app->VarSetFloa(1, -2.25f));
    EXPECT_EQ(app->VarGetFloa(1), -2.25f);
    EXPECT_FALSE(app->VarDefByte(kStoryLast, 4));
    EXPECT_EQ(errors.Lines(), Lines{Line("aVar::VarDefByte -> ID already exist -> ", kStoryLast)});
    EXPECT_TRUE(app->VarRemAll());
    errors.Clear();
    EXPECT_EQ(app->VarGetWord(1), 0);
    EXPECT_FALSE(app->VarSetByte(kStoryLast, 1));
    EXPECT_EQ(errors.Lines(), (Lines{Line("aVar::VarGetWord -> ID does not exist -> ", 1),
                                     Line("aVar::VarSetByte -> ID does not exist -> ", kStoryLast)}));
}

TEST_F(ScriptRows, ARunningTimerIsNotStartedAgain) {
    Access::Timer(*app) = new aTimer(p.window);
    EXPECT_TRUE(app->TimSta(5, 100));
    EXPECT_FALSE(app->TimSta(5, 200));
    EXPECT_EQ(errors.Lines(), Lines{Line("aTimer::StartTimer -> Timer with that ID already started", 5)});
    ASSERT_NE(Access::Timer(*app)->GetTimerHandler(5), nullptr);
    EXPECT_EQ(Access::Timer(*app)->GetTimerHandler(5)->GetInterval(), 100u);
    EXPECT_TRUE(app->TimIsOn(5));
    EXPECT_TRUE(app->TimSta(6, 50));
    EXPECT_TRUE(app->TimSto(5));
    EXPECT_FALSE(app->TimIsOn(5));
    // A timer that does not run: false, quietly.
    errors.Clear();
    EXPECT_FALSE(app->TimSto(5));
    EXPECT_TRUE(app->TimStoAll());
    EXPECT_FALSE(app->TimIsOn(6));
    EXPECT_EQ(errors.Lines(), Lines{});
}
