// Leaving the game for the main menu: the automatic save "SaveGame" with the
// screenshot the save screen shows, then the menu close-up with its resume
// and save buttons and the in-game menu's elements hidden.
#include <memory>
#include <new>

#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Platform.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/app/aPreFer.h"
#include "world/save/aSaveUnit.h"
#include "world/screens/SysIds.h"
#include "world/screens/aList.h"

namespace {

constexpr std::int32_t kResumeButton = 99002;
constexpr std::int32_t kSaveButton = 99003;

// The screenshot of the last frame, or null after its line.
std::unique_ptr<aImage> TakeScreenshot(aVideoDeviceRaw* video) {
    std::unique_ptr<aImage> image(new (std::nothrow) aImage());
    if (!image) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::StartMenu -> pi == NULL");
        return nullptr;
    }
    if (!image->Create(24, 2, 640, 480)) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::StartMenu -> Can not create image");
        return nullptr;
    }
    if (!video || !video->CopyBufferToImage(image.get(), 0, 0)) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::StartMenu -> Can not Copy from Video Buffer");
        return nullptr;
    }
    return image;
}

}  // namespace

bool aApplication::StartMenu(std::int32_t save) {
    if (AGV_bag && AGV_bag->IsOpen()) AGV_bag->Close();
    // The main menu is up already.
    if (menuEpizode_ != 0) return true;
    if (save) {
        // The previous automatic save stays until the new one and its
        // screenshot are both whole; the player is told and stays in the
        // game.
        aSaveUnit unit;
        if (!WriteGame("SaveGame", unit)) {
            ErrorLog.Error(kWorldErrorCode, "aApplication::StartMenu -> Can not Save in  SaveGame.ors");
            ShowCanNotSave("SaveGame");
            return false;
        }
        delete ASV_SaveImage;
        ASV_SaveImage = TakeScreenshot(vbf.get()).release();
        if (!ASV_SaveImage) {
            ShowCanNotSave("SaveGame");
            return false;
        }
        if (!unit.Commit()) {
            ErrorLog.Error(kWorldErrorCode, "aApplication::StartMenu -> Can not Save in  SaveGame.ors");
            delete ASV_SaveImage;
            ASV_SaveImage = nullptr;
            ShowCanNotSave("SaveGame");
            return false;
        }
    }
    menuEpizode_ = static_cast<std::uint8_t>(VarGetByte(98005) == 1 ? VarGetByte(98007) : GetEpizode());
    SouStoAll(4);
    TimStoAll();
    SetSpace(aHandlerTable::kSystemSpace);
    // The in-game menu's elements on the overlay go.
    if (VarGetByte(99804) == 1) ObjPreHid(sysids::kOverlayObject, static_cast<std::int8_t>(VarGetByte(99805)) + 2);
    if (VarGetByte(99806) == 1) ObjPreHid(sysids::kOverlayObject, 62);
    if (VarGetByte(98005) == 1) {
        ObjPreHid(sysids::kOverlayObject, 63);
        for (std::int32_t id = 98000; id <= 98003; ++id) {
            ObjPreHid(id, VarGetByte(static_cast<std::uint32_t>(id)));
            ObjSetAccOff(id);
        }
        ObjSetAccOff(98004);
    }
    PuzSetAct(sysids::kMainMenu, 1, 1);
    PuzSetMod(sysids::kOverlay, 1, 0);
    BagRelHel();
    if (save == 1) {
        ObjSetAccOn(kResumeButton);
        ObjSetAccOn(kSaveButton);
        SetCurObjIndex(0);
    } else {
        if (plat::Files().Exists(GetInstallPath() + "data\\save\\savegame.ors"))
            ObjSetAccOn(kResumeButton);
        else
            ObjSetAccOff(kResumeButton);
        ObjSetAccOff(kSaveButton);
        SetCurObjIndex(-1);
    }
    CurToNexObj(0);
    if (!AGV_preferences || !AGV_preferences->Load())
        ErrorLog.Error(kWorldErrorCode, "SY -> AGV_preferences->Load failed");
    return true;
}
