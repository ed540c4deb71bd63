// The system space's key handler: every key of every space comes here
// first. F4 makes a quick save outside the menus; on the save screen typed
// characters edit the save name; Delete on the load and save screens asks
// before a saved game goes.
#include "engine/shell/Shell.h"
#include "world/app/aApplication.h"
#include "world/screens/SysIds.h"

using namespace sysids;

namespace {

// The widest save name in pixels: the 32-bit build's font is wider.
constexpr std::int32_t kNameWidth = 220;
constexpr std::int32_t kNameWidth32 = 145;
// Where the save name's text cursor stands: right of the text.
constexpr std::int32_t kNameCursorX = 108;
constexpr std::int32_t kNameCursorY = 291;

}  // namespace

bool aApplication::SysQuickSaveAllowed() {
    // The menus and the disc request (90000 to 90008) hold the main menu's
    // state, not a game's; a pending jump or load would overwrite the save.
    const std::int32_t puzzle = IsPuzAct() ? GetActPuzId() : 0;
    if (puzzle >= kMainMenu && puzzle <= kEncyclopedia) return false;
    return GetMode() != 4 && !IsLoadPending();
}

void aApplication::SysShowSaveName() {
    const std::string& name = GetSaveName();
    if (name.empty()) ObjSetAccOff(kSaveOk);
    ObjPreSetTxtToPuz(kSaveNameCursor, 1, 0, name.c_str());
    ObjPreSetAniCooOnPuz(kSaveNameCursor, 0, ObjPreGetTxtWid(kSaveNameCursor, 1, 0) + kNameCursorX, kNameCursorY);
}

void aApplication::SysKey(std::int32_t key, aKeyTag tag) {
    const bool keyPress = tag == aKeyTag::Key;
    // Keys (F4, Delete, arrows, pages) and typed characters share their
    // codes: a typed 's' is no F4 and a typed '.' no Delete.
    if (keyPress && key == kF4) {
        if (SysQuickSaveAllowed()) SavGamQuick();
        return;
    }
    const std::int32_t puzzle = IsPuzAct() ? GetActPuzId() : 0;
    if (puzzle != kMainMenu && puzzle != kLoadScreen && puzzle != kSaveScreen) return;
    if (keyPress) {
        if (key != kDelete) return;
        if (puzzle == kLoadScreen && VisLisGetObjCli(kLoadList, kLoadScreen) != 0) {
            GetMultiLanMes("DoYouWantToDeleteSavedGame");
            QueBoxSho(8);
        } else if (puzzle == kSaveScreen && VisLisGetObjCli(kSaveList, kSaveScreen) != 0) {
            GetMultiLanMes("DoYouWantToDeleteSavedGame");
            QueBoxSho(4);
        }
        return;
    }
    if (puzzle != kSaveScreen) return;
    VisLisResObjCli(kSaveList, kSaveScreen);
    ObjSetAccOn(kSaveOk);
    std::string name = GetSaveName();
    if (key == kBackspace) {
        if (!name.empty()) name.pop_back();
    } else if (key == kEscape) {
        name.clear();
    } else if (key != kEnter) {
        // Measured before the character goes on: the last one may pass.
        const std::int32_t limit = Shell.displayBits == 32 ? kNameWidth32 : kNameWidth;
        if (ObjPreGetTxtWid(kSaveNameCursor, 1, 0) < limit) name.push_back(static_cast<char>(key & 0xFF));
    }
    SetSaveName(name.c_str());
    SysShowSaveName();
}
