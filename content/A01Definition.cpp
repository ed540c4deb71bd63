// The world definition of act 1, one registration call a row in game order.
#include "content/aDefinitionTables.h"

// Not written yet: registers nothing.
aDefinitionTable A01DefinitionTable() { return {}; }
