/*
 * Keeps the one application-wide host pointer, null until set and not owned.
 */
#include "engine/sound/aMediaHost.h"

namespace {
aMediaHost* appHost = nullptr;
}

aMediaHost* GetAppMediaHost() { return appHost; }
void SetAppMediaHost(aMediaHost* host) { appHost = host; }
