/*
 * Fills an owner's list with ambient sound items and brings their playback in line with their
 * enabled flags. Adding makes no call to Play; that is left to PlayOrStopAmbientSounds, which can
 * be repeated because it leaves a sound that is already playing alone.
 */
#include "world/model/aAmbientSounds.h"

#include <memory>
#include <new>

#include "engine/core/aErrorLog.h"
#include "engine/core/aPtrArray.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/aSoundItem.h"

bool AddAmbientSoundItem(aPtrArray& list, std::uint32_t ownerId, std::uint32_t ownerType,
                         const aAmbientSoundLines& lines, std::uint32_t soundId, std::int32_t volume, std::int32_t pan,
                         std::uint8_t enabled, std::uint32_t continueMode, std::uint32_t leaveMode,
                         std::int32_t fadeFrames) {
    std::unique_ptr<aSoundItem> item(new (std::nothrow) aSoundItem());
    if (!item) {
        ErrorLog.Error(10000, lines.noItem);
        return false;
    }
    if (!item->InitAmbient(soundId, volume, pan, enabled, continueMode, leaveMode, fadeFrames)) {
        ErrorLog.ErrorLong(10000, lines.initFailed, static_cast<std::int32_t>(soundId));
        return false;
    }
    item->ownerId = ownerId;
    item->ownerType = ownerType;
    // The list takes a raw pointer, so the item is released only here; on the earlier returns the
    // unique_ptr still deletes it.
    list.Add(item.release());
    return true;
}

void PlayOrStopAmbientSounds(aPtrArray& list) {
    for (std::int32_t i = 0; i < list.count; ++i) {
        aSoundItem* s = list.Get<aSoundItem>(i);
        if (!s) continue;
        // A disabled item gets Stop whether or not it is playing.
        if (!s->enabled)
            s->Stop();
        else if (!(s->sound && s->sound->IsPlaying()))
            s->Play();
    }
}
