// The active screen: a close-up or a node made active with its ambient
// sounds, both left; and the application's hold on the shell's frame (one
// idle turn while a script waits, a frame without hover handling).
#include "engine/core/aErrorLog.h"
#include "engine/animation/aCursorHandler.h"
#include "engine/core/aPtrArray.h"
#include "engine/shell/Shell.h"
#include "engine/sound/aSoundHandler.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Platform.h"
#include "world/app/aApplication.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"

void aApplication::Refresh() { IdleTick(); }

void aApplication::SkipHoverOnce() { Shell.hoverArmed = 0; }

// The game never remembers a screen to return to (kind and id stay 0), so
// there is nothing to activate.
void aApplication::ReturnToScreen() {}

namespace {

// The ambient sounds of the screen becoming active: a transition already
// pending just starts; otherwise the new list cross-fades from the old one
// when a fade can be set up, and the screen starts its own sounds when not.
template <typename Screen>
void SwitchAmbient(aSoundHandler* sounds, Screen& screen, std::uint8_t startAmbient, std::uint8_t stopPrevious) {
    aPtrArray* list = screen.GetAmbientSounds();
    if (!sounds) {
        screen.SwitchAmbientSounds(startAmbient);
        return;
    }
    if (sounds->GetState() == 1) {
        sounds->StartList();
    } else {
        sounds->SetNextList(list);
        if (!sounds->PrepareTransition()) {
            sounds->StopActList(stopPrevious != 0);
            screen.SwitchAmbientSounds(startAmbient);
        } else {
            sounds->StopList();
            if (!sounds->SetFadeSteps(2)) {
                sounds->StopActList(stopPrevious != 0);
                screen.SwitchAmbientSounds(startAmbient);
            } else {
                sounds->FadeOut(3);
                sounds->FadeToTarget(3);
                sounds->StartList();
            }
        }
    }
    sounds->Clear();
    sounds->SetActList(list);
}

}  // namespace

bool aApplication::PuzSetAct(std::int32_t id, std::uint8_t startAmbient, std::uint8_t stopPrevious) {
    aPuzzle* puzzle = GetPuz(id);
    if (!puzzle) return false;
    LeaveScreens();
    actPuz_ = puzzle;
    puzzle->ForgetLoadFailures();
    puzzle->Alloc();
    puzzle->Update(vbf.get());
    mode_ = 2;
    SwitchAmbient(ASV_sou.get(), *puzzle, startAmbient, stopPrevious);
    return true;
}

bool aApplication::RotSetAct(std::int32_t id, std::uint8_t startAmbient, std::uint8_t stopPrevious) {
    if (!ASV_rotLis) return false;
    aRotation* rotation = nullptr;
    for (std::int32_t i = 0; i < ASV_rotLis->count && !rotation; ++i) {
        aRotation* r = ASV_rotLis->Get<aRotation>(i);
        if (!r) {
            ErrorLog.ErrorLong(0, "aApplication::RotSetAct -> Rotation Ptr is NULL -> ", id);
            return false;
        }
        if (static_cast<std::int32_t>(r->Id()) == id) rotation = r;
    }
    if (!rotation) return false;
    LeaveScreens();
    actRot_ = rotation;
    rotation->LoadPanorama();
    if (plat::Current().window) plat::GameWindow().WarpPointer(320, 240);
    if (aShellBag* bag = GetBag(); bag && bag->IsOpen()) FreezeRot();
    mode_ = 1;
    SwitchAmbient(ASV_sou.get(), *rotation, startAmbient, stopPrevious);
    return true;
}

void aApplication::LeaveScreens() {
    // A new screen tells of a missing cursor again, once.
    if (ASV_cur) ASV_cur->ForgetMissingIds();
    if (actPuz_) {
        actPuz_->DeAlloc();
        actPuz_ = nullptr;
    }
    if (actRot_) {
        actRot_->FreePanorama();
        actRot_ = nullptr;
    }
    SouKinSto(4, 16);
    SouKinSto(5, 16);
}
