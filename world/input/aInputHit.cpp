/*
 * Finds what lies under a point or carries a key in a screen's lists, and tells whether an earlier
 * hit still holds. The searches copy ids, flags and views into a plain value, so a caller can run
 * scripts that change the screen without keeping pointers into the lists. After such a script,
 * StillShown and StillListed look the hit up again through the screens the application shows now.
 */
#include "world/input/aInputHit.h"

#include "engine/core/aPtrArray.h"
#include "world/app/aApplication.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"

// The first match in list order wins, so where hot spots overlap the lower index takes the
// pointer. Entries without a hot spot or object are skipped.
aInputHit FindAccesibility(const aPtrArray& list, std::int32_t ownerId, std::int32_t x, std::int32_t y,
                           bool restricted, std::uint32_t modeObject) {
    aInputHit hit;
    for (std::int32_t i = 0; i < list.count; ++i) {
        const aAccesibility* a = list.Get<aAccesibility>(i);
        const aHotSpot* spot = a ? a->GetHotSpot() : nullptr;
        const aObject* object = a ? a->GetObject() : nullptr;
        if (!spot || !object || !spot->IsIn(x, y)) continue;
        // With modeObject 7, a hot spot of object 5 under the point is passed over and the search
        // goes on, so a later one of object 7 can still be hit.
        if (restricted && object->Id() != modeObject) continue;
        hit.index = i;
        hit.objectId = static_cast<std::int32_t>(object->Id());
        hit.flags = object->GetFlags();
        hit.extra = spot->GetExtra();
        hit.cursorId = spot->GetCursorId();
        hit.ownerId = ownerId;
        return hit;
    }
    return hit;
}

// Unlike FindAccesibility, this stops at an empty entry and flags it. An exit matched at a lower
// index is returned before such an entry is reached.
aExitMove FindExit(const aPtrArray& list, std::int32_t ownerId, bool fromNode, std::int32_t x, std::int32_t y) {
    aExitMove move;
    move.ownerId = ownerId;
    move.fromNode = fromNode;
    for (std::int32_t i = 0; i < list.count; ++i) {
        const aMovability* m = list.Get<aMovability>(i);
        if (!m) {
            move.missingEntry = true;
            return move;
        }
        const aHotSpot* spot = m->GetHotSpot();
        if (!spot || !spot->IsIn(x, y)) continue;
        move.index = i;
        move.targetId = m->GetTargetId();
        move.extra = spot->GetExtra();
        move.cursorId = spot->GetCursorId();
        move.type = m->GetType();
        move.turnMode = m->GetTurnMode();
        move.leaveAlpha = m->GetLeaveAlpha();
        move.leaveBeta = m->GetLeaveBeta();
        move.leaveFov = m->GetLeaveFov();
        move.arriveAlpha = m->GetArriveAlpha();
        move.arriveBeta = m->GetArriveBeta();
        move.arriveFov = m->GetArriveFov();
        move.name = m->GetName();
        return move;
    }
    return move;
}

const aHotSpot* FindKey(const aPtrArray& list, std::int32_t key) {
    // -1 is a hot spot's "no key".
    if (key == -1) return nullptr;
    for (std::int32_t i = 0; i < list.count; ++i) {
        const aAccesibility* a = list.Get<aAccesibility>(i);
        const aHotSpot* spot = a ? a->GetHotSpot() : nullptr;
        // Hot spots that are switched off don't answer to their key, so a later active one with
        // the same key is found instead.
        if (spot && spot->GetActive() && spot->GetKey() == key) return spot;
    }
    return nullptr;
}

// Half the size is added to the near edge, rounded down: left 10 and right 21 give 11 / 2 + 10 =
// 15. The 64-bit arithmetic keeps the difference of two extreme coordinates from overflowing.
plat::Point Centre(const aHotSpot& spot) {
    const std::int64_t left = spot.GetLeft(), top = spot.GetTop();
    const std::int64_t x = (spot.GetRight() - left) / 2 + left;
    const std::int64_t y = (spot.GetBottom() - top) / 2 + top;
    return plat::Point{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

namespace {

// The close-up and the node must still have the id noted in the hit, as another screen may have
// become active since. The overlay is looked up by its fixed id, so it needs no such comparison.
aPtrArray* ShownList(aApplication& app, const aInputHit& hit, aInputScreen screen) {
    switch (screen) {
        case aInputScreen::Overlay: {
            aPuzzle* overlay = app.GetPuz(input::kOverlay);
            return overlay ? overlay->GetAccesibility() : nullptr;
        }
        case aInputScreen::CloseUp: {
            aPuzzle* puzzle = app.GetActPuz();
            return puzzle && puzzle->Id() == hit.ownerId ? puzzle->GetAccesibility() : nullptr;
        }
        case aInputScreen::Node: {
            aRotation* node = app.GetActRot();
            return node && static_cast<std::int32_t>(node->Id()) == hit.ownerId ? node->GetAccesibility() : nullptr;
        }
    }
    return nullptr;
}

}  // namespace

// True tells the caller to stop. The hover is refreshed only when a visual object answered and no
// load is pending; a pending load stops the caller even if the answer was 0.
bool VisualTook(aApplication& app, std::uint32_t answer, std::int32_t vx, std::int32_t vy, std::int32_t x,
                std::int32_t y) {
    const bool loading = app.GetMode() == 4;
    if (answer != 0 && !loading) app.MouseMoveEvent(vx, vy, x, y);
    return answer != 0 || loading;
}

bool StillShown(aApplication& app, const aInputHit& hit, aInputScreen screen) {
    return ShownList(app, hit, screen) != nullptr;
}

// An index alone could now name another entry, so the object id must match too. The hot spot comes
// from the current list, not from the time of the hit.
aHotSpot* StillListed(aApplication& app, const aInputHit& hit, aInputScreen screen) {
    const aPtrArray* list = ShownList(app, hit, screen);
    const aAccesibility* a = list ? list->Get<aAccesibility>(hit.index) : nullptr;
    const aObject* object = a ? a->GetObject() : nullptr;
    if (!object || static_cast<std::int32_t>(object->Id()) != hit.objectId) return nullptr;
    return a->GetHotSpot();
}
