// Act 10's scripts on the registered world and the placeholder tree, from
// the start point that opens the act ((5, 1): node 10100102): the partner
// met once, the keyword box, the way out to the tour map, the keywords'
// screens, the counter through the in-game menu, the slide show, the
// conversation's links, the timers nothing starts and the steps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scripts/SampleTreeScript.h"
#include "world/tools/StateDump.h"

namespace {

using Json = nlohmann::json;

// Drives act 10's scripts on a running world and judges them by the calls they make. SetUp opens
// the act afresh for each test. A test then clicks, ends a sound, picks a keyword or ticks a
// timer, and compares the trace from Did() with an ordered list, so the order of the script's
// calls is checked as well as their content. Calls() before a step keeps the test's own
// preparation out of that list. Places, variables and pictures carry over from step to step within
// a test, and several cases depend on it.
class Act10Script : public SampleTreeScript {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up returns here, so Open() never runs on a world that
        // was not built.
        ASSERT_NO_FATAL_FAILURE(SampleTreeScript::SetUp());
        Open();
    }
    void Open() {
        app->Epizode05Start(5, 1);
        Quiet();
        // Drops what the opening itself logged, so that Faults() later reports only what the test
        // body caused.
        Take();
    }
    void Again() {
        Fresh();
        Open();
    }
    Json Dump() { return Json::parse(StateDumpText(app.get())); }
    bool Running(std::int32_t timer) {
        // The dump is kept in a local: before C++23, a range-for straight over Dump()["timers"]
        // would walk into a temporary already destroyed.
        const Json d = Dump();
        for (const Json& t : d["timers"])
            if (t["id"] == timer) return true;
        return false;
    }
    // The log less the lines of act 3's step sound, which act 3's
    // definition is still to register.
    Lines Faults() {
        // The filter goes by text: a log line with 31200 anywhere in it is left out, whatever else
        // it says.
        Lines out;
        for (const std::string& line : Take())
            if (line.find("31200") == std::string::npos) out.push_back(line);
        return out;
    }
};

}  // namespace

TEST_F(Act10Script, ThePartnerIsMetOnceThenLeadsToTheConversationScreen) {
    EXPECT_EQ(Node(), 10100102);
    ClickRot(101016, 0, 10100103);
    EXPECT_EQ(Did(), (Lines{"VarSetByte(105003, 1)", "PuzSetAct(104001, 1, 1)", "ObjPreSho(101024, 1)",
                            "SouPla(103001, 1)"}));
    // The trace shows only that SouPla was called; the dump shows that 103001 is really the
    // current dialogue.
    EXPECT_EQ(Dump()["dialogue"], 103001);
    Quiet();
    // Back to the node from close-up 104001. The test sets nothing else between the two clicks, so
    // the different answer to the second comes from what the first left behind, such as byte
    // 105003 at 1.
    app->RotSetAct(10100103, 1, 1);
    Calls();
    ClickRot(101016, 0, 10100103);
    EXPECT_EQ(Did(), Lines{"PuzSetAct(104012, 1, 1)"});
    EXPECT_EQ(CloseUp(), 104012);
    // An item in the hand is only dropped, on every object of the act.
    for (const std::int32_t object : {101016, 101019, 101020, 101021}) {
        SCOPED_TRACE(object);
        // Filled again on each pass, because the click before has emptied the hand.
        Hold(70043);
        ClickRot(object, 0, 10100103);
        EXPECT_EQ(Did(), Lines{"BagRelHel()"});
        EXPECT_EQ(Held(), 0);
    }
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act10Script, TheOtherObjectsOpenTheBoxLeaveTheScreenAndLeaveTheAct) {
    app->PuzSetAct(104012, 1, 1);
    // The box is expected 20 left of the pointer and 16 above it: 200 - 20 = 180 and 300 - 16 =
    // 284. The pointer therefore has to be placed before the click.
    app->MouseMoveEvent(200, 300, 200, 300);
    Calls();
    ClickPuz(101020, 0, 104012);
    EXPECT_EQ(Did(), Lines{"BoxShow(6, 1, 3000, 180, 284)"});
    app->PuzSetAct(104002, 1, 1);
    Calls();
    ClickPuz(101021, 0, 104002);
    EXPECT_EQ(Did(), Lines{"RotSetAct(10100103, 1, 1)"});
    EXPECT_EQ(Node(), 10100103);
    // The way out is open from the start, at any of its three nodes.
    EXPECT_EQ(On(101019), (Ids{0, 1, 2}));
    ClickRot(101019, 2, 10100104);
    EXPECT_EQ(Did(), (Lines{"ObjSetAccOn(90216)", "SetSpaceSoft(100)", "SysCom(0)"}));
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(CloseUp(), 99912);
    EXPECT_EQ(On(90216), Ids{0});
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act10Script, EachKeywordHidesTheBoxAndSetsTheScreenForItsDialogue) {
    struct Case {
        std::int32_t keyword;
        std::vector<std::string> did;
        std::int32_t closeUp;
    };
    const Case cases[] = {
        {103003, {"BoxHide(6, 1)", "PuzSetAct(104001, 1, 1)"}, 104001},
        {103009,
         {"BoxHide(6, 1)", "PuzSetAct(104010, 1, 1)", "ObjPreSho(101018, 3)", "ObjPreSho(101018, 4)",
          "ObjPreSho(101018, 5)"},
         104010},
        {103022,
         {"BoxHide(6, 1)", "PuzSetAct(104010, 1, 1)", "ObjPreSho(101018, 3)", "ObjPreSho(101018, 4)",
          "ObjPreSho(101018, 5)"},
         104010},
        {103011, {"BoxHide(6, 1)", "PuzSetAct(104003, 1, 1)"}, 104003},
        {103024, {"BoxHide(6, 1)", "PuzSetAct(104003, 1, 1)"}, 104003},
        {103020, {"BoxHide(6, 1)", "ObjPreSho(101024, 1)", "PuzSetAct(104001, 1, 1)"}, 104001},
        {103026, {"BoxHide(6, 1)", "ObjPreSho(101024, 1)", "PuzSetAct(104001, 1, 1)"}, 104001},
        {103029, {"BoxHide(6, 1)", "ObjPreSho(101024, 1)", "PuzSetAct(104001, 1, 1)"}, 104001},
        {103004, {"BoxHide(6, 1)"}, 104012},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        // Each case starts from 104012, so a keyword that opens no screen, such as 103004, is seen
        // to leave it as it was. The pictures are not reset: 103022 must show 3, 4 and 5 of 101018
        // again although 103009 already did.
        app->PuzSetAct(104012, 1, 1);
        Calls();
        app->A10KeywordChosen(c.keyword);
        EXPECT_EQ(Did(), c.did);
        EXPECT_EQ(CloseUp(), c.closeUp);
    }
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act10Script, TheCounterGoesOnAtTheRightYearAndHoldsThePlayerInTheMenuOtherwise) {
    // The year asked: the wheels at 36, kind 0, and the menu opened.
    app->VarSetDwrd(98012, 104005);
    Ended(103013);
    EXPECT_EQ(Did(), (Lines{"VarSetByte(98000, 36)", "VarSetByte(98001, 36)", "VarSetByte(98002, 36)",
                            "VarSetByte(98003, 36)", "VarSetByte(98006, 0)", "VarSetDwrd(98012, 0)", "SysCom(1)"}));
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(Byte(98005), 1);
    EXPECT_EQ(Byte(98007), 10);

    // A wrong year: the menu closes into act 10 and opens again at once.
    app->VarSetWord(98004, 1491);
    app->VarSetDwrd(98012, 104005);
    app->SysCom(2);
    // The four wheel bytes are missing from this list, unlike the first opening: the player's
    // digits stay as they were. The test's own VarSetWord and SysCom(2) are not listed either.
    EXPECT_EQ(Did(), (Lines{"VarSetByte(98006, 0)", "VarSetDwrd(98012, 0)", "SysCom(1)"}));
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(Byte(98005), 1);
    // Still 10, the space the menu later closes into, and not 100, though the menu was opened
    // again straight from its own closing.
    EXPECT_EQ(Byte(98007), 10);
    EXPECT_EQ(app->VarGetDwrd(98012), 0);

    // Another kind of counter is not act 10's: the menu stays closed.
    SetByte(98006, 1);
    // The year is right this time, so only the kind in 98006 can keep act 10 from going on.
    app->VarSetWord(98004, 1492);
    app->SysCom(2);
    EXPECT_EQ(Did(), Lines{});
    EXPECT_EQ(app->GetSpace(), 10);
    EXPECT_EQ(Byte(98005), 0);

    // The right year.
    app->SysCom(1);
    // Only the kind is put back; the 1492 written above still stands in 98004.
    SetByte(98006, 0);
    Calls();
    app->SysCom(2);
    EXPECT_EQ(Did(), (Lines{"PuzSetAct(104001, 1, 1)", "SouPla(103014, 1)", "VarLisAdd(43)"}));
    EXPECT_EQ(app->GetSpace(), 10);
    EXPECT_EQ(CloseUp(), 104001);
    EXPECT_EQ(Dump()["dialogue"], 103014);
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act10Script, TheSlideShowLaysSeventeenSlidesOneATickThenStops) {
    Ended(103027);
    EXPECT_EQ(Did(), (Lines{"PuzSetAct(104013, 1, 1)", "TimSta(1, 5000)", "SouPla(103028, 1)"}));
    EXPECT_EQ(CloseUp(), 104013);
    Quiet();
    for (std::int32_t k = 0; k < 17; ++k) {
        SCOPED_TRACE(k);
        // Ticks are sent by hand, so nothing waits for the 5000 ms period. Tick k shows picture k
        // and leaves k + 1 in byte 105002: the first gives picture 0 and 1, the last picture 16
        // and 17.
        app->TimerTickEvent(1);
        EXPECT_EQ(Did(), (Lines{"ObjPreSho(104014, " + std::to_string(k) + ")",
                                "VarSetByte(105002, " + std::to_string(k + 1) + ")"}));
    }
    Ids all;
    for (std::int32_t k = 0; k < 17; ++k) all.insert(k);
    // No slide is hidden when the next one comes, so all seventeen stay shown together.
    EXPECT_EQ(Shown(104014), all);
    // The seventeenth tick does not stop the timer; it takes one more, which finds the count at 17
    // and shows nothing.
    EXPECT_TRUE(Running(1));
    app->TimerTickEvent(1);
    EXPECT_EQ(Did(), Lines{"TimSto(1)"});
    EXPECT_FALSE(Running(1));
    EXPECT_EQ(Byte(105002), 17);

    // A second show adds nothing: the first tick stops it.
    Ended(103027);
    Quiet();
    app->TimerTickEvent(1);
    EXPECT_EQ(Did(), Lines{"TimSto(1)"});
    EXPECT_EQ(Shown(104014), all);
    // The show's dialogue leads back to the conversation screen.
    Ended(103028);
    EXPECT_EQ(Did(), Lines{"PuzSetAct(104012, 1, 1)"});
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act10Script, TheTalithIsGivenWhenItsDialogueEnds) {
    app->BagAdd(70043);
    SetByte(99803, 1);
    app->A10KeywordChosen(103003);
    // Choosing the keyword must not take the item yet; it goes when the dialogue ends.
    EXPECT_TRUE(app->BagIsIn(70043));
    Calls();
    // 4098 is the code of a dialogue cut short by Escape, so skipping the talk still hands the
    // item over. Byte 99803 goes from 1 to 3, which is 1 | 2.
    Ended(103003, 4098);
    EXPECT_EQ(Did(), (Lines{"BagRem(70043)", "VarSetByte(99803, 3)", "PuzSetAct(104011, 1, 1)", "SouPla(103004, 1)"}));
    EXPECT_FALSE(app->BagIsIn(70043));
    EXPECT_EQ(Byte(99803), 3);
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act10Script, EachLinkSwitchesTheScreenWithItsPicturesAndPlaysTheNext) {
    struct Link {
        std::int32_t ended;
        std::vector<std::string> did;
    };
    // 103003, 103013, 103027 and 103028 are not here: the tests of the bag item, the counter and
    // the slide show cover them.
    const Link links[] = {
        {103001, {"ObjPreHid(101024, 1)", "PuzSetAct(104005, 1, 1)", "SouPla(103002, 1)"}},
        {103002, {"ObjSetAccOn(101020)", "PuzSetAct(104012, 1, 1)"}},
        {103004, {"ObjPreSho(101024, 5)", "PuzSetAct(104003, 1, 1)", "SouPla(103005, 1)"}},
        {103005, {"ObjPreHid(101024, 5)", "ObjPreSho(101024, 8)", "PuzSetAct(104004, 1, 1)", "SouPla(103006, 1)"}},
        {103006, {"ObjPreHid(101024, 8)", "ObjPreSho(101024, 1)", "PuzSetAct(104001, 1, 1)", "SouPla(103007, 1)"}},
        {103007, {"ObjPreHid(101024, 1)", "PuzSetAct(104005, 1, 1)", "SouPla(103008, 1)"}},
        {103008, {"PuzSetAct(104012, 1, 1)"}},
        {103009,
         {"PuzSetAct(104010, 1, 1)", "ObjPreSho(101018, 3)", "ObjPreSho(101018, 4)", "ObjPreSho(101018, 5)",
          "SouPla(103010, 1)"}},
        {103010, {"ObjPreSho(101024, 1)", "PuzSetAct(104001, 1, 1)", "SouPla(103011, 1)"}},
        {103011, {"ObjPreHid(101024, 1)", "ObjPreSho(101024, 7)", "PuzSetAct(104004, 1, 1)", "SouPla(103012, 1)"}},
        {103012, {"ObjPreHid(101024, 7)", "PuzSetAct(104003, 1, 1)", "SouPla(103013, 1)"}},
        {103014, {"ObjPreSho(101024, 3)", "PuzSetAct(104002, 1, 1)", "SouPla(103015, 1)"}},
        {103015, {"ObjPreHid(101024, 3)", "ObjPreSho(101024, 5)", "PuzSetAct(104003, 1, 1)", "SouPla(103016, 1)"}},
        {103016, {"ObjPreHid(101024, 5)", "PuzSetAct(104003, 1, 1)", "SouPla(103017, 1)"}},
        {103017, {"PuzSetAct(104003, 1, 1)", "SouPla(103018, 1)"}},
        {103018, {"PuzSetAct(104004, 1, 1)", "SouPla(103019, 1)"}},
        {103019, {"PuzSetAct(104012, 1, 1)"}},
        {103020,
         {"ObjPreHid(101024, 1)", "PuzSetAct(104010, 1, 1)", "ObjPreSho(101018, 3)", "ObjPreSho(101018, 4)",
          "ObjPreSho(101018, 5)", "SouPla(103021, 1)"}},
        {103021, {"PuzSetAct(104012, 1, 1)"}},
        {103022, {"PuzSetAct(104005, 1, 1)", "SouPla(103023, 1)"}},
        {103023, {"PuzSetAct(104012, 1, 1)"}},
        {103024, {"PuzSetAct(104003, 1, 1)", "SouPla(103025, 1)"}},
        {103025, {"PuzSetAct(104012, 1, 1)"}},
        {103026, {"ObjPreHid(101024, 1)", "PuzSetAct(104002, 1, 1)", "SouPla(103027, 1)"}},
        {103029, {"ObjPreHid(101024, 1)", "PuzSetAct(104004, 1, 1)", "SouPla(103030, 1)"}},
        {103030, {"PuzSetAct(104003, 1, 1)", "SouPla(103031, 1)"}},
        {103031, {"PuzSetAct(104005, 1, 1)", "SouPla(103032, 1)"}},
        {103032, {"RotSetAct(10100103, 1, 1)", "ObjSetAccOff(101016)", "ObjSetAccOn(101019)"}},
        // No link: the sound of another act, and the music.
        {73004, {}},
        {102001, {}},
    };
    for (const Link& l : links) {
        SCOPED_TRACE(l.ended);
        // A row may have started the next dialogue; it is silenced first so that it cannot add its
        // own calls to this row's trace.
        Quiet();
        Ended(l.ended);
        EXPECT_EQ(Did(), l.did);
    }
    // After the farewell only the way out leads on.
    EXPECT_EQ(Node(), 10100103);
    // These states add up over the whole table: 103002 turned 101020 on, and 103032 turned 101016
    // off and 101019 on. The rows' order matters here.
    EXPECT_EQ(On(101016), Ids{});
    EXPECT_EQ(On(101019), (Ids{0, 1, 2}));
    EXPECT_EQ(On(101020), Ids{0});
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act10Script, TimersNothingStartsAnswerAsWritten) {
    for (std::int32_t id = 10; id <= 15; ++id) {
        SCOPED_TRACE(id);
        // Started by hand, so that the check below proves the tick stopped it. The timer's number
        // picks the picture: 12 resumes picture 12 - 10 = 2 of 101018.
        app->TimSta(id, 1000);
        Calls();
        app->TimerTickEvent(id);
        EXPECT_EQ(Did(), (Lines{"TimSto(" + std::to_string(id) + ")",
                                "ObjPreUnPauAni(101018, " + std::to_string(id - 10) + ")"}));
        EXPECT_FALSE(Running(id));
    }
    app->TimerTickEvent(2);
    // 16 is one past the range, and like 2 it must do nothing.
    app->TimerTickEvent(16);
    EXPECT_EQ(Did(), Lines{});
    EXPECT_EQ(Faults(), Lines{});
    // Timer 0 would lose the game: to the main menu.
    app->TimerTickEvent(0);
    EXPECT_EQ(Did(), Lines{"GamJmp(300)"});
    EXPECT_EQ(app->GetMode(), 4);
}

TEST_F(Act10Script, StepsSoundBetweenTheActsNodesOnly) {
    struct Case {
        const char* what;
        std::int32_t location, kind;
        bool step;
    };
    const Case cases[] = {
        {"node to node", 10100101, 0, true},
        {"node to node", 10100104, 0, true},
        {"node to close-up", 10100103, 1, false},
        {"close-up to node", 104012, 2, false},
        {"another act's node", 7070201, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what + std::string(" ") + std::to_string(c.location));
        // Kind 0 is node to node, 1 node to close-up and 2 close-up to node. A step sounds twice,
        // once on leaving and once on arriving, so each event is checked by itself.
        app->MovLeaveEvent(c.location, 0, 0, 0, c.kind);
        EXPECT_EQ(Did(), c.step ? Lines{"SouPla(31200, 1)"} : Lines{});
        app->MovArriveEvent(c.location, 0, 0, 0, c.kind);
        EXPECT_EQ(Did(), c.step ? Lines{"SouPla(31200, 1)"} : Lines{});
    }
}
