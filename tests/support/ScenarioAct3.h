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
