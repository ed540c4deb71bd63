// The screens that bag items open over a running act: the calendars (item
// 38000), the alphabet tables (item 32003) and the diary (item 97001), and
// the way back to the node or close-up the player left for them.
#include "engine/core/aErrorLog.h"
#include "engine/sound/CNoice.h"
#include "world/app/aApplication.h"
#include "world/screens/SysIds.h"
#include "world/screens/aList.h"

using namespace sysids;

namespace {

constexpr std::uint32_t kInGameMenuOpen = 98005;

// A screen family: the item that opens it, its first screen and the range
// of its screens, its open flag, the space it returns to, and where the
// player was (1 in the byte for a node; the node's or close-up's id).
struct ItemScreen {
    std::int32_t item, object, first, last;
    std::uint32_t openFlag, returnSpace, wasNode, returnId;
};
constexpr ItemScreen kCalendars = {38000, 38003, 38001, 38010, 98008, 98010, 38004, 38000};
constexpr ItemScreen kAlphabet = {32003, 32003, 32000, 32001, 98009, 98011, 32000, 32000};

const ItemScreen* Family(std::int32_t id) {
    if (id == kCalendars.item || id == kCalendars.object) return &kCalendars;
    if (id == kAlphabet.item || id == kAlphabet.object) return &kAlphabet;
    return nullptr;
}

// The diary's variables: open flag, page shown (an index into the list of
// page numbers at 95000), last index, space and place to return to.
constexpr std::uint32_t kDiaryOpen = 98015, kDiaryShown = 98016, kDiaryLast = 98017, kDiarySpace = 98018;
constexpr std::uint32_t kDiaryWasNode = 98013, kDiaryReturnId = 98014;
constexpr std::uint32_t kDiaryPages = 95000;
constexpr std::int32_t kDiaryObject = 97001;
// Object 1's sand clock frame the diary covers while it is open.
constexpr std::uint32_t kClockShown = 99804, kClockFrame = 99805;

}  // namespace

bool aApplication::SysItemScreenAllowed(std::int32_t screen, std::uint32_t openFlag) {
    if (SouKinIsPla(CNoice::kDialogue) || VarGetByte(openFlag) != 0) return false;
    // Nothing is changed for a screen that is not there: the player stays
    // in the act, with its space and its handlers.
    if (!GetPuz(screen)) {
        ErrorLog.ErrorLong(0, "aApplication::SysBagUse -> Screen does not exist -> ", screen);
        return false;
    }
    return true;
}

void aApplication::SysRememberPlace(std::uint32_t wasNode, std::uint32_t id) {
    const bool node = IsRotAct();
    VarSetByte(wasNode, node ? 1 : 0);
    VarSetDwrd(id, node ? GetActRotId() : GetActPuzId());
}

void aApplication::SysReturnToPlace(std::uint32_t wasNode, std::uint32_t id) {
    const std::int32_t place = VarGetDwrd(id);
    const bool node = VarGetByte(wasNode) == 1;
    if (!(node ? RotSetAct(place, 1, 1) : PuzSetAct(place, 1, 1)))
        ErrorLog.ErrorLong(0, node ? "aApplication::SysObjClick -> Can not return to node -> "
                                   : "aApplication::SysObjClick -> Can not return to close-up -> ",
                           place);
}

void aApplication::SysOpenItemScreen(std::int32_t item) {
    const ItemScreen* s = Family(item);
    if (!s || !SysItemScreenAllowed(s->first, s->openFlag)) return;
    BagRelHel();
    VarSetByte(s->returnSpace, static_cast<std::uint8_t>(GetSpace()));
    SetSpaceSoft(aHandlerTable::kSystemSpace);
    VarSetByte(s->openFlag, 1);
    if (VarGetByte(kInGameMenuOpen) == 1) SysCom(4);
    SysRememberPlace(s->wasNode, s->returnId);
    const std::int32_t active = GetActPuzId();
    if (active >= s->first && active <= s->last) return;
    PuzSetAct(s->first, 1, 1);
}

void aApplication::SysItemScreenClick(std::int32_t object, std::int32_t area) {
    const ItemScreen* s = Family(object);
    if (!s) return;
    if (object == kCalendars.object && area >= 0 && area <= 19) {
        // Two rows of buttons share the pages: area a and a - 12 show the
        // same one; 9 and 11 show the first calendar, 10 none.
        if (area == 10) return;
        const std::int32_t page = area == 9 || area == 11 ? -1 : area < 10 ? area : area - 12;
        PuzSetAct(page < 0 ? kCalendars.first : kCalendars.first + 1 + page, 1, 1);
        return;
    }
    if (object == kAlphabet.object && (area == 2 || area == 3)) {
        PuzSetAct(area == 2 ? 32001 : 32000, 1, 1);
        return;
    }
    const bool back = object == kCalendars.object ? area >= 20 && area <= 39 : area == 0 || area == 1;
    if (!back) return;
    SetSpaceSoft(VarGetByte(s->returnSpace));
    VarSetByte(s->openFlag, 0);
    if (VarGetByte(kInGameMenuOpen) == 1) SysCom(5);
    SysReturnToPlace(s->wasNode, s->returnId);
}

void aApplication::SysOpenDiary() {
    if (!SysItemScreenAllowed(kDiary, kDiaryOpen)) return;
    if (AGV_bag && AGV_bag->IsOpen()) AGV_bag->Close();
    menuEpizode_ = 1;
    if (VarGetByte(kInGameMenuOpen) == 1) SysCom(4);
    if (VarGetByte(kClockShown) == 1) ObjPreHid(kOverlayObject, VarGetByte(kClockFrame) + 2);
    VarSetByte(kDiaryOpen, 1);
    VarSetByte(kDiarySpace, static_cast<std::uint8_t>(GetSpace()));
    SetSpaceSoft(aHandlerTable::kSystemSpace);
    SysRememberPlace(kDiaryWasNode, kDiaryReturnId);
    PuzSetAct(kDiary, 1, 1);
    SysShowDiaryPage();
    ObjSetAccOff(kDiaryObject);
    ObjSetAccRanOn(kDiaryObject, 0, 0);
    if (VarGetByte(kDiaryShown) > 0) ObjSetAccRanOn(kDiaryObject, 1, 1);
    if (VarGetByte(kDiaryShown) < VarGetByte(kDiaryLast)) ObjSetAccRanOn(kDiaryObject, 2, 2);
    if (AGV_bag) AGV_bag->Open();
}

void aApplication::SysShowDiaryPage() {
    ObjPreHid(kDiaryObject);
    ObjPreSho(kDiaryObject, VarGetByte(kDiaryPages + VarGetByte(kDiaryShown)));
}

void aApplication::SysDiaryClick(std::int32_t area) {
    if (area == 0) {
        SetSpaceSoft(VarGetByte(kDiarySpace));
        menuEpizode_ = 0;
        VarSetByte(kDiaryOpen, 0);
        if (VarGetByte(kClockShown) == 1) ObjPreSho(kOverlayObject, VarGetByte(kClockFrame) + 2);
        // Kept as the game has it: back on a node the in-game menu stays
        // hidden (98005 still 1); only the way back to a close-up shows it.
        const bool node = VarGetByte(kDiaryWasNode) == 1;
        SysReturnToPlace(kDiaryWasNode, kDiaryReturnId);
        if (!node && VarGetByte(kInGameMenuOpen) == 1) SysCom(5);
        return;
    }
    if (area != 1 && area != 2) return;
    const std::uint8_t last = VarGetByte(kDiaryLast);
    const std::uint8_t shown = VarGetByte(kDiaryShown);
    ErrorLog.Error(last, "inproc max");
    ErrorLog.Error(shown, "inproc current");
    if (area == 1 && shown > 0) {
        VarSetByte(kDiaryShown, static_cast<std::uint8_t>(shown - 1));
        SysShowDiaryPage();
        if (shown - 1 == 0) ObjSetAccRanOff(kDiaryObject, 1, 1);
        if (shown - 1 < last) ObjSetAccRanOn(kDiaryObject, 2, 2);
    } else if (area == 2 && shown < last) {
        VarSetByte(kDiaryShown, static_cast<std::uint8_t>(shown + 1));
        SysShowDiaryPage();
        if (shown + 1 == last) ObjSetAccRanOff(kDiaryObject, 2, 2);
        if (shown + 1 != 0) ObjSetAccRanOn(kDiaryObject, 1, 1);
    }
}
