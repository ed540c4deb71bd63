#include "app/GameMain.h"

int main(int argc, char** argv) { return GameMain(DisplayProfile{32, "Kestrin32"}, argc, argv); }
