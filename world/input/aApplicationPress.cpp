// The left button's press and the drag it may start, and the drag's moves
// while the button stays down.
#include "world/app/aApplication.h"
#include "world/input/aInputHit.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/screens/aList.h"
#include "world/script/aDragControl.h"

namespace {

// A handler that called DraSto ended the drag; the next event starts with
// drag-continues set again.
void EndDragUnlessContinued(aApplication& app) {
    if (!app.GetDragContinues())
        if (aDragControl* drag = app.GetDragControl()) drag->Reset();
    app.SetDragContinues(1);
}

}  // namespace

bool aApplication::PressAccesibility(const aInputHit& hit, aInputScreen screen, std::int32_t px, std::int32_t py) {
    const std::int32_t onPuz = screen == aInputScreen::Node ? 0 : 1;
    if (hit.flags & aObject::kPress) {
        ObjPressEvent(hit.objectId, hit.extra, hit.ownerId, onPuz, px, py);
        if (Loading()) return true;
    }
    if (!(hit.flags & aObject::kDrag)) return false;
    // The press may have changed the screen or removed the object; the drag
    // keeps a pointer to the hot spot, so it starts only on one still there.
    aHotSpot* area = StillListed(*this, hit, screen);
    if (!area || !AGV_dragControl) return false;
    AGV_dragControl->Start(px, py, hit.objectId, hit.index, area, hit.extra, hit.ownerId,
                           static_cast<std::uint32_t>(onPuz));
    ObjDragEvent(hit.objectId, hit.extra, hit.ownerId, onPuz, AGV_dragControl, input::kDragPress);
    if (Loading()) return true;
    EndDragUnlessContinued(*this);
    return false;
}

void aApplication::MouseLeftDownEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) {
    if (AGV_bag && AGV_bag->IsOpen()) return;
    // A hit ends the step; the hover follows unless a game jump is pending.
    auto press = [&](const aInputHit& hit, aInputScreen screen, std::int32_t px, std::int32_t py) {
        if (!PressAccesibility(hit, screen, px, py)) MouseMoveEvent(vx, vy, x, y);
    };

    if (aPuzzle* overlay = GetPuz(input::kOverlay)) {
        if (VisualTook(*this, overlay->VisualObjectsMouseLeftDownEvent(x, y), vx, vy, x, y)) return;
        if ((overlay = GetPuz(input::kOverlay))) {
            const bool restricted = overlay->GetMode() == aPuzzle::kRestricted;
            const aInputHit hit = FindAccesibility(*overlay->GetAccesibility(), input::kOverlay, x, y, restricted,
                                                   overlay->GetModeObject());
            if (hit) return press(hit, aInputScreen::Overlay, x, y);
            if (restricted) return;
        }
    }

    if (actPuz_ && VisualTook(*this, actPuz_->VisualObjectsMouseLeftDownEvent(x, y), vx, vy, x, y)) return;
    if (aPuzzle* puzzle = actPuz_) {
        const aInputHit hit = FindAccesibility(*puzzle->GetAccesibility(), puzzle->Id(), vx, vy);
        if (hit) return press(hit, aInputScreen::CloseUp, vx, vy);
    }

    if (aRotation* node = actRot_; node && node->GetState() == aRotation::kLive) {
        const aInputHit hit =
            FindAccesibility(*node->GetAccesibility(), static_cast<std::int32_t>(node->Id()), vx, vy);
        if (hit) press(hit, aInputScreen::Node, vx, vy);
    }
}

void aApplication::MouseDragEvent(std::int32_t, std::int32_t, std::int32_t x, std::int32_t y) {
    if (AGV_bag && AGV_bag->IsOpen()) return;
    aDragControl* drag = AGV_dragControl;
    if (!drag || !drag->active) return;
    // Outside its rectangle the drag waits at the border.
    const aHotSpot* limit = drag->mode == aDragControl::kInArea   ? drag->GetArea()
                            : drag->mode == aDragControl::kInClip ? drag->GetClip()
                                                                  : nullptr;
    if (!limit || !limit->IsIn(x, y)) return;
    drag->Move(x, y);
    ObjDragEvent(drag->objectId, drag->extra, drag->ownerId, static_cast<std::int32_t>(drag->onPuzzle), drag,
                 input::kDragMove);
    if (Loading()) return;
    EndDragUnlessContinued(*this);
}
