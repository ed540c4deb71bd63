// The drive autorun policy that `Kestrin` switches off for its run. The
// player's value is also kept in a value of our own from before the switch
// until after the restore, so that a run that never reaches its end (a
// kill, a crash, a lost display) does not leave 255 to be taken for the
// player's value by every later start.
#pragma once

#include <cstdint>

#include "platform/Registry.h"

// Where the policy lives.
inline constexpr const char* kAutorunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
inline constexpr const char* kAutorunValue = "NoDriveTypeAutoRun";
// Where the player's value waits while a run has the policy switched off.
inline constexpr const char* kAutorunKeptKey = "Software\\Kestrin";
inline constexpr const char* kAutorunKeptValue = "NoDriveTypeAutoRunToRestore";

inline constexpr std::uint32_t kAutorunDefault = 149;
inline constexpr std::uint32_t kAutorunOff = 255;

// Switches the policy off and returns the value to put back at the end: the
// player's value, the one a run that did not end left kept, or the default
// when the policy has no value (then nothing is written).
std::uint32_t SwitchAutorunOff(plat::Registry& registry);

// Puts `value` back and forgets the kept copy.
void RestoreAutorun(plat::Registry& registry, std::uint32_t value);
