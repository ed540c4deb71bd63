/*
 * Enters the same GameMain with the 16-bit display profile and exits with its status.
 */
#include "app/GameMain.h"
#include "app/Profiles.h"

int main(int argc, char** argv) { return GameMain(kKestrinProfile, argc, argv); }
