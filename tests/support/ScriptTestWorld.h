// A small world for tests of the script interface and what builds on it,
// handed to the application as its world-definition list: the system space
// with the overlay close-up 1, and act 1 with two close-ups, two nodes, the
// four kinds of exit, objects with accessibilities and presentations, an
// ambient sound on a generated DATA tree and a few variables.
#pragma once

#include <cstdint>

#include "tests/support/TestPlatform.h"
#include "world/script/aWorldDefinitions.h"

class aApplication;

namespace ScriptTestWorld {

// System space.
constexpr std::int32_t kOverlay = 1;
constexpr std::int32_t kOverlayButton = 2;
constexpr std::int32_t kOverlayYes = 3;
constexpr std::int32_t kOverlayNo = 4;
constexpr std::int32_t kDiscRequest = 90006;    // close-up of the disc request
constexpr std::int32_t kDiscRequestBox = 21;    // its object: cancel area 0, retry area n for episode n
// Act 1.
constexpr std::int32_t kAct = 1;
constexpr std::int32_t kDesk = 101;     // close-up with a lamp, a text and two exits
constexpr std::int32_t kDrawer = 102;   // close-up with the key
constexpr std::int32_t kHall = 201;     // node, two levels, exits to the room and the desk
constexpr std::int32_t kRoom = 202;     // node, one exit back to the hall
constexpr std::int32_t kLamp = 301;     // click; on the desk and in the hall
constexpr std::int32_t kKey = 302;      // click, drag and take; in the drawer
constexpr std::int32_t kAmbient = 401;  // ambient music of the desk and the hall

// Writes DATA\A01\SOUND\amb.wav under the platform's folder (the disc).
void WriteData(const TestPlatform& platform);

// The definitions: system space first, then act 1.
aWorldDefinitions Definitions();

// As Definitions, with objects 3 and 4 on the overlay and the disc
// request's close-up 90006 with its object 21 in the system space.
aWorldDefinitions ExtendedDefinitions();

// Runs the definitions as the start-up does: the system space with the
// registration root 2, then each act with root 1 as the current space
// (registered here as "A01" on episode 2 when it is missing).
void Run(aApplication& app, const aWorldDefinitions& definitions);

}  // namespace ScriptTestWorld
