// Screenshots: a presented frame as a 24-bit BMP, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Display.h"

namespace plat {

std::vector<std::uint8_t> EncodeFrameBmp(const Frame& frame);
// Writes to a host path (not a game path); false when the file cannot be
// written.
bool WriteFrameBmp(const Frame& frame, const std::string& hostPath);

}  // namespace plat
