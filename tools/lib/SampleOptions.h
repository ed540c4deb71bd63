// The choices of the sample-data generator; the defaults are the tree
// ./run starts the game on.
#pragma once

#include <cstdint>
#include <string>

struct SampleOptions {
    std::uint8_t artSy = 0;    // ART_SY: the system pictures in DATA\SY.at3
    std::uint8_t checkCd = 1;  // CHECKCD
    std::int32_t disc = 1;     // the number in data\cd.ini
    std::string language = "ENG";
};

// Changes whenever the generator writes other bytes, so that a tree written
// by an older one is written again.
inline constexpr std::int32_t kSampleTreeVersion = 22;
