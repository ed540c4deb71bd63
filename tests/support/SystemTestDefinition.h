// A compact system space for tests of its handlers and of the keyword box:
// the ids the system tables touch, registered as the game's own definition
// does (object 21 with its areas in their real order, the boxes' pairs, the
// menu buttons), with empty pictures. Acts come from the tests.
#pragma once

#include <cstdint>

#include "world/screens/SysIds.h"
#include "world/script/aWorldDefinitions.h"

class aApplication;

namespace SystemTestDefinition {

using namespace sysids;

// The system space's definition.
void Define(aApplication& app);

// The system space's sounds that its handlers play (the wheels' clicks
// 31021 to 31023, the hover sounds 95601 to 95606, the slider's 99001), all
// from "menu.wav" of the system space's SOUND folder (99001, a dialogue,
// from the language's folder there, with its "menu.dia"), which the test
// writes first; registered while the system space is current.
void Sounds(aApplication& app);

// The list with Define as the system space's definition and no act.
aWorldDefinitions Definitions();

}  // namespace SystemTestDefinition
