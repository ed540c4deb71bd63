// Act 3 as a player plays it, for the walkthrough builder: the steps act 3
// needs beyond those of acts 1 and 2. The casket, the opened casket and the
// letters are looked at by taking them from the bag on their own
// (Scenario::TakeFromBag, ScenarioAct3.cpp).
#pragma once

#include <cstdint>

class Scenario;

// The pearl casket (30001) or the opened casket (30017) taken from the bag
// on its own: its close-up (30004, 30009) opens.
void Act3LookAtCasket(Scenario& s, std::int32_t casket);
// A letter (30023 to 30025) taken from the bag on its own: its close-up
// (30010 to 30012) opens and its reading plays.
void Act3ReadLetter(Scenario& s, std::int32_t letter);

// Act 3's story from its first start point, stretch by stretch; each line of
// a conversation is cut with Escape, which leads the chain on as its end
// does.
// From start point (3, 0) (line 32000 on close-up 32104): the scene 2
// conversation, the keyword box of the wall (39997) and keyword 32006,
// whose chain ends in start point (3, 2).
void Act3SceneTwoOpening(Scenario& s);
// From start point (3, 2) (line 33000 on close-up 33004): the scene 3
// conversation, which ends in start point (3, 3).
void Act3SceneThreeOpening(Scenario& s);
// From start point (3, 3) (line 32500 on close-up 35100): the scene 5
// welcome with its two cinemas, ending on close-up 35120.
void Act3SceneFiveOpening(Scenario& s);
