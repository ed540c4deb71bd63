// The world definition of act 5, one registration call a row in game order.
#include "content/aDefinitionTables.h"

// Not written yet: registers nothing.
aDefinitionTable A05DefinitionTable() { return {}; }
