// The game around a movie, as far as the watching tool has one: the sound
// device and a volume. There is no ambient sound to fade, no close-up and no
// subtitle layout outside the game.
#pragma once

#include "engine/aCinMovScene.h"

class MovieScene final : public aCinMovScene {
public:
    MovieScene(plat::SoundDevice* device, float volume) : device_(device), volume_(volume) {}

    plat::SoundDevice* MovieSoundDevice() override { return device_; }
    bool SoundVolume(float& percent) override {
        percent = volume_;
        return true;
    }
    bool TransitionPending() override { return false; }
    void TransitionPrepare(std::int32_t) override {}
    void TransitionStep(std::int32_t) override {}
    std::string LanguageDirectory() override { return {}; }
    bool AddSubtitles(std::int32_t, const std::string&, const std::string&) override { return false; }
    void DrawSubtitles() override {}
    void RemoveSubtitles(std::int32_t) override {}
    void DrawCloseUp(std::int32_t) override {}

private:
    plat::SoundDevice* device_;
    float volume_;
};
