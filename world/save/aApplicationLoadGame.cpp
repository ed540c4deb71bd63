// The game jumps that GamJmp schedules and the next frame carries out (a new
// game, loading a saved one, the start points the travel items and the
// menus jump to), the start menu after the start timer, and the closing
// picture sequence.
#include <string>

#include "engine/core/aErrorLog.h"
#include "engine/shell/Shell.h"
#include "platform/Platform.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/app/aPreFer.h"
#include "world/save/aClosingSlides.h"
#include "world/screens/SysIds.h"

namespace {

constexpr std::int32_t kVisitMarker = 62;  // object 1's presentation while the visit mode runs
constexpr std::int32_t kMenuMarker = 63;   // and while the in-game menu is open
constexpr std::uint32_t kChapterShown = 99804, kChapter = 99805, kVisiting = 99806;
constexpr std::uint32_t kMenuWasOpen = 98005, kMenuSpace = 98007;
constexpr std::int32_t kMenuItems = 98000, kMenuCounter = 98004;

// The jumps that start an episode at a start point; those of the visit
// mode mark it.
struct EpisodeJump {
    std::int32_t code, epizode, start;
    bool visit;
};
constexpr EpisodeJump kEpisodeJumps[] = {
    {101, 2, 0, false},  {302, 3, 0, false},  {307, 3, 11, false}, {499, 6, 16, true},
    {599, 6, 15, true},  {699, 6, 17, true},  {899, 6, 18, true},  {1001, 5, 1, false},
};
constexpr std::int32_t kClosingMusic = 19000;
constexpr std::int32_t kStoppedByScript = 1024;

}  // namespace

void aApplication::ResetWorld() {
    ClearWorld();
    InitContent();
}

// A save taken with the in-game menu open shows it again over the space it
// was opened from.
void aApplication::RestoreInGameMenu() {
    if (VarGetByte(kMenuWasOpen) != 1) return;
    SetSpace(VarGetByte(kMenuSpace));
    SetSpaceSoft(aHandlerTable::kSystemSpace);
    ObjPreSho(sysids::kOverlayObject, kMenuMarker);
    for (std::int32_t id = kMenuItems; id < kMenuItems + 4; ++id) {
        ObjPreSho(id, VarGetByte(static_cast<std::uint32_t>(id)));
        ObjSetAccOn(id);
    }
    ObjSetAccOn(kMenuCounter);
}

void aApplication::ShowCanNotLoad(const char* name) {
    GetMultiLanMesStr("CanNotLoadGame", name);
    MesBoxSho(0);
}

// The steps after a load run once its second stage is done, which may wait
// for a disc: the variables they read are the loaded ones.
void aApplication::LoadGame(std::int32_t, std::int32_t code) {
    for (const EpisodeJump& jump : kEpisodeJumps) {
        if (jump.code != code) continue;
        ResetWorld();
        SetEpizode(jump.epizode, jump.start);
        if (jump.visit) {
            VarSetByte(kVisiting, 1);
            ObjPreSho(sysids::kOverlayObject, kVisitMarker);
        }
        return;
    }
    switch (code) {
        case 50:
            ResetWorld();
            LoadSave(12, 0);
            return;
        case 51: {
            ResetWorld();
            const std::string file = FilLisGetCom("user.aba", saveName_.c_str());
            BoxHide(sysids::kKeywordBox, sysids::kOverlay);
            const aPostLoadSteps steps = {
                [](aApplication& a) { a.BoxHide(sysids::kKeywordBox, sysids::kOverlay); },
                [](aApplication& a) { a.RestoreInGameMenu(); },
                [](aApplication& a) { a.ResumeGame(); },
            };
            if (LoadSave(file.c_str(), 1, steps)) return;
            // What the failed read restored stays beside the fall-back
            // otherwise: bag items, keyword records.
            ResetWorld();
            const char* fallback = "SaveGame_1";
            if (LoadSave(fallback, 1)) {
                ErrorLog.Error(kWorldErrorCode, "Can not Load game -> Init game ");
            } else {
                ErrorLog.Error(kWorldErrorCode, "Can not Load game -> Load default -> SaveGame");
                ResetWorld();
                // Nothing of a game is left to show: the message comes over
                // the main menu, whose buttons all work.
                StartMenu(0);
            }
            ShowCanNotLoad(fallback);
            return;
        }
        case 52: {
            ResetWorld();
            const aPostLoadSteps steps = {
                [](aApplication& a) { a.ResumeGame(); },
                [](aApplication& a) { a.BoxHide(sysids::kKeywordBox, sysids::kOverlay); },
                [](aApplication& a) {
                    if (a.VarGetByte(kChapterShown) == 1)
                        a.ObjPreSho(sysids::kOverlayObject, static_cast<std::int8_t>(a.VarGetByte(kChapter)) + 2);
                },
                [](aApplication& a) {
                    if (a.VarGetByte(kVisiting) == 1) a.ObjPreSho(sysids::kOverlayObject, kVisitMarker);
                },
                [](aApplication& a) { a.RestoreInGameMenu(); },
            };
            if (LoadSave("SaveGame", 1, steps)) return;
            ErrorLog.ErrorString(kWorldErrorCode, "Can not Load game -> Load default -> SaveGame", "SaveGame");
            ResetWorld();
            StartMenu(0);
            ShowCanNotLoad("SaveGame");
            return;
        }
        case kJumpWorldReset:
            // The question box's reset, held back from its click so that the
            // input still running on the old world never reads it gone.
            SysWorldReset();
            return;
        case kJumpLoadFailed:
            ResetWorld();
            StartMenu(0);
            ShowCanNotLoad(pendingLoad_.Name().c_str());
            return;
        case 303:
            FadOut(15, 0, 0, 0, 0);
            SavGamDelAuto();
            ResetWorld();
            StartMenu(0);
            return;
        default:
            SetSpaceSoft(aHandlerTable::kSystemSpace);
            FadOut(15, 0, 0, 0, 0);
            ResetWorld();
            StartMenu(0);
            return;
    }
}

void aApplication::GoToStartMenu() {
    SetSpace(aHandlerTable::kSystemSpace);
    SouStoAll(kStoppedByScript);
    if (AGV_preferences) subtitlesWanted_ = static_cast<std::uint8_t>(AGV_preferences->Get(3));
    // Keys typed while the title ran must not reach the menu.
    DiscardKeyboardEvents();
    StartMenu(0);
}

void aApplication::ShowSlides() {
    SouStoAll(kStoppedByScript);
    SouPla(kClosingMusic, 2);
    SouSetVol(kClosingMusic, 90);
    SetSpaceSoft(aHandlerTable::kSystemSpace);
    const std::int32_t source = ART_SY ? 102 : 101;
    for (const aClosingSlide& slide : kClosingSlides)
        if (DisFad(slide.from, slide.to, 5, slide.hold, 2, source) == 2) break;
    SouSto(kClosingMusic, kStoppedByScript);
}
