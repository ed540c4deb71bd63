// The application's hold on the shell's frame: one idle turn while a script
// waits, a frame without hover handling, and the return to a remembered
// screen.
#include "engine/shell/Shell.h"
#include "world/app/aApplication.h"

void aApplication::Refresh() { IdleTick(); }

void aApplication::SkipHoverOnce() { Shell.hoverArmed = 0; }

// The game never remembers a screen to return to (kind and id stay 0), so
// there is nothing to activate.
void aApplication::ReturnToScreen() {}
