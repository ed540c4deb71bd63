// Act 10 as a player plays it, for the walkthrough builder: the partner met
// at node 10100103 and his conversation on close-up 104012, the year named
// on the in-game menu's counter, the slide show, the farewell and the way
// back to the tour map.
#pragma once

#include <cstdint>
#include <initializer_list>

class Scenario;

// Each line of a conversation cut short, in turn; the chain goes on the
// same way.
void Act10Through(Scenario& s, std::initializer_list<std::int32_t> lines);
// From node 10100102 (start point (5, 1)): on to node 10100103 and the
// partner's first meeting, ending on close-up 104012.
void Act10FirstMeeting(Scenario& s);
// On close-up 104012: the partner's box opened and `keyword` chosen.
void Act10Ask(Scenario& s, std::int32_t keyword);
// On the in-game menu's counter: each wheel turned by the given number of
// positions, four a digit, down (a digit more) when positive and up when
// negative, then the menu closed by its button, which hands the value to
// the act.
void Act10Counter(Scenario& s, std::initializer_list<std::int32_t> turns);
// Timer 1 of the slide show firing in the builder's game every 5 seconds
// from `started` (ms of the program's clock) on, `ticks` times; the replay
// only waits for it.
void Act10SlideShow(Scenario& s, std::uint64_t started, int ticks);
