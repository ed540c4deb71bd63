// Act 1 played through on the generated placeholder install, in process:
// each step is what the input would hand the scripts (an active exit taken,
// a hot spot clicked with the item in the hand, a dialogue cut short), from
// the new game to the hand-over to act 2, with the log empty all the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tests/scripts/Act1ScriptTest.h"
#include "world/model/aMovability.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/tools/StateDump.h"

namespace {

class Act1OnSampleTree : public Act1Script {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartOnSampleTree());
        Draws({0, 0});
        app->Epizode02Start(2, 0);
        ASSERT_EQ(Take(), Lines{});
    }

    // Through exit `index` of the active node, which must be on.
    void Exit(std::int32_t index) {
        aRotation* node = app->GetActRot();
        ASSERT_NE(node, nullptr);
        const aMovability* m = node->GetMovability()->Get<aMovability>(index);
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->GetHotSpot()->GetActive()) << node->Id() << " exit " << index;
        const auto from = static_cast<std::int32_t>(node->Id());
        const auto to = static_cast<std::int32_t>(m->GetTargetId());
        const auto kind = static_cast<std::int32_t>(m->GetType());
        app->MovLeaveEvent(from, to, index, 0, kind);
        if (kind == 0)
            app->RotSetAct(to, 1, 1);
        else
            app->PuzSetAct(to, 1, 1);
        app->MovArriveEvent(to, from, index, 0, kind);
    }
    std::int32_t NodeId() { return app->GetActRot() && !app->IsPuzAct() ? app->GetActRot()->Id() : 0; }
    // The dialogue cut short, as Escape does.
    void Skip(std::int32_t sound) { app->SouSto(static_cast<std::uint32_t>(sound), 4098); }
    // From the new game to the palm branch on close-up 10000: the place
    // prepared, the three items of the third node in the bag, the sling
    // loaded when asked; `weapon` false leaves stone and harness on their
    // node.
    void ToTheFigure(bool weapon, bool sling) {
        Skip(10999);
        Exit(2);
        Exit(2);
        Skip(10000);
        Skip(10001);
        Skip(10002);
        Exit(1);
        Skip(11004);
        Skip(11005);
        Exit(1);
        Exit(2);
        ClickRot(10003, 0, 1010103);
        if (weapon) {
            ClickRot(10002, 0, 1010103);
            ClickRot(10004, 0, 1010103);
        }
        if (sling) app->BagUseEvent(10004, 10002);
        Exit(1);
        Exit(3);
        Use(10003, 10007, 0);
        Use(10010, 10006, 0);
        ClickRot(10001, 0, 1010105);
        Draws({0});
        Use(10001, 10011, 0);
        ASSERT_EQ(CloseUp(), 10000);
    }
    // Carries out the pending game jump as the next frame would.
    void FinishJump() {
        ASSERT_EQ(app->GetMode(), 4);
        app->LoadGame(app->GetSpace(), app->GetJumpCode());
    }
    nlohmann::json Dump() { return nlohmann::json::parse(StateDumpText(app.get())); }

    void Use(std::int32_t item, std::int32_t object, std::int32_t area) {
        Hold(item);
        if (app->IsPuzAct())
            ClickPuz(object, area, app->GetActPuzId());
        else
            ClickRot(object, area, NodeId());
    }
};

}  // namespace

TEST_F(Act1OnSampleTree, TheHappyPathReachesActTwoWithoutALine) {
    Skip(10999);
    ASSERT_EQ(NodeId(), 1010101);
    Exit(2);  // to the place's node
    Exit(2);  // to the partner's node: the first arrival
    ASSERT_EQ(CloseUp(), 10016);
    Skip(10000);
    Skip(10001);
    Skip(10002);
    ASSERT_EQ(NodeId(), 1010106);
    ASSERT_TRUE(app->TimIsOn(15));
    Exit(1);  // the two voices
    ASSERT_EQ(Byte(10000), 2);
    Skip(11004);
    Skip(11005);
    ASSERT_EQ(NodeId(), 1010105);
    Exit(1);  // 1010104
    Exit(2);  // 1010103: the clock jumps to frame 10
    EXPECT_EQ(Byte(10000), 3);
    EXPECT_EQ(Byte(99805), 10);
    for (const std::int32_t item : {10002, 10003, 10004}) ClickRot(item, 0, 1010103);
    EXPECT_EQ(Byte(10001), 3);
    Exit(1);  // 1010104
    Exit(3);  // 1010105
    Use(10003, 10007, 0);
    Use(10010, 10006, 0);
    ASSERT_EQ(Byte(10003), 2);
    ClickRot(10001, 0, 1010105);
    // The stone in the bag: no timer 11.
    Use(10001, 10011, 0);
    ASSERT_EQ(CloseUp(), 10000);
    EXPECT_FALSE(app->TimIsOn(11));
    EXPECT_FALSE(app->TimIsOn(15));
    aPuzzle& figure = *app->GetPuz(10000);
    ClickPuz(10008, 1, 10000);
    ASSERT_EQ(HitObject(figure, 290, 150), (ActsHit{10005, 0}));
    Use(10004, 10005, 0);
    ASSERT_EQ(CloseUp(), 10020);
    for (const std::int32_t s : {11011, 11012, 11013, 11014, 11015, 11016, 11017}) Skip(s);
    ASSERT_EQ(CloseUp(), 10023);
    ClickPuz(10014, 0, 10023);
    app->A01KeywordChosen(11022);
    app->SouPla(11022, 1);
    for (const std::int32_t s : {11022, 11023, 11024}) Skip(s);
    ASSERT_EQ(CloseUp(), 10023);
    ClickPuz(10021, 0, 10023);
    ASSERT_EQ(CloseUp(), 10037);
    struct Slot {
        std::int32_t slot, said;  // said 0: no conversation follows
    };
    for (const Slot s : {Slot{10023, 11025}, Slot{10025, 11026}, Slot{10024, 11027}, Slot{10026, 11028},
                         Slot{10028, 0}, Slot{10029, 0}, Slot{10027, 11029}}) {
        SCOPED_TRACE(s.slot);
        Draws({0});
        Use(s.slot, s.slot, 0);
        EXPECT_FALSE(app->BagIsIn(s.slot));
        if (s.said && s.said != 11029) Skip(s.said);
        if (s.said != 11029) ASSERT_EQ(CloseUp(), 10037);
    }
    for (const std::int32_t s : {11029, 11030, 11031, 11032, 11033}) Skip(s);
    ASSERT_EQ(CloseUp(), 10023);
    ClickPuz(10018, 0, 10023);
    ClickPuz(10020, 0, 10023);
    app->BagUseEvent(10018, 10020);
    ASSERT_TRUE(app->BagIsIn(10019));
    const ActsHit bowl = HitObject(*app->GetPuz(10023), 280, 220);
    ASSERT_EQ(bowl, (ActsHit{10021, 2}));
    Use(10019, bowl.object, bowl.area);
    ASSERT_EQ(CloseUp(), 10027);
    for (const std::int32_t s : {11034, 11035, 11036, 11037, 11038, 11039}) Skip(s);
    // The hand-over: act 2's start point at the jump.
    if (app->GetMode() == 4) app->LoadGame(app->GetSpace(), app->GetJumpCode());
    const nlohmann::json d = nlohmann::json::parse(StateDumpText(app.get()));
    EXPECT_EQ(d["space"], 2);
    EXPECT_EQ(d["closeup"], 21002);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act1OnSampleTree, TheLoadedSlingServesAsTheStone) {
    ASSERT_NO_FATAL_FAILURE(ToTheFigure(true, true));
    EXPECT_TRUE(app->BagIsIn(10017));
    EXPECT_FALSE(app->TimIsOn(11));
    ClickPuz(10008, 1, 10000);
    Use(10017, 10005, 0);
    EXPECT_EQ(CloseUp(), 10020);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act1OnSampleTree, TheOptionalKeywordFirst) {
    ASSERT_NO_FATAL_FAILURE(ToTheFigure(true, false));
    ClickPuz(10008, 1, 10000);
    Use(10004, 10005, 0);
    for (const std::int32_t s : {11011, 11012, 11013, 11014, 11015, 11016, 11017}) Skip(s);
    app->A01KeywordChosen(11018);
    EXPECT_EQ(Shown(10032).count(0), 1u);
    app->SouPla(11018, 1);
    for (const std::int32_t s : {11018, 11019, 11020, 11021}) Skip(s);
    EXPECT_EQ(CloseUp(), 10023);
    app->A01KeywordChosen(11022);
    app->SouPla(11022, 1);
    for (const std::int32_t s : {11022, 11023, 11024}) Skip(s);
    EXPECT_EQ(CloseUp(), 10023);
    EXPECT_TRUE(app->BagIsIn(10029));
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act1OnSampleTree, TheSandClockRunsOut) {
    Skip(10999);
    Exit(2);
    Exit(2);
    Skip(10000);
    Skip(10001);
    Skip(10002);
    for (int k = 0; k < 60; ++k) app->TimerEvent(15);
    EXPECT_EQ(CloseUp(), 10038);
    EXPECT_EQ(Byte(99804), 0);
    Draws({0});
    Skip(11002);
    EXPECT_EQ(CloseUp(), 10043);
    app->TimerEvent(20);
    ASSERT_NO_FATAL_FAILURE(FinishJump());
    EXPECT_EQ(Dump()["space"], 100);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act1OnSampleTree, TimerElevenRunsOutAndTheLossDeletesTheAutomaticSave) {
    // Neither stone nor sling: the palm branch starts timer 11.
    ASSERT_NO_FATAL_FAILURE(ToTheFigure(false, false));
    ASSERT_TRUE(app->TimIsOn(11));
    app->TimerEvent(11);
    EXPECT_EQ(CloseUp(), 10019);
    app->TimerEvent(12);
    EXPECT_EQ(CloseUp(), 10043);
    // Escape on the loss close-up acts as a click on its area 1.
    const ActsHit escape = PressKey(*app->GetPuz(10043), 27);
    ASSERT_EQ(escape, (ActsHit{10032, 1}));
    ClickPuz(escape.object, escape.area, 10043);
    ASSERT_NO_FATAL_FAILURE(FinishJump());
    // No automatic save was written: the delete says so.
    const Lines log = Take();
    ASSERT_EQ(log.size(), 1u) << ::testing::PrintToString(log);
    EXPECT_NE(log[0].find("aFileDelete::Can not Delete File -> "), std::string::npos);
    EXPECT_EQ(Dump()["space"], 100);
}

TEST_F(Act1OnSampleTree, AnItemOnAFigureLosesTheGame) {
    ASSERT_NO_FATAL_FAILURE(ToTheFigure(true, false));
    Use(10004, 10013, 0);
    EXPECT_EQ(CloseUp(), 10044);
    EXPECT_EQ(Held(), 10004);
    app->TimerEvent(19);
    ASSERT_NO_FATAL_FAILURE(FinishJump());
    EXPECT_EQ(Dump()["space"], 100);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act1OnSampleTree, ASaveInTheTimedPartBringsTheClockBack) {
    Skip(10999);
    Exit(2);
    Exit(2);
    Skip(10000);
    Skip(10001);
    Skip(10002);
    for (int k = 0; k < 12; ++k) app->TimerEvent(15);
    ASSERT_TRUE(app->LoadSave("SaveGame", 2));
    for (int k = 0; k < 5; ++k) app->TimerEvent(15);
    ASSERT_EQ(Byte(99805), 17);
    // Resumed as the main menu does: game jump 52.
    app->GamJmp(52);
    ASSERT_NO_FATAL_FAILURE(FinishJump());
    EXPECT_EQ(Byte(99804), 1);
    EXPECT_EQ(Byte(99805), 12);
    EXPECT_EQ(Shown(1).count(14), 1u);
    EXPECT_EQ(Shown(1).count(19), 0u);
    // The clock's timer runs again, with its whole second.
    const nlohmann::json timers = Dump()["timers"];
    EXPECT_NE(std::find(timers.begin(), timers.end(), nlohmann::json::parse(R"({"id": 15, "interval": 1000})")),
              timers.end())
        << timers;
    app->TimerEvent(15);
    EXPECT_EQ(Byte(99805), 13);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Act1OnSampleTree, TheLossAfterAResumeDeletesThatSave) {
    ASSERT_NO_FATAL_FAILURE(ToTheFigure(false, false));
    // The bag's menu button writes the automatic save; the game resumes.
    ASSERT_TRUE(app->LoadSave("SaveGame", 2));
    ASSERT_TRUE(app->SavGamAutoExists());
    app->GamJmp(52);
    ASSERT_NO_FATAL_FAILURE(FinishJump());
    ASSERT_EQ(CloseUp(), 10000);
    ASSERT_TRUE(app->TimIsOn(11));
    app->TimerEvent(11);
    app->TimerEvent(12);
    ASSERT_EQ(CloseUp(), 10043);
    ClickPuz(10032, 1, 10043);
    ASSERT_NO_FATAL_FAILURE(FinishJump());
    EXPECT_FALSE(app->SavGamAutoExists());
    EXPECT_EQ(Dump()["space"], 100);
    EXPECT_EQ(Take(), Lines{});
}
