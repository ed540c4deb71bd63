// Act 3's definition is the longest: its objects (the fifth block) live in a
// file of their own and are joined into the act's one table between the
// exits and the sounds, so the table keeps the game's call order.
#pragma once

#include "content/aDefinitionRow.h"

// Blocks 1 to 4: the space, close-ups, nodes and exits.
aDefinitionTable A03PlaceRows();
// Block 5: objects with their hot spots and presentations.
aDefinitionTable A03ObjectRows();
// Blocks 6 to 8: sounds, dialogues and variables.
aDefinitionTable A03SoundAndVariableRows();
