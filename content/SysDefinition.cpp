// The world definition of the system space, one registration call a row in game order.
#include "content/aDefinitionTables.h"

// Not written yet: registers nothing.
aDefinitionTable SysDefinitionTable() { return {}; }
