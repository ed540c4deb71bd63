// Saved games on disc beside their list: the slot save, the quick save,
// deleting a save, the automatic save, and the empty list made at start-up.
#include <new>
#include <string>

#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Platform.h"
#include "world/app/aApplication.h"
#include "world/save/aFileList.h"
#include "world/save/aSaveUnit.h"
#include "world/screens/SysIds.h"
#include "world/screens/aList.h"

namespace {

constexpr std::int32_t kNameCursor = 99601;
constexpr std::int32_t kLoadButton = 99023;
constexpr std::int32_t kResume = 52;
constexpr const char* kQuickName = "(QuickSave)";
// The screenshot beside a save: 640 x 480 made 200 x 150.
constexpr float kShotScale = 0.3125F;

}  // namespace

// The installer is not part of this program: a missing list is made here,
// since no list operation creates one and every save needs it. One that
// exists, even a damaged one, is left alone.
void aApplication::InitSaveList() {
    if (plat::Files().Exists(aFileList::PathOf("user.aba"))) return;
    plat::Files().MakeDirs(GetInstallPath() + "data\\Save");
    aFileList list;
    list.SetName("user.aba");
    list.Save();
}

bool aApplication::SavGamDel(const char* name) {
    const std::string userDir = FilLisGetCom("user.aba", GetUseNam().c_str());
    const std::string list = userDir + "\\user.aba";
    const std::string base = FilLisGetCom(list.c_str(), name);
    const std::string stem = GetInstallPath() + "Data\\Save\\" + userDir + "\\" + base;
    // The picture goes first: a save whose .ors stays still loads. A file
    // already gone is no failure; one that stays keeps the record.
    for (const char* ending : {".bmp", ".ors"}) {
        const std::string path = stem + ending;
        if (plat::Files().Exists(path) && !aFileDelete(path)) return false;
    }
    if (!FilLisRem(list.c_str(), name)) return false;
    ObjPreSetTxtToPuz(kNameCursor, 1, 0, "");
    ObjPreSetTxtToPuz(kNameCursor, 1, 1, "");
    ObjSetAccOff(kLoadButton);
    return true;
}

bool aApplication::SavGamDelAuto() {
    const std::string userDir = FilLisGetCom("user.aba", GetUseNam().c_str());
    return aFileDelete(GetInstallPath() + "DATA\\SAVE\\" + userDir + "\\SaveGame.ors");
}

bool aApplication::SavGamAutoExists() { return plat::Files().Exists(GetInstallPath() + "data\\save\\savegame.ors"); }

void aApplication::ShowCanNotSave(const char* name) {
    GetMultiLanMesStr("CanNotSaveGame", name);
    MesBoxSho(0);
}

bool aApplication::SavGamToSlot(const char* name) {
    // A copy: the name may be the save name kept here, which the calls
    // below may change.
    const std::string nameCopy = name ? name : "";
    const char* typed = nameCopy.c_str();
    const std::string dir = GetInstallPath() + "data\\Save\\";
    const char* list = "\\user.aba";
    auto refuse = [&] {
        ShowCanNotSave(typed);
        return false;
    };

    // A name the list shows already keeps its slot; a record gone from the
    // list under it takes a new one rather than a file without a name.
    std::string base;
    if (VisLisIsIn(sysids::kSaveList, sysids::kSaveScreen, typed)) base = FilLisGetCom(list, typed);
    const bool replacing = !base.empty();
    if (!replacing) {
        const std::int32_t n = FindTempFileName(dir.c_str(), "1_OrSa", ".ors");
        if (n == 0) {
            refuse();
            ErrorLog.ErrorString(10000, "Can not Save -> FindTempFileName failed -> ", "1_OrSa");
            return false;
        }
        base = "1_OrSa" + std::to_string(n);
    }

    // The game, its picture and the list are one save: none of them
    // replaces the previous one before all three are written.
    aSaveUnit unit;
    const std::string copies[][2] = {
        {dir + "SaveGame.ors", dir + base + ".ors"},
        {GetInstallPath() + "\\data\\SY\\Image\\osc.bmp", dir + base + ".bmp"},
    };
    for (const auto& copy : copies) {
        if (aFileCopy(copy[0], copy[1], &unit)) continue;
        ErrorLog.ErrorString(0, "Can not copy file -> ", copy[0].c_str());
        return refuse();
    }

    if (replacing ? !FilLisRep(list, typed, typed, typed, base.c_str(), &unit)
                  : !FilLisAdd(list, typed, typed, base.c_str(), &unit)) {
        ErrorLog.ErrorString(0,
                             replacing ? "Can not Replace in File List -> save.aba -> "
                                       : "Can not Add to File List -> save.aba -> ",
                             typed);
        return refuse();
    }
    if (!unit.Commit()) return refuse();

    ObjPreHid(kNameCursor);
    VisLisSetOff(sysids::kSaveList, sysids::kSaveScreen);
    // The listed saves leave the world too: the next listing makes them
    // again under the same ids, which AddObj would refuse.
    VisLisRemAll(sysids::kSaveList, sysids::kSaveScreen, 1);
    ObjSetAccOff(sysids::kSaveOk);
    GamJmp(kResume);
    return true;
}

bool aApplication::SavGamQuick() {
    if (AGV_bag && AGV_bag->IsOpen()) AGV_bag->Close();
    PuzSetMod(sysids::kOverlay, 1, 0);
    SetSaveName(kQuickName);
    // The game, its picture and its record are one save, as the slot's.
    aSaveUnit unit;
    auto refuse = [&] {
        delete ASV_SaveImage;
        ASV_SaveImage = nullptr;
        ShowCanNotSave(kQuickName);
        return false;
    };
    if (!WriteGame("QuickSave", unit)) return refuse();

    delete ASV_SaveImage;
    ASV_SaveImage = new (std::nothrow) aImage();
    if (!ASV_SaveImage) return refuse();
    // Without the pixels or the frame's copy the save goes on without its
    // picture.
    if (ASV_SaveImage->Create(24, 2, 640, 480) && vbf && vbf->CopyBufferToImage(ASV_SaveImage, 0, 0)) {
        const std::unique_ptr<aImage> shot = ASV_SaveImage->Zoom(kShotScale, kShotScale);
        const std::string path = GetInstallPath() + "\\data\\Save\\QuickSave.bmp";
        if (shot && !shot->Save(unit.Stage(path).c_str())) {
            unit.Failed(path);
            ErrorLog.ErrorString(10000, "QuickSave -> Can not Save Image -> ", path.c_str());
            return refuse();
        }
    }

    // The old record leaves and the new one comes in the same write: a kill
    // between two writes would lose the quick save from the list.
    if (!FilLisSet("\\user.aba", kQuickName, kQuickName, "QuickSave", unit)) {
        ErrorLog.ErrorString(0, "Can not Add to File List -> save.aba -> ", "QuickSave");
        return refuse();
    }
    if (!unit.Commit()) return refuse();
    delete ASV_SaveImage;
    ASV_SaveImage = nullptr;
    return true;
}
