// Base of the handler objects (error log, fonts, timers), so that they can be
// deleted through a base pointer.
#pragma once

#include "engine/core/aRoot.h"

class aHandler : public aRoot {
public:
    ~aHandler() override = default;
};
