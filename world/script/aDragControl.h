// The state of a pointer drag: where it began, the two last positions, the
// object and hot spot it started on, and the rectangle it may move in.
#pragma once

#include <cstdint>
#include <memory>

#include "world/model/aHotSpot.h"

class aDragCursors;
class aObject;

class aDragControl {
public:
    // Modes: the drag moves while the pointer is inside the area, or inside
    // the clip rectangle.
    static constexpr std::uint32_t kInArea = 1;
    static constexpr std::uint32_t kInClip = 2;

    // cursors may be null: the drag then makes and deletes no cursors.
    explicit aDragControl(aDragCursors* cursors);
    ~aDragControl();
    aDragControl(const aDragControl&) = delete;
    aDragControl& operator=(const aDragControl&) = delete;

    // object is the application's object with that id (null for none).
    void Start(std::int32_t x, std::int32_t y, std::int32_t objectId, std::int32_t index, aHotSpot* area,
               std::int32_t extra, std::int32_t ownerId, std::uint32_t onPuzzle);
    void Reset();
    // Who makes and deletes the drag cursors from now on; null for none.
    void SetCursors(aDragCursors* cursors) { cursors_ = cursors; }
    void Move(std::int32_t x, std::int32_t y);
    aHotSpot* GetArea() const { return area_; }
    aHotSpot* GetClip() const { return clip_.get(); }
    std::int32_t GetDistY() const;
    void SetClip(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

    std::int32_t startX = 0, startY = 0;
    std::int32_t prevX = 0, prevY = 0;
    std::int32_t curX = 0, curY = 0;
    std::uint8_t active = 0;
    std::int32_t objectId = 0;
    std::int32_t accIndex = 0;
    aObject* object = nullptr;  // not owned
    std::int32_t extra = 0;
    std::int32_t ownerId = 0;
    std::uint32_t onPuzzle = 0;
    std::uint32_t startTick = 0;
    std::int32_t moveCount = 0;
    std::uint32_t mode = kInArea;

private:
    aDragCursors* cursors_ = nullptr;
    aHotSpot* area_ = nullptr;  // not owned
    std::unique_ptr<aHotSpot> clip_;
};
