// What a rotation's view needs from the rest of the game world: the
// animations of its presentations, its ambient sounds and the overlay
// close-up. The application implements it; tests pass a recording fake.
#pragma once

#include <cstdint>

class aRotation;

class aRotationWorld {
public:
    virtual ~aRotationWorld() = default;
    // Steps, with now, every animation held in the two animation lists of
    // each presentation in the rotation's presentations list.
    virtual void StepPresentations(aRotation& rotation, std::uint32_t now) = 0;
    // Gives the rotation's ambient sounds the view angle (the stored yaw
    // plus 135 degrees).
    virtual void SetSoundAngle(aRotation& rotation, float angle) = 0;
    // When close-up 1 (the overlay close-up) exists: allocates it and draws
    // it over the panorama just rendered.
    virtual void DrawOverlay() = 0;
};
