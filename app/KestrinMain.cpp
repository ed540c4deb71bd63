#include "app/GameMain.h"

int main(int argc, char** argv) { return GameMain(DisplayProfile{16, "Kestrin"}, argc, argv); }
