// The world definition of act 3, one registration call a row in game order.
#include "content/aDefinitionTables.h"

// Not written yet: registers nothing.
aDefinitionTable A03DefinitionTable() { return {}; }
