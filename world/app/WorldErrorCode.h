// The code the world's failure lines carry: the game logged them all with
// the one code, and logs are compared line by line.
#pragma once

#include <cstdint>

constexpr std::int32_t kWorldErrorCode = 10000;
