// The display profiles of the two programs.
#pragma once

#include "engine/shell/Shell.h"

inline constexpr ShellProfile kKestrinProfile{16, "Zandoriel 16 bit", true};
// The 32-bit program leaves the drive autorun policy alone.
inline constexpr ShellProfile kKestrin32Profile{32, "Zandoriel ", false};
