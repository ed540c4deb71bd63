// The left button's release: a click on the open bag, the end of a drag, or
// a click, a take or a move through an exit on the overlay close-up, the
// active close-up or the active node.
#include "engine/core/aErrorLog.h"
#include "world/app/aApplication.h"
#include "world/input/aInputHit.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/screens/aList.h"
#include "world/screens/aList2.h"
#include "world/script/aDragControl.h"

// The flag is set before the shared handler runs, because a release on an exit reaches
// MoveThroughExit from there, which reads the flag to decide on the turn and the movie.
void aApplication::MouseLeftUpEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) {
    transitionMoviesAllowed_ = 1;
    MouseLeftEvent(vx, vy, x, y);
}

void aApplication::MouseLeftUpCtrlEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) {
    transitionMoviesAllowed_ = 0;
    MouseLeftEvent(vx, vy, x, y);
}

void aApplication::MouseTopBarEvent(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

// Runs the click handler, then the take. True means that a game jump is pending and the caller
// must touch nothing more; false lets the caller run the hover, whether or not anything was taken.
bool aApplication::ClickAccesibility(const aInputHit& hit, aInputScreen screen, std::int32_t px, std::int32_t py) {
    const std::int32_t onPuz = screen == aInputScreen::Node ? 0 : 1;
    if (hit.flags & aObject::kClick) {
        ObjClickEvent(hit.objectId, hit.extra, hit.ownerId, onPuz, px, py);
        if (Loading()) return true;
    }
    // On a close-up or node the take waits for a click that left the screen
    // where it was.
    if (!(hit.flags & aObject::kTake) || !StillShown(*this, hit, screen)) return false;
    ObjTakeEvent(hit.objectId, hit.extra, hit.ownerId, onPuz, px, py);
    if (Loading()) return true;
    // The hand is emptied before the taken object is handed to aList2, and the cursors come last
    // because they follow what BagGetHel returns by then.
    BagRelHel();
    aList2::SetObjectClicked(hit.objectId);
    SetHandCursors(BagGetHel());
    return false;
}

// Offers the release to the open bag, the drag, the overlay, the active close-up and the active
// node, in that order. Handlers can change screens or start a game jump, so Loading() is checked
// after them and screen pointers are fetched again rather than kept.
void aApplication::MouseLeftEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) {
    using namespace input;
    if (AGV_bag && AGV_bag->IsOpen()) {
        // Read before the click so that it can be compared with the item held afterwards.
        const std::int32_t previous = AGV_bag->GetHeld();
        if (AGV_bag->Click(vx, vy) != aList::kClickChosen) return;
        const std::int32_t chosen = BagGetHel();
        BagUseEvent(chosen, previous);
        if (Loading()) return;
        // A second item used on the one held, or the held one again: the
        // hand empties.
        std::int32_t cursor = kCurHeldOver;
        // With 0 held before and 7 chosen, 7 stays in the hand and gets its cursors. With 5 held
        // before, choosing 7 empties the hand, as does choosing 5 again.
        if (previous == chosen || previous >= 1) {
            BagRelHel();
            cursor = kCurBagActive;
        } else {
            SetHandCursors(chosen);
        }
        CurSet(cursor);
        return;
    }

    if (aDragControl* drag = AGV_dragControl; drag && drag->active) {
        // Copied before the event, since the handler may reset the drag and the mode is still
        // needed below.
        const std::uint32_t mode = drag->mode;
        ObjDragEvent(drag->objectId, drag->extra, drag->ownerId, static_cast<std::int32_t>(drag->onPuzzle), drag,
                     kDragRelease);
        if (Loading()) return;
        if (AGV_dragControl) AGV_dragControl->Reset();
        // A drag held in its clip rectangle ends here. After other drags the same release goes on
        // and can click what lies under the pointer.
        if (mode == aDragControl::kInClip) return;
    }

    // A hit ends the step; the hover follows unless a game jump is pending.
    auto click = [&](const aInputHit& hit, aInputScreen screen, std::int32_t px, std::int32_t py) {
        if (!ClickAccesibility(hit, screen, px, py)) MouseMoveEvent(vx, vy, x, y);
    };

    if (aPuzzle* overlay = GetPuz(kOverlay)) {
        if (VisualTook(*this, overlay->VisualObjectsMouseLeftEvent(x, y), vx, vy, x, y)) return;
        if ((overlay = GetPuz(kOverlay))) {
            const bool restricted = overlay->GetMode() == aPuzzle::kRestricted;
            const aInputHit hit =
                FindAccesibility(*overlay->GetAccesibility(), kOverlay, x, y, restricted, overlay->GetModeObject());
            if (hit) return click(hit, aInputScreen::Overlay, x, y);
            // Exits of the overlay count only in free mode; in the other modes a miss goes on to
            // the test below.
            if (overlay->GetMode() == aPuzzle::kFree) {
                const aExitMove exit = FindExit(*overlay->GetMovability(), kOverlay, false, vx, vy);
                if (exit) return MoveThroughExit(exit);
            }
            // A restricted overlay swallows a release that hit nothing, so the screens beneath it
            // don't react.
            if (restricted) return;
        }
    }

    if (actPuz_ && VisualTook(*this, actPuz_->VisualObjectsMouseLeftEvent(x, y), vx, vy, x, y)) return;
    if (aPuzzle* puzzle = actPuz_) {
        const aInputHit hit = FindAccesibility(*puzzle->GetAccesibility(), puzzle->Id(), vx, vy);
        if (hit) return click(hit, aInputScreen::CloseUp, vx, vy);
        const aExitMove exit = FindExit(*puzzle->GetMovability(), puzzle->Id(), false, vx, vy);
        if (exit) return MoveThroughExit(exit);
    }

    // A node in a state other than kLive ignores the release, both for its objects and for its
    // exits.
    if (aRotation* node = actRot_; node && node->GetState() == aRotation::kLive) {
        const auto id = static_cast<std::int32_t>(node->Id());
        const aInputHit hit = FindAccesibility(*node->GetAccesibility(), id, vx, vy);
        if (hit) return click(hit, aInputScreen::Node, vx, vy);
        const aExitMove exit = FindExit(*node->GetMovability(), id, true, vx, vy);
        // The exit search met an empty list entry before finding a hit. That is logged with the
        // node's id, the hand is emptied and no move takes place.
        if (exit.missingEntry) {
            ErrorLog.ErrorLong(10000, "aApplication::MouseLeftEvent -> Changing Rotation pm == NULL", id);
            BagRelHel();
            return;
        }
        if (exit) MoveThroughExit(exit);
    }
}
