// Act 2 as a player plays it, for the walkthrough builder: the first scene
// (which runs by itself), the partner's keyword box on close-up 22004 and
// its two keywords, and the disc request at the hand-over to act 3 with its
// retry, its cancel and the disc swapped meanwhile.
#pragma once

#include <cstdint>

class Scenario;

// How each dialogue of a stretch ends: cut with Escape, or left to run out.
enum class Act2Talk { Escape, RunOut };

// From act 2's start point (dialogue 21000 on close-up 21002) through the
// first scene to close-up 22004, after the cinema that ends the scene.
void Act2FirstScene(Scenario& s, Act2Talk talk);
// The partner (object 20001) clicked on close-up 22004: keyword box 6 opens
// at the pointer.
void Act2OpenBox(Scenario& s);
// Keyword 22000 from a freshly opened box and its exchange (22000, 22001),
// back to close-up 22004.
void Act2SideExchange(Scenario& s, Act2Talk talk);
// Keyword 22002 from a freshly opened box through 22002, 22003, the cinema
// and 22004, whose end goes to episode 3 (start point 0), through the disc
// request when the disc in the drive is not episode 3's.
void Act2MainKeyword(Scenario& s, Act2Talk talk);

// The disc request (close-up 90006 of the system space): data\cd.ini on the
// disc (the install directory of the generated tree) rewritten to say
// `disc`, as a disc swapped in the drive.
void Act2SwapDisc(Scenario& s, std::int32_t disc);
// Its retry button for episode 3, and its cancel button.
void Act2RetryDisc(Scenario& s);
void Act2CancelDisc(Scenario& s);
