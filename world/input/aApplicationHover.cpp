// The pointer's hover, once a frame: the cursor it shows and the over events
// of what lies under it, tested in the order the player sees the layers: the
// open bag, a drag held in its clip rectangle, the overlay close-up, the
// active node, the active close-up.
#include "platform/Platform.h"
#include "world/app/aApplication.h"
#include "world/input/aInputHit.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/screens/aList.h"
#include "world/script/aDragControl.h"

namespace {

// The bag closes once the pointer leaves its strip downwards.
constexpr std::int32_t kBagBottomRow = 91;

bool Dragging(const aDragControl* drag) { return drag && drag->active; }

}  // namespace

void aApplication::MouseMoveEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) {
    using namespace input;
    lastPointerX_ = x;
    lastPointerY_ = y;

    // The cursor over an accessibility; 4 only over the one the drag
    // started on (its index on its own screen).
    auto accesibilityCursor = [&](const aInputHit& hit, std::uint32_t onPuz) {
        const aDragControl* drag = AGV_dragControl;
        if (Dragging(drag))
            return drag->accIndex == hit.index && drag->ownerId == hit.ownerId && drag->onPuzzle == onPuz
                       ? kCurDragTarget
                       : kCurDrag;
        return BagIsHel() ? kCurHeldOver : hit.cursorId;
    };
    // Nothing under the pointer.
    auto overNothing = [&] {
        std::int32_t cursor = kCurDefault;
        if (Dragging(AGV_dragControl))
            cursor = kCurDrag;
        else if (BagIsHel())
            cursor = kCurHeld;
        else if (AGV_bag && AGV_bag->IsOpen())
            cursor = kCurBag;
        CurSet(cursor);
        BagOverEvent(vx, vy);
    };

    if (AGV_bag && AGV_bag->IsOpen()) {
        // Asked afresh: the frame's point may be older than the pointer.
        if (plat::Current().window && plat::GameWindow().PointerPosition().y >= kBagBottomRow) {
            AGV_bag->Close();
            return;
        }
        if (AGV_bag->Hover(x, y) == 0) return overNothing();
        BagOverEvent(vx, vy);
        if (Loading()) return;
        CurSet(BagIsHel() ? kCurHeldOver : kCurBagActive);
        return;
    }

    if (const aDragControl* drag = AGV_dragControl; Dragging(drag) && drag->mode == aDragControl::kInClip) {
        const aHotSpot* clip = drag->GetClip();
        CurSet(clip && clip->IsIn(x, y) ? kCurDragTarget : kCurDrag);
        return;
    }

    if (aPuzzle* overlay = GetPuz(kOverlay)) {
        if (overlay->VisualObjectsMouseMoveEvent(x, y) != 0 || Loading()) return;
        // The visual objects may have run a script.
        overlay = GetPuz(kOverlay);
        const bool restricted = overlay && overlay->GetMode() == aPuzzle::kRestricted;
        if (overlay) {
            const aInputHit hit =
                FindAccesibility(*overlay->GetAccesibility(), kOverlay, x, y, restricted, overlay->GetModeObject());
            if (hit) {
                CurSet(accesibilityCursor(hit, 1));
                ObjOverEvent(hit.objectId, hit.extra, kOverlay, 1, x, y);
                return;
            }
        }
        if (overlay && overlay->GetMode() == aPuzzle::kFree) {
            const aExitMove exit = FindExit(*overlay->GetMovability(), kOverlay, false, x, y);
            if (exit) {
                CurSet(exit.cursorId);
                MovOverEvent(kOverlay, static_cast<std::int32_t>(exit.targetId), exit.index, exit.extra,
                             static_cast<std::int32_t>(exit.type), x, y);
                return;
            }
        }
        if (restricted) {
            std::int32_t cursor = GetSpace() == kSystemSpace ? kCurBag : kCurDefault;
            if (Dragging(AGV_dragControl))
                cursor = kCurDrag;
            else if (BagIsHel())
                cursor = kCurHeld;
            CurSet(cursor);
            // The system space's hover reset, whatever the space.
            if (handlers_.system.bagOver) handlers_.system.bagOver(*this, x, y);
            return;
        }
    }

    if (aRotation* node = actRot_; node && node->GetState() == aRotation::kLive) {
        const auto id = static_cast<std::int32_t>(node->Id());
        const aInputHit hit = FindAccesibility(*node->GetAccesibility(), id, vx, vy);
        if (hit) {
            CurSet(accesibilityCursor(hit, 0));
            ObjOverEvent(hit.objectId, hit.extra, id, 0, vx, vy);
            return;
        }
        const aExitMove exit = FindExit(*node->GetMovability(), id, true, vx, vy);
        if (exit) {
            CurSet(exit.cursorId);
            MovOverEvent(id, static_cast<std::int32_t>(exit.targetId), exit.index, exit.extra,
                         static_cast<std::int32_t>(exit.type), vx, vy);
            return;
        }
    }

    if (actPuz_) {
        if (actPuz_->VisualObjectsMouseMoveEvent(x, y) != 0 || Loading()) return;
        if (aPuzzle* puzzle = actPuz_) {
            const std::int32_t id = puzzle->Id();
            const aInputHit hit = FindAccesibility(*puzzle->GetAccesibility(), id, vx, vy);
            if (hit) {
                CurSet(accesibilityCursor(hit, 1));
                ObjOverEvent(hit.objectId, hit.extra, id, 1, vx, vy);
                return;
            }
            const aExitMove exit = FindExit(*puzzle->GetMovability(), id, false, vx, vy);
            if (exit) {
                CurSet(exit.cursorId);
                MovOverEvent(id, static_cast<std::int32_t>(exit.targetId), exit.index, exit.extra,
                             static_cast<std::int32_t>(exit.type), vx, vy);
                return;
            }
        }
    }
    overNothing();
}
