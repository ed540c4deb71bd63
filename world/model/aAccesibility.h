// Where an object can be clicked, pressed or taken on one close-up or node:
// one hot spot of kind 1 tied to its object.
#pragma once

#include <cstdint>
#include <memory>

#include "world/model/aHotSpot.h"

class aFileIo;
class aObject;

class aAccesibility {
public:
    explicit aAccesibility(aObject* object);
    ~aAccesibility();
    aAccesibility(const aAccesibility&) = delete;
    aAccesibility& operator=(const aAccesibility&) = delete;

    // A second call replaces (and deletes) the hot spot made before.
    void SetHotSpot(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                    std::uint8_t active, std::int32_t cursorId, std::int32_t extra);
    aHotSpot* GetHotSpot() const;
    aObject* GetObject() const;
    void SwitchOn();
    void SwitchOff();
    // The hot spot's record; nothing at all without a hot spot.
    bool LoadSave(aFileIo* fp, std::uint8_t mode);

private:
    aObject* object_ = nullptr;  // not owned
    std::unique_ptr<aHotSpot> hotSpot_;
};
