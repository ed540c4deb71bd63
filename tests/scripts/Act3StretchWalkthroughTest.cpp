// Act 3's stretches that only another act leads into, walked through by the
// built program: a quick save taken by the builder's game right after the
// start point that enters the stretch, loaded through the program's load
// screen, then the player's steps to where act 3 hands the story on, each
// way written as a replay by the walkthrough builder and judged by the
// state dump and the error log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/scripts/StateDumpReads.h"
#include "tests/support/QuickSaveWalkthrough.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScenarioAct3.h"
#include "world/app/aApplication.h"

namespace {

using Json = nlohmann::json;

class Act3Stretch : public QuickSaveWalkthrough {
protected:
    explicit Act3Stretch(std::int32_t index)
        : QuickSaveWalkthrough("tests/scripts/Act3StretchWalkthroughTest.cpp",
                               "A quick save taken right after act 3's start point (3, " + std::to_string(index) + ")"),
          index_(index) {}

    // The start point as the act that leads into it runs it, then the
    // quick save, loaded in-process as the program will load it.
    void AfterTheStartPoint() {
        app->SetEpizode(3, index_);
        for (int k = 0; k < 4 && app->GetMode() == 4; ++k) app->LoadGame(app->GetSpace(), app->GetJumpCode());
        ASSERT_EQ(app->GetSpace(), 3);
        ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
        ASSERT_EQ(app->GetSpace(), 3);
        Take();
    }

private:
    std::int32_t index_;
};

template <std::int32_t Index>
class Act3StretchFrom : public Act3Stretch {
protected:
    Act3StretchFrom() : Act3Stretch(Index) {}
};

using Act3FromActEightsEnd = Act3StretchFrom<9>;
using Act3FromTheMapToTheWriting = Act3StretchFrom<8>;
using Act3FromActFoursHandle = Act3StretchFrom<10>;
using Act3FromActFivesKeyword = Act3StretchFrom<14>;
using Act3FromTheTourMapsMenu = Act3StretchFrom<17>;
using Act3FromActNinesEnd = Act3StretchFrom<99>;

// The hot spots of `id` switched on (the dump leaves out an object that
// shows nothing and has nothing on).
Json AreasOf(const Json& dump, std::int32_t id) {
    const Json o = ObjectOf(dump, id);
    return o.is_null() ? Json::array() : o["areas"];
}

bool Has(const std::vector<std::int32_t>& list, std::int32_t id) {
    for (const std::int32_t v : list)
        if (v == id) return true;
    return false;
}

void Cut(Scenario& s, std::initializer_list<std::int32_t> lines) {
    for (const std::int32_t line : lines) s.Escape(line);
}

}  // namespace

// Act 9's end enters (3, 99): the closing conversation on close-up 32017,
// its last line's cinema, the closing slides and game jump 303 to the main
// menu, whose delete finds no automatic save.
TEST_F(Act3FromActNinesEnd, TheClosingConversationEndsInTheSlidesAndTheMainMenu) {
    ASSERT_NO_FATAL_FAILURE(AfterTheStartPoint());
    ASSERT_EQ(app->GetActPuzId(), 32017);
    Scenario s(*app);
    s.Note("the closing conversation, cut line by line");
    Cut(s, {32900, 32901, 32902, 32903, 32904, 32905, 32906, 32907, 32908});
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetActPuzId(), 90000);
    Take();

    const WalkthroughResult r =
        RunFromTheSave("A03ClosingToTheSlides", "Act 3's closing conversation, the slides and the main menu.", s);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["space"], 100);
    EXPECT_EQ(r.dump["closeup"], 90000);
    EXPECT_EQ(r.dump["dialogue"], nullptr);
    EXPECT_EQ(r.dump["cinemas"], Json::array({"A03S02_AN107"}));
    const std::vector<std::string> log = WalkthroughLogLines(r.errlog);
    ASSERT_EQ(log.size(), 1u) << r.errlog;
    EXPECT_TRUE(log[0].starts_with("Error 10000: aFileDelete::Can not Delete File ->  ")) << log[0];
    EXPECT_TRUE(log[0].ends_with("SaveGame.ors")) << log[0];
}

// The tour map's menu enters (3, 17) with the map's places on: line 33322
// on close-up 31000, then 33323 on 31001, whose end leaves the map offering
// 90218 alone and opens it.
TEST_F(Act3FromTheTourMapsMenu, TheLastLineOpensTheTourMapWithItsLastPlace) {
    for (const std::int32_t place : {90214, 90215, 90216, 90217, 90219}) app->ObjSetAccOn(place);
    ASSERT_NO_FATAL_FAILURE(AfterTheStartPoint());
    ASSERT_EQ(app->GetActPuzId(), 31000);
    Scenario s(*app);
    s.Note("the two lines of scene 1");
    Cut(s, {33322, 33323});
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(app->GetActPuzId(), 99912);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r =
        RunFromTheSave("A03LastPlaceOnTheTourMap", "Act 3's two lines after the tour map's menu, back to the map.", s);
    ASSERT_TRUE(r.Usable());
    const Json& d = r.dump;
    EXPECT_EQ(d["space"], 100);
    EXPECT_EQ(d["closeup"], 99912);
    EXPECT_EQ(d["dialogue"], nullptr);
    EXPECT_NE(AreasOf(d, 90218), Json::array());
    for (const std::int32_t place : {90214, 90215, 90216, 90217, 90219})
        EXPECT_EQ(AreasOf(d, place), Json::array()) << place;
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 4's handle enters (3, 10): the conversation from line 33300 on
// close-up 33312 through its two cinemas to the map close-up 39998.
TEST_F(Act3FromActFoursHandle, TheConversationEndsOnTheMap) {
    ASSERT_NO_FATAL_FAILURE(AfterTheStartPoint());
    ASSERT_EQ(app->GetActPuzId(), 33312);
    Scenario s(*app);
    Act3AfterTheHandle(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetActPuzId(), 39998);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r =
        RunFromTheSave("A03AfterTheHandle", "Act 3's conversation after act 4's handle, to the map.", s);
    ASSERT_TRUE(r.Usable());
    const Json& d = r.dump;
    EXPECT_EQ(d["space"], 3);
    EXPECT_EQ(d["closeup"], 39998);
    EXPECT_EQ(d["dialogue"], nullptr);
    EXPECT_EQ(d["cinemas"], Json::array({"A03S03_AN082", "A03S03_AN083"}));
    EXPECT_TRUE(Has(Story(d), 47));
    // The pointer rests at (320, 240), on the corridor's place, whose hot
    // spots the conversation leaves off: the map lights no mark.
    EXPECT_EQ(ObjectOf(d, 39993)["shown"], nullptr);
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 5's keyword enters (3, 14): its conversation ends on node 3030813
// with the travel object's way to the trial; the map's hot spot 14 starts
// (3, 15), the trial's three questions asked through the partner's keyword
// box, and the third's answer, line 33221, hands over to act 9's (2, 4).
TEST_F(Act3FromActFivesKeyword, TheTrialsThreeQuestionsHandOverToActNine) {
    ASSERT_NO_FATAL_FAILURE(AfterTheStartPoint());
    ASSERT_EQ(app->GetActPuzId(), 38382);
    Scenario s(*app);
    s.Note("the conversation after act 5's keyword");
    Cut(s, {38324, 38325, 38326, 38327});
    EXPECT_EQ(app->GetActRotId(), 3030813);
    Act3ToTheTrial(s);
    EXPECT_EQ(app->GetActPuzId(), 33211);
    Act3TheTrialsQuestions(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 9);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r = RunFromTheSave(
        "A03TrialToActNine", "Act 3 after act 5's keyword: by the map to the trial, its three questions, act 9.", s);
    ASSERT_TRUE(r.Usable());
    const Json& d = r.dump;
    EXPECT_EQ(d["space"], 9);
    EXPECT_EQ(d["episode"], 2);
    EXPECT_EQ(Byte(d, "33000"), 3);
    const std::vector<std::int32_t> story = Story(d);
    EXPECT_TRUE(Has(story, 53));
    EXPECT_TRUE(Has(story, 54));
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// Act 8's end enters (3, 9) with the Date Fruit in the bag: line 30210 on
// close-up 31002 ends on 31707, whose keyword box leads through line 30217
// (the fruit given again, which the bag holds once) to close-up 31718;
// there keyword 30227 leads out to scene 3, where the knife is taken and
// held on the fruit: the date's conversation ends on the map 39999, with
// the ways to scenes 3 and 4 open again and the way to the writing closed.
TEST_F(Act3FromActEightsEnd, TheKnifeOnTheDateLeadsBackToTheMap) {
    ASSERT_NO_FATAL_FAILURE(AfterTheStartPoint());
    ASSERT_EQ(app->GetActPuzId(), 31002);
    Scenario s(*app);
    s.Note("the welcome, then keyword 30211 and its conversation");
    Cut(s, {30210});
    EXPECT_EQ(app->GetActPuzId(), 31707);
    s.Click(30101, 0);
    s.Keyword(30211);
    Cut(s, {30211, 30212, 30213, 30214, 30215, 30216, 30217, 30218, 30219, 30220});
    EXPECT_EQ(app->GetActPuzId(), 31718);
    s.Note("keyword 30227, which leads to scene 3");
    s.Click(30101, 1);
    s.Keyword(30227);
    Cut(s, {30227, 30228, 30236});
    EXPECT_EQ(app->GetActRotId(), 3030304);
    s.Note("the knife, held on the Date Fruit");
    s.Exit(0);  // node 3030302
    s.Exit(0);  // node 3030301
    s.Click(33001, 0);
    s.Click(33000, 0);
    s.UseOnItem(33000, 30102);
    Cut(s, {30229, 30230, 30231, 30232, 30233, 30234, 30235});
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetActPuzId(), 39999);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r = RunFromTheSave(
        "A03AfterActEight", "Act 3 after act 8's end: the talks of scene 1, the knife on the Date Fruit, the map.", s);
    ASSERT_TRUE(r.Usable());
    const Json& d = r.dump;
    EXPECT_EQ(d["space"], 3);
    EXPECT_EQ(d["closeup"], 39999);
    EXPECT_EQ(d["dialogue"], nullptr);
    EXPECT_EQ(d["bag"]["items"], Json::array());
    EXPECT_EQ(d["cinemas"], Json::array({"A03S03_AN057"}));
    // The map: the ways to scenes 3 and 4 (6, 7 and 4) on again, the way to
    // the writing (18) off.
    const Json map = AreasOf(d, 39996);
    for (const int on : {4, 6, 7}) EXPECT_NE(std::find(map.begin(), map.end(), on), map.end()) << on;
    EXPECT_EQ(std::find(map.begin(), map.end(), 18), map.end()) << map;
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

namespace {

// The writing is reached from act 3's map only after scene 5's parchment,
// whose first look at the writing place (35009) set bit 1 of 35002: the
// save before start point (3, 8) holds the five marks of scene 5 as the
// act's main way leaves them.
constexpr std::uint8_t kSceneFiveMarks = 31;

}  // namespace

// The travel map's hot spot 18 enters (3, 8): the writers' talk, the
// materials gathered and mixed, the three marks with the reed quill, the
// nail heated in its rag and set on the knife's place, and the knife's
// talk, whose line 35314 hands over to act 4's (5, 2).
TEST_F(Act3FromTheMapToTheWriting, TheWritingAndTheKnifeHandOverToActFour) {
    app->VarSetByte(35002, kSceneFiveMarks);
    ASSERT_NO_FATAL_FAILURE(AfterTheStartPoint());
    ASSERT_EQ(app->GetActPuzId(), 35106);
    Scenario s(*app);
    Act3TheWriting(s);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetSpace(), 4);
    EXPECT_EQ(app->GetActRotId(), 4040101);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r = RunFromTheSave(
        "A03WritingToActFour", "Act 3's writing from the travel map: the marks, the heated nail, the knife, act 4.", s);
    ASSERT_TRUE(r.Usable());
    const Json& d = r.dump;
    EXPECT_EQ(d["space"], 4);
    EXPECT_EQ(d["episode"], 5);
    EXPECT_TRUE(d["closeup"].is_null());
    EXPECT_EQ(d["node"]["id"], 4040101);
    EXPECT_EQ(Byte(d, "39995"), 7);
    // The knife given; the cloth, the nail and the pigments spent.
    const std::vector<std::int32_t> bag = d["bag"]["items"];
    for (const std::int32_t item : {35004, 35000, 35001, 35018, 35011, 35014, 35016})
        EXPECT_FALSE(Has(bag, item)) << item;
    EXPECT_EQ(d["cinemas"], Json::array({"A03S04S05_AN058", "A03S04S05_AN060", "A03S04S05_AN061"}));
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// A wrong item on the writing place: the cloth on 35005's first and third
// mark has no row, so it stays in the hand and the marks stay open.
TEST_F(Act3FromTheMapToTheWriting, AWrongItemOnTheMarksStaysHeld) {
    app->VarSetByte(35002, kSceneFiveMarks);
    ASSERT_NO_FATAL_FAILURE(AfterTheStartPoint());
    Scenario s(*app);
    s.Note("the writers' talk");
    Cut(s, {33034, 33035, 33036, 33037});
    s.Click(35000, 0);
    s.Click(35009, 0);
    ASSERT_EQ(app->GetActPuzId(), 35002);
    s.Note("the cloth on the first mark, then on the third");
    s.Use(35000, 35005, 2);
    s.Click(35005, 4);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->VarGetByte(39995), 0);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r =
        RunFromTheSave("A03WrongItemOnTheMarks", "Act 3's writing place: the cloth on two of the marks.", s);
    ASSERT_TRUE(r.Usable());
    const Json& d = r.dump;
    EXPECT_EQ(d["closeup"], 35002);
    EXPECT_EQ(d["bag"]["held"], 35000);
    EXPECT_EQ(Byte(d, "39995"), 0);
    EXPECT_EQ(AreasOf(d, 35005), Json::array({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}
