// The script test world with what the bag needs: the bag's two system
// variables, icons in LSTICON (a still one, a missing one that falls back
// to "dummy.tga", an animated bag icon), an object without a name, and two
// keywords of act 1 as dialogue sounds with their lyrics. The keyword
// records name the world's hall node and desk close-up.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tests/support/ScriptTestWorld.h"
#include "tests/support/TestPlatform.h"
#include "world/screens/aList.h"
#include "world/script/aWorldDefinitions.h"

namespace BagTestWorld {

// Objects of act 1 beside the script test world's lamp (icon "lamp",
// LSTICON\lamp.tga) and key (icon "key", no file: the dummy).
constexpr std::int32_t kCompass = 303;  // its bag animation: two frames in LSTICON\compass
constexpr std::int32_t kPebble = 304;   // no name and no icon
// Keywords: dialogue sounds of act 1.
constexpr std::int32_t kKeywordA = 501;
constexpr std::int32_t kKeywordB = 502;

// Icon sizes as written.
constexpr std::int32_t kLampIconWidth = 20, kLampIconHeight = 10;
constexpr std::int32_t kDummyWidth = 16, kDummyHeight = 16;
constexpr std::int32_t kCompassWidth = 24, kCompassHeight = 12;

// The script test world's files, then the icons and the keywords' sounds.
void WriteData(const TestPlatform& platform);

// The script test world's definitions with the additions above.
aWorldDefinitions Definitions();

// A record of a place with up to four keywords.
aKeywordRecord Record(std::int32_t place, std::array<std::int32_t, 4> ids, std::array<const char*, 4> names);

// Little-endian words, for hand-assembled bag records.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v);
// A record's 1040 bytes, written field by field.
void PutRecord(std::vector<std::uint8_t>& out, const aKeywordRecord& record);

}  // namespace BagTestWorld
