/*
 * Holds the application's device as a borrowed pointer, null until set.
 */
#include "engine/video/aVideoDevice.h"

namespace {
aVideoDevice* appDevice = nullptr;
}

aVideoDevice* GetAppVideoDevice() { return appDevice; }
void SetAppVideoDevice(aVideoDevice* device) { appDevice = device; }
