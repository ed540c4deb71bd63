/*
 * Keeps the state of a single drag. Start records the pointer position, the object and the area,
 * Move shifts the current position into the previous one, and Reset returns everything to rest.
 * The cursor provider is told at both ends of this, so it must outlive the drag state or be
 * detached with SetCursors(nullptr).
 */
#include "world/script/aDragControl.h"

#include <cstdlib>

#include "platform/Platform.h"
#include "world/app/aApplication.h"
#include "world/script/aDragCursors.h"

namespace {
// The picture area between the two bands.
constexpr std::int32_t kClipLeft = 0, kClipTop = 16, kClipRight = 640, kClipBottom = 464;

std::unique_ptr<aHotSpot> PictureArea() {
    return std::make_unique<aHotSpot>(kClipLeft, kClipTop, kClipRight, kClipBottom, 1, 0, 0, 0);
}
}  // namespace

aDragControl::aDragControl(aDragCursors* cursors) : cursors_(cursors), clip_(PictureArea()) {}

aDragControl::~aDragControl() {
    Reset();
    clip_.reset();
}

// The clip rectangle is left as it is, so one set by SetClip beforehand applies to this drag and
// lasts until Reset.
void aDragControl::Start(std::int32_t x, std::int32_t y, std::int32_t id, std::int32_t index, aHotSpot* area,
                         std::int32_t extraValue, std::int32_t owner, std::uint32_t onCloseUp) {
    startX = prevX = curX = x;
    startY = prevY = curY = y;
    active = 1;
    objectId = id;
    accIndex = index;
    aApplication* app = GetApplication();
    object = app ? app->GetObj(id) : nullptr;
    area_ = area;
    extra = extraValue;
    ownerId = owner;
    onPuzzle = onCloseUp;
    startTick = plat::TickCount();
    moveCount = 0;
    mode = kInArea;
    if (cursors_) cursors_->SetDragCursors(id);
}

void aDragControl::Reset() {
    startX = startY = prevX = prevY = curX = curY = 0;
    active = 0;
    objectId = accIndex = 0;
    object = nullptr;
    area_ = nullptr;
    extra = ownerId = 0;
    onPuzzle = 0;
    startTick = 0;
    moveCount = 0;
    mode = kInArea;
    clip_ = PictureArea();
    if (cursors_) cursors_->DeleteDragCursors();
}

void aDragControl::Move(std::int32_t x, std::int32_t y) {
    prevX = curX;
    prevY = curY;
    curX = x;
    curY = y;
    ++moveCount;
}

// Measures the last Move only, not the whole drag: from 100 to 130 to 125 gives 5. Subtracting in
// 64 bits keeps the difference from overflowing.
std::int32_t aDragControl::GetDistY() const {
    return static_cast<std::int32_t>(std::abs(static_cast<std::int64_t>(curY) - prevY));
}

void aDragControl::SetClip(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    clip_ = std::make_unique<aHotSpot>(left, top, right, bottom, 1, 0, 0, 0);
}
