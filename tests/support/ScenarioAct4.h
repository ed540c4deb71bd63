// Act 4 as a player plays it, for the walkthrough builder: the figure at
// node 4040104 whose talk opens the partner's close-up, the lead into the
// coin game, the coin throws at chosen points of the board, the talk after
// the game and the last conversation, every line cut short with Escape.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

class Scenario;

// Each line of a conversation cut short, in turn; the chain goes on the
// same way.
void Act4Through(Scenario& s, std::initializer_list<std::int32_t> lines);

// A point of the coin board: the target of a throw, where the coin lands
// when the drawn offset is 0.
using Act4Target = std::pair<std::int32_t, std::int32_t>;
// Three gold coins of the registered board, and points away from every coin.
inline constexpr Act4Target kAct4Gold3{279, 272};
inline constexpr Act4Target kAct4Gold5{370, 251};
inline constexpr Act4Target kAct4Gold10{315, 83};
inline constexpr Act4Target kAct4Misses[] = {{184, 384}, {400, 410}, {250, 100}};

// From node 4040101 as start point (4, 0) leaves it: the figure at node
// 4040104 (41400-41402), the partner at node 4040106 and its close-up
// 41610 (41600-41603), keyword 41604 of its box (41604, 41605), back to
// node 4040105 and the lead (41516-41518), which opens the board 41599.
void Act4ToTheCoinGame(Scenario& s);
// One coin thrown from the bag at `target` of the open board, the offset
// drawn as 0 (the draw pinned for the click); the flight runs in-process
// tick by tick, and the program is given the time its frames take for the
// same ticks.
void Act4Throw(Scenario& s, Act4Target target);
// Five throws at `targets`, one after another.
void Act4Throws(Scenario& s, std::initializer_list<Act4Target> targets);
// The won game's talk (41520-41523) and start point (4, 4)'s (44100-44104),
// to close-up 44105.
void Act4AfterTheWonGame(Scenario& s);
// The lost game's line (41519) and start point (4, 4)'s, to close-up 44105.
void Act4AfterTheLostGame(Scenario& s);
// From close-up 44105 to node 4040401 and its way on (41006's area 99)
// before act 7 is done: the last talk (44132, 44133), which ends on node
// 4040106 unless the finale follows.
void Act4LastTalk(Scenario& s);
// From node 4040106 back to node 4040101 and through 41004 to the tour map.
void Act4BackToTheMap(Scenario& s);

// From node 4040101 as start point (5, 2) leaves it: node 4040102 and the
// figure 41007, whose talk (41280-41282) ends on its close-up 41210.
void Act4TheFigureOnNode4040102(Scenario& s);
// Timer `timer` of the act firing `afterMs` after the last step: the
// replay waits that long, the builder's game hears the tick then (and
// carries out a game jump it asks for, as the next frame does).
void Act4TimerFires(Scenario& s, std::int32_t timer, std::uint32_t afterMs);
// On node 4040107, until the game-over animation 40000 reaches its frame
// before the last: the builder's game steps the node's frames until
// close-up 41298 opens, and the replay waits as long.
void Act4UntilTheGameOver(Scenario& s);
// From node 4040103 with timer 0 running, after the end of 41309: the
// handle taken, node 4040107, the handle on 41013 in time; the talk after it
// (41311-41317), which leaves for start point (3, 10).
void Act4TheHandleInTime(Scenario& s);
// From close-up 44105 with 16 and 32 in byte 99800: the last talk, whose
// end opens the finale (49000-49006, close-up 41611), the partner's three
// keywords in turn (49007, 49011, then 49015 from the set they open), to
// close-up 41699 and through 41009 to start point (3, 9).
void Act4TheFinale(Scenario& s);
