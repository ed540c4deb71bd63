// Act 5 as a player plays it, for the walkthrough builder: the dome and the
// mosque built from their pieces, each with a wrong piece tried first, and
// the keyword that leaves the act; every line cut short with Escape.
#pragma once

class Scenario;

// From close-up 50001 as start point (3, 16) opens it, with 38309 playing:
// a wrong piece, then the five dome pieces in turn, the whole screen, a
// wrong piece and the six mosque pieces, to node 5050101.
void Act5BothPuzzles(Scenario& s);
// On node 5050101: the box of 50001 and keyword 99999, which goes on in act
// 3 at start point (3, 14).
void Act5LeaveByTheKeyword(Scenario& s);
