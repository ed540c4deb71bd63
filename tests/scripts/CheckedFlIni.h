// The disc-checking install that the act 2 and start point tests both start
// on: one copy here, so that their files can also be compiled together as
// one unit.
#pragma once

#include <string>

#include "tools/lib/MinimalInstall.h"

// fl.ini of the minimal install with the disc check on.
inline std::string CheckedFlIni() {
    std::string fl = minimal_install::FlIni();
    const std::string off = "CHECKCD: 0";
    fl.replace(fl.find(off), off.size(), "CHECKCD: 1");
    return fl;
}
