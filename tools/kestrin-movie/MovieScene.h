// The game around a movie, as far as the watching tool has one: the sound
// device and a volume. There is no ambient sound to fade and no close-up
// outside the game.
#pragma once

#include "engine/cinema/aCinMovScene.h"

class MovieScene final : public aCinMovScene {
public:
    MovieScene(plat::SoundDevice* device, float volume) : device_(device), volume_(volume) {}

    plat::SoundDevice* MovieSoundDevice() override { return device_; }
    bool SoundVolume(float& percent) override {
        percent = volume_;
        return true;
    }
    aSoundHandler* GetSouHan() override { return nullptr; }
    void DrawCloseUp(std::int32_t) override {}

private:
    plat::SoundDevice* device_;
    float volume_;
};
