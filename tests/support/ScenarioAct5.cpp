/*
 * Plays act 5 as a fixed run of steps on one Scenario, where the turn number picks the piece from
 * its table and is also the area it is set on, so table order is play order.
 */
#include "tests/support/ScenarioAct5.h"

#include <cstdint>

#include "tests/support/Scenario.h"

namespace {

constexpr std::int32_t kDome = 50013;
constexpr std::int32_t kMosque = 50000;
// The pieces in the order the turns take them.
constexpr std::int32_t kDomePieces[] = {50012, 50011, 50008, 50009, 50010};
constexpr std::int32_t kMosquePieces[] = {50002, 50003, 50004, 50007, 50006, 50005};
// The line each mosque turn plays, 0 for none.
constexpr std::int32_t kMosqueLines[] = {38316, 0, 38317, 38318, 0, 38319};

}  // namespace

void Act5BothPuzzles(Scenario& s) {
    s.Escape(38309);
    s.Note("a wrong dome piece: back to the bag");
    s.Use(kDomePieces[1], kDome, 0);
    for (std::int32_t turn = 0; turn < 5; ++turn) {
        s.Use(kDomePieces[turn], kDome, turn);
        // The dome's lines are numbered with its turns: turn 0 cuts 38310 and turn 4 cuts 38314,
        // which leaves 38315 for the click after the loop.
        s.Escape(38310 + turn);
    }
    s.Click(kDome, 5);
    s.Escape(38315);
    s.Note("a wrong mosque piece: back to the bag");
    s.Use(kMosquePieces[1], kMosque, 0);
    for (std::int32_t turn = 0; turn < 6; ++turn) {
        s.Use(kMosquePieces[turn], kMosque, turn);
        // Turns 1 and 4 hold 0, so no Escape is sent for them.
        if (kMosqueLines[turn] != 0) s.Escape(kMosqueLines[turn]);
    }
}

void Act5LeaveByTheKeyword(Scenario& s) {
    s.Click(50001, 0);
    s.Keyword(99999);
}
