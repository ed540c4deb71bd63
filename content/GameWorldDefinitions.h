// The world definitions of the game in their order: the system space, then
// acts 1 to 10. The program hands them to the application.
#pragma once

#include "world/script/aWorldDefinitions.h"

const aWorldDefinitions& GameWorldDefinitions();
