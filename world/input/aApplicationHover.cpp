// The pointer's hover, once a frame: the cursor it shows and the over events
// of what lies under it, tested in the order the player sees the layers: the
// open bag, a drag held in its clip rectangle, the overlay close-up, the
// active node, the active close-up.
#include "engine/animation/aCursorHandler.h"
#include "engine/core/aPtrArray.h"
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

// Marks the cursor settings made while the hover runs, whatever runs it
// (the visual objects, the scripts' over events): they come every frame.
class Hovering {
public:
    explicit Hovering(aCursorHandler* cursors) : cursors_(cursors) {
        if (cursors_) cursors_->SetHovering(true);
    }
    ~Hovering() {
        if (cursors_) cursors_->SetHovering(false);
    }
    Hovering(const Hovering&) = delete;
    Hovering& operator=(const Hovering&) = delete;

private:
    aCursorHandler* cursors_;
};

}  // namespace

void aApplication::MouseMoveEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) {
    using namespace input;
    const Hovering hovering(ASV_cur.get());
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
    // An accessibility of the screen under the point, else (when asked) an
    // exit: its cursor and its over event.
    auto overScreen = [&](aPtrArray& areas, aPtrArray& exits, std::int32_t id, std::uint32_t onPuz, bool withExits,
                          std::int32_t px, std::int32_t py, bool restricted, std::uint32_t modeObject) {
        const aInputHit hit = FindAccesibility(areas, id, px, py, restricted, modeObject);
        if (hit) {
            CurSet(accesibilityCursor(hit, onPuz));
            ObjOverEvent(hit.objectId, hit.extra, id, static_cast<std::int32_t>(onPuz), px, py);
            return true;
        }
        const aExitMove exit = withExits ? FindExit(exits, id, onPuz == 0, px, py) : aExitMove{};
        if (!exit) return false;
        CurSet(exit.cursorId);
        MovOverEvent(id, static_cast<std::int32_t>(exit.targetId), exit.index, exit.extra,
                     static_cast<std::int32_t>(exit.type), px, py);
        return true;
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
        if (overlay && overScreen(*overlay->GetAccesibility(), *overlay->GetMovability(), kOverlay, 1,
                                  overlay->GetMode() == aPuzzle::kFree, x, y, restricted, overlay->GetModeObject()))
            return;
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

    if (aRotation* node = actRot_; node && node->GetState() == aRotation::kLive &&
                                   overScreen(*node->GetAccesibility(), *node->GetMovability(),
                                              static_cast<std::int32_t>(node->Id()), 0, true, vx, vy, false, 0))
        return;

    if (actPuz_ && (actPuz_->VisualObjectsMouseMoveEvent(x, y) != 0 || Loading())) return;
    if (aPuzzle* puzzle = actPuz_; puzzle && overScreen(*puzzle->GetAccesibility(), *puzzle->GetMovability(),
                                                        puzzle->Id(), 1, true, vx, vy, false, 0))
        return;
    overNothing();
}
