/*
 * Hands the command line to GameMain with the 32-bit display profile; its result is the exit
 * status.
 */
#include "app/GameMain.h"
#include "app/Profiles.h"

int main(int argc, char** argv) { return GameMain(kKestrin32Profile, argc, argv); }
