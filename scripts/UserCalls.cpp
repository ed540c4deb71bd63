// The named state fix-ups, shared by scripts and start points. Not written
// yet: each changes nothing.
#include "world/app/aApplication.h"

bool aApplication::GameUserCallONE(std::int32_t) { return true; }
bool aApplication::GameUserCallTWO(std::int32_t) { return true; }
bool aApplication::GameUserCallTHREE(std::int32_t) { return true; }
bool aApplication::GameUserCallFOUR(std::int32_t) { return true; }
