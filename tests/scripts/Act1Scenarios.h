// Act 1 as a player plays it, step by step for the walkthrough builder: from
// the main menu's new game to the hand-over to act 2, and the ways through
// it that differ from the plain one.
#pragma once

#include <cstdint>

class Scenario;

struct Act1Way {
    // The stone and the harness made into the loaded sling, which then
    // serves on the figure in place of the stone.
    bool sling = false;
    // The optional keyword first, then the one that leads on.
    bool optionalKeyword = false;
    // A wrong item on the board before the right one, on the second slot.
    bool wrongBoardItem = false;
    // Every dialogue left to run out instead of being cut with Escape.
    bool dialoguesRunOut = false;
};

// From the program's start to the close-up 10000 of the figure after the
// palm branch (the partner's words, the two voices, the items, the place,
// the branch). `weapon` false leaves stone and harness on their node.
void Act1ToTheFigure(Scenario& s, const Act1Way& way, bool weapon = true);
// From there to the board's close-up 10037, all seven items in the bag.
void Act1ToTheBoard(Scenario& s, const Act1Way& way);
// From the board to the hand-over to act 2: the seven items placed, the
// water bowl filled and brought.
void Act1FromTheBoard(Scenario& s, const Act1Way& way);
// From the figure to the hand-over to act 2.
void Act1FromTheFigure(Scenario& s, const Act1Way& way);
// The whole act.
void Act1Walk(Scenario& s, const Act1Way& way);
