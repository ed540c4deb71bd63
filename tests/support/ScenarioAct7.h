// Act 7 as a player plays it, for the walkthrough builder: from act 4's
// conversation that hands over to it, through the crossings back into act 4
// (the stick's place, the nozzle's conversation) and the act's puzzle, to
// the tour map; and the four wrong moves that end on a dead end.
#pragma once

#include <cstdint>

class Scenario;

// On act 4's close-up 41210: the partner's keyword 41287 and its
// conversation, every line cut short, whose last line opens act 7 at node
// 7070201 (start point (5, 0)).
void Act7FromActFour(Scenario& s);
// From node 7070201: the stick taken at node 7070204, carried into act 4
// through 70026 and used on 41000 at node 4040103, and back into act 7
// through 41099; the way to node 7070301 opened by 70004.
void Act7Stick(Scenario& s);
// From node 7070204 with the way open: the oil lamp, the chisel, the star
// key and the bellows taken at node 7070301, back to node 7070201.
void Act7Tools(Scenario& s);
// From node 7070201 with the bellows taken: into act 4 again, its
// conversation at node 4040103 that gives the nozzle, back into act 7, and
// the bellows and the nozzle put together in the bag.
void Act7Nozzle(Scenario& s);
// From node 7070201: close-up 71002 at node 7070203, then 71003, where
// timer 1 fires (in the builder's game; the replay waits for it) and, once
// the way to node 7070301 is open, plays its scene and its line.
void Act7ToTheLocks(Scenario& s);
// On close-up 71003: the modified bellows and the chisel free the cross
// key, which is taken; back to node 7070203.
void Act7CrossKey(Scenario& s);
// From node 7070203: close-up 71004 opened to close-up 71011.
void Act7ToTheCrescentKey(Scenario& s);
// On close-up 71011: the poisonous bellows, the modified bellows it gives
// back and the chisel free the crescent key, which is taken; back to node
// 7070203.
void Act7CrescentKey(Scenario& s);
// From node 7070203: back to node 7070201, the three keys set on close-up
// 71001, the three items taken on close-up 71015 and used on 70011, and
// the closing conversation, whose end opens the tour map.
void Act7Closing(Scenario& s);
