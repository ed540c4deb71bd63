/*
 * Plays act 1 as a chain of player steps written to one Scenario, which carries the progress from
 * stage to stage. Each stage starts where the one before leaves the game: to the figure, to the
 * board, then on to the hand-over. An Act1Way picks the variants, and the dialogues go through one
 * helper that cuts them or waits them out.
 */
#include "tests/scripts/Act1Scenarios.h"

#include <initializer_list>

#include "tests/support/Scenario.h"

namespace {

// A dialogue cut short, or left to end, as the way says.
void Past(Scenario& s, const Act1Way& way, std::initializer_list<std::int32_t> dialogues) {
    // List the dialogues in playing order: an Escape naming one other than the one playing fails
    // the scenario.
    for (const std::int32_t d : dialogues) way.dialoguesRunOut ? s.WaitSound(d) : s.Escape(d);
}

}  // namespace

void Act1ToTheFigure(Scenario& s, const Act1Way& way, bool weapon) {
    s.NewGame();
    Past(s, way, {10999});
    s.Note("to the place's node, then the partner's");
    s.Exit(2);
    s.Exit(2);
    Past(s, way, {10000, 10001, 10002});
    s.Note("the sand clock runs: the two voices");
    s.Exit(1);
    Past(s, way, {11004, 11005});
    s.Note("the third node's items");
    s.Exit(1);
    s.Exit(2);
    s.Click(10003, 0);
    if (weapon) {
        s.Click(10002, 0);
        s.Click(10004, 0);
    }
    // The sling is made of the two items picked up just above, so way.sling goes with weapon true.
    if (way.sling) s.UseOnItem(10002, 10004);
    s.Note("the place: mattress, sand, the palm branch");
    s.Exit(1);
    s.Exit(3);
    s.Use(10003, 10007, 0);
    s.Click(10010, 0);  // the sand comes to the hand
    s.Click(10006, 0);
    s.Click(10001, 0);
    s.Use(10001, 10011, 0);
}

void Act1ToTheBoard(Scenario& s, const Act1Way& way) {
    s.Note("the figure");
    s.Click(10008, 1);
    // 10017 exists only if the sling was made on the way to the figure, so both stages need the
    // same way.sling.
    s.Use(way.sling ? 10017 : 10004, 10005, 0);
    Past(s, way, {11011, 11012, 11013, 11014, 11015, 11016, 11017});
    s.Note("the keywords");
    if (way.optionalKeyword) {
        s.Click(10014, 0);
        s.Keyword(11018);
        Past(s, way, {11018, 11019, 11020, 11021});
    }
    // Keyword fails unless the box is open, so each keyword gets its own click on 10014.
    s.Click(10014, 0);
    s.Keyword(11022);
    Past(s, way, {11022, 11023, 11024});
    s.Note("the board");
    s.Click(10021, 0);
}

void Act1FromTheBoard(Scenario& s, const Act1Way& way) {
    struct Slot {
        std::int32_t slot, said;  // said 0: no conversation follows
    };
    for (const Slot slot : {Slot{10023, 11025}, Slot{10025, 11026}, Slot{10024, 11027}, Slot{10026, 11028},
                            Slot{10028, 0}, Slot{10029, 0}, Slot{10027, 11029}}) {
        // 10024 is still in the bag here because its own slot comes next, so it can be tried on
        // 10025 first.
        if (way.wrongBoardItem && slot.slot == 10025) {
            // The first cinema, then the first of the three answers.
            s.Rand({0, 0});
            s.Use(10024, 10025, 0);
            Past(s, way, {11040});
        }
        s.Rand({0});
        s.Use(slot.slot, slot.slot, 0);
        // The last slot's 11029 is passed here and leads into 11030 to 11033 below.
        if (slot.said != 0) Past(s, way, {slot.said});
    }
    Past(s, way, {11030, 11031, 11032, 11033});
    s.Note("the water bowl");
    s.Click(10018, 0);
    s.Click(10020, 0);
    // Joining the two puts 10019 in the bag for the next step.
    s.UseOnItem(10018, 10020);
    s.Use(10019, 10021, 2);
    Past(s, way, {11034, 11035, 11036, 11037, 11038, 11039});
}

void Act1FromTheFigure(Scenario& s, const Act1Way& way) {
    Act1ToTheBoard(s, way);
    Act1FromTheBoard(s, way);
}

void Act1Walk(Scenario& s, const Act1Way& way) {
    Act1ToTheFigure(s, way);
    Act1FromTheFigure(s, way);
}
