// Act 1 lost, and saved in its timed part, walked through by the built
// program: each way is a replay written by the walkthrough builder, checked
// in beside the act's scripts, and run headless on the placeholder install
// from the main menu. The same replay is run to several times of the
// program's clock, so each dump shows the game at one moment of the walk:
// the loss close-ups with their timers, the jump back to the main menu, the
// game resumed from the automatic save.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "tests/scripts/StateDumpReads.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/Scenario.h"
#include "tests/support/StartPointInstall.h"
#include "tests/support/WalkthroughRun.h"
#include "world/app/aApplication.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr std::int32_t kMainMenu = 90000;
// The timer the sand clock steps on, and its period.
constexpr std::int32_t kClockTimer = 15;
constexpr std::uint32_t kSecond = 1000;

// ---- the ways ----

// The next step no sooner than `at` ms of the program's clock.
void WaitUntil(Scenario& s, std::uint64_t at) {
    if (at > s.Duration()) s.Wait(static_cast<std::uint32_t>(at - s.Duration()));
}

// Timer `id` firing in the builder's game; the replay only waits for it.
void Fire(Scenario& s, std::int32_t id, int times = 1) {
    for (int k = 0; k < times; ++k) s.App().TimerEvent(id);
    for (int k = 0; k < 4 && s.App().GetMode() == 4; ++k) s.App().LoadGame(s.App().GetSpace(), s.App().GetJumpCode());
}

// From the new game to the partner's node, the sand clock just started by
// the end of the third of the partner's words; the time of the Escape that
// ends them (the clock starts a frame later).
std::uint64_t ToTheClock(Scenario& s) {
    s.NewGame();
    s.Escape(10999);
    s.Note("to the place's node, then the partner's");
    s.Exit(2);
    s.Exit(2);
    s.Escape(10000);
    s.Escape(10001);
    const std::uint64_t start = s.Duration();
    s.Escape(10002);
    return start;
}

// From the clock's start to the palm branch on close-up 10000 with neither
// stone nor sling in the bag, so that timer 11 runs (8000 ms, its draw
// pinned to 0); the builder's time after that step: the branch's cinema
// played, timer 11 started the builder's settling time (400 ms) before.
std::uint64_t ToTheFigureUnarmed(Scenario& s) {
    s.Note("the two voices");
    s.Exit(1);
    s.Escape(11004);
    s.Escape(11005);
    s.Note("the mattress alone from the third node");
    s.Exit(1);
    s.Exit(2);
    s.Click(10003, 0);
    s.Note("the place: mattress, sand, the palm branch");
    s.Exit(1);
    s.Exit(3);
    s.Use(10003, 10007, 0);
    s.Click(10010, 0);
    s.Click(10006, 0);
    s.Click(10001, 0);
    s.Rand({0});
    s.Use(10001, 10011, 0);
    return s.Duration();
}

}  // namespace

class Act1LossWalkthrough : public StartPointInstall {
protected:
    void SetUp() override {
        if (kProgramWalkthroughsSkipped) GTEST_SKIP() << kProgramWalkthroughsSkippedWhy;
        ASSERT_NO_FATAL_FAILURE(StartOnSampleTree());
    }

    // The checked-in replay, compared with the one built.
    std::string CheckedIn(const std::string& name, Scenario& s) {
        EXPECT_FALSE(s.Failed());
        return CheckedInReplay(name, s.Text());
    }
    // The replay run by the program for `ms` on a fresh copy of the
    // install; the dump must be there.
    WalkthroughResult Run(const std::string& replay, std::uint64_t ms) {
        SampleOptions options;
        options.checkCd = 0;
        const fs::path dir = fs::path(p.Dir()) / ("run-" + std::to_string(runs_++));
        std::string error;
        EXPECT_TRUE(CopySampleTree(dir, options, error)) << error;
        WalkthroughResult r = RunWalkthrough("Kestrin", dir, replay, static_cast<std::uint32_t>(ms));
        EXPECT_TRUE(r.Usable()) << r.Why();
        lastDir_ = dir;
        return r;
    }
    const fs::path& LastDir() const { return lastDir_; }
    // The sand clock's loss from its game-over close-up (at `lost`) to the
    // main menu (at `end`), with nothing in the log.
    void ExpectTheClocksGameOver(const std::string& replay, std::uint64_t lost, std::uint64_t end);
    // The replay run to `ms`, where the game must be back on the main menu.
    WalkthroughResult RunToTheMainMenu(const std::string& replay, std::uint64_t ms) {
        WalkthroughResult r = Run(replay, ms);
        EXPECT_EQ(r.dump["space"], 100);
        EXPECT_EQ(r.dump["closeup"], kMainMenu);
        return r;
    }

private:
    int runs_ = 0;
    fs::path lastDir_;
};

namespace {

// The story events listed so far, in order.
std::vector<std::int32_t> StoryEvents(const Json& dump) {
    std::vector<std::int32_t> events;
    const auto last = static_cast<std::int8_t>(Byte(dump, "98017"));
    for (std::int32_t i = 0; i <= last; ++i) events.push_back(Byte(dump, std::to_string(95000 + i).c_str()));
    return events;
}

Json Timers(std::initializer_list<std::pair<int, int>> timers) {
    Json out = Json::array();
    for (const auto& [id, interval] : timers) out.push_back({{"id", id}, {"interval", interval}});
    return out;
}

std::vector<std::int32_t> Shown(const Json& dump, std::int32_t object) {
    for (const Json& o : dump["objects"])
        if (o["id"] == object) return o["shown"].get<std::vector<std::int32_t>>();
    return {};
}

bool HasTimer(const Json& dump, std::int32_t id, std::int32_t interval) {
    const Json& t = dump["timers"];
    return std::find(t.begin(), t.end(), Json{{"id", id}, {"interval", interval}}) != t.end();
}

std::string LastCinema(const Json& dump) {
    return dump["cinemas"].empty() ? "" : dump["cinemas"].back().get<std::string>();
}

}  // namespace

void Act1LossWalkthrough::ExpectTheClocksGameOver(const std::string& replay, std::uint64_t lost, std::uint64_t end) {
    {
        SCOPED_TRACE("the game-over close-up");
        const Json d = Run(replay, lost).dump;
        EXPECT_EQ(d["closeup"], 10043);
        EXPECT_EQ(LastCinema(d), "A01S01_AN006b");
        EXPECT_EQ(d["timers"], Timers({{20, 6000}}));
        // Every sound stopped but the close-up's own.
        EXPECT_EQ(d["sounds"], Json::array({19004}));
    }
    const WalkthroughResult r = RunToTheMainMenu(replay, end);
    EXPECT_EQ(r.errlog, "");
}

TEST_F(Act1LossWalkthrough, TheSandClockRunsOut) {
    Scenario s(*app);
    s.Note("Act 1 lost: the sand clock runs out on the partner's node.");
    s.Note("Written by the walkthrough builder (tests/scripts/Act1LossWalkthroughTest.cpp).");
    const std::uint64_t start = ToTheClock(s);
    const std::uint64_t running = s.Duration();
    Fire(s, kClockTimer, 59);
    s.Note("the sixtieth second");
    // A second into the partner's last words: the clock started a frame or
    // so after the Escape, and its steps come a little late now and then.
    WaitUntil(s, start + 61 * kSecond);
    const std::uint64_t words = s.Duration();
    Fire(s, kClockTimer);
    s.RandNow({0});  // the second of the two cinemas after the words
    s.WaitSound(11002);
    const std::uint64_t lost = s.Duration();
    WaitUntil(s, lost + 6000);
    Fire(s, 20);
    s.Wait(2000);
    const std::string replay = CheckedIn("A01LossSandClock", s);
    ASSERT_FALSE(HasFailure());

    {
        SCOPED_TRACE("the clock runs");
        const Json d = Run(replay, running + kSecond).dump;
        EXPECT_EQ(d["node"]["id"], 1010106);
        EXPECT_EQ(Byte(d, "10000"), 1);
        EXPECT_EQ(Byte(d, "99804"), 1);
        EXPECT_TRUE(HasTimer(d, kClockTimer, kSecond)) << d["timers"];
        EXPECT_EQ(StoryEvents(d), (std::vector<std::int32_t>{0, 3}));
    }
    {
        SCOPED_TRACE("the clock ran out: the partner's last words");
        const Json d = Run(replay, words).dump;
        EXPECT_EQ(d["closeup"], 10038);
        EXPECT_EQ(d["dialogue"], 11002);
        EXPECT_EQ(Byte(d, "99804"), 0);
        EXPECT_EQ(Byte(d, "99805"), 60);
        // Every frame of the clock hidden, the 60th never shown.
        for (const std::int32_t shown : Shown(d, 1)) EXPECT_FALSE(shown >= 2 && shown <= 62) << shown;
        EXPECT_EQ(d["timers"], Json::array());
    }
    ExpectTheClocksGameOver(replay, lost, s.Duration());
}

TEST_F(Act1LossWalkthrough, TheClockRunsOutDuringTheTwoVoices) {
    Scenario s(*app);
    s.Note("Act 1 lost: the sand clock runs out while the two voices speak on close-up 10039.");
    s.Note("Written by the walkthrough builder (tests/scripts/Act1LossWalkthroughTest.cpp).");
    const std::uint64_t start = ToTheClock(s);
    Fire(s, kClockTimer, 59);
    // Arrived a second before the clock's end: the first voice still speaks
    // when it runs out. The exit's point is out of sight: the step pans to
    // it, then takes it, and the voice starts on the arrival, the builder's
    // settling time before its next step.
    constexpr std::uint64_t kPanAndExitMs = 5123;
    WaitUntil(s, start + 59 * kSecond + 400 - kPanAndExitMs);
    s.Note("the two voices, a second before the clock's end");
    s.Exit(1);
    const std::uint64_t voices = s.Duration();
    ASSERT_GE(voices, start + 58 * kSecond + 500) << "the first voice would end before the clock";
    WaitUntil(s, start + 61 * kSecond);
    const std::uint64_t words = s.Duration();
    Fire(s, kClockTimer);
    // The figure's rests on the voices' close-up may draw before the words
    // end: zeros enough for them and for the cinema's choice.
    s.RandNow({0, 0, 0, 0, 0, 0});
    s.WaitSound(11002);
    const std::uint64_t lost = s.Duration();
    WaitUntil(s, lost + 6000);
    Fire(s, 20);
    s.Wait(2000);
    const std::string replay = CheckedIn("A01LossClockInConversation", s);
    ASSERT_FALSE(HasFailure());
    ASSERT_LT(voices, start + 60 * kSecond) << "the first voice must start before the clock's end";

    {
        SCOPED_TRACE("the first voice speaks");
        const Json d = Run(replay, voices).dump;
        EXPECT_EQ(d["closeup"], 10039);
        EXPECT_EQ(d["dialogue"], 11004);
        EXPECT_EQ(Byte(d, "10000"), 2);
        // The clock at its last frame.
        EXPECT_EQ(Byte(d, "99804"), 1);
        EXPECT_EQ(Byte(d, "99805"), 59);
        EXPECT_EQ(Shown(d, 1), (std::vector<std::int32_t>{0, 1, 61}));
    }
    {
        // The clock's close-up stopped the first voice, whose end started
        // the second; the partner's words cut that, whose end made the
        // place's node active, the view set, while the words play.
        SCOPED_TRACE("the clock ran out during the voices");
        const Json d = Run(replay, words).dump;
        EXPECT_EQ(d["closeup"], nullptr);
        EXPECT_EQ(d["node"]["id"], 1010105);
        EXPECT_EQ(d["node"]["yaw"], 24.0);
        // Its exit 0 was switched off on the arrival at the voices.
        EXPECT_EQ(d["exits"], Json::array({1, 2}));
        EXPECT_EQ(d["dialogue"], 11002);
        EXPECT_EQ(Byte(d, "99804"), 0);
        EXPECT_FALSE(HasTimer(d, kClockTimer, kSecond)) << d["timers"];
    }
    ExpectTheClocksGameOver(replay, lost, s.Duration());
}

TEST_F(Act1LossWalkthrough, AnItemOnAFigureLosesTheGame) {
    Scenario s(*app);
    s.Note("Act 1 lost: the stone used on a figure instead of the stone's target.");
    s.Note("Written by the walkthrough builder (tests/scripts/Act1LossWalkthroughTest.cpp).");
    ToTheClock(s);
    s.Note("the two voices");
    s.Exit(1);
    s.Escape(11004);
    s.Escape(11005);
    s.Note("the third node's items");
    s.Exit(1);
    s.Exit(2);
    for (const std::int32_t item : {10003, 10002, 10004}) s.Click(item, 0);
    s.Note("the place: mattress, sand, the palm branch");
    s.Exit(1);
    s.Exit(3);
    s.Use(10003, 10007, 0);
    s.Click(10010, 0);
    s.Click(10006, 0);
    s.Click(10001, 0);
    s.Use(10001, 10011, 0);
    s.Note("the stone on the second figure");
    s.Use(10004, 10013, 0);
    const std::uint64_t lost = s.Duration();
    WaitUntil(s, lost + 6000);
    Fire(s, 19);
    s.Wait(2000);
    const std::string replay = CheckedIn("A01LossFigure", s);
    ASSERT_FALSE(HasFailure());

    {
        SCOPED_TRACE("the game-over close-up");
        const Json d = Run(replay, lost).dump;
        EXPECT_EQ(d["closeup"], 10044);
        EXPECT_EQ(LastCinema(d), "A01S01_AN007B");
        // The item stays in the hand; everything else stopped.
        EXPECT_EQ(d["bag"]["held"], 10004);
        EXPECT_EQ(d["timers"], Timers({{19, 6000}}));
        EXPECT_EQ(d["sounds"], Json::array({19004}));
        EXPECT_EQ(d["dialogue"], nullptr);
        // The items of the third node counted among the story's events.
        EXPECT_EQ(StoryEvents(d), (std::vector<std::int32_t>{0, 3, 1}));
    }
    const WalkthroughResult end = RunToTheMainMenu(replay, s.Duration());
    EXPECT_EQ(end.errlog, "");
}

TEST_F(Act1LossWalkthrough, TimerElevenRunsOutWithNoSaveToDelete) {
    Scenario s(*app);
    s.Note("Act 1 lost: neither stone nor sling when the palm branch is accepted; timer 11 runs out.");
    s.Note("Written by the walkthrough builder (tests/scripts/Act1LossWalkthroughTest.cpp).");
    ToTheClock(s);
    const std::uint64_t branch = ToTheFigureUnarmed(s);
    // Timer 11 started after the branch's cinema, the builder's settling
    // time before `branch`; timer 12 two seconds after it fired. Each
    // moment is taken in the middle of what it shows.
    const std::uint64_t fire11 = branch - 400 + 8000;
    WaitUntil(s, fire11 + 1000);
    const std::uint64_t warned = s.Duration();
    Fire(s, 11);
    WaitUntil(s, fire11 + 3000);
    Fire(s, 12);
    s.Note("a click on the game-over close-up");
    s.Click(10032, 1);
    s.Wait(2000);
    const std::string replay = CheckedIn("A01LossTimer", s);
    ASSERT_FALSE(HasFailure());

    {
        SCOPED_TRACE("the palm branch taken, timer 11 running");
        const Json d = Run(replay, branch).dump;
        EXPECT_EQ(d["closeup"], 10000);
        // Beside the figures' rests.
        EXPECT_TRUE(HasTimer(d, 11, 8000)) << d["timers"];
        EXPECT_FALSE(HasTimer(d, kClockTimer, kSecond)) << d["timers"];
        EXPECT_EQ(Byte(d, "99804"), 0);
        // The branch goes back to the bag: only the mattress left it.
        EXPECT_EQ(d["bag"]["items"], Json::array({10001}));
        EXPECT_EQ(d["bag"]["held"], 0);
    }
    {
        SCOPED_TRACE("timer 11 ran out");
        const Json d = Run(replay, warned).dump;
        EXPECT_EQ(d["closeup"], 10019);
        EXPECT_EQ(d["timers"], Timers({{12, 2000}}));
    }
    const WalkthroughResult end = RunToTheMainMenu(replay, s.Duration());
    // No automatic save was ever written: the loss's delete says so.
    const std::vector<std::string> log = WalkthroughLogLines(end.errlog);
    ASSERT_EQ(log.size(), 1u) << end.errlog;
    const std::string prefix = "Error 10000: aFileDelete::Can not Delete File ->  " + LastDir().string();
    EXPECT_EQ(log[0].substr(0, prefix.size()), prefix);
    EXPECT_TRUE(log[0].ends_with("SaveGame.ors")) << log[0];
}

TEST_F(Act1LossWalkthrough, TimerElevenRunsOutAfterAResumeAndTheLossDeletesTheSave) {
    Scenario s(*app);
    s.Note("Act 1 lost after a resume: the bag's menu button saves, the game resumes, timer 11 runs out.");
    s.Note("Written by the walkthrough builder (tests/scripts/Act1LossWalkthroughTest.cpp).");
    ToTheClock(s);
    const std::uint64_t branch = ToTheFigureUnarmed(s);
    s.Note("the bag's menu button: the automatic save, the main menu; then resume");
    s.MenuButton();
    const std::uint64_t menu = s.Duration();
    s.Wait(3000);  // a while in the menu, where the game's time stands still
    const std::uint64_t resume = s.Duration();
    s.Click(99002, 0);
    const std::uint64_t resumed = s.Duration();
    // Timer 11 comes back with what was left of its period at the save. It
    // started the builder's settling time before `branch`; the save came as
    // long before `menu`.
    const std::uint64_t fire11 = resume + 8000 - (menu - branch);
    WaitUntil(s, fire11 + 1000);
    const std::uint64_t warned = s.Duration();
    Fire(s, 11);
    WaitUntil(s, fire11 + 3000);
    Fire(s, 12);
    const std::uint64_t lost = s.Duration();
    s.Note("a click on the game-over close-up");
    s.Click(10032, 1);
    s.Wait(2000);
    const std::string replay = CheckedIn("A01LossTimerAfterSave", s);
    ASSERT_FALSE(HasFailure());

    {
        SCOPED_TRACE("the main menu over the saved game");
        const WalkthroughResult r = Run(replay, menu);
        EXPECT_EQ(r.dump["closeup"], kMainMenu);
        EXPECT_TRUE(fs::exists(LastDir() / "DATA" / "SAVE" / "SaveGame.ors"));
    }
    {
        SCOPED_TRACE("resumed on the figure, timer 11 running");
        const Json d = Run(replay, resumed).dump;
        EXPECT_EQ(d["space"], 1);
        EXPECT_EQ(d["closeup"], 10000);
        EXPECT_TRUE(HasTimer(d, 11, 8000)) << d["timers"];
    }
    {
        SCOPED_TRACE("timer 11 ran out");
        const Json d = Run(replay, warned).dump;
        EXPECT_EQ(d["closeup"], 10019);
        EXPECT_EQ(d["timers"], Timers({{12, 2000}}));
    }
    {
        SCOPED_TRACE("the game-over close-up");
        const WalkthroughResult r = Run(replay, lost);
        EXPECT_EQ(r.dump["closeup"], 10043);
        EXPECT_TRUE(fs::exists(LastDir() / "DATA" / "SAVE" / "SaveGame.ors"));
    }
    const WalkthroughResult end = RunToTheMainMenu(replay, s.Duration());
    EXPECT_FALSE(fs::exists(LastDir() / "DATA" / "SAVE" / "SaveGame.ors"));
    EXPECT_EQ(end.errlog, "");
}

TEST_F(Act1LossWalkthrough, ASaveInTheTimedPartBringsTheClockBack) {
    Scenario s(*app);
    s.Note("Act 1 saved and resumed while the sand clock runs: the clock comes back at its frame.");
    s.Note("Written by the walkthrough builder (tests/scripts/Act1LossWalkthroughTest.cpp).");
    const std::uint64_t start = ToTheClock(s);
    // Saved 12.8 s into the clock: its thirteenth second is under way.
    Fire(s, kClockTimer, 12);
    WaitUntil(s, start + 12 * kSecond + 500);
    s.Note("the bag's menu button: the automatic save, the main menu; then resume");
    s.MenuButton();
    const std::uint64_t resume = s.Duration();
    s.Click(99002, 0);
    s.Wait(2000);
    const std::string replay = CheckedIn("A01SaveTimedPart", s);
    ASSERT_FALSE(HasFailure());

    // The resume's load ends a frame or two after its click; the clock's
    // timer then runs a whole second before its next step. Had the save
    // kept the 800 ms of the second that had run, the step would come some
    // 200 ms after the resume.
    {
        SCOPED_TRACE("resumed");
        const Json d = Run(replay, resume + 800).dump;
        EXPECT_EQ(d["node"]["id"], 1010106);
        EXPECT_EQ(Byte(d, "99804"), 1);
        EXPECT_EQ(Byte(d, "99805"), 12);
        const std::vector<std::int32_t> shown = Shown(d, 1);
        EXPECT_NE(std::find(shown.begin(), shown.end(), 14), shown.end());
        for (const std::int32_t k : shown) EXPECT_FALSE(k >= 2 && k <= 61 && k != 14) << k;
        EXPECT_TRUE(HasTimer(d, kClockTimer, kSecond)) << d["timers"];
    }
    {
        SCOPED_TRACE("a second and a half after the resume");
        const Json d = Run(replay, resume + kSecond + 500).dump;
        EXPECT_EQ(Byte(d, "99805"), 13);
    }
    const WalkthroughResult end = Run(replay, s.Duration());
    EXPECT_EQ(end.errlog, "");
}

// The builder's own steps for these walks, on the game in-process.
TEST_F(Act1LossWalkthrough, DrawsPinnedNowFollowThePendingWait) {
    Scenario s(*app);
    s.Wait(50);
    s.RandNow({7, 32767});
    EXPECT_EQ(s.Text(), "wait 50\n# the next draws, pinned\nrand 7 32767\n");
    EXPECT_EQ(plat::Rand(), 7);
    EXPECT_EQ(plat::Rand(), 32767);
}

TEST_F(Act1LossWalkthrough, TheMenuButtonIsRefusedWhileADialoguePlays) {
    Scenario s(*app);
    s.NewGame();  // the opening words play
    const std::string before = s.Text();
    EXPECT_NONFATAL_FAILURE(s.MenuButton(), "MenuButton(): a dialogue plays");
    EXPECT_TRUE(s.Failed());
    EXPECT_EQ(s.Text(), before);
}
