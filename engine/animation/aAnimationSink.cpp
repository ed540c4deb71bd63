/*
 * Holds one unowned sink pointer, null until the application sets it.
 */
#include "engine/animation/aAnimationSink.h"

namespace {
aAnimationSink* appSink = nullptr;
}

aAnimationSink* GetAppAnimationSink() { return appSink; }
void SetAppAnimationSink(aAnimationSink* sink) { appSink = sink; }
