// Act 8 played through in-process on the registered world, from the start
// point the tour map opens the act with: each click, bag use, keyword and
// dialogue end handed to the application in the order a player meets them,
// the dialogues' ends as the sound system reports them and the timers on the
// virtual clock. The rags and the stick open scene 2, its two conversations
// close it, the partner takes the Prayer Mat and the last keyword turns the
// tour map; finished last of the three acts, the way back plays the closing
// chain to the Date Fruit and episode 3.
#include <gtest/gtest.h>

#include <initializer_list>

#include "tests/scripts/Act8ScriptTest.h"

namespace {

class Act8Course : public Act8Script {
protected:
    // Each dialogue of a chain ended in turn, each from a silent start so
    // that the next one starting stops nothing.
    void Through(std::initializer_list<std::int32_t> dialogues) {
        for (const std::int32_t d : dialogues) {
            Quiet();
            Ended(d);
        }
        Quiet();
    }
    // A keyword chosen in box 6, whose dialogue the box then plays.
    void Keyword(std::int32_t keyword) {
        app->A08KeywordChosen(keyword);
        Quiet();
    }
    void Use(std::int32_t item, std::int32_t object, std::int32_t node) {
        Hold(item);
        Quiet();
        ClickRot(object, 0, node);
    }

    // From the opening to scene 2: the rags' scene, the partner's first
    // talk, the pieces, the well and the bag, the rag on the lower spot, the
    // stick on the upper one and the keywords of box 8000.
    void ToSceneTwo() {
        Through({84001, 84002, 84003, 84004});
        ASSERT_EQ(Node(), 8080104);
        ClickRot(82138, 0, 8080103);
        ASSERT_EQ(CloseUp(), 81034);
        Through({84011, 84012, 84013, 84014, 84015, 84016});
        ASSERT_EQ(Node(), 8080103);
        for (const std::int32_t id : {kEmptyBucket, kRag, kSoap}) ASSERT_EQ(On(id), Ids{0}) << id;
        ClickRot(kRag, 0, 8080103);
        ClickRot(kEmptyBucket, 0, 8080102);
        ClickRot(kSoap, 0, 8080102);
        Use(kEmptyBucket, 82010, 8080102);
        app->BagUseEvent(kFullBucket, kRag);
        app->BagUseEvent(kSoap, kWetRag);
        app->BagUseEvent(kFullBucket, kSoapedRag);
        ASSERT_TRUE(app->BagIsIn(kWetSoapedRag));
        Use(kWetSoapedRag, 82005, 8080103);
        ASSERT_EQ(CloseUp(), 81028);
        Through({84020});
        Use(kNormalStick, 82004, 8080103);
        ASSERT_EQ(CloseUp(), 81034);
        Through({84024, 84025, 84026, 84027});
        ASSERT_EQ(Byte(80001), 1);
        ASSERT_EQ(CloseUp(), 81055);
        // One keyword that leads nowhere, then the one that opens scene 2.
        ClickPuz(82115, 0, 81055);
        Keyword(84028);
        Through({84028, 84029});
        ASSERT_EQ(CloseUp(), 81055);
        ClickPuz(82115, 0, 81055);
        Keyword(84034);
        Through({84034, 84035, 84036, 84037});
    }

    // Scene 2's two conversations, then its close by timers 1 and 2.
    void SceneTwo() {
        ClickRot(82021, 0, 8080203);
        Through({84042, 84043});
        ASSERT_EQ(Byte(80002), 1);
        ClickRot(82135, 0, 8080204);
        ASSERT_EQ(CloseUp(), 81058);
        ClickPuz(82116, 0, 81058);
        Keyword(84053);
        Through({84053, 84054, 84055, 84056});
        ASSERT_TRUE(Running(1));
        Ticks(9500);
        ASSERT_EQ(CloseUp(), 81020);
        Through({84044});
        ASSERT_EQ(Node(), 8080204);
    }
};

}  // namespace

TEST_F(Act8Course, TheRagsAndTheStickOpenSceneTwoWithItsNoisesAndTheSceneOnePiecesGone) {
    ToSceneTwo();
    EXPECT_EQ(Byte(80001), 2);
    EXPECT_EQ(Node(), 8080204);
    EXPECT_TRUE(Running(5));
    EXPECT_TRUE(Running(6));
    for (const std::int32_t id : {kEmptyBucket, kRag, kSoap, kFullBucket, kWetRag, kSoapedRag, kWetSoapedRag})
        EXPECT_FALSE(app->BagIsIn(id)) << id;
    EXPECT_EQ(On(82116), Ids{0});
    EXPECT_EQ(On(90215), Ids{0});
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act8Course, NotFinishedLastThePrayerMatAndTheLastKeywordEndTheActAtTheTourMap) {
    app->BagAdd(kPrayerMat);
    ToSceneTwo();
    SceneTwo();
    EXPECT_EQ(Shown(82135), Ids{});
    EXPECT_EQ(On(82020), Ids{});
    EXPECT_EQ(On(82021), Ids{});

    // Back to scene 1 through node 8080201's exit: the noises stop.
    app->MovLeaveEvent(8080201, 8080103, 0, 0, 0);
    EXPECT_FALSE(Running(5));
    EXPECT_FALSE(Running(6));
    app->RotSetAct(8080103, 1, 1);

    Quiet();
    ClickRot(82138, 0, 8080103);
    EXPECT_EQ(Byte(80001), 3);
    Through({84059, 84060});
    EXPECT_EQ(CloseUp(), 81055);
    // Nothing to choose until the mat is given.
    Calls();
    ClickPuz(82115, 0, 81055);
    EXPECT_EQ(DidNoRests(), Lines{});
    Hold(kPrayerMat);
    ClickPuz(82115, 0, 81055);
    EXPECT_EQ(Byte(80004), 1);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(CloseUp(), 81008);
    Quiet();
    Ended(84061);
    EXPECT_FALSE(app->BagIsIn(kPrayerMat));
    EXPECT_EQ(On(90218), Ids{0});
    Through({84062, 84063, 84064});
    EXPECT_EQ(CloseUp(), 81055);
    Calls();
    ClickPuz(82115, 0, 81055);
    EXPECT_EQ(DidNoRests(), Lines{Box(6150)});
    Keyword(84075);
    Through({84075, 84076, 84077, 84078});
    EXPECT_EQ(Byte(80001), 4);
    EXPECT_EQ(Node(), 8080103);
    EXPECT_EQ(On(90218), Ids{0});
    EXPECT_EQ(On(90219), Ids{0});
    for (const std::int32_t id : {90214, 90215, 90216, 90217}) EXPECT_EQ(On(id), Ids{}) << id;
    EXPECT_EQ(Byte(99800) & 16, 0);

    ClickRot(82133, 0, 8080104);
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(CloseUp(), 99912);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act8Course, FinishedLastTheWayBackPlaysTheClosingChainToTheDateFruitAndEpisodeThree) {
    SetByte(99800, 8 | 32);
    ToSceneTwo();
    // The partner's first talk waited for 84016 to unlock, and went on.
    EXPECT_EQ(Byte(80001), 2);
    SceneTwo();
    // Through scene 2 to node 8080201, whose hot spot leads back.
    app->MovLeaveEvent(8080204, 8080202, 0, 0, 0);
    app->MovLeaveEvent(8080202, 8080201, 0, 0, 0);
    // Scene 2 was opened with its noises running: walking to its entrance
    // starts them again, which the timers refuse, keeping their first start.
    EXPECT_EQ(Take(), (Lines{"Error 10000: aTimer::StartTimer -> Timer with that ID already started 5",
                             "Error 10000: aTimer::StartTimer -> Timer with that ID already started 6"}));
    EXPECT_TRUE(Running(5));
    EXPECT_TRUE(Running(6));
    app->RotSetAct(8080201, 1, 1);
    Quiet();
    ClickRot(82022, 0, 8080201);
    EXPECT_EQ(Byte(99800), 8 | 16 | 32);
    EXPECT_EQ(Byte(99801), 1);
    EXPECT_EQ(CloseUp(), 81022);
    Through({89000, 89001, 89002, 89003, 89004, 89005, 89006});
    EXPECT_EQ(CloseUp(), 81056);

    // Box 8170 until both topics were heard, then 8171.
    Calls();
    ClickPuz(82134, 0, 81056);
    EXPECT_EQ(DidNoRests(), Lines{Box(8170)});
    Keyword(89007);
    Through({89007, 89008, 89009, 89010});
    ClickPuz(82134, 0, 81056);
    Keyword(89011);
    Through({89011, 89012, 89013, 89014});
    EXPECT_EQ(Byte(99813), 3);
    Calls();
    ClickPuz(82134, 0, 81056);
    EXPECT_EQ(DidNoRests(), Lines{Box(8171)});
    Keyword(89015);
    Through({89015, 89016, 89017, 89018});
    EXPECT_EQ(CloseUp(), 81060);
    EXPECT_TRUE(Running(0));
    EXPECT_EQ(Take(), Lines{});

    Ticks(2500);
    EXPECT_EQ(Dump()["episode"], 3);
    EXPECT_EQ(app->GetSpace(), 3);
    EXPECT_TRUE(app->BagIsIn(kDateFruit));
}
