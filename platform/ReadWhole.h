// The limit for a file read whole into memory: the game's own limit for a
// size read from a file. A sparse or runaway file would otherwise cost its
// size in memory and the time to read it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Platform.h"

namespace plat {

constexpr std::int64_t kMaxReadWhole = 10000000;

// Whether the file exists and is larger than the limit.
inline bool TooLargeToReadWhole(std::string_view path) {
    const auto st = Files().Stat(path);
    return st && !st->directory && st->size > kMaxReadWhole;
}

}  // namespace plat
