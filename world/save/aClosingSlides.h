// The closing picture sequence: pictures of the system space, each
// dissolved into the next and held for a while. Credits, then three pages
// of acknowledgements, each from and back to black. A table of its own, so
// that a tool writing an install can make stand-ins for these pictures.
#pragma once

#include <cstdint>
#include <iterator>

struct aClosingSlide {
    const char* from;
    const char* to;
    std::uint32_t hold;  // ms
};

inline constexpr aClosingSlide kClosingSlides[] = {
    {"black.bmp", "cr_000.bmp", 1500}, {"cr_000.bmp", "cr_001.bmp", 3000}, {"cr_001.bmp", "cr_002.bmp", 3000},
    {"cr_002.bmp", "cr_003.bmp", 3000}, {"cr_003.bmp", "cr_004.bmp", 3000}, {"cr_004.bmp", "cr_005.bmp", 3000},
    {"cr_005.bmp", "black.bmp", 0},     {"black.bmp", "at_000.bmp", 1500},  {"at_000.bmp", "at_001.bmp", 3000},
    {"at_001.bmp", "at_002.bmp", 3000}, {"at_002.bmp", "at_003.bmp", 3000}, {"at_003.bmp", "black.bmp", 0},
    {"black.bmp", "jp_000.bmp", 1500},  {"jp_000.bmp", "jp_001.bmp", 3000}, {"jp_001.bmp", "jp_002.bmp", 3000},
    {"jp_002.bmp", "jp_003.bmp", 3000}, {"jp_003.bmp", "jp_004.bmp", 3000}, {"jp_004.bmp", "black.bmp", 0},
    {"black.bmp", "rm_000.bmp", 1500},  {"rm_000.bmp", "rm_001.bmp", 3000}, {"rm_001.bmp", "black.bmp", 0},
};
static_assert(std::size(kClosingSlides) == 21);
