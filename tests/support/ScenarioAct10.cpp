/*
 * Plays act 10 by adding clicks, keyword choices, Escapes, drags and waits to a shared Scenario,
 * whose game must already stand on the screen a step needs.
 */
#include "tests/support/ScenarioAct10.h"

#include <vector>

#include "tests/support/Scenario.h"
#include "world/app/aApplication.h"

namespace {

// The in-game menu's counter: four wheels, the button that closes the menu
// on the overlay.
constexpr std::int32_t kWheels[] = {98000, 98001, 98002, 98003};
constexpr std::int32_t kMenuButton = 98004;

}  // namespace

void Act10Through(Scenario& s, std::initializer_list<std::int32_t> lines) {
    for (const std::int32_t line : lines) s.Escape(line);
}

void Act10FirstMeeting(Scenario& s) {
    s.Exit(0);  // 10100103
    s.Click(101016, 0);
    Act10Through(s, {103001, 103002});
}

void Act10Ask(Scenario& s, std::int32_t keyword) {
    s.Click(101020, 0);
    s.Keyword(keyword);
}

void Act10Counter(Scenario& s, std::initializer_list<std::int32_t> turns) {
    int w = 0;
    for (const std::int32_t n : turns) {
        // A zero still moves on to the next wheel: {0, 4} leaves 98000 alone and drags 98001 down
        // by four moves of 5.
        if (n != 0)
            s.Drag(kWheels[w], 0,
                   std::vector<plat::Point>(static_cast<std::size_t>(n > 0 ? n : -n), plat::Point{0, n > 0 ? 5 : -5}));
        ++w;
    }
    s.ClickOverlay(kMenuButton, 1);
}

void Act10SlideShow(Scenario& s, std::uint64_t started, int ticks) {
    for (int k = 1; k <= ticks; ++k) {
        // Half a second past the tick: with `started` 1000, tick 1 falls at 6500. A replay already
        // later gets no wait.
        const std::uint64_t at = started + 5000u * static_cast<std::uint64_t>(k) + 500;
        if (at > s.Duration()) s.Wait(static_cast<std::uint32_t>(at - s.Duration()));
        s.App().TimerEvent(1);
    }
}
