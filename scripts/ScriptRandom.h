// The scripts' random choices: every draw comes from the platform's C
// run-time generator (0 to 32767), never the host's rand(), so a test can
// script the draws and a replay pins them with its rand command.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

// One of k values, 0 to k - 1, evenly: (rand() x k) >> 15.
inline std::int32_t ScriptPick(std::int32_t k) { return (plat::Rand() * k) >> 15; }
