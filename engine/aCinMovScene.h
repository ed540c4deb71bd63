// What the movie player asks of the game around it: the sound device and the
// players' volume, the ambient-sound fades of the scene, the subtitles and
// the close-up drawn over the pictures. The application implements it; tests
// pass a small fake.
#pragma once

#include <cstdint>
#include <string>

namespace plat {
class SoundDevice;
}

class aCinMovScene {
public:
    virtual ~aCinMovScene() = default;

    // The device movies play their sound on; null when the game plays none.
    virtual plat::SoundDevice* MovieSoundDevice() = 0;
    // The volume of every sound but dialogue, in percent; false when there
    // are no preferences.
    virtual bool SoundVolume(float& percent) = 0;

    // Whether an ambient-sound transition is waiting to fade in step with
    // the movie.
    virtual bool TransitionPending() = 0;
    // Stops the transition's stop list and sets its fades for the frames;
    // when the fades are refused, stops its active list and drops it.
    virtual void TransitionPrepare(std::int32_t frames) = 0;
    // One fade-out step and one fade-to-target step at the frame; a frame at
    // or past the movie's frame count ends both fades.
    virtual void TransitionStep(std::int32_t frame) = 0;

    // The directory of the active language under a space's "DIA".
    virtual std::string LanguageDirectory() = 0;
    // Adds the subtitles of the dialogue file as dialogue `id`, named after
    // the movie; false when the dialogue cannot be initialised.
    virtual bool AddSubtitles(std::int32_t id, const std::string& path, const std::string& name) = 0;
    // Draws the current subtitle over the picture.
    virtual void DrawSubtitles() = 0;
    virtual void RemoveSubtitles(std::int32_t id) = 0;

    // Loads and draws the close-up with the id over the picture, when it
    // exists.
    virtual void DrawCloseUp(std::int32_t id) = 0;
};
