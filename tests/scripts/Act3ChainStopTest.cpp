// Act 3's conversations when the line playing is stopped rather than
// played out: by the scripts' stop of every sound, by a cinema and by a game
// jump. The stop reports the line once, its chain plays the next line, and
// the walk that stops the sounds neither stops nor reports the line the
// handler has just started (the sanitizers watch that nothing freed is
// read on the way).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sound/aDialogHandler.h"
#include "tests/scripts/Act3ScriptTest.h"

namespace act3 {
namespace {

// The lines 30214, 30215 and 30216 of the first conversation play from the
// install's own short files.
class Act3ChainStop : public Act3Script {
protected:
    // The first line playing, as a conversation leaves it.
    void FirstLinePlays() {
        ASSERT_TRUE(app->SouPla(30214, 1));
        ASSERT_TRUE(Dialogues().IsPlaying(30214));
        Calls();
    }
    aDialogHandler& Dialogues() { return *aApplicationTestAccess::DiaHan(*app); }

    static std::size_t Count(const Lines& lines, const std::string& line) {
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
    // The chain went one step: the first line's end played the second, and
    // the second was neither stopped nor reported.
    void OneStep(const Lines& did) {
        EXPECT_EQ(Count(did, "PuzSetAct(31001, 1, 1)"), 1u);
        EXPECT_EQ(Count(did, "SouPla(30215, 1)"), 1u);
        EXPECT_EQ(Count(did, "PuzSetAct(31002, 1, 1)"), 0u);
        EXPECT_EQ(Count(did, "SouPla(30216, 1)"), 0u);
    }
};

TEST_F(Act3ChainStop, StoppedByTheScriptsTheLineAdvancesOnce) {
    FirstLinePlays();
    app->SouStoAll(1024);
    const Lines did = Did();
    EXPECT_EQ(did, (Lines{"PuzSetAct(31001, 1, 1)", "SouPla(30215, 1)"}));
    OneStep(did);
    EXPECT_TRUE(Dialogues().IsPlaying(30215));
    EXPECT_EQ(CloseUp(), 31001);
}

TEST_F(Act3ChainStop, StoppedByACinemaTheLineAdvancesOnce) {
    FirstLinePlays();
    app->CinPla("A03S02_AN022", 0.0F);
    OneStep(Did());
    EXPECT_TRUE(Dialogues().IsPlaying(30215));
}

TEST_F(Act3ChainStop, StoppedByAGameJumpTheLineAdvancesOnce) {
    FirstLinePlays();
    app->GamJmp(303);
    OneStep(Did());
    // The close-up the chain showed did not cancel the jump.
    EXPECT_EQ(aApplicationTestAccess::Mode(*app), 4);
    EXPECT_EQ(aApplicationTestAccess::JumpCode(*app), 303);
}

TEST_F(Act3ChainStop, AStoryStepThatStopsEverySoundDoesNotStopTheLineItsWalkStarted) {
    // 31102's end stops every sound on the way to the tour map: the line
    // still playing reports its end once, and the line its chain starts
    // meanwhile plays on.
    FirstLinePlays();
    Ended(31102);
    const Lines did = Did();
    OneStep(did);
    const auto next = std::find(did.begin(), did.end(), "SouPla(30215, 1)");
    const auto stop = std::find(did.begin(), did.end(), "SouStoAll(1024)");
    ASSERT_NE(stop, did.end());
    EXPECT_LT(next, stop) << "reported during the stop";
}

}  // namespace
}  // namespace act3
