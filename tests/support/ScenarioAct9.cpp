/*
 * Plays act 9 as input steps on a Scenario, from act 3's hand-over to the end of the game.
 * Act9TheRoad runs the five middle legs in turn; the hand-over and the opening come before it, the
 * final conversation and the ending after it. Where a timer moves the story on, Act9Fire fires it
 * in the builder's game and adds the matching wait to the replay.
 */
#include "tests/support/ScenarioAct9.h"

#include <optional>
#include <string>
#include <vector>

#include "tests/support/Scenario.h"
#include "tests/support/ScenarioTimes.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kParchment = 94005;
constexpr std::int32_t kBucket = 94006;
constexpr std::int32_t kPlanks = 94007;
constexpr std::int32_t kKey = 94026;
constexpr std::int32_t kLongStick = 94107;
constexpr std::int32_t kModifiedStick = 94109;
// What the builder allows a screen to settle after what a step started.
constexpr std::uint32_t kAct9SettleMs = 400;

}  // namespace

void Act9Through(Scenario& s, std::initializer_list<std::int32_t> lines) {
    for (const std::int32_t line : lines) s.Escape(line);
}

void Act9Fire(Scenario& s, std::int32_t id, std::uint32_t ms) {
    // The calls on the application below go past the Scenario's steps, so a failed scenario has to
    // stop here.
    if (s.Failed()) return;
    s.Wait(ms);
    aApplication& app = s.App();
    const std::size_t before = app.GetStartedCinemas().size();
    app.TimerEvent(id);
    // Mode 4 is a jump still to be made, and loading may ask for another; the limit of four keeps
    // a chain of jumps from looping for ever.
    for (int k = 0; k < 4 && app.GetMode() == 4; ++k) app.LoadGame(app.GetSpace(), app.GetJumpCode());
    const std::vector<std::string> cinemas = app.GetStartedCinemas();
    std::uint32_t played = 0;
    // Only cinemas started since the timer fired count, those begun by a jump included. With 2
    // started before and 4 now, entries 2 and 3 are added: 3000 and 2000 ms make a wait of 5400
    // with the settling time.
    for (std::size_t k = before; k < cinemas.size(); ++k) played += CinemaLengthMs(app, cinemas[k]).value_or(0);
    if (played > 0) s.Wait(played + kAct9SettleMs);
}

void Act9HandOver(Scenario& s) {
    s.Click(39994, 1);
    s.Keyword(33212);
    Act9Through(s, {33212, 33213, 33221});
}

// The ids stand in the order the lines play, which is not their numeric order.
void Act9Opening(Scenario& s) { Act9Through(s, {93010, 93007, 93006, 93030, 93031, 93020, 93015}); }

void Act9Parchment(Scenario& s) {
    s.Exit(0);  // 9090202
    s.Click(kParchment, 0);
    s.TakeFromBag(kParchment);
    s.Click(94022, 0);
}

void Act9Questions(Scenario& s) {
    s.Click(94002, 1);
    s.Keyword(93021);
    Act9Through(s, {93021, 93013});
    s.Click(94004, 1);
    s.Keyword(93016);
    Act9Through(s, {93016, 93027, 93018});
    s.Click(94003, 1);
    s.Keyword(93009);
    Act9Through(s, {93009, 93005, 93003, 93011});
}

void Act9Crossing(Scenario& s) {
    s.Click(94012, 0);
    // Timer 10 starts the conversation, so it must fire before 93001 can be cut.
    Act9Fire(s, 10);
    Act9Through(s, {93001, 93002, 93029, 93028});
    s.Click(kPlanks, 0);
    s.Use(kPlanks, 94008, 0);
    // Area 0 of 94008 takes the planks; area 1 is the way across once they lie there.
    s.Click(94008, 1);
}

void Act9ToTheLights(Scenario& s) {
    s.Exit(0);  // 9090205
    s.Exit(2);  // 9090207
    s.Click(kBucket, 1);
    s.Exit(1);  // 9090208
    s.Exit(1);  // 9090209
    s.Click(94011, 0);
}

void Act9RightLight(Scenario& s) {
    s.Click(94050, 0);
    Act9Fire(s, 1);
}

void Act9Sticks(Scenario& s) {
    s.Exit(2);  // 9090210
    s.Exit(1);  // 9090211
    s.Exit(1);  // 9090212
    s.Click(94014, 0);
    // Needs the bucket from Act9ToTheLights; the two together make the modified stick used below.
    s.UseOnItem(kLongStick, kBucket);
    s.Click(94015, 0);
    s.Use(kModifiedStick, 94107, 0);
    s.Click(kKey, 0);
    s.Exit(0);  // back to 9090212
    s.Use(kKey, 94020, 0);
    s.Exit(2);  // 9090214
}

void Act9FinalConversation(Scenario& s, std::int32_t keyword) {
    s.Click(94009, 0);
    Act9Through(s, {93034, 93035, 93036, 93037, 93038, 93039, 93040, 93041});
    s.Click(94024, 0);
    // No line is cut after this, since what follows depends on the caller's keyword;
    // Act9TheGamesEnd continues from the winning one.
    s.Keyword(keyword);
}

void Act9TheRoad(Scenario& s) {
    Act9Parchment(s);
    Act9Questions(s);
    Act9Crossing(s);
    Act9ToTheLights(s);
    Act9RightLight(s);
    Act9Sticks(s);
}

void Act9TheGamesEnd(Scenario& s) {
    s.Escape(93049);
    Act9Through(s, {32900, 32901, 32902, 32903, 32904, 32905, 32906, 32907, 32908});
}
