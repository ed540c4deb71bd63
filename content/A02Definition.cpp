// The world definition of act 2, one registration call a row in game order.
#include "content/aDefinitionTables.h"

// Not written yet: registers nothing.
aDefinitionTable A02DefinitionTable() { return {}; }
