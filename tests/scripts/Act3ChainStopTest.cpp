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
#include "tools/lib/WavWriter.h"

namespace act3 {
namespace {

// Three lines of the first conversation, each registered with a file of its
// own when the install has none.
constexpr std::int32_t kLines[] = {30214, 30215, 30216};

class Act3ChainStop : public Act3Script {
protected:
    void SetUp() override {
        Act3Script::SetUp();
        const std::vector<std::uint8_t> samples(4410, 0);
        WavSpec spec;
        spec.channels = 1;
        const std::vector<std::uint8_t> wave = WriteWav(spec, samples);
        for (std::int32_t id : kLines) {
            const std::string stem = "a03test_" + std::to_string(id);
            p.WriteHostFile("DATA/a03/SOUND/ENG/" + stem + ".wav", std::string(wave.begin(), wave.end()));
            p.WriteHostFile("DATA/a03/DIA/ENG/" + stem + ".dia", "0 ...\r\n");
            app->SouAdd(static_cast<std::uint32_t>(id), 5, (stem + ".wav").c_str(), 2, 1, 0);
        }
        Take();
        Calls();
    }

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
