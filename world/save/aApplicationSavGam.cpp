// Saved games on disc beside their list: the slot save, the quick save,
// deleting a save, the automatic save, and at start-up the leftovers of
// interrupted saves cleared and the empty list made.
#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Platform.h"
#include "world/app/WorldErrorCode.h"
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
// Slot saves are this and a number: "1_OrSa3.ors", "1_OrSa3.bmp".
constexpr const char* kSlotPrefix = "1_OrSa";
// The screenshot beside a save: 640 x 480 made 200 x 150.
constexpr float kShotScale = 0.3125F;

// A file a save unit leaves in the save folder when a kill interrupts it:
// the temporary or the copy aside of one of the files the saves write there
// (the list, the automatic save, the quick save and the slots, with their
// pictures), and the file it stands beside.
struct Leftover {
    std::string name;    // "1_OrSa3.tmp.ors"
    std::string target;  // "1_OrSa3.ors"
    std::string stem;    // "1_OrSa3"
    bool copyAside = false;
};

// A file the saves write in the folder: the list, and the automatic save,
// the quick save and the slots with their pictures.
bool IsSaveFile(const std::string& stem, const std::string& ending) {
    if (ending == ".aba") return stem == "user";
    if (ending != ".ors" && ending != ".bmp") return false;
    if (stem == "SaveGame" || stem == "QuickSave") return true;
    const std::string prefix = kSlotPrefix;
    return stem.size() > prefix.size() && stem.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(stem.begin() + static_cast<std::ptrdiff_t>(prefix.size()), stem.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Only the names the units give those files' temporaries and copies aside,
// exactly; anything else in the folder (a player's "notes.tmp.txt", a
// "1_OrSa3.ors.old" or "Old.tmp.ors") is none.
std::optional<Leftover> LeftoverOf(const std::string& name) {
    // The list rewritten outside a unit (a slot's deletion) goes through the
    // file system's own replace, whose temporary is the name and ".tmp".
    if (name == "user.aba.tmp") return Leftover{name, "user.aba", "user"};
    const std::size_t mark = 4;  // ".tmp", ".old"
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot < mark) return std::nullopt;
    std::string stem = name.substr(0, dot - mark);
    const std::string ending = name.substr(dot);
    if (!IsSaveFile(stem, ending)) return std::nullopt;
    std::string target = stem + ending;
    const bool temporary = name == aSaveUnit::TemporaryOf(target);
    if (!temporary && name != aSaveUnit::CopyAsideOf(target)) return std::nullopt;
    return Leftover{name, std::move(target), std::move(stem), !temporary};
}

}  // namespace

// A unit's temporaries were never committed (the save before them stands in
// their place), and a copy aside is only a copy: the commit copies the file
// it replaces rather than moving it, so a kill leaves the file itself old or
// new, never missing. Both go. A copy aside whose file is missing (deleted since, by hand or by an
// older build's deletion of the slot) is put back when the list still names
// its save (or is the list itself), so that nothing the player can load is
// lost, and goes when the list no longer names it.
void aApplication::ClearSaveLeftovers() {
    const std::string folder = GetInstallPath() + "data\\Save";
    const std::string dir = folder + "\\";
    std::vector<Leftover> found;
    for (const std::string& name : plat::Files().List(folder)) {
        std::optional<Leftover> leftover = LeftoverOf(name);
        if (!leftover) continue;
        const auto stat = plat::Files().Stat(dir + name);
        if (!stat || stat->directory) continue;
        found.push_back(std::move(*leftover));
    }
    // The list's own first: the others are judged by what it names.
    std::stable_partition(found.begin(), found.end(), [](const Leftover& l) { return l.stem == "user"; });
    // Read once, when a copy aside without its file asks; a list that
    // cannot be read names nothing for certain.
    bool listRead = false;
    std::optional<std::vector<std::string>> listed;
    auto isListed = [&](const std::string& stem) -> std::optional<bool> {
        if (!listRead) {
            listRead = true;
            aFileList list;
            if (plat::Files().Exists(aFileList::PathOf("user.aba")) && list.Init("user.aba")) {
                listed.emplace();
                for (std::int32_t i = 0; i < list.Count(); ++i) listed->push_back(list.GetCom(i));
            }
        }
        if (!listed) return std::nullopt;
        return std::find(listed->begin(), listed->end(), stem) != listed->end();
    };
    for (const Leftover& l : found) {
        const std::string path = dir + l.name;
        const std::string target = dir + l.target;
        if (!l.copyAside || plat::Files().Exists(target)) {
            aFileDelete(path);
            continue;
        }
        const std::optional<bool> named = l.stem == "user" ? std::optional<bool>(true) : isListed(l.stem);
        // A list that cannot be read cannot tell: the copy stays.
        if (!named) continue;
        if (!*named) {
            aFileDelete(path);
        } else if (plat::Files().Rename(path, target)) {
            ErrorLog.ErrorString(kWorldErrorCode, "Save file put back from its copy -> ", target.c_str());
        } else {
            ErrorLog.ErrorString(kWorldErrorCode, "Can not put back save file from its copy -> ", target.c_str());
        }
    }
}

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
    // What a save killed half way left beside the files goes with them.
    for (const char* ending : {".bmp", ".ors"}) aSaveUnit::RemoveLeftovers(stem + ending);
    ObjPreSetTxtToPuz(kNameCursor, 1, 0, "");
    ObjPreSetTxtToPuz(kNameCursor, 1, 1, "");
    ObjSetAccOff(kLoadButton);
    return true;
}

bool aApplication::SavGamDelAuto() {
    const std::string userDir = FilLisGetCom("user.aba", GetUseNam().c_str());
    const std::string path = GetInstallPath() + "DATA\\SAVE\\" + userDir + "\\SaveGame.ors";
    const bool deleted = aFileDelete(path);
    aSaveUnit::RemoveLeftovers(path);
    return deleted;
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
        const std::int32_t n = FindTempFileName(dir.c_str(), kSlotPrefix, ".ors");
        if (n == 0) {
            refuse();
            ErrorLog.ErrorString(10000, "Can not Save -> FindTempFileName failed -> ", kSlotPrefix);
            return false;
        }
        base = kSlotPrefix + std::to_string(n);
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
