// The system space's object clicks: the menu screens' buttons, the boxes
// on the overlay close-up and the disc request.
#include <memory>

#include "engine/core/aErrorLog.h"
#include "platform/Platform.h"
#include "world/app/TextScan.h"
#include "world/app/aApplication.h"
#include "world/app/aPreFer.h"
#include "world/screens/SysIds.h"

using namespace sysids;

namespace {

constexpr std::int32_t kWaitCursor = 51;

// Only the kind is set; the event's other fields keep their defaults.
void PostWindow(plat::EventKind kind) {
    plat::WindowEvent e;
    e.kind = kind;
    plat::GameWindow().PostEvent(e);
}

}  // namespace

// The object id picks the case and a, the area hit within that object, picks the action; the other
// four arguments are not used. An id without a case is ignored. Longer reactions are passed on to
// methods such as SysQuestionClick, SysDiscClick and SysItemScreenClick.
void aApplication::SysObjClick(std::int32_t object, std::int32_t a, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t) {
    switch (object) {
        case kOverlayObject:
            // While an item is held, the click only releases it and the overlay object keeps its
            // state. Otherwise the click toggles the object, and objectOneShown_ must flip along
            // with it, as the next click reads it to choose between hiding and showing.
            if (BagIsHel()) {
                BagRelHel();
            } else {
                if (objectOneShown_)
                    ObjPreHidDeaPuz(kOverlayObject);
                else
                    ObjPreSho(kOverlayObject);
                objectOneShown_ = !objectOneShown_;
            }
            return;
        case kQuitBox:
            if (a == 0) {
                ObjPreHid(kQuitBox);
                ObjSetAccOff(kQuitBox);
                PuzSetMod(kOverlay, 1, 0);
                ObjPreHid(99007, 0);
            } else if (a == 1) {
                // The fade and the slides come before Destroy is posted, since they still need the
                // window.
                FadOut(3, 0, 0, 0, 0);
                ShowSlides();
                PostWindow(plat::EventKind::Destroy);
            }
            return;
        case kMessageBox:
            MesBoxHid(a);
            return;
        case kQuestionBox:
            return SysQuestionClick(a);
        case kDiscBox:
            return SysDiscClick(a);
        case 90105:
        case 90106:
            // 90105 toggles entry 2 and 90106 entry 3. The change is stored at once, not only when
            // the screen is left, so leaving through 99101 has to store the other set of values
            // again.
            prefShown_[object == 90105 ? 2 : 3] = !prefShown_[object == 90105 ? 2 : 3];
            SysShowPreferences();
            SysStorePreferences(prefShown_);
            return;
        case 90200:
            PuzSetAct(kVisit, 1, 1);
            return;
        case 90201:
        case 90202:
        case 90203:
        case 90204: {
            static constexpr std::int32_t kJumps[] = {499, 699, 599, 899};
            FadOut(5, 0, 0, 0, 0);
            // The table follows the order of the object ids, so 90203 takes index 2 and jumps to
            // 599. A new button in this range needs its entry at the matching place.
            GamJmp(kJumps[object - 90201]);
            return;
        }
        case 90205:
        case 90211:
        case 90401:
            ObjPreHidDeaPuz(object);
            PuzSetAct(kMainMenu, 1, 1);
            return;
        case 90209:
        case 90314:
            // The button goes through the key handler as the delete key does, so both ways of
            // deleting share one path.
            SysKey(kDelete, aKeyTag::Key);
            return;
        case 90210:
            PuzSetAct(kEncyclopedia, 1, 1);
            ShowFile(kEncyclopediaPage, kEncyclopedia, "test.out");
            return;
        case 90214:
        case 90215:
        case 90216:
            return SysVisitClick(object);
        case 90217:
            SetEpizode(5, 1);
            return;
        case 90218:
            SetEpizode(5, 4);
            return;
        case 90219:
            SetEpizode(3, 17);
            return;
        case 90911:
            ReturnToScreen();
            return;
        case 98004:
            // Area 0 closes the in-game menu towards the noted close-up (command 3), and area 1
            // closes it and hands the counter's value to the act (command 2). Any other area gives
            // -1, which SysCom ignores.
            SysCom(a == 0 ? 3 : a == 1 ? 2 : -1);
            return;
        case 32003:
        case 38003:
            return SysItemScreenClick(object, a);
        case 97001:
            return SysDiaryClick(a);
        case 99001:
            menuEpizode_ = 0;
            FadOut(5, 0, 0, 0, 0);
            GamJmp(50);
            return;
        case 99002:
            GamJmp(52);
            return;
        case 99003:
            return SysOpenSaveScreen();
        case 99004:
            return SysOpenLoadScreen();
        case 99005:
            return SysOpenPreferences();
        case 99006:
            PuzSetAct(kStatus, 1, 1);
            // The presentations appear one after another, with three refreshes between them to
            // make the growth visible. A value of 12 gives 12 / 5 + 1 = 3, so 1, 2 and 3 are
            // shown; a value of 0 still shows the first.
            for (std::int32_t i = 1; i <= VarGetByte(90905) / 5 + 1; ++i) {
                ObjPreSho(kStatusObject, i);
                for (int turn = 0; turn < 3; ++turn) Refresh();
            }
            return;
        case 99007:
            PostWindow(plat::EventKind::Close);
            return;
        case 99009:
            menuEpizode_ = 0;
            FadOut(5, 0, 0, 0, 0);
            SetEpizode(2, 99);
            return;
        case 99010:
            FadOut(5, 0, 0, 0, 0);
            ShowSlides();
            GamJmp(304);
            return;
        case 99022:
        case 99024: {
            // The listed saves' objects go with the items, so the other
            // screen lists user.aba afresh, never a stale name.
            const bool load = object == 99022;
            VisLisRemAll(load ? kLoadList : kSaveList, load ? kLoadScreen : kSaveScreen, 1);
            ObjPreHid(kSaveNameCursor);
            PuzSetAct(kMainMenu, 1, 1);
            return;
        }
        case 99023:
            ObjPreHid(99004);
            ObjPreHid(kSaveNameCursor);
            VisLisSetOff(kLoadList, kLoadScreen);
            VisLisRemAll(kLoadList, kLoadScreen, 1);
            ResumeGame();
            GamJmp(51);
            return;
        case 99025:
            SavGamToSlot(GetSaveName().c_str());
            return;
        case 99101:
        case 99102:
            PuzSetAct(kMainMenu, 1, 1);
            // 99101 stores prefOpened_, replacing what the toggles have stored in the meantime,
            // while 99102 stores the values now shown.
            SysStorePreferences(object == 99101 ? prefOpened_ : prefShown_);
            if (object == 99102 && AGV_preferences) subtitlesWanted_ = static_cast<std::uint8_t>(AGV_preferences->Get(3));
            return;
        default:
            return;
    }
}

// The area tells both the question and the answer. Areas 3, 5, 7 and 9 only close the box, passing
// the even number below their own; 2, 4 and 8 carry out what was asked.
void aApplication::SysQuestionClick(std::int32_t a) {
    switch (a) {
        case 0:
        case 1:
            QueBoxHid(0);
            return;
        case 2:
            // Resetting the world here would pull the objects from under the
            // input handling that is still running this click: the reset
            // runs as a game jump at the start of the next frame instead.
            CurSet(kWaitCursor);
            SkipHoverOnce();
            Refresh();
            // The mode is saved before GamJmp, because a started jump changes the mode and
            // SysWorldReset has to put back the one from before it.
            modeBeforeReset_ = GetMode();
            GamJmp(kJumpWorldReset);
            return;
        case 3:
            QueBoxHid(2);
            return;
        case 4:
        case 8: {
            const std::int32_t list = a == 4 ? kSaveList : kLoadList;
            const std::int32_t screen = a == 4 ? kSaveScreen : kLoadScreen;
            const std::int32_t chosen = static_cast<std::int32_t>(VisLisGetObjCli(list, screen));
            const std::string name = ObjGetNam(chosen);
            // The list entry goes only once the saved game itself is deleted, so after a failure
            // the list still shows it. The save name is then cleared, as it may name the deleted
            // game; only the save screen has to redraw it.
            if (SavGamDel(name.c_str())) {
                VisLisRem(list, screen, chosen, 1);
                SetSaveName("");
                if (a == 4) SysShowSaveName();
            } else {
                ErrorLog.ErrorString(0, a == 4 ? "Can not remove saved game -> " : "Can not remove saved game on Load -> ",
                                     name.c_str());
            }
            QueBoxHid(a);
            return;
        }
        case 5:
            QueBoxHid(4);
            return;
        case 7:
            QueBoxHid(6);
            return;
        case 9:
            QueBoxHid(8);
            return;
        default:
            QueBoxHid(0);
            return;
    }
}

// Runs for the kJumpWorldReset jump that SysQuestionClick starts. The content is set up again
// before the question box is hidden, since ClearWorld comes first and the box is reached by its
// object id.
void aApplication::SysWorldReset() {
    ClearWorld();
    InitContent();
    QueBoxHid(2);
    SetMode(modeBeforeReset_);
}

void aApplication::SysDiscClick(std::int32_t a) {
    // Both button highlights are switched off first, whichever way the click ends.
    ObjPreHid(kDiscBox, 1);
    ObjPreHid(kDiscBox, 2);
    if (a == 1) {
        // The waiting save file is closed and the main menu shown.
        CancelPendingLoad();
        return;
    }
    // The disc in the drive names itself in data\cd.ini; any other disc, or
    // none, leaves the request up.
    const auto bytes = plat::Files().ReadAll(GetCDPath() + "data\\cd.ini");
    if (!bytes) return;
    std::size_t pos = 0;
    std::int32_t number = 0;
    if (!textscan::ReadDecimal(*bytes, pos, number)) return;
    // Only the low byte of the number counts, read as signed: 257 compares as 1 and 200 as -56.
    // The area a doubles as the episode number here, which is why area 1 can serve as the cancel
    // button.
    if (static_cast<std::int8_t>(number & 0xFF) != GameEpizodeOnCD(a)) return;
    SetEpizodeSoft(a);
    LoadSave(a, GetPendingStart());
}

void aApplication::SysVisitClick(std::int32_t object) {
    // Turns 90214 to 90216 into 0 to 2, the index into all four tables, so the method must not be
    // called with another object.
    const std::int32_t i = object - 90214;
    static constexpr std::int32_t kVisitStart[] = {3, 8, 9};
    static constexpr std::uint8_t kBit[] = {1, 4, 2};
    static constexpr std::int32_t kAgain[] = {10, 12, 11};
    static constexpr std::int32_t kFirst[] = {0, 5, 6};
    if (VarGetByte(99802) == 1) {
        SetEpizode(5, kVisitStart[i]);
        return;
    }
    const std::uint8_t progress = VarGetByte(99800);
    // Each button has its own bit in 99800, not in button order. With 99800 at 1, a click on 90215
    // tests bit 4, finds it clear, stores 5 and starts (4, 5); the next click on it finds the bit
    // set and starts (4, 12).
    if (progress & kBit[i]) {
        SetEpizode(4, kAgain[i]);
        return;
    }
    VarSetByte(99800, static_cast<std::uint8_t>(progress | kBit[i]));
    SetEpizode(4, kFirst[i]);
}
