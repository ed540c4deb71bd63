// Act 6 as a player plays it, for the walkthrough builder: the wind trap
// route from the act's first node to the crowd's talk at node 6060201,
// every conversation line cut short with Escape.
#pragma once

#include <cstdint>
#include <initializer_list>

class Scenario;

// Each line of a conversation cut short, in turn; the chain goes on the
// same way.
void Act6Through(Scenario& s, std::initializer_list<std::int32_t> lines);
// From node 6060101 (start point (4, 5)): the sewing kit, the first
// partner's first talk and keyword 62010, the second partner and keyword
// 62028, the arches (before node 6060105 was seen) and the second hessian,
// the trap built in the bag and set at node 6060104, the second talk and
// keyword 62045, scene 2 through the partner's screen, and the crowd's
// talk (62061, 62062), whose end closes the act's own story.
void Act6WindTrapRoute(Scenario& s);
// After the route when it finishes the last of the three acts: the
// finale's opening lines, its two topics and its farewell from the
// partner's box on close-up 60040, to the fruit close-up; timer 1 then
// ends the act.
void Act6Finale(Scenario& s);
// From node 6060101 as the tour map opens the act after act 7 (start point
// (5, 8)): the partner at close-up 60033 reached through 61013's second
// spot at node 6060103, Talith given, and keywords 62063 (the map's
// destination 90217), 62094 (90215 off) and 62096, whose end returns to the
// tour map.
void Act6TalithsPartner(Scenario& s);
