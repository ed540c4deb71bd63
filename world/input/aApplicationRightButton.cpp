// The right button opens the bag (or closes it on the screens that ask so),
// unless a dialogue, a drag, the input block or a modal overlay holds the
// pointer.
#include "engine/sound/CNoice.h"
#include "platform/Platform.h"
#include "world/app/aApplication.h"
#include "world/input/aInputHit.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/screens/aList.h"
#include "world/script/aDragControl.h"

namespace {

// 2 or more: the right button closes the bag instead of opening it.
constexpr std::uint32_t kBagCloses = 99902;
// Where the pointer goes: the bag's first item slot.
constexpr std::int32_t kBagPointerX = 40, kBagPointerY = 46;

}  // namespace

void aApplication::MouseRightEvent(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
    if (SouKinIsPla(CNoice::kDialogue)) return;
    if (AGV_dragControl && AGV_dragControl->active) return;
    if (GetInputBlock()) return;
    if (aPuzzle* overlay = GetPuz(input::kOverlay); overlay && overlay->GetMode() == aPuzzle::kRestricted) return;
    if (!AGV_bag) return;

    AGV_bag->StopKeywordSounds();
    if (Loading() || !AGV_bag) return;
    if (VarGetByte(kBagCloses) >= 2) {
        AGV_bag->Close();
        return;
    }

    BagRelHel();
    FreezeRot();
    // Over a close-up there is no node to copy from: the byte keeps what
    // the last opening over a node gave it.
    if (actRot_) bagFreeze_ = actRot_->Camera().freeze;
    if (plat::Current().window) plat::GameWindow().WarpPointer(kBagPointerX, kBagPointerY);
    AGV_bag->Open();
}
