/*
 * Turns a part size into five notification points: with partSize 1000 these are 1000, 2000, 3000,
 * 3999 and the stop.
 */
#include "engine/sound/SoundPartNotify.h"

#include "platform/Event.h"
#include "platform/Sound.h"

bool SetPartNotifications(plat::SoundBuffer& buffer, std::uint32_t partSize, plat::Event& part, plat::Event& stop) {
    const plat::SoundNotify notes[] = {
        {partSize, &part},
        {2 * partSize, &part},
        {3 * partSize, &part},
        {4 * partSize - 1, &part},
        {plat::kSoundNotifyAtStop, &stop},
    };
    return buffer.SetNotifications(notes);
}
