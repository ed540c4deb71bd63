// The world definition of act 10, one registration call a row in game order.
#include "content/aDefinitionTables.h"

// Not written yet: registers nothing.
aDefinitionTable A10DefinitionTable() { return {}; }
