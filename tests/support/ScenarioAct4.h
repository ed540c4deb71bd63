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
