// The system commands the act scripts call: the title screen, the in-game
// menu with its counter wheels, and the return to a close-up.
#include "engine/core/aErrorLog.h"
#include "world/app/aApplication.h"
#include "world/screens/SysIds.h"

using namespace sysids;

namespace {

constexpr std::int32_t kWheels[] = {98000, 98001, 98002, 98003};
constexpr std::int32_t kCounterButtons = 98004;
constexpr std::int32_t kCounterBackground = 63;
constexpr std::uint32_t kMenuOpen = 98005, kCounterKind = 98006, kReturnSpace = 98007, kCloseUpAfter = 98012;

}  // namespace

std::int16_t aApplication::SysCounterValue() {
    // Each digit takes four steps of its wheel, counted down from 36.
    std::int32_t value = 0;
    for (std::int32_t wheel : kWheels) value = value * 10 + (36 - VarGetByte(static_cast<std::uint32_t>(wheel))) / 4;
    return static_cast<std::int16_t>(value);
}

void aApplication::SysCounterElements(bool on) {
    for (std::int32_t wheel : kWheels) {
        if (on) {
            ObjPreHid(wheel);
            ObjPreSho(wheel, VarGetByte(static_cast<std::uint32_t>(wheel)));
            ObjSetAccOn(wheel);
        } else {
            ObjPreHid(wheel);
            ObjSetAccOff(wheel);
        }
    }
    if (on) {
        ObjPreSho(kOverlayObject, kCounterBackground);
        ObjSetAccOn(kCounterButtons);
    } else {
        ObjPreHid(kOverlayObject, kCounterBackground);
        ObjSetAccOff(kCounterButtons);
    }
}

void aApplication::SysCom(std::int32_t command) {
    switch (command) {
        case 0:
            PuzSetAct(kTitle, 1, 1);
            return;
        case 1:
            // Opened again while open, the space to return to stays the
            // act's: the system space's own would strand the player there.
            if (VarGetByte(kMenuOpen) != 1) VarSetByte(kReturnSpace, static_cast<std::uint8_t>(GetSpace()));
            SetSpaceSoft(100);
            SysCounterElements(true);
            VarSetByte(kMenuOpen, 1);
            return;
        case 2:
        case 3: {
            if (command == 3 && VarGetDwrd(kCloseUpAfter) == 0) return;
            // A close-up that is not there leaves the menu open as it was.
            if (command == 3 && !GetPuz(VarGetDwrd(kCloseUpAfter))) {
                ErrorLog.ErrorLong(0, "aApplication::SysCom -> Close-up does not exist -> ", VarGetDwrd(kCloseUpAfter));
                return;
            }
            SysCounterElements(false);
            VarSetByte(kMenuOpen, 0);
            const std::int32_t space = VarGetByte(kReturnSpace);
            SetSpaceSoft(space);
            if (command == 3) {
                PuzSetAct(VarGetDwrd(kCloseUpAfter), 1, 1);
                VarSetDwrd(kCloseUpAfter, 0);
                return;
            }
            const std::int32_t kind = VarGetByte(kCounterKind);
            const std::int32_t value = VarGetWord(kCounterButtons);
            if (space == 3 || space == 10) {
                const aSpaceHandlers* h = handlers_.Space(space);
                if (h && h->counterSet) h->counterSet(*this, kind, value);
            } else {
                ErrorLog.Error(space, "Counter is not supported in this space!");
            }
            return;
        }
        case 4:
            SysCounterElements(false);
            return;
        case 5:
            SysCounterElements(true);
            return;
        case 20:
            SetSpaceSoft(3);
            ErrorLog.Error(20, "SetSpaceSoft(SPACE_A03);??");
            return;
        default:
            return;
    }
}
