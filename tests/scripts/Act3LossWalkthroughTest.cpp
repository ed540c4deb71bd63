// Act 3's losses walked through by the built programs: a quick save taken
// by the builder's game right after the start point that enters the loss's
// scene, loaded through the program's load screen, the steps that lose,
// and the failure screen left by a click and by Escape, each way written
// as a replay by the walkthrough builder and judged by the state dump and
// the error log.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/QuickSaveWalkthrough.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScenarioAct3.h"
#include "platform/Platform.h"
#include "world/app/aApplication.h"
#include "world/model/aPuzzle.h"

namespace {

using Json = nlohmann::json;

class Act3LossWalkthrough : public QuickSaveWalkthrough {
protected:
    Act3LossWalkthrough()
        : QuickSaveWalkthrough("tests/scripts/Act3LossWalkthroughTest.cpp",
                               "A quick save taken right after act 3's start point (3, 11) in scene 7") {}

    // Start point (3, 11), as the crossing's way on or game jump 307 runs
    // it, then the quick save, loaded: node 3030701.
    void AtSceneSeven() {
        app->SetEpizode(3, 11);
        for (int k = 0; k < 4 && app->GetMode() == 4; ++k) app->LoadGame(app->GetSpace(), app->GetJumpCode());
        ASSERT_EQ(app->GetActRotId(), 3030701);
        ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
        ASSERT_EQ(app->GetActRotId(), 3030701);
        Take();
    }
    // The same start point, then scene 7 played by the builder's game as
    // the story plays it, to the opened casket (the lock opened, the casket
    // taken and opened with the bent needle, the travel object's ways on),
    // back by the casket's way to node 3030705 and on to node 3030701,
    // where the quick save is taken and loaded.
    void AtSceneSevenWithTheOpenedCasket() {
        app->SetEpizode(3, 11);
        for (int k = 0; k < 4 && app->GetMode() == 4; ++k) app->LoadGame(app->GetSpace(), app->GetJumpCode());
        Scenario before(*app);
        Act3SceneSevenToTheOpenedCasket(before);
        before.Click(30001, 2);  // node 3030705
        before.Exit(0);          // node 3030704
        before.Exit(0);          // node 3030701
        ASSERT_FALSE(before.Failed());
        ASSERT_TRUE(app->BagIsIn(30017));
        ASSERT_EQ(app->GetActRotId(), 3030701);
        ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
        ASSERT_EQ(app->GetActRotId(), 3030701);
        Take();
    }
    // The same quick save loaded again in-process, for the next way.
    void LoadTheSaveAgain() {
        ASSERT_NO_FATAL_FAILURE(LoadTheSave());
        ASSERT_EQ(app->GetActRotId(), 3030701);
        Take();
    }
};

// The main menu after a loss: the loss's delete finds no automatic save
// and says so, the one line in the log.
void ExpectTheMainMenuAfterALoss(const WalkthroughResult& r) {
    EXPECT_EQ(r.dump["space"], 100);
    EXPECT_EQ(r.dump["closeup"], 90000);
    const std::vector<std::string> log = WalkthroughLogLines(r.errlog);
    ASSERT_EQ(log.size(), 1u) << r.errlog;
    EXPECT_TRUE(log[0].starts_with("Error 10000: aFileDelete::Can not Delete File ->  ")) << log[0];
    EXPECT_TRUE(log[0].ends_with("SaveGame.ors")) << log[0];
}

}  // namespace

// The dagger taken from node 3030706 and used twice on the lock: the first
// time only warns (its cinema, 33004 = 1), the second ends the game on
// close-up 36106, left by a click on it and, in a second way, by Escape.
TEST_F(Act3LossWalkthrough, TheDaggerTwiceOnTheLockEndsTheGame) {
    ASSERT_NO_FATAL_FAILURE(AtSceneSeven());
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "left by Escape" : "left by a click");
        if (escape) ASSERT_NO_FATAL_FAILURE(LoadTheSaveAgain());
        Scenario s(*app);
        s.Note("the dagger from node 3030706");
        s.Exit(2);  // node 3030704
        s.Exit(5);  // node 3030706
        s.Click(30008, 0);
        s.Exit(0);  // node 3030704
        s.Exit(1);  // node 3030702
        s.Note("the dagger on the lock: a warning");
        s.Use(30008, 30000, 0);
        EXPECT_EQ(app->VarGetByte(33004), 1);
        EXPECT_EQ(app->GetActRotId(), 3030702);
        s.Note("and again: the game is lost");
        s.Use(30008, 30000, 0);
        EXPECT_EQ(app->GetActPuzId(), 36106);
        if (escape)
            s.EscapeOn(32005, 2);
        else
            s.Click(32005, 2);
        s.Wait(2000);
        ASSERT_FALSE(s.Failed());
        EXPECT_EQ(app->GetActPuzId(), 90000);
        Take();

        const WalkthroughResult r =
            RunFromTheSave(escape ? "A03LossDaggerEscaped" : "A03LossDagger",
                           escape ? "Act 3 lost: the dagger used twice on the lock; the loss left by Escape."
                                  : "Act 3 lost: the dagger used twice on the lock; the loss left by a click.",
                           s);
        ASSERT_TRUE(r.Usable());
        // The warning's cinema, then the loss's.
        EXPECT_EQ(r.dump["cinemas"], Json::array({"a03s07_an086b", "a03s07_an086"}));
        ExpectTheMainMenuAfterALoss(r);
    }
}

// The lock opened with the right dials (48, 12, 6) onto the casket, the
// casket taken, looked at from the bag on close-up 30002 and then again on
// its own close-up 30004: the second look keeps the place remembered by
// the first, so the casket close-up's way back leads to 30002 and not to
// itself.
TEST_F(Act3LossWalkthrough, TheCasketLookedAtOnItsOwnCloseUpStillLeadsBack) {
    ASSERT_NO_FATAL_FAILURE(AtSceneSeven());
    Scenario s(*app);
    s.Note("the lock opened");
    s.Exit(0);  // node 3030702
    s.Click(30000, 0);
    // Down to 48, the eighth notch; up to 12 and to 6.
    s.Drag(30028, 0, std::vector<plat::Point>(6, {0, 20}));
    s.Drag(30029, 0, std::vector<plat::Point>(6, {0, -20}));
    s.Drag(30030, 0, std::vector<plat::Point>(3, {0, -20}));
    EXPECT_EQ(app->GetActPuzId(), 30002) << "the lock stayed shut";
    s.Note("the casket taken and looked at twice");
    s.Click(30001, 0);
    Act3LookAtCasket(s, 30001);
    EXPECT_EQ(app->GetActPuzId(), 30004);
    Act3LookAtCasket(s, 30001);
    EXPECT_EQ(app->VarGetDwrd(30037), 30002);
    s.Note("its way back");
    s.Click(30001, 2);
    s.Wait(1000);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetActPuzId(), 30002);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r = RunFromTheSave(
        "A03CasketOnItsOwnCloseUp", "Act 3: the casket looked at on its own close-up, then its way back.", s);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["closeup"], 30002);
    EXPECT_EQ(r.dump["variables"]["dword"]["30037"], 30002);
    EXPECT_EQ(r.dump["bag"]["items"], Json::array({30001}));
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

// The opened casket looked at from node 3030701, then taken from the bag
// again on each screen of its chain that could trap the player: on its own
// close-up 30009, on the casket's inside 30005 reached from it, and on a
// letter's close-up opened from it. Each time the place remembered first is
// kept, so 30009's way back leads to the node and not into a loop.
TEST_F(Act3LossWalkthrough, TheOpenedCasketLookedAtInsideItsChainStillLeadsBack) {
    ASSERT_NO_FATAL_FAILURE(AtSceneSevenWithTheOpenedCasket());
    Scenario s(*app);
    const auto backToTheNode = [&](const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(app->GetActPuzId(), 30009);
        EXPECT_EQ(app->VarGetByte(30040), 1);
        EXPECT_EQ(app->VarGetDwrd(30039), 3030701);
        s.Click(30017, 1);
        EXPECT_FALSE(app->IsPuzAct());
        EXPECT_EQ(app->GetActRotId(), 3030701);
    };
    s.Note("the opened casket looked at from the node, then on its own close-up");
    Act3LookAtCasket(s, 30017);
    EXPECT_EQ(app->GetActPuzId(), 30009);
    Act3LookAtCasket(s, 30017);
    backToTheNode("on 30009");
    s.Note("its inside, and the opened casket looked at there");
    Act3LookAtCasket(s, 30017);
    s.Click(30027, 0);
    s.Escape(37004);
    EXPECT_EQ(app->GetActPuzId(), 30005);
    Act3LookAtCasket(s, 30017);
    backToTheNode("on 30005");
    s.Note("the letters taken out, one read, and the opened casket looked at on it");
    Act3LookAtCasket(s, 30017);
    s.Click(30017, 2);
    Act3ReadLetter(s, 30023);
    s.Escape(37000);
    EXPECT_EQ(app->GetActPuzId(), 30010);
    EXPECT_EQ(app->VarGetDwrd(30031), 30009);
    Act3LookAtCasket(s, 30017);
    backToTheNode("on 30010");
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(Take(), std::vector<std::string>{});

    const WalkthroughResult r =
        RunFromTheSave("A03OpenedCasketInsideItsChain",
                       "Act 3: the opened casket looked at on 30009, on 30005 and on a letter, each time back.", s);
    ASSERT_TRUE(r.Usable());
    const Json& d = r.dump;
    EXPECT_TRUE(d["closeup"].is_null());
    EXPECT_EQ(d["node"]["id"], 3030701);
    EXPECT_EQ(d["variables"]["byte"]["30040"], 1);
    EXPECT_EQ(d["variables"]["dword"]["30039"], 3030701);
    EXPECT_EQ(d["variables"]["dword"]["30031"], 30009);
    // The letters, the opened casket and what the syrup's sugar left.
    EXPECT_EQ(d["bag"]["items"], Json::array({30025, 30024, 30023, 30017, 30018}));
    EXPECT_EQ(WalkthroughLogLines(r.errlog), std::vector<std::string>{});
}

namespace {

class Act3CrossingLossWalkthrough : public QuickSaveWalkthrough {
protected:
    Act3CrossingLossWalkthrough()
        : QuickSaveWalkthrough("tests/scripts/Act3LossWalkthroughTest.cpp",
                               "A quick save taken right after act 3's start point (3, 13) before the crossing") {}

    // Start point (3, 13), as the travel map's way to the crossing runs it,
    // then the quick save, loaded: close-up 36103.
    void BeforeTheCrossing() {
        app->SetEpizode(3, 13);
        for (int k = 0; k < 4 && app->GetMode() == 4; ++k) app->LoadGame(app->GetSpace(), app->GetJumpCode());
        ASSERT_EQ(app->GetActPuzId(), 36103);
        ASSERT_NO_FATAL_FAILURE(SaveHereAndLoad());
        ASSERT_EQ(app->GetActPuzId(), 36103);
        Take();
    }
    void LoadTheSaveAgain() {
        ASSERT_NO_FATAL_FAILURE(LoadTheSave());
        ASSERT_EQ(app->GetActPuzId(), 36103);
        Take();
    }
    // Lost to the watcher's third look, the failure screen left by Escape
    // or by a click (below).
    void CaughtByTheThirdLook(bool escape);
};

// `ms` of the builder's game passed as the program passes them while the
// replay waits: frames drawn, the clock on by each, so that the step
// animations come to their ends and hand the figure its pose.
void Pass(aApplication& app, std::uint32_t ms) {
    constexpr std::uint32_t kFrame = 20;
    for (std::uint32_t t = 0; t < ms && app.IsPuzAct(); t += kFrame) {
        plat::SleepMs(kFrame);
        aPuzzle* puzzle = app.GetActPuz();
        puzzle->Alloc();
        puzzle->Update();
    }
}

}  // namespace

// Caught while stepping: the steps 0 to 1 and 1 to 2 waited out, the step
// onto foothold 3 taken while the watcher's first look (36094) still looks
// at it: close-up 36104 and the step's cinema; the failure screen left by a
// click and, in a second way, by Escape. The log holds the two lines of
// each click on the footholds and the loss's delete.
TEST_F(Act3CrossingLossWalkthrough, CaughtSteppingOntoAWatchedFoothold) {
    ASSERT_NO_FATAL_FAILURE(BeforeTheCrossing());
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "left by Escape" : "left by a click");
        if (escape) ASSERT_NO_FATAL_FAILURE(LoadTheSaveAgain());
        Scenario s(*app);
        Act3ToTheFootholds(s);
        EXPECT_EQ(app->GetActPuzId(), 36199);
        s.Note("two steps, then the step onto foothold 3 while it is watched");
        s.Click(36003, 1);
        s.WaitFrame(36000, 14);
        s.Wait(300);
        Pass(*app, 300);
        s.Click(36003, 2);
        s.WaitFrame(36001, 14);
        s.Wait(300);
        Pass(*app, 300);
        s.Click(36003, 3);
        s.Wait(200);
        Pass(*app, 200);
        EXPECT_EQ(app->GetActPuzId(), 36104);
        // The step's cinema, started by the watcher's frame and not by an
        // input, plays out before the screen takes a key or a click.
        s.Wait(3000);
        if (escape)
            s.EscapeOn(32005, 0);
        else
            s.Click(32005, 0);
        s.Wait(2000);
        ASSERT_FALSE(s.Failed());
        EXPECT_EQ(app->GetActPuzId(), 90000);
        Take();

        const WalkthroughResult r = RunFromTheSave(
            escape ? "A03LossSteppingEscaped" : "A03LossStepping",
            escape ? "Act 3 lost on the crossing: caught stepping onto foothold 3; the loss left by Escape."
                   : "Act 3 lost on the crossing: caught stepping onto foothold 3; the loss left by a click.",
            s);
        ASSERT_TRUE(r.Usable());
        EXPECT_EQ(r.dump["space"], 100);
        EXPECT_EQ(r.dump["closeup"], 90000);
        const std::vector<std::string> cinemas = r.dump["cinemas"];
        ASSERT_FALSE(cinemas.empty());
        EXPECT_EQ(cinemas.back(), "A03S07_AN090A");
        std::vector<std::string> log = WalkthroughLogLines(r.errlog);
        ASSERT_EQ(log.size(), 7u) << r.errlog;
        EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 6),
                  (std::vector<std::string>{"Error 1: polozaj", "Error 0: progress", "Error 2: polozaj",
                                            "Error 1: progress", "Error 3: polozaj", "Error 2: progress"}));
        EXPECT_TRUE(log[6].starts_with("Error 10000: aFileDelete::Can not Delete File ->  ")) << log[6];
    }
}

// Caught standing: climbed onto foothold 3 while the watcher looks away
// (36100 from its frame 33), and still there when its cycle comes round to
// 36094, which looks at it: close-up 36104 without a cinema, left by a
// click to the main menu.
TEST_F(Act3CrossingLossWalkthrough, CaughtStandingOnAWatchedFoothold) {
    ASSERT_NO_FATAL_FAILURE(BeforeTheCrossing());
    Scenario s(*app);
    Act3ToTheFootholds(s);
    EXPECT_EQ(app->GetActPuzId(), 36199);
    s.Note("the climb onto foothold 3 while the watcher looks away");
    s.WaitFrame(36094, 56);
    Pass(*app, 300);
    s.WaitFrame(36100, 34);
    s.Click(36003, 3);
    s.WaitFrame(36080, 23);
    Pass(*app, 300);
    s.Note("standing there until the watcher's cycle comes round");
    s.WaitFrame(36100, 149);
    Pass(*app, 300);
    s.WaitFrame(36097, 56);
    Pass(*app, 300);
    EXPECT_EQ(app->GetActPuzId(), 36199) << "36097 does not look at foothold 3";
    const std::size_t cinemas = app->GetStartedCinemas().size();
    s.WaitFrame(36103, 56);
    Pass(*app, 600);
    s.Wait(600);
    EXPECT_EQ(app->GetActPuzId(), 36104);
    EXPECT_EQ(app->GetStartedCinemas().size(), cinemas);
    s.Click(32005, 0);
    s.Wait(2000);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetActPuzId(), 90000);
    Take();

    const WalkthroughResult r = RunFromTheSave(
        "A03LossStanding", "Act 3 lost on the crossing: caught standing on foothold 3; the loss left by a click.", s);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["closeup"], 90000);
    const std::vector<std::string> cinemas_ = r.dump["cinemas"];
    for (const std::string& c : cinemas_) EXPECT_FALSE(c.starts_with("A03S07_AN090")) << c;
    const std::vector<std::string> log = WalkthroughLogLines(r.errlog);
    ASSERT_EQ(log.size(), 3u) << r.errlog;
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 2),
              (std::vector<std::string>{"Error 3: polozaj", "Error 0: progress"}));
    EXPECT_TRUE(log[2].starts_with("Error 10000: aFileDelete::Can not Delete File ->  ")) << log[2];
}

// Caught by the watcher's third look (36097): foothold 3 climbed onto while
// the watcher looks away, on over 4 to 5, never watched, and onto foothold
// 6 late in the second look (36100 from its frame 33 on no longer looks at
// it); still standing there in the third look's first frames: close-up
// 36105 without a cinema; the failure screen left by a click or by Escape.
// The log holds the two lines of each click on the footholds and the
// loss's delete.
void Act3CrossingLossWalkthrough::CaughtByTheThirdLook(bool escape) {
    Scenario s(*app);
    Act3ToTheFootholds(s);
    EXPECT_EQ(app->GetActPuzId(), 36199);
    s.Note("the climb onto foothold 3 while the watcher looks away, then on to 5");
    s.WaitFrame(36094, 56);
    Pass(*app, 300);
    s.WaitFrame(36100, 34);
    s.Click(36003, 3);
    s.WaitFrame(36080, 23);
    s.Wait(300);
    Pass(*app, 300);
    s.Click(36003, 4);
    s.WaitFrame(36003, 14);
    s.Wait(300);
    Pass(*app, 300);
    s.Click(36003, 5);
    s.WaitFrame(36004, 14);
    s.Wait(300);
    Pass(*app, 300);
    EXPECT_EQ(app->VarGetByte(36000), 5);
    EXPECT_EQ(app->GetActPuzId(), 36199) << "caught on the way to foothold 5";
    s.Note("the step onto foothold 6 late in the second look, and still there as the third begins");
    const std::size_t cinemas = app->GetStartedCinemas().size();
    s.WaitFrame(36100, 120);
    s.Click(36003, 6);
    s.WaitFrame(36100, 149);
    s.Wait(600);
    Pass(*app, 600);
    EXPECT_EQ(app->GetActPuzId(), 36105);
    EXPECT_EQ(app->GetStartedCinemas().size(), cinemas);
    if (escape)
        s.EscapeOn(32005, 1);
    else
        s.Click(32005, 1);
    s.Wait(2000);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(app->GetActPuzId(), 90000);
    Take();

    const WalkthroughResult r = RunFromTheSave(
        escape ? "A03LossThirdLookEscaped" : "A03LossThirdLook",
        escape ? "Act 3 lost on the crossing: caught by the third look on foothold 6; the loss left by Escape."
               : "Act 3 lost on the crossing: caught by the third look on foothold 6; the loss left by a click.",
        s);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.dump["space"], 100);
    EXPECT_EQ(r.dump["closeup"], 90000);
    const std::vector<std::string> cinemas_ = r.dump["cinemas"];
    for (const std::string& c : cinemas_) EXPECT_FALSE(c.starts_with("A03S07_AN090")) << c;
    const std::vector<std::string> log = WalkthroughLogLines(r.errlog);
    ASSERT_EQ(log.size(), 9u) << r.errlog;
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 8),
              (std::vector<std::string>{"Error 3: polozaj", "Error 0: progress", "Error 4: polozaj",
                                        "Error 3: progress", "Error 5: polozaj", "Error 4: progress",
                                        "Error 6: polozaj", "Error 5: progress"}));
    EXPECT_TRUE(log[8].starts_with("Error 10000: aFileDelete::Can not Delete File ->  ")) << log[8];
}

TEST_F(Act3CrossingLossWalkthrough, CaughtByTheThirdLookOnFootholdSixLeftByAClick) {
    ASSERT_NO_FATAL_FAILURE(BeforeTheCrossing());
    CaughtByTheThirdLook(false);
}

TEST_F(Act3CrossingLossWalkthrough, CaughtByTheThirdLookOnFootholdSixLeftByEscape) {
    ASSERT_NO_FATAL_FAILURE(BeforeTheCrossing());
    CaughtByTheThirdLook(true);
}
