#include "engine/shell/Shell.h"

ShellState Shell;

void ResetShell() {
    // The application goes first: its destructor may still read the shell.
    Shell.application.reset();
    Shell = ShellState{};
}
