// Start points and a fix-up against call lists written out by hand, step by
// step, from the game's own start-point tables: not against the tables the
// scripts play, so a slip in a row (a wrong id, a step left out, two steps
// swapped, a fix-up run at the wrong place) shows here. They run on the
// placeholder tree, where every act's files are there; the results are left
// out of the comparison for the acts whose objects are not registered yet,
// and must all be successes for the acts that are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/StartPointInstall.h"

namespace {

using Lines = std::vector<std::string>;

// "Call(args) -> result" without its result.
std::string CallOnly(const std::string& line) {
    const std::size_t arrow = line.rfind(" -> ");
    return arrow == std::string::npos ? line : line.substr(0, arrow);
}

Lines CallsOnly(const Lines& lines) {
    Lines out;
    for (const std::string& line : lines) out.push_back(CallOnly(line));
    return out;
}

// The calls whose result is other than 1 (a call without a result counts as
// done).
Lines NotDone(const Lines& lines) {
    Lines out;
    for (const std::string& line : lines) {
        const std::size_t arrow = line.rfind(" -> ");
        if (arrow != std::string::npos && line.substr(arrow + 4) != "1") out.push_back(line);
    }
    return out;
}

class StartPointTrace : public StartPointInstall {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOnSampleTree()); }
};

}  // namespace

// Act 10 from the tour map: fifteen objects shown one by one in ascending
// order, one object's hot spots on, the view turned before the node is
// entered.
TEST_F(StartPointTrace, EpisodeFiveOneOpensActTen) {
    Fresh();
    app->LoadSave(5, 1);
    const Lines calls = Calls();
    EXPECT_EQ(CallsOnly(calls), (Lines{
                                    "SetSpace(10)",
                                    "SouStoAll(1024)",
                                    "TimStoAll()",
                                    "ObjPreSho(101001)",
                                    "ObjPreSho(101002)",
                                    "ObjPreSho(101003)",
                                    "ObjPreSho(101004)",
                                    "ObjPreSho(101005)",
                                    "ObjPreSho(101006)",
                                    "ObjPreSho(101007)",
                                    "ObjPreSho(101008)",
                                    "ObjPreSho(101009)",
                                    "ObjPreSho(101010)",
                                    "ObjPreSho(101011)",
                                    "ObjPreSho(101012)",
                                    "ObjPreSho(101013)",
                                    "ObjPreSho(101014)",
                                    "ObjPreSho(101015)",
                                    "ObjSetAccOn(101016)",
                                    "RotSetAlp(10100102, 180)",
                                    "RotSetAct(10100102, 1, 1)",
                                }));
    EXPECT_EQ(NotDone(calls), Lines{});
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(app->GetActRotId(), 10100102);
}

// Act 5 with five items put into an emptied bag in their order, and the
// keyword box hidden before the close-up comes up.
TEST_F(StartPointTrace, EpisodeSixSixClosesTheKeywordBoxBeforeTheCloseUp) {
    Fresh();
    // The box open over the overlay, as a conversation leaves it.
    ASSERT_TRUE(app->BoxShow(6, 1, 2000, 100, 100));
    Calls();
    Take();
    app->LoadSave(6, 6);
    const Lines calls = Calls();
    EXPECT_EQ(CallsOnly(calls), (Lines{
                                    "SetSpace(5)",
                                    "SouStoAll(1024)",
                                    "TimStoAll()",
                                    "BagRemAll()",
                                    "BagAdd(50011)",
                                    "BagAdd(50012)",
                                    "BagAdd(50010)",
                                    "BagAdd(50009)",
                                    "BagAdd(50008)",
                                    "BoxHide(6, 1)",
                                    "PuzSetAct(50001, 1, 1)",
                                    "SouPla(38309, 1)",
                                }));
    EXPECT_EQ(NotDone(calls), Lines{});
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(app->GetActPuzId(), 50001);
}

// The fix-up runs between the stop of the sounds and the stop of the
// timers; the node's first exit goes on after it.
TEST_F(StartPointTrace, EpisodeThreeEightRunsItsFixUpBetweenTheStops) {
    Fresh();
    app->LoadSave(3, 8);
    EXPECT_EQ(CallsOnly(Calls()), (Lines{
                                      "SetSpace(3)",
                                      "SouStoAll(1024)",
                                      "GameUserCallTHREE(3053)",
                                      "ObjPreSho(35009, 1)",
                                      "ObjSetAccRanOff(35009, 2, 4)",
                                      "ObjSetAccRanOn(35005, 2, 4)",
                                      "RotSetMovRanOff(3030501, 2, 2)",
                                      "ObjPreSho(35017)",
                                      "ObjPreSho(35015)",
                                      "ObjPreSho(35001)",
                                      "ObjPreSho(35000)",
                                      "ObjPreSho(35002)",
                                      "ObjPreSho(35004)",
                                      "ObjPreSho(39997, 0)",
                                      "ObjSetAccOff(39997)",
                                      "ObjSetAccRanOff(39998, 1, 1)",
                                      "ObjSetAccOn(35001)",
                                      "ObjSetAccOn(35000)",
                                      "ObjSetAccOn(35002)",
                                      "ObjSetAccOn(35004)",
                                      "ObjSetAccOn(35007)",
                                      "TimStoAll()",
                                      "RotSetMovRanOn(3030501, 0, 0)",
                                      "ObjSetAccOff(35010)",
                                      "PuzSetAct(35106, 1, 1)",
                                      "SouPla(33034, 1)",
                                  }));
}

// Back into act 3 with one item in the bag: two ranges of one object's hot
// spots, off before on.
TEST_F(StartPointTrace, EpisodeFourThirtyOneSwitchesARangeOffBeforeOneOn) {
    Fresh();
    app->LoadSave(4, 31);
    EXPECT_EQ(CallsOnly(Calls()), (Lines{
                                      "SetSpace(3)",
                                      "SouStoAll(1024)",
                                      "TimStoAll()",
                                      "ObjPreSho(33000)",
                                      "BagAdd(30102)",
                                      "ObjSetAccRanOff(39996, 3, 4)",
                                      "ObjSetAccRanOn(39996, 18, 18)",
                                      "PuzSetAct(31002, 1, 1)",
                                      "SouPla(30210, 1)",
                                  }));
}

// The fix-up opens act 3 itself: the music starts before the objects are
// shown, twelve presentations of 33003 are hidden one by one, the view is
// set and the cinema comes last; no location is entered.
TEST_F(StartPointTrace, FixUpTwo305OpensActThreeAndEndsOnItsCinema) {
    Fresh();
    app->GameUserCallTWO(305);
    EXPECT_EQ(CallsOnly(Calls()), (Lines{
                                      "SetSpace(3)",
                                      "SouStoAll(1024)",
                                      "TimStoAll()",
                                      "SouPla(39401, 2)",
                                      "ObjPreSho(35001)",
                                      "ObjPreSho(35000)",
                                      "ObjPreSho(35002)",
                                      "ObjPreSho(35004)",
                                      "ObjPreSho(39997, 0)",
                                      "ObjPreSho(34000)",
                                      "ObjPreSho(33003)",
                                      "ObjPreHid(33003, 0)",
                                      "ObjPreHid(33003, 1)",
                                      "ObjPreHid(33003, 9)",
                                      "ObjPreHid(33003, 10)",
                                      "ObjPreHid(33003, 11)",
                                      "ObjPreHid(33003, 12)",
                                      "ObjPreHid(33003, 13)",
                                      "ObjPreHid(33003, 14)",
                                      "ObjPreHid(33003, 15)",
                                      "ObjPreHid(33003, 16)",
                                      "ObjPreHid(33003, 20)",
                                      "ObjPreHid(33003, 21)",
                                      "RotSetAlp(3030501, 180)",
                                      "ObjPreSho(39999)",
                                      "ObjPreSho(35019)",
                                      "CinPla(\"A03S04S05_AN024\", 0)",
                                  }));
    EXPECT_EQ(app->GetActPuzId(), 0);
    EXPECT_EQ(app->GetActRotId(), 0);
}
