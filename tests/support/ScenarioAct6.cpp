/*
 * Plays act 6 in stretches, each a fixed list of player steps on one Scenario that carries the
 * game's state from step to step. No stretch brings the game to its own starting place, so each
 * relies on where the steps before it ended. A keyword's number is also that of the first line it
 * starts, so the same number is sent to the box and then heads the list of lines cut.
 */
#include "tests/support/ScenarioAct6.h"

#include "tests/support/Scenario.h"

namespace {

constexpr std::int32_t kArches = 61002;
constexpr std::int32_t kHessian1 = 61003;
constexpr std::int32_t kHessian2 = 61004;
constexpr std::int32_t kSewingKit = 61007;
constexpr std::int32_t kWindTrap = 61008;
constexpr std::int32_t kOneHessian = 61020;
constexpr std::int32_t kTwoHessians = 61021;

}  // namespace

void Act6Through(Scenario& s, std::initializer_list<std::int32_t> lines) {
    for (const std::int32_t line : lines) s.Escape(line);
}

void Act6WindTrapRoute(Scenario& s) {
    // The sewing kit, then to 6060103 and the first partner.
    s.Click(kSewingKit, 0);
    s.Exit(0);  // 6060102
    s.Click(kHessian1, 0);
    s.Exit(2);  // 6060103
    s.Click(61012, 0);
    s.Click(61011, 0);
    Act6Through(s, {62001, 62002, 62003, 62004, 62005, 62006, 62007, 62008, 62009});
    // The same click that began the first talk now leads to the keyword, once that talk is
    // through.
    s.Click(61011, 0);
    s.Keyword(62010);
    Act6Through(s, {62010, 62011, 62012, 62013, 62014});
    // The second partner at 6060102, and the arches.
    s.Exit(0);  // 6060102
    s.Click(61014, 0);
    Act6Through(s, {62015, 62016});
    s.Click(61017, 0);
    s.Keyword(62028);
    Act6Through(s, {62028, 62029, 62030, 62031});
    s.Click(kArches, 0);
    // Hessian 2 at 6060105.
    s.Exit(2);  // 6060103
    s.Exit(1);  // 6060105
    s.Click(kHessian2, 0);
    // The trap, built in the bag and set at 6060104.
    s.UseOnItem(kHessian1, kArches);
    // Each join uses what the last one made: the arches with hessian 1 are 61020, hessian 2 makes
    // that 61021, and the kit turns 61021 into the trap 61008.
    s.UseOnItem(kHessian2, kOneHessian);
    s.UseOnItem(kSewingKit, kTwoHessians);
    s.Exit(2);  // 6060104
    s.Use(kWindTrap, 61009, 0);
    // The second talk and the way to scene 2.
    s.Exit(2);  // 6060103
    s.Click(61012, 0);
    s.Click(61011, 0);
    Act6Through(s, {62032, 62033, 62034});
    s.Click(61011, 0);
    s.Keyword(62045);
    Act6Through(s, {62045, 62046, 62047});
    // Exit 0 led from node 6060103 to 6060102 earlier; here it is taken from the partner's screen.
    s.Exit(0);  // 6060202
    s.Exit(0);  // 6060201
    s.Click(61040, 0);
    Act6Through(s, {62061, 62062});
}

void Act6Finale(Scenario& s) {
    Act6Through(s, {69000, 69001, 69002, 69003, 69004, 69005, 69006});
    s.Click(61019, 0);
    s.Keyword(69007);
    Act6Through(s, {69007, 69008, 69009, 69010});
    s.Click(61019, 0);
    s.Keyword(69011);
    Act6Through(s, {69011, 69012, 69013, 69014});
    s.Click(61019, 0);
    s.Keyword(69015);
    Act6Through(s, {69015, 69016, 69017, 69018});
}

void Act6TalithsPartner(Scenario& s) {
    s.Exit(0);  // 6060102
    s.Exit(2);  // 6060103
    s.Click(61013, 1);
    // Nothing in this stretch picks up 70043, so it has to be in the bag beforehand.
    s.Use(70043, 61018, 0);
    Act6Through(s, {62065, 62066});
    s.Click(61018, 0);
    s.Keyword(62063);
    Act6Through(s, {62063, 62064});
    s.Click(61018, 0);
    s.Keyword(62094);
    Act6Through(s, {62094, 62095});
    s.Click(61018, 0);
    s.Keyword(62096);
    Act6Through(s, {62096, 62097});
}
