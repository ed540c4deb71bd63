// An exit: a hot spot of kind 2 on a close-up or node that leads to another
// node or close-up, with the views to take when leaving and arriving and
// the name of the transition movie.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/aString.h"
#include "world/model/aHotSpot.h"

class aFileIo;
class aPuzzle;
class aRotation;

class aMovability {
public:
    // Types.
    static constexpr std::uint32_t kNodeToNode = 0;
    static constexpr std::uint32_t kNodeToPuzzle = 1;
    static constexpr std::uint32_t kPuzzleToNode = 2;
    static constexpr std::uint32_t kPuzzleToPuzzle = 3;
    // Turn modes.
    static constexpr std::uint8_t kTurnAnimated = 0;
    static constexpr std::uint8_t kTurnJump = 1;
    static constexpr std::uint8_t kTurnNone = 2;
    static constexpr std::int32_t kRecordSize = 37;

    aMovability(aRotation* from, std::uint32_t targetId, const char* name, std::uint32_t type);
    aMovability(aPuzzle* from, std::uint32_t targetId, const char* name, std::uint32_t type);
    ~aMovability();
    aMovability(const aMovability&) = delete;
    aMovability& operator=(const aMovability&) = delete;

    // A second call replaces (and deletes) the hot spot made before.
    void SetHotSpot(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                    std::uint8_t active, std::int32_t cursorId, std::int32_t extra);
    aHotSpot* GetHotSpot() const;
    // The transition movie's name, "" when none.
    const char* GetName() const;
    void SetViews(float leaveAlpha, float leaveBeta, float leaveFov, std::uint32_t value, std::uint8_t turnMode,
                  float arriveAlpha, float arriveBeta, float arriveFov);
    // The hot spot's record (when there is one), then the 37 bytes of the
    // views. A failed or refused read changes none of the 37 bytes' fields.
    bool LoadSave(aFileIo* fp, std::uint8_t mode);

    aRotation* GetFromRotation() const { return fromRotation_; }
    aPuzzle* GetFromPuzzle() const { return fromPuzzle_; }
    std::uint32_t GetTargetId() const { return targetId_; }
    std::uint32_t GetType() const { return type_; }
    float GetLeaveAlpha() const { return leaveAlpha_; }
    float GetLeaveBeta() const { return leaveBeta_; }
    float GetLeaveFov() const { return leaveFov_; }
    std::uint32_t GetValue() const { return value_; }
    std::uint8_t GetTurnMode() const { return turnMode_; }
    float GetArriveAlpha() const { return arriveAlpha_; }
    float GetArriveBeta() const { return arriveBeta_; }
    float GetArriveFov() const { return arriveFov_; }

private:
    void SetName(const char* name);

    aRotation* fromRotation_ = nullptr;  // not owned
    aPuzzle* fromPuzzle_ = nullptr;      // not owned
    std::unique_ptr<aHotSpot> hotSpot_;
    std::uint32_t targetId_ = 0;
    std::unique_ptr<aString> name_;
    std::uint32_t type_ = 0;
    float leaveAlpha_ = 0.0f, leaveBeta_ = 0.0f, leaveFov_ = 85.0f;
    std::uint32_t value_ = 0;
    std::uint8_t turnMode_ = kTurnNone;
    float arriveAlpha_ = 0.0f, arriveBeta_ = 0.0f, arriveFov_ = 85.0f;
};
