/*
 * Hands the shell's window to the mixer, then returns its device check.
 */
#include "engine/shell/NoiceShellSound.h"

bool NoiceShellSound::Start(plat::Window& window) {
    NoiceInit(&window);
    return NoiceIsDevice();
}
