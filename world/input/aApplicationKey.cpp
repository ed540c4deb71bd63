// Keys: Escape ends the dialogue, the overlay close-up and the active
// close-up or node click the accessibility that carries the key, and TAB
// walks the pointer over the menus' buttons.
#include <algorithm>

#include "engine/core/aPtrArray.h"
#include "engine/shell/Shell.h"
#include "engine/sound/CNoice.h"
#include "platform/Platform.h"
#include "platform/VirtualKey.h"
#include "world/app/EscapeWait.h"
#include "world/app/aApplication.h"
#include "world/input/aInputHit.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/screens/SysIds.h"
#include "world/screens/aList.h"

namespace {

constexpr std::int32_t kEscapedCode = 4098;
constexpr std::int32_t kTopBand = 16;
// The menu whose buttons Enter and TAB walk over, beside the main menu.
constexpr std::int32_t kSecondMenu = 90003;

bool HasWindow() { return plat::Current().window != nullptr; }

// Puts the pointer on the centre of the button at the index when it is
// switched on and its extra value is the value, and remembers the index.
bool PointAtButton(const aPtrArray& list, std::int64_t index, std::int32_t value, std::int32_t& remembered) {
    const aAccesibility* a = list.Get<aAccesibility>(static_cast<std::int32_t>(index));
    const aHotSpot* spot = a ? a->GetHotSpot() : nullptr;
    if (!spot || !spot->GetActive() || spot->GetExtra() != value) return false;
    const plat::Point centre = Centre(*spot);
    if (HasWindow()) plat::GameWindow().WarpPointer(centre.x, centre.y);
    remembered = static_cast<std::int32_t>(index);
    return true;
}

}  // namespace

void aApplication::KeyClickAt(std::int32_t cx, std::int32_t cy, std::int32_t vx, std::int32_t vy) {
    const bool ctrl = HasWindow() && plat::GameWindow().IsKeyDown(plat::key::Control);
    // Over the open bag the release takes the centre for both points, as the
    // shell's does.
    if (AGV_bag && AGV_bag->IsOpen()) {
        ctrl ? MouseLeftUpCtrlEvent(cx, cy, cx, cy) : MouseLeftUpEvent(cx, cy, cx, cy);
        return;
    }
    ctrl ? MouseLeftUpCtrlEvent(vx, vy, cx, cy) : MouseLeftUpEvent(vx, vy, cx, cy);
    if (!Loading() && cy < kTopBand) MouseTopBarEvent(cx, cy, cx, cy);
}

void aApplication::KeyEvent(std::int32_t key, aKeyTag tag) {
    keyTag_ = tag;
    if (key == plat::key::Escape) {
        if (HasWindow()) WaitEscapeReleased();
        SouKinSto(CNoice::kDialogue, kEscapedCode);
        if (Loading()) return;
        // What was typed while the dialogue played is not meant for what
        // comes after it.
        if (HasWindow()) DiscardKeyboardEvents();
    }

    if (aPuzzle* overlay = GetPuz(input::kOverlay)) {
        if (overlay->VisualObjectsKeyEvent(key) != 0 || Loading()) return;
        overlay = GetPuz(input::kOverlay);
        if (overlay && overlay->GetMode() == aPuzzle::kRestricted) {
            const aHotSpot* spot = FindKey(*overlay->GetAccesibility(), key);
            if (!spot) return;
            const plat::Point centre = Centre(*spot);
            plat::Point view = centre;
            if (actRot_) actRot_->UpdateView(view.x, view.y);
            KeyClickAt(centre.x, centre.y, view.x, view.y);
            return;
        }
    }

    KeyPressEvent(key, tag);
    if (Loading()) return;

    if (!actPuz_) {
        if (!actRot_) return;
        const aHotSpot* spot = FindKey(*actRot_->GetAccesibility(), key);
        if (!spot) return;
        const plat::Point centre = Centre(*spot);
        plat::Point view = centre;
        actRot_->UpdateView(view.x, view.y);
        KeyClickAt(centre.x, centre.y, view.x, view.y);
        return;
    }

    if (actPuz_->VisualObjectsKeyEvent(key) != 0 || Loading() || !actPuz_) return;
    aPuzzle* const puzzle = actPuz_;
    const std::int32_t id = puzzle->Id();
    // Enter on the menus first releases at the pointer, once, when a button
    // lies before the one with the key (the shell's pointer may rest on a
    // button the keyboard walked to).
    bool releaseFirst = key == plat::key::Return && (id == sysids::kMainMenu || id == kSecondMenu);
    for (std::int32_t i = 0; i < puzzle->GetAccesibility()->count; ++i) {
        const aAccesibility* a = puzzle->GetAccesibility()->Get<aAccesibility>(i);
        const aHotSpot* spot = a ? a->GetHotSpot() : nullptr;
        if (!spot || !spot->GetActive()) continue;
        if (key != -1 && spot->GetKey() == key) {
            const plat::Point centre = Centre(*spot);
            KeyClickAt(centre.x, centre.y, centre.x, centre.y);
            return;
        }
        if (!releaseFirst) continue;
        releaseFirst = false;
        const plat::Point at = HasWindow() ? plat::GameWindow().PointerPosition() : plat::Point{};
        MouseLeftUpEvent(at.x, at.y, at.x, at.y);
        if (Loading() || actPuz_ != puzzle || puzzle->Id() != id) return;
    }
}

void aApplication::CurToNexObj(std::int32_t value) {
    if (!actPuz_) return;
    const aPtrArray& list = *actPuz_->GetAccesibility();
    const std::int64_t count = list.count;
    for (std::int64_t i = std::max<std::int64_t>(std::int64_t{curObjIndex_} + 1, 0); i < count; ++i)
        if (PointAtButton(list, i, value, curObjIndex_)) return;
    for (std::int64_t i = 0; i < count; ++i)
        if (PointAtButton(list, i, value, curObjIndex_)) return;
}

// The index is shared with the other menu and the start menu, so it may lie
// past this close-up's list: the search starts at most at its last button.
void aApplication::CurToPreObj(std::int32_t value) {
    if (!actPuz_) return;
    const aPtrArray& list = *actPuz_->GetAccesibility();
    const std::int64_t count = list.count;
    for (std::int64_t i = std::min<std::int64_t>(std::int64_t{curObjIndex_} - 1, count - 1); i >= 0; --i)
        if (PointAtButton(list, i, value, curObjIndex_)) return;
    for (std::int64_t i = count - 1; i >= 0; --i)
        if (PointAtButton(list, i, value, curObjIndex_)) return;
}
