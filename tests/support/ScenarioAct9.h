// Act 9 as a player plays it, for the walkthrough builder: the road from
// act 3's trial, which hands over to the act, through the parchment, the
// three questions, the crossing, the lights, the sticks and the final
// conversation, every dialogue cut short with Escape. The act's timers fire
// in the builder's game where the program's clock reaches them; the replay
// only waits.
#pragma once

#include <cstdint>
#include <initializer_list>

class Scenario;

// Each line of a conversation cut short, in turn; the chain goes on the
// same way.
void Act9Through(Scenario& s, std::initializer_list<std::int32_t> lines);
// Timer `id` firing in the builder's game `ms` after the step before it
// (the timer's interval) and the replay waiting for it and for the cinemas
// it plays.
void Act9Fire(Scenario& s, std::int32_t id, std::uint32_t ms = 1000);
// From act 3's close-up 33211 with two of the trial's questions ended: the
// partner's box, keyword 33212 and its lines to 33221, whose end fades and
// opens act 9 on close-up 92002 with its opening line 93010 playing.
void Act9HandOver(Scenario& s);
// The opening conversation cut line by line, to node 9090201.
void Act9Opening(Scenario& s);
// From node 9090201: the parchment taken at 9090202 and opened from the
// bag, which makes the partners clickable, and back to the node through
// the close-up's bottom band.
void Act9Parchment(Scenario& s);
// At node 9090202: each partner's right question and its answers; the
// third opens the way to the crossing and ends back on the node.
void Act9Questions(Scenario& s);
// From node 9090202: the way to 9090203 with timer 10's conversation, the
// planks laid and the crossing to 9090204.
void Act9Crossing(Scenario& s);
// From node 9090204 to 9090209, the bucket taken at 9090207 on the way,
// and the lights' close-up 92005 opened.
void Act9ToTheLights(Scenario& s);
// On close-up 92005: the right light, timer 1 and its cinema, node 9090209
// with its exits on.
void Act9RightLight(Scenario& s);
// From node 9090209 to 9090212: the sticks taken, the long one changed
// with the bucket and laid in the bottom slot, the key taken and used on
// the door, and on to node 9090214.
void Act9Sticks(Scenario& s);
// The road from node 9090201 to node 9090214: the parchment, the
// questions, the crossing, the lights and the sticks in turn.
void Act9TheRoad(Scenario& s);
// From node 9090214: the final conversation to close-up 92021, then the
// second figure's box and `keyword`.
void Act9FinalConversation(Scenario& s, std::int32_t keyword);
// After the winning keyword: its line, the cinema and episode 3's start 99,
// act 3's closing conversation to its end, the closing slides and the jump
// to the main menu.
void Act9TheGamesEnd(Scenario& s);
