// Act 3's objects with their hot spots and presentations. Not written yet.
#include "content/A03Blocks.h"

aDefinitionTable A03ObjectRows() { return {}; }
