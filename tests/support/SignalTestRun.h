// The in-process run of a signal test: the program on a test platform's
// folder with a replay, its state dump and the player's autorun value.
#pragma once

#include <cstdint>
#include <string>

#include "app/GameMain.h"
#include "engine/shell/AutorunPolicy.h"
#include "tests/support/TestPlatform.h"

// Options that play `walk`, dump the state into state.json and end after
// `runMs`; the registry holds `autorun` as the player's value.
inline ProgramOptions SignalTestRun(TestPlatform& p, const std::string& walk, std::uint32_t autorun,
                                    std::uint32_t runMs) {
    p.WriteHostFile("walk.txt", walk);
    p.registry.SetDword(kAutorunKey, kAutorunValue, autorun);
    ProgramOptions o;
    o.replay = p.HostPath("walk.txt");
    o.dumpState = p.HostPath("state.json");
    o.runMs = runMs;
    return o;
}
