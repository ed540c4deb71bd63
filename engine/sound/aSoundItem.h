// An ambient sound of a panorama node or close-up: a registered mixer sound
// with the volume and pan it has on that screen, and the rules for what
// becomes of it when the player moves to another screen.
#pragma once

#include <cstdint>

class CNoice;
class aFileIo;

class aSoundItem {
public:
    // Bytes of the save record: volume, pan, enabled.
    static constexpr std::int32_t kRecordSize = 9;

    aSoundItem() = default;
    ~aSoundItem() = default;

    // fadeFrames must be greater than 1; the item keeps one less.
    bool Init(std::uint32_t soundId, std::int32_t volume, std::int32_t pan, std::uint8_t enabled,
              std::uint32_t continueMode, std::uint32_t leaveMode, std::int32_t fadeFrames, float angle,
              std::int32_t panRange);
    bool InitAmbient(std::uint32_t soundId, std::int32_t volume, std::int32_t pan, std::uint8_t enabled,
                     std::uint32_t continueMode, std::uint32_t leaveMode, std::int32_t fadeFrames);
    // With a sound device: the mixer sound's value, and the item's.
    void SetVolume(std::int32_t v);
    void SetPan(std::int32_t p);
    void Play();
    void Stop();
    void SetPanByAngle(float degrees);
    void SetStartPanByAngle(float degrees);
    void SetPanRange(std::int32_t range);
    void SetAngle(float degrees);
    // mode 1 reads the record, any other mode writes it.
    bool LoadSave(aFileIo* fp, std::uint8_t mode);

    std::int32_t PanForAngle(float degrees) const;

    std::uint32_t ownerId = 0;
    std::uint32_t ownerType = 0;  // 1 rotation, 0 close-up
    CNoice* sound = nullptr;      // not owned
    std::int32_t volume = 0;
    std::int32_t pan = 0;
    std::uint32_t continueMode = 0;
    std::uint32_t leaveMode = 0;
    std::uint8_t enabled = 0;
    std::int32_t fadeFrames = 0;
    std::int32_t panRange = 20;
    float angleOffset = 0;
    float curVolume = 0, curPan = 0;
    float targetVolume = 0, targetPan = 0;
    float volumeStep = 0, panStep = 0;
    float fadeSteps = 0;
};
