// Act 1's dialogue chains on the registered world: what each ended sound
// leads to, the same whether it played out, was cut short, replaced or
// stopped by a change of place; nothing while the bag mutes the act; and
// the clock running out in the middle of the two voices' conversation.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tests/scripts/Act1ScriptTest.h"
#include "world/model/aRotation.h"
#include "world/tools/StateDump.h"

namespace {

class Act1Chains : public Act1Script {
protected:
    bool Playing(std::int32_t sound) {
        const nlohmann::json d = nlohmann::json::parse(StateDumpText(app.get()));
        return std::find(d["sounds"].begin(), d["sounds"].end(), sound) != d["sounds"].end();
    }
};

struct Link {
    std::int32_t ended;
    Lines then;
};

// The Part's rows in the trace's words: close-up N is PuzSetAct(N, 1, 1),
// play N is SouPla(N, 1).
const Link kLinks[] = {
    {10999, {"VarLisAdd(0)", "SouStoAll(1024)", "SouPla(19001, 2)", "CinPla(\"A01S01_AN002\", 0)",
             "RotSetAlp(1010101, 0)", "RotSetAct(1010101, 1, 1)"}},
    {10000, {"PuzSetAct(10018, 1, 1)", "SouPla(10001, 1)"}},
    {10001, {"PuzSetAct(10017, 1, 1)", "SouPla(10002, 1)"}},
    {10002, {"RotSetAct(1010106, 1, 1)", "ObjPreSho(10014, 0)", "VarSetByte(99804, 1)", "ObjPreSho(1, 2)",
             "VarSetByte(99805, 0)", "TimSta(15, 1000)"}},
    {11004, {"SouPla(11005, 1)"}},
    {11005, {"RotSetAlp(1010105, 24)", "RotSetAct(1010105, 1, 1)"}},
    {11011, {"BagRemAll()", "PuzSetAct(10021, 1, 1)", "SouPla(11012, 1)"}},
    {11012, {"FadOut(15, 0, 0, 0, 0)", "CinPla(\"A01S01_AN009\", 0)", "PuzSetAct(10027, 1, 1)", "SouPla(11013, 1)"}},
    {11013, {"SouPla(11014, 1)"}},
    {11014, {"PuzSetAct(10028, 1, 1)", "SouPla(11015, 1)"}},
    {11015, {"SouPla(11016, 1)"}},
    {11016, {"PuzSetAct(10026, 1, 1)", "SouPla(11017, 1)"}},
    {11017, {"PuzSetAct(10023, 1, 1)"}},
    {11018, {"ObjPreHid(10032, 0)", "PuzSetAct(10035, 1, 1)", "SouPla(11019, 1)"}},
    {11019, {"PuzSetAct(10027, 1, 1)", "SouPla(11020, 1)"}},
    {11020, {"PuzSetAct(10026, 1, 1)", "SouPla(11021, 1)"}},
    {11021, {"VarLisAdd(5)", "PuzSetAct(10023, 1, 1)"}},
    {11022, {"PuzSetAct(10032, 1, 1)", "SouPla(11023, 1)"}},
    {11023, {"CinPla(\"A01S01_AN010\", 0)", "PuzSetAct(10026, 1, 1)", "SouPla(11024, 1)"}},
    {11024, {"BagAdd(10026)", "BagAdd(10024)", "BagAdd(10025)", "BagAdd(10023)", "BagAdd(10027)", "BagAdd(10028)",
             "BagAdd(10029)", "ObjSetAccOn(10021)", "ObjPreSho(10021)", "PuzSetAct(10023, 1, 1)"}},
    {11025, {"ObjPreHid(10032, 1)", "PuzSetAct(10037, 1, 1)"}},
    {11026, {"PuzSetAct(10037, 1, 1)"}},
    {11027, {"PuzSetAct(10037, 1, 1)"}},
    {11028, {"PuzSetAct(10037, 1, 1)"}},
    {11029, {"PuzSetAct(10027, 1, 1)", "SouPla(11030, 1)"}},
    {11030, {"PuzSetAct(10028, 1, 1)", "SouPla(11031, 1)"}},
    {11031, {"PuzSetAct(10026, 1, 1)", "SouPla(11032, 1)"}},
    {11032, {"ObjPreSho(10032, 2)", "PuzSetAct(10035, 1, 1)", "SouPla(11033, 1)"}},
    {11033, {"ObjPreHid(10032, 2)", "PuzSetAct(10023, 1, 1)"}},
    {11034, {"PuzSetAct(10040, 1, 1)", "SouPla(11035, 1)"}},
    {11035, {"CinPla(\"A01S01_AN013\", 0)", "PuzSetAct(10032, 1, 1)", "SouPla(11036, 1)"}},
    {11036, {"VarLisAdd(6)", "PuzSetAct(10031, 1, 1)", "SouPla(11037, 1)"}},
    {11037, {"ObjPreSho(10032, 1)", "PuzSetAct(10028, 1, 1)", "SouPla(11038, 1)"}},
    {11038, {"ObjPreHid(10032, 1)", "PuzSetAct(10027, 1, 1)", "SouPla(11039, 1)"}},
    {11039, {"FadOut(5, 0, 0, 0, 0)", "SetEpizode(2, 3)"}},
    {11040, {"ObjPreHid(10032, 3)", "CinPla(\"A01S01_AN014\", 0)", "PuzSetAct(10037, 1, 1)"}},
    {11041, {"CinPla(\"A01S01_AN014\", 0)", "PuzSetAct(10037, 1, 1)"}},
    {11042, {"CinPla(\"A01S01_AN014\", 0)", "PuzSetAct(10037, 1, 1)"}},
    // Sounds of the act that end no chain.
    {11000, {}},
    {11008, {}},
    {10003, {}},
    {19001, {}},
    {10020, {}},
};

}  // namespace

// One test a code: each case starts a new game on the whole world.
class Act1ChainsByCode : public Act1Chains, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(Act1ChainsByCode, EachEndedSoundLeadsOnWhateverTheCode) {
    const std::int32_t code = GetParam();
    for (const Link& l : kLinks) {
        SCOPED_TRACE(std::to_string(l.ended) + " code " + std::to_string(code));
        Fresh();
        NewGame();
        Ended(l.ended, code);
        Lines did = Did();
        // The hand-over to act 2 runs its start point at the next frame.
        if (l.ended == 11039) did.resize(std::min<std::size_t>(did.size(), 2));
        EXPECT_EQ(did, l.then);
    }
}

// Played out, cut short by Escape, replaced, stopped by a change of place,
// by a game jump, by a cinema, by a script.
INSTANTIATE_TEST_SUITE_P(Codes, Act1ChainsByCode, ::testing::Values(4097, 4098, 32, 16, 64, 256, 1024));

TEST_F(Act1Chains, TheHandOverToActTwoAndTheClocksEnd) {
    Ended(11039);
    Calls();
    EXPECT_EQ(Faults(), Lines{});
    // The end of the clock: the game is lost whichever cinema the draw
    // picks.
    for (const int draw : {16384, 16383}) {
        Fresh();
        NewGame();
        app->TimSta(15, 1000);
        Draws({draw});
        Ended(11002);
        EXPECT_EQ(Did(), (Lines{"TimStoAll()",
                                draw >= 16384 ? "CinPla(\"A01S01_AN006\", 0)" : "CinPla(\"A01S01_AN006b\", 0)",
                                "SouStoAll(1024)", "PuzSetAct(10043, 1, 1)", "TimSta(20, 6000)"}));
        EXPECT_FALSE(app->TimIsOn(15));
        EXPECT_TRUE(app->TimIsOn(20));
        EXPECT_EQ(CloseUp(), 10043);
    }
}

TEST_F(Act1Chains, NothingMovesWhileTheBagMutesTheAct) {
    app->VarSetByte(99901, 1);
    for (const Link& l : kLinks) Ended(l.ended);
    EXPECT_EQ(Did(true), Lines{});
    EXPECT_EQ(CloseUp(), 10045);
}

TEST_F(Act1Chains, ALinkReplacedOrStoppedByAChangeOfPlaceGoesOn) {
    // Replaced: another dialogue starts over 11013.
    app->PuzSetAct(10027, 1, 1);
    ASSERT_TRUE(app->SouPla(11013, 1));
    Calls();
    app->SouPla(11030, 1);
    const Lines replaced = Did();
    EXPECT_NE(std::find(replaced.begin(), replaced.end(), "SouPla(11014, 1)"), replaced.end());

    // Stopped by a change of place: the two voices' first line.
    Fresh();
    NewGame();
    app->PuzSetAct(10039, 1, 1);
    ASSERT_TRUE(app->SouPla(11004, 1));
    Calls();
    app->PuzSetAct(10038, 1, 1);
    const Lines moved = Did();
    EXPECT_NE(std::find(moved.begin(), moved.end(), "SouPla(11005, 1)"), moved.end());
}

TEST_F(Act1Chains, TheClockRunningOutDuringTheTwoVoicesEndsOnTheNodeThenTheLoss) {
    // On close-up 10039, 11004 playing, the clock at its last frame.
    app->PuzSetAct(10039, 1, 1);
    app->VarSetByte(10000, 2);
    app->VarSetByte(99804, 1);
    app->VarSetByte(99805, 59);
    app->ObjPreSho(1, 61);
    ASSERT_TRUE(app->TimSta(15, 1000));
    ASSERT_TRUE(app->SouPla(11004, 1));
    Calls();
    app->TimerTickEvent(15);
    // Close-up 10038 stops 11004, whose row plays 11005; 11002 stops 11005,
    // whose row makes the place's node active while 11002 plays. A call is
    // in the trace once it returns, after what it set off.
    EXPECT_EQ(Did(), (Lines{"ObjPreHid(1, 61)", "VarSetByte(99805, 60)", "TimStoAll()", "VarSetByte(99804, 0)",
                            "ObjPreHid(1, 62)", "SouPla(11005, 1)", "PuzSetAct(10038, 1, 1)",
                            "RotSetAlp(1010105, 24)", "RotSetAct(1010105, 1, 1)", "SouPla(11002, 1)"}));
    ASSERT_NE(app->GetActRot(), nullptr);
    EXPECT_EQ(app->GetActRot()->Id(), 1010105u);
    EXPECT_EQ(CloseUp(), 0);
    EXPECT_TRUE(Playing(11002));
    // Its end: the loss close-up, the jump to the menu 6 s later.
    Draws({0});
    Ended(11002);
    EXPECT_EQ(CloseUp(), 10043);
    EXPECT_TRUE(app->TimIsOn(20));
    app->TimerTickEvent(20);
    EXPECT_EQ(app->GetMode(), 4);
    EXPECT_EQ(app->GetJumpCode(), 123);
}


// The jump stops every sound with code 64 and reports each: the act's row
// for the dialogue runs as for any other end, though the world is about to
// be replaced.
TEST_F(Act1Chains, AJumpDuringADialogueReportsItsStopToTheAct) {
    ASSERT_TRUE(app->SouPla(11013, 1));
    Calls();
    app->GamJmp(303);
    EXPECT_EQ(Did(), (Lines{"SouPla(11014, 1)"}));
    EXPECT_EQ(app->GetMode(), 4);
    EXPECT_EQ(app->GetJumpCode(), 303);
}
