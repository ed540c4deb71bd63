// A hang-up (a closed terminal, an ssh logout) or a kill ends the game on
// the placeholder tree as its own end does in the states a player spends
// most time in: a dialogue, a movie, a node.
#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/GameMain.h"
#include "app/Profiles.h"
#include "engine/shell/AutorunPolicy.h"
#include "engine/shell/Shell.h"
#include "tests/support/SampleTreeCache.h"
#include "tests/support/SignalTestRun.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/WalkthroughRun.h"
#include "world/app/aApplication.h"
#include "world/tools/StateDump.h"

namespace {

// What the game is doing, from its state dump.
std::string SignalStateOf(const nlohmann::json& dump) {
    if (!dump.is_object() || dump["application"] != true) return "start";
    if (!dump["dialogue"].is_null()) return "dialogue";
    if (!dump["node"].is_null()) return "node";
    // A cinema plays with nothing else shown.
    if (dump["mode"] == 0 && !dump["cinemas"].empty()) return "movie";
    return "other";
}

}  // namespace

TEST(ProgramSignalOnSampleTree, EndsADialogueAMovieAndANodeAsANormalEnd) {
    if (kProgramWalkthroughsSkipped) GTEST_SKIP() << kProgramWalkthroughsSkippedWhy;
    // The main menu's new game: act 1's first cinema, a close-up with its
    // dialogue, the second cinema, then the first node.
    constexpr const char* kWalk = "wait 4200\nclick 350 45\n";
    const struct {
        const char* state;
        int signal;
    } cases[] = {
        {"movie", SIGHUP},
        {"dialogue", SIGHUP},
        {"node", SIGHUP},
        {"dialogue", SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + ", signal " + std::to_string(c.signal));
        TestPlatform p;
        std::string error;
        ASSERT_TRUE(CopySampleTree(p.Dir(), SampleOptions{}, error)) << error;
        const ProgramOptions o = SignalTestRun(p, kWalk, 145, 30000);
        const std::uint32_t start = p.clock.Now();
        // The signal comes the first time the game is in the state wanted,
        // looked at every 50 ms of the program's clock.
        std::optional<std::uint32_t> signalledAt;
        for (std::uint32_t at = 4300; at < o.runMs; at += 50)
            p.window.At(start + at, [&, at](plat::HeadlessWindow&) {
                if (signalledAt) return;
                const nlohmann::json now = nlohmann::json::parse(
                    StateDumpText(dynamic_cast<aApplication*>(Shell.application.get())), nullptr, false);
                if (SignalStateOf(now) != c.state) return;
                signalledAt = at;
                std::raise(c.signal);
            });
        EXPECT_EQ(RunProgram(kKestrinProfile, o, &plat::Current()), 0);
        ASSERT_TRUE(signalledAt) << "never in that state";
        // Ended at the signal, with the game as it was then; a movie ends
        // as Escape would end it, and its script goes on to what follows
        // it before the game ends.
        EXPECT_LT(p.clock.Now() - start, *signalledAt + 1000);
        const nlohmann::json dump = nlohmann::json::parse(p.ReadHostFile("state.json"), nullptr, false);
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["application"], true);
        if (std::string(c.state) != "movie") EXPECT_EQ(SignalStateOf(dump), c.state);
        EXPECT_EQ(p.registry.GetDword(kAutorunKey, kAutorunValue), 145u);
        EXPECT_FALSE(p.registry.GetDword(kAutorunKeptKey, kAutorunKeptValue));
    }
}
