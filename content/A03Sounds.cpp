// Act 3's sounds, ambient music, dialogues and variables. Not written yet.
#include "content/A03Blocks.h"

aDefinitionTable A03SoundAndVariableRows() { return {}; }
