// What the movie player asks of the game around it beyond the media host:
// the sound device and the players' volume, the ambient sounds of the scene
// whose transition fades in step with the movie, and the close-up drawn over
// the pictures. The application implements it; tests pass a small fake.
// Subtitles go through the media host's dialogue handler.
#pragma once

#include <cstdint>

namespace plat {
class SoundDevice;
}
class aSoundHandler;

class aCinMovScene {
public:
    virtual ~aCinMovScene() = default;

    // The device movies play their sound on; null when the game plays none.
    virtual plat::SoundDevice* MovieSoundDevice() = 0;
    // The volume of every sound but dialogue, in percent; false when there
    // are no preferences.
    virtual bool SoundVolume(float& percent) = 0;
    // The ambient-sound handler; null while there is none.
    virtual aSoundHandler* GetSouHan() = 0;
    // Loads and draws the close-up with the id over the picture, when it
    // exists.
    virtual void DrawCloseUp(std::int32_t id) = 0;
};
