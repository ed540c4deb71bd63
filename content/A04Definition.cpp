// The world definition of act 4, one registration call a row in game order.
#include "content/aDefinitionTables.h"

// Not written yet: registers nothing.
aDefinitionTable A04DefinitionTable() { return {}; }
