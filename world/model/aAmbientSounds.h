// The ambient sounds close-ups and nodes own: the items are made, started
// and stopped alike on both, under their owner's log lines.
#pragma once

#include <cstdint>

struct aPtrArray;

struct aAmbientSoundLines {
    const char* noItem;      // the item could not be made
    const char* initFailed;  // its initialisation failed; with the sound id
};

// Appends an initialised item with its owner; a failed one is logged and
// deleted.
bool AddAmbientSoundItem(aPtrArray& list, std::uint32_t ownerId, std::uint32_t ownerType,
                         const aAmbientSoundLines& lines, std::uint32_t soundId, std::int32_t volume, std::int32_t pan,
                         std::uint8_t enabled, std::uint32_t continueMode, std::uint32_t leaveMode,
                         std::int32_t fadeFrames);
// Plays each enabled item whose sound is not playing yet and stops the
// others.
void PlayOrStopAmbientSounds(aPtrArray& list);
