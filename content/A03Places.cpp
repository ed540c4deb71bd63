// Act 3's space, close-ups, nodes and exits. Not written yet.
#include "content/A03Blocks.h"

aDefinitionTable A03PlaceRows() { return {}; }
