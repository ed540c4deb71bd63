// Act 3 as a player plays it, for the walkthrough builder: the steps act 3
// needs beyond those of acts 1 and 2. The casket, the opened casket and the
// letters are looked at by taking them from the bag on their own
// (Scenario::TakeFromBag, ScenarioAct3.cpp).
#pragma once

#include <cstdint>
#include <string>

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
// From close-up 35120 after the welcome: the first arrival on 35001, the
// table, the writing place and the first writer looked at, the door's
// first look; with all five marks of byte 35002 the door opens onto node
// 3030403.
void Act3SceneFiveTasks(Scenario& s);
// From node 3030403 through scene 4 to the map (39999), and scene 8's
// first visit: its welcome, the scholar's keywords 32821 (the scroll comes
// out) and 32823 after the scroll is taken, which lead to the counter
// close-up 38307.
void Act3SceneEightScholar(Scenario& s);
// On close-up 38307: the three counter questions, each answered right on
// the in-game menu's wheels and its explanation heard; the third ends on
// node 3030803.
void Act3CounterQuestions(Scenario& s);
// The in-game menu's counter (opened by a question's line) set to `value`:
// each wheel turned from digit 0, four positions a digit, down to 5 and up
// from 6 on, then the menu's button, which hands the value to act 3.
void Act3SetCounter(Scenario& s, std::int32_t value);
// From node 3030803 by the map to scene 2: the alphabet table (keyword
// 32312), the sticks set out (keyword 32316), the forked stick on the
// tree for the glasses, and the glasses shown on the wall, whose line
// ends in start point (3, 5).
void Act3SceneTwoGlasses(Scenario& s);
// From start point (3, 5): the parchment from the writers' close-up, the
// keyword 35013 on 35119, the parchment given, the three marks heard, and
// the line that ends in start point (3, 6).
void Act3SceneFiveParchment(Scenario& s);
// From start point (3, 6) through scene 3's conversation to start point
// (3, 7) and scene 1's, whose last line 31102 opens the tour map.
void Act3ToTheTourMap(Scenario& s);
// From start point (3, 8) (line 33034 on close-up 35106) as the story
// reaches it, scene 5's parchment heard before (close-up 35002 opens
// without its talk): the writers' talk, the materials gathered and mixed,
// the three marks with the reed quill, the nail heated in its rag and set
// on the knife's place, and the knife's talk, whose line 35314 hands over
// to act 4's start point (5, 2).
void Act3TheWriting(Scenario& s);
// From start point (3, 10) (line 33300 on close-up 33312), as act 4's handle
// leaves it: the conversation after the handle, to the map close-up 39998.
void Act3AfterTheHandle(Scenario& s);
// From the map close-up 39998 after the handle (its hot spot 15 on): scene
// 8's node 3030813, the scholar's first talk there, his three topics and the
// answer they open, whose chain opens the map's way to the crossing (hot
// spot 17); back to the map.
void Act3TheScholarsTopics(Scenario& s);
// From close-up 36103 (start point (3, 13)): the partner's keyword 36000,
// whose talk ends on the map close-up 39998, and the map's way onto the
// footholds (close-up 36199).
void Act3ToTheFootholds(Scenario& s);
// On the footholds, entered from foothold 0: the figure climbs 0 to 3 to 6
// to 9 while the watcher's second look (36100) looks away, then the end
// action, whose first crossing leads to start point (3, 11) in scene 7.
void Act3CrossingWon(Scenario& s);
// From start point (3, 11) (node 3030701), the first time in scene 7: the
// slider pulled to its end, which shows the lock's marks; the lock's three
// dials set, the casket taken; the ewer, the sugar with its spatula and the
// needle; the water, the syrup, the coal heated in the fire and set under
// the pan, the syrup cooked and the needle bent in it; the casket looked at
// from node 3030705 and the bent needle on its lid, which opens it and
// offers the travel object's ways on (close-up 30004).
void Act3SceneSevenToTheOpenedCasket(Scenario& s);
// The same, then the letters taken from the opened casket, back to node
// 3030701.
void Act3SceneSeven(Scenario& s);
// From node 3030701 after the opened casket: the travel object's way back
// over the footholds, entered from foothold 9, down to 0 while the watcher's
// second look looks away, and the leave to the map close-up 39998.
void Act3CrossingBack(Scenario& s);
// From the map close-up 39998 after the crossing back: hot spot 12 and its
// conversation, the last letter given to the partner on close-up 33210 and
// its conversation back to the map; hot spot 13 to scene 8's node 3030813,
// where the scholar's talk (38300) ends in its line 38307, which hands over
// to act 5's start point (3, 16).
void Act3TheLetterAndTheScholar(Scenario& s);
// From node 3030813, where the conversation after act 5's keyword ends:
// by the map's hot spots 20 and 14 to the trial's start point (3, 15) and
// its two first lines, to the partner's close-up 33211.
void Act3ToTheTrial(Scenario& s);
// On close-up 33211: the trial's three questions asked through the
// partner's keyword box; the third's answer, line 33221, hands over to act
// 9's start point (2, 4).
void Act3TheTrialsQuestions(Scenario& s);
