// The settings a world definition gives its registered sounds, checked
// against a table: the class settings (kind, where it loads from, the
// stream's chunk), the file the stem rule found and, where a row asks, the
// volume.
#pragma once

#include <cstdint>
#include <span>

struct ExpectedSound {
    std::uint32_t id, kind;
    std::uint8_t loadFrom;
    std::int32_t chunk;
    const char* name;
    // -1: not looked at (an attachment or a later call sets it).
    std::int32_t volume = -1;
};

// Each row's sound registered, streamed, and set as the row says.
void ExpectSoundSettings(std::span<const ExpectedSound> expected);
