/*
 * Holds the one aAppPaths pointer the program shares, without owning it.
 */
#include "engine/file/aAppPaths.h"

namespace {
aAppPaths* appPaths = nullptr;
}

aAppPaths* GetAppPaths() { return appPaths; }
void SetAppPaths(aAppPaths* paths) { appPaths = paths; }
