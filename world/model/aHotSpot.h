// A clickable rectangle of the game world: an on/off byte, the cursor shown
// over it and two values that travel with the events it raises. Objects'
// accessibilities, exits and the visual objects' buttons are hot spots.
#pragma once

#include <cstdint>
#include <memory>

class aFileIo;

class aHotSpot {
public:
    // Kinds.
    static constexpr std::int32_t kAccesibility = 1;
    static constexpr std::int32_t kMovability = 2;
    static constexpr std::int32_t kRecordSize = 33;

    aHotSpot(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::uint8_t active,
             std::int32_t kind, std::int32_t cursorId, std::int32_t extra);

    // A new hot spot for an owner; failLine is logged when none can be made.
    static std::unique_ptr<aHotSpot> Make(std::int32_t left, std::int32_t top, std::int32_t right,
                                          std::int32_t bottom, std::uint8_t active, std::int32_t kind,
                                          std::int32_t cursorId, std::int32_t extra, const char* failLine);

    // mode 1 reads the record, any other mode writes it; a failed read
    // changes nothing.
    bool LoadSave(aFileIo* fp, std::uint8_t mode);
    // Half-open: left <= x < right and top <= y < bottom, while switched on.
    bool IsIn(std::int32_t x, std::int32_t y) const;
    void SwitchOn() { active_ = 1; }
    void SwitchOff() { active_ = 0; }
    void SetRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

    std::int32_t GetKind() const { return kind_; }
    std::int32_t GetCursorId() const { return cursorId_; }
    std::int32_t GetExtra() const { return extra_; }
    std::uint8_t GetActive() const { return active_; }
    std::int32_t GetKey() const { return key_; }
    void SetKey(std::int32_t key) { key_ = key; }
    std::int32_t GetLeft() const { return left_; }
    std::int32_t GetTop() const { return top_; }
    std::int32_t GetRight() const { return right_; }
    std::int32_t GetBottom() const { return bottom_; }

private:
    std::int32_t left_, top_, right_, bottom_;
    std::uint8_t active_;
    std::int32_t kind_;
    std::int32_t cursorId_;
    std::int32_t extra_;
    std::int32_t key_ = -1;  // -1: no keyboard key
};
