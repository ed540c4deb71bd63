// The system space's hover highlights: the menu buttons, the boxes' buttons
// and the disc request light up under the pointer, with a hover sound for
// each new button; everything else switches them off.
#include <algorithm>

#include "world/app/aApplication.h"
#include "world/model/aPuzzle.h"
#include "world/screens/SysIds.h"
#include "world/screens/aVisualObjectBox.h"

using namespace sysids;

namespace {

// The buttons that light presentation 0 and play a hover sound.
constexpr std::int32_t kMenuButtons[] = {99001, 99002, 99003, 99004, 99005, 99006, 99007, 99009, 99010,
                                         99022, 99023, 99024, 99025, 99101, 99102, 90200, 90205, 90210,
                                         90211, 90214, 90215, 90216, 90217, 90218, 90219, 90401};
constexpr std::int32_t kHoverSound = 95601;
constexpr std::int32_t kHoverSounds = 6;

bool IsMenuButton(std::int32_t object) {
    return std::find(std::begin(kMenuButtons), std::end(kMenuButtons), object) != std::end(kMenuButtons);
}

}  // namespace

void aApplication::SysHide(std::int32_t object, std::int32_t pre) {
    // Every one of these exists in the game's system space; a smaller world
    // (a test's) need not register them all.
    if (!GetObj(object)) return;
    if (pre < 0)
        ObjPreHid(object);
    else
        ObjPreHid(object, pre);
}

void aApplication::SysHoverReset() {
    if (aPuzzle* overlay = GetPuz(kOverlay))
        if (auto* box = dynamic_cast<aVisualObjectBox*>(overlay->GetVisualObject(kKeywordBox))) box->Hide();
    SysHide(90209, -1);
    SysHide(90314, -1);
    for (std::int32_t pre : {2, 1}) SysHide(kQuitBox, pre);
    for (std::int32_t pre : {1, 2}) SysHide(kQuestionBox, pre);
    SysHide(kMessageBox, 1);
    for (std::int32_t pre : {1, 2}) SysHide(kPlayBox, pre);
    for (std::int32_t object : {99001, 99002, 99003, 99004, 99005, 99009, 99010, 90200, 90205, 90210, 90211})
        SysHide(object, 0);
    for (std::int32_t pre : {61, 62, 63}) SysHide(97001, pre);
    for (std::int32_t object = 90214; object <= 90219; ++object) SysHide(object, 0);
    if (VarGetByte(99001) == 0) SysHide(99007, -1);
    for (std::int32_t object : {99025, 99024, 99023, 99022, 99102, 99101, 90401}) SysHide(object, 0);
    for (std::int32_t pre : {1, 2}) SysHide(kDiscBox, pre);
}

void aApplication::SysObjOver(std::int32_t object, std::int32_t a, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t) {
    SysHoverReset();
    switch (object) {
        case kQuitBox:
            if (a == 0 || a == 1) ObjPreSho(kQuitBox, a == 0 ? 2 : 1);
            break;
        case kQuestionBox:
            ObjPreSho(kQuestionBox, a % 2 == 0 ? 1 : 2);
            break;
        case kPlayBox:
            ObjPreSho(kPlayBox, a + 1);
            break;
        case kMessageBox:
            ObjPreSho(kMessageBox, 1);
            break;
        case kDiscBox:
            ObjPreSho(kDiscBox, a == 1 ? 2 : 1);
            break;
        case 97001:
            if (a >= 0 && a <= 2) ObjPreSho(97001, a == 0 ? 63 : a == 1 ? 61 : 62);
            break;
        case 90209:
            if (VisLisGetObjCli(kLoadList, kLoadScreen) != 0) ObjPreSho(90209);
            break;
        case 90314:
            if (VisLisGetObjCli(kSaveList, kSaveScreen) != 0) ObjPreSho(90314);
            break;
        default:
            if (object >= 6 && object <= 13) {
                VarSetByte(90909, 1);
                // Over a close-up there is no node to freeze: asking for one
                // would log a wrong node at every frame of the hover.
                if (IsRotAct()) RotSetFreOn(GetActRotId());
                break;
            }
            if (!IsMenuButton(object)) {
                lastHovered_ = 0;
                return;
            }
            ObjPreSho(object, 0);
            if (object != lastHovered_) {
                SouPla(static_cast<std::uint32_t>(kHoverSound + hoverSound_), 1);
                hoverSound_ = (hoverSound_ + 1) % kHoverSounds;
            }
            lastHovered_ = object;
            return;
    }
}
