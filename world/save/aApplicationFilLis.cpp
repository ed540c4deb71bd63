// The operations on the saved-game list that the save and load screens and
// the saves call: each reads the whole list, changes it and writes it back.
#include <cstring>
#include <new>
#include <string>

#include "engine/core/aErrorLog.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/save/aFileList.h"

namespace {

// Saved games are listed as objects of this id plus their record's index.
constexpr std::int32_t kFirstListObject = 2000000;

const char* FileListText(const char* s) { return s ? s : ""; }

// A list loaded from its file, or null after the caller's line: the
// operation's prefix followed by "lp == NULL -> " or "File List Init -> ",
// with the key.
std::unique_ptr<aFileList> OpenList(const char* list, const std::string& prefix, const char* key) {
    std::unique_ptr<aFileList> lp(new (std::nothrow) aFileList());
    if (!lp) {
        ErrorLog.ErrorString(kWorldErrorCode, (prefix + "lp == NULL -> ").c_str(), FileListText(key));
        return nullptr;
    }
    if (!lp->Init(list)) {
        ErrorLog.ErrorString(kWorldErrorCode, (prefix + "File List Init -> ").c_str(), FileListText(key));
        return nullptr;
    }
    return lp;
}

}  // namespace

bool aApplication::FilLisAdd(const char* list, const char* key, const char* text, const char* com,
                             aSaveUnit* unit) {
    const std::string prefix = "Can not Save -> ";
    auto lp = OpenList(list, prefix, key);
    if (!lp) return false;
    if (!lp->Add(key, text, com)) {
        ErrorLog.ErrorString(kWorldErrorCode, "Can not Save -> File List Add -> ", FileListText(key));
        return false;
    }
    if (!lp->Save(unit)) {
        ErrorLog.ErrorString(kWorldErrorCode, "Can not Save -> File List Save -> ", FileListText(key));
        return false;
    }
    return true;
}

bool aApplication::FilLisSet(const char* list, const char* key, const char* text, const char* com,
                             aSaveUnit& unit) {
    auto lp = OpenList(list, "Can not Save -> ", key);
    if (!lp) return false;
    while (lp->Remove(key) != -1) {
    }
    if (!lp->Add(key, text, com)) {
        ErrorLog.ErrorString(kWorldErrorCode, "Can not Save -> File List Add -> ", FileListText(key));
        return false;
    }
    if (!lp->Save(&unit)) {
        ErrorLog.ErrorString(kWorldErrorCode, "Can not Save -> File List Save -> ", FileListText(key));
        return false;
    }
    return true;
}

bool aApplication::FilLisRep(const char* list, const char* oldKey, const char* key, const char* text,
                             const char* com, aSaveUnit* unit) {
    auto lp = OpenList(list, "FilLisRep -> ", key);
    if (!lp) return false;
    const std::int32_t index = lp->Remove(oldKey);
    if (index == -1) {
        ErrorLog.ErrorString(kWorldErrorCode, "FilLisRep -> File List Remove -> ", FileListText(oldKey));
        return false;
    }
    if (!lp->InsertAt(key, text, com, index)) {
        ErrorLog.ErrorString(kWorldErrorCode, "FilLisRep -> File List InsertAt -> ", FileListText(key));
        return false;
    }
    if (!lp->Save(unit)) {
        ErrorLog.ErrorString(kWorldErrorCode, "FilLisRep -> File List Save -> ", FileListText(key));
        return false;
    }
    return true;
}

bool aApplication::FilLisRem(const char* list, const char* key) {
    auto lp = OpenList(list, "FilLisRem -> ", key);
    if (!lp) return false;
    if (lp->Remove(key) == -1) {
        ErrorLog.ErrorString(kWorldErrorCode, "FilLisRem -> File List Remove -> ", FileListText(key));
        return false;
    }
    if (!lp->Save()) {
        ErrorLog.ErrorString(kWorldErrorCode, "FilLisRem -> File List Save -> ", FileListText(key));
        return false;
    }
    return true;
}

bool aApplication::FilLisLoa(const char* list, std::int32_t visual, std::int32_t puzzle, const char* prefix) {
    auto lp = OpenList(list, "FilLisLoa -> ", list);
    if (!lp) return false;
    const std::size_t prefixLength = std::strlen(FileListText(prefix));
    for (std::int32_t i = 0; i < lp->Count(); ++i) {
        const aFileListItem* item = lp->Get(i);
        if (item->com.compare(0, prefixLength, FileListText(prefix)) != 0) continue;
        AddObj(kFirstListObject + i, item->text.c_str(), item->com.c_str(), 1);
        VisLisAdd(visual, puzzle, kFirstListObject + i);
    }
    return true;
}

// Returned by value: the user directory and the save's base name are looked
// up one after the other, and a shared buffer would hand back the second
// for both.
std::string aApplication::FilLisGetCom(const char* list, const char* key) {
    auto lp = OpenList(list, "FilLisGetCom -> ", list);
    if (!lp) return {};
    return lp->FindCom(key);
}
