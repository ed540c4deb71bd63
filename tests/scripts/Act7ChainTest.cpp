// Act 7's timers, idle pauses, steps, keywords and the closing conversation
// on the registered world: the two timed remarks, the pauses under scripted
// draws, the gravel between the act's nodes only, the hand-over from act 4,
// the returns to the node until the figure has all three items, and the end
// of the act on the tour map.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scripts/Act7ScriptTest.h"
#include "world/tools/StateDump.h"

namespace {

using Json = nlohmann::json;

class Act7Chains : public Act7Script {
protected:
    void Again() {
        Fresh();
        Open();
    }
    Json Dump() { return Json::parse(StateDumpText(app.get())); }
    bool Running(std::int32_t timer) {
        const Json d = Dump();
        for (const Json& t : d["timers"])
            if (t["id"] == timer) return true;
        return false;
    }
};

}  // namespace

TEST_F(Act7Chains, TimerZeroRemarksOnceAndTimerOnesSceneWaitsForTheWayDown) {
    app->TimSta(0, 500);
    Calls();
    app->TimerTickEvent(0);
    EXPECT_EQ(Did(), (Lines{"TimSto(0)", "SouPla(73015, 1)"}));
    EXPECT_FALSE(Running(0));
    Quiet();

    // 72006 starts at 1: nothing but the stop.
    app->TimSta(1, 500);
    Calls();
    app->TimerTickEvent(1);
    EXPECT_EQ(Did(), Lines{"TimSto(1)"});
    EXPECT_FALSE(Running(1));

    // The way down opened: the scene plays at the next tick, once.
    SetByte(72001, 1);
    ClickRot(70004, 0, 7070204);
    EXPECT_EQ(Byte(72006), 0);
    Calls();
    app->TimerTickEvent(1);
    EXPECT_EQ(Did(), (Lines{"TimSto(1)", "VarLisAdd(39)", "CinPla(\"A07S02S03_AN065\", 0)", "SouPla(73016, 1)",
                            "VarSetByte(72006, 1)"}));
    Quiet();
    app->TimerTickEvent(1);
    EXPECT_EQ(Did(), Lines{"TimSto(1)"});

    // A scene at 70035 before the tick takes its place.
    Again();
    SetByte(72001, 1);
    ClickRot(70004, 0, 7070204);
    Hold(kChisel);
    ClickPuz(70035, 0, 71003);
    Calls();
    app->TimerTickEvent(1);
    EXPECT_EQ(Did(), Lines{"TimSto(1)"});
    // Other timers are not the act's.
    app->TimerTickEvent(2);
    EXPECT_EQ(Did(), Lines{});
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act7Chains, TheSpeakersAndTheFigureRestOnTheirFirstAndLastFramesForTheirDraws) {
    struct Case {
        std::int32_t animation, frame, frames;
        int draw;
        const char* did;  // "" for nothing
    };
    const Case cases[] = {
        {70001, 1, 14, 0, "ObjPrePauTimAni(71048, 3, 900)"},
        {70001, 14, 14, 32767, "ObjPrePauTimAni(71048, 3, 1950)"},
        {70001, 7, 14, 0, ""},
        {70002, 1, 14, 0, "ObjPrePauTimAni(71048, 4, 300)"},
        {70002, 14, 14, 32767, "ObjPrePauTimAni(71048, 4, 6000)"},
        // (16384 x 5) >> 13 is 10.
        {70002, 1, 14, 16384, "ObjPrePauTimAni(71048, 4, 3300)"},
        {70003, 1, 15, 0, "ObjPrePauTimAni(70011, 0, 3000)"},
        {70003, 15, 15, 32767, "ObjPrePauTimAni(70011, 0, 8700)"},
        {70004, 15, 15, 0, "ObjPrePauTimAni(70011, 1, 3000)"},
        {70005, 13, 13, 32767, "ObjPrePauTimAni(70011, 2, 8700)"},
        {70005, 2, 13, 0, ""},
        {70006, 1, 13, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.animation) + " frame " + std::to_string(c.frame));
        Draws({c.draw});
        Calls();
        app->AniNewFrameEvent(static_cast<std::uint32_t>(c.animation), "", c.frame, c.frames);
        EXPECT_EQ(Did(), std::string(c.did).empty() ? Lines{} : Lines{c.did});
    }
}

TEST_F(Act7Chains, StepsSoundBetweenTheActsNodesOnly) {
    struct Case {
        const char* what;
        std::int32_t location, kind;
        bool step;
    };
    const Case cases[] = {
        {"node to node, from 7070201", 7070201, 0, true},
        {"node to node, at 7070301", 7070301, 0, true},
        {"node to close-up", 7070203, 1, false},
        {"close-up to node", 71011, 2, false},
        {"a node of act 4", 4040102, 0, false},
        {"node 7070205 is not the act's", 7070205, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->MovLeaveEvent(c.location, 0, 0, 0, c.kind);
        EXPECT_EQ(Did(), c.step ? Lines{"SouPla(31200, 1)"} : Lines{});
        app->MovArriveEvent(c.location, 0, 0, 0, c.kind);
        EXPECT_EQ(Did(), c.step ? Lines{"SouPla(31200, 1)"} : Lines{});
    }
}

TEST_F(Act7Chains, KeywordZeroMakesTheActCurrentAndTheLampsKeywordGivesItAway) {
    // Act 4's current, as its click handler calls the keyword.
    app->SetSpaceSoft(4);
    Calls();
    app->A07KeywordChosen(0);
    EXPECT_EQ(Did(), Lines{"SetSpace(7)"});
    EXPECT_EQ(app->GetSpace(), 7);
    app->BagAdd(70007);
    Calls();
    app->A07KeywordChosen(73011);
    EXPECT_EQ(Did(), (Lines{"BagRem(70007)", "PuzSetAct(71016, 1, 1)"}));
    EXPECT_FALSE(app->BagIsIn(70007));
    app->A07KeywordChosen(73012);
    EXPECT_EQ(Did(), Lines{});
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act7Chains, EachItemsDialogueReturnsToTheNodeUntilAllThreeWereUsed) {
    for (const std::int32_t used : {0, 1, 3, 5, 6}) {
        SCOPED_TRACE(used);
        SetByte(72007, used);
        Ended(73005);
        EXPECT_EQ(Did(), Lines{"RotSetAct(7070201, 1, 1)"});
        EXPECT_EQ(Node(), 7070201);
    }
    SetByte(72007, 7);
    // Cut short by Escape, it goes on the same way.
    Ended(73006, 4098);
    EXPECT_EQ(Did(), (Lines{"PuzSetAct(71016, 1, 1)", "ObjPreSho(71049, 0)", "SouPla(73007, 1)"}));
    EXPECT_EQ(Faults(), Lines{});
}

TEST_F(Act7Chains, TheClosingConversationRunsToTheTourMap) {
    app->BagAdd(70007);
    SetByte(72007, 7);
    struct Link {
        std::int32_t ended;
        std::vector<std::string> did;
        std::int32_t closeUp;
    };
    const Link links[] = {
        {73004, {"PuzSetAct(71016, 1, 1)", "ObjPreSho(71049, 0)", "SouPla(73007, 1)"}, 71016},
        {73007, {"ObjPreHid(71049, 0)", "PuzSetAct(71013, 1, 1)", "SouPla(73008, 1)"}, 71013},
        {73008,
         {"PuzSetAct(71017, 1, 1)", "ObjPreSho(71048, 3)", "ObjPreSho(71048, 4)", "SouPla(73009, 1)"},
         71017},
        {73009,
         {"ObjPreHid(71048, 3)", "ObjPreHid(71048, 4)", "PuzSetAct(71013, 1, 1)", "SouPla(73010, 1)"},
         71013},
        {73010, {"PuzSetAct(71016, 1, 1)", "SouPla(73011, 1)", "BagRem(70007)"}, 71016},
        {73011, {"PuzSetAct(71013, 1, 1)", "SouPla(73012, 1)"}, 71013},
        {73012, {"PuzSetAct(71016, 1, 1)", "ObjPreSho(71049, 0)", "SouPla(73014, 1)"}, 71016},
    };
    for (const Link& l : links) {
        SCOPED_TRACE(l.ended);
        Quiet();
        Ended(l.ended);
        Lines did;
        // The speakers' rests, which their animations set off, are not the
        // chain's.
        for (const std::string& line : Did())
            if (!line.starts_with("ObjPrePauTimAni(")) did.push_back(line);
        EXPECT_EQ(did, l.did);
        EXPECT_EQ(CloseUp(), l.closeUp);
    }
    EXPECT_FALSE(app->BagIsIn(70007));
    EXPECT_EQ(Shown(71049), Ids{0});
    Quiet();

    // The end of the act.
    Ended(73014);
    EXPECT_EQ(Did(), (Lines{"ObjPreHid(71049, 0)", "VarSetByte(99802, 1)", "ObjSetAccRanOn(41001, 5, 5)",
                            "ObjSetAccOn(90214)", "ObjSetAccOn(90215)", "ObjSetAccOff(90217)", "ObjSetAccOn(90216)",
                            "FadOut(15, 0, 0, 0, 0)", "SetSpaceSoft(100)", "SysCom(0)"}));
    EXPECT_EQ(Shown(71049), Ids{});
    EXPECT_EQ(Byte(99802), 1);
    EXPECT_EQ(app->GetSpace(), 100);
    EXPECT_EQ(CloseUp(), 99912);
    EXPECT_EQ(On(90214), Ids{0});
    EXPECT_EQ(On(90215), Ids{0});
    EXPECT_EQ(On(90216), Ids{0});
    EXPECT_EQ(On(90217), Ids{});
    EXPECT_EQ(Faults(), Lines{});

    // The tour map then leads on to episode 5, at its start point 3 in act 4.
    app->ObjClickEvent(90214, 0, 99912, 1, 0, 0);
    EXPECT_EQ(Dump()["episode"], 5);
    EXPECT_EQ(Dump()["space"], 4);
}

TEST_F(Act7Chains, TheRemarkAfterTheTimedSceneLeadsBackToTheNode) {
    Ended(73017);
    EXPECT_EQ(Did(), Lines{"SouPla(73018, 1)"});
    Quiet();
    app->PuzSetAct(71008, 1, 1);
    Calls();
    Ended(73018, 32);
    EXPECT_EQ(Did(), Lines{"RotSetAct(7070201, 1, 1)"});
    // A dialogue the act does not chain does nothing.
    Ended(73015);
    Ended(73019);
    Ended(73001);
    EXPECT_EQ(Did(), Lines{});
    EXPECT_EQ(Faults(), Lines{});
}
