// The 256-colour table of an 8-bit image.
#pragma once

#include <cstdint>

#include "engine/core/aRoot.h"

class aPallette : public aRoot {
public:
    struct Entry {
        std::uint8_t red;
        std::uint8_t green;
        std::uint8_t blue;
    };

    aPallette() = default;
    ~aPallette() override = default;

    // Zeroed, so that colours a reader never set draw black rather than
    // whatever the heap held.
    Entry entries[256] = {};
    // Colours in use; a bitmap with a shorter colour table lowers it.
    std::int32_t count = 256;
};
