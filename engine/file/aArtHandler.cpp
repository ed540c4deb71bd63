/*
 * Keeps a list of open archives and finds the right one by a pair of space id and load-from. Open
 * builds the path and adds an archive, GetData looks the pair up and passes the name on to it, and
 * CloseCD drops the disc's archives alone. Init must come first, since without the list lookups
 * find nothing and Open fails.
 */
#include "engine/file/aArtHandler.h"

#include <new>
#include <string>

#include "engine/core/aErrorLog.h"

namespace {

aArtHandler* appArtHandler = nullptr;

struct Key {
    std::int32_t spaceId;
    std::int32_t loadFrom;
};

// Load-froms 2 to 5 share one archive: (3, 4) becomes (100, 2), while (3, 1) stays as it is.
Key LookupKey(std::int32_t spaceId, std::int32_t loadFrom) {
    if (loadFrom >= 2 && loadFrom <= 5) return {aArtHandler::kSystemSpace, 2};
    return {spaceId, loadFrom};
}

}  // namespace

aArtHandler* GetAppArtHandler() { return appArtHandler; }
void SetAppArtHandler(aArtHandler* art) { appArtHandler = art; }

aArtHandler::~aArtHandler() { DeInit(); }

bool aArtHandler::Init() {
    DeInit();
    arts_.reset(new (std::nothrow) aPtrArray);
    return arts_ != nullptr;
}

void aArtHandler::DeInit() {
    if (!arts_) return;
    arts_->DeleteAll<aArt>();
    arts_.reset();
}

bool aArtHandler::IsOpen(std::int32_t spaceId, std::int32_t loadFrom) const {
    return FindArt(spaceId, loadFrom) >= 0;
}

std::int32_t aArtHandler::FindArt(std::int32_t spaceId, std::int32_t loadFrom) const {
    const Key key = LookupKey(spaceId, loadFrom);
    for (std::int32_t i = 0; i < Count(); ++i) {
        const aArt* art = Get(i);
        // aArt keeps both values as bytes, so the key is narrowed the way Open narrows them.
        if (art && art->SpaceId() == static_cast<std::uint8_t>(key.spaceId) &&
            art->LoadFrom() == static_cast<std::uint8_t>(key.loadFrom))
            return i;
    }
    return -1;
}

bool aArtHandler::Open(std::int32_t spaceId, std::int32_t loadFrom) {
    // Load-froms 3 to 5 can succeed only here, when the system archive is already open; they have
    // no root of their own below.
    if (IsOpen(spaceId, loadFrom)) return true;
    std::string root;
    if (loadFrom == 1) {
        root = paths_.GetCDPath();
    } else if (loadFrom == 2) {
        root = paths_.GetInstallPath();
    } else {
        ErrorLog.ErrorLong(10000, "aArtHandler::Open - Load From not supported -> ", loadFrom);
        return false;
    }
    const std::string path = root + "DATA\\" + paths_.GetSpaDirNam(spaceId) + ".at3";
    std::unique_ptr<aArt> art(new (std::nothrow) aArt);
    if (!art) {
        ErrorLog.ErrorString(10000, "aArtHandler::Open - Can not Alloc Art -> pa == NULL -> ", path.c_str());
        return false;
    }
    if (!art->Init(path.c_str(), static_cast<std::uint8_t>(spaceId), static_cast<std::uint8_t>(loadFrom))) {
        ErrorLog.ErrorString(10000, "aArtHandler::Open - Can not Init Art -> ", path.c_str());
        return false;
    }
    if (!arts_) {
        ErrorLog.ErrorString(10000, "aArtHandler::Open - art == NULL ", path.c_str());
        return false;
    }
    // The list owns the archive from here; on the returns above, art itself deletes it and so
    // closes its file.
    arts_->Add(art.release());
    return true;
}

std::uint8_t* aArtHandler::GetData(const char* name, std::int32_t spaceId, std::int32_t loadFrom) {
    const std::int32_t index = FindArt(spaceId, loadFrom);
    if (index < 0) {
        const char* what = "aArtHandler::GetData -> File for that GameZone and LoadFrom is not opened  -> ";
        ErrorLog.ErrorString(10000, what, name);
        ErrorLog.ErrorLong(10000, what, spaceId);
        ErrorLog.ErrorLong(10000, what, loadFrom);
        return nullptr;
    }
    return Get(index)->GetRec(name);
}

bool aArtHandler::CloseCD() {
    if (!arts_) return true;
    // The index stays put after a removal, as the next entry then stands at the same place.
    for (std::int32_t i = 0; i < arts_->count;) {
        aArt* art = Get(i);
        if (art && art->LoadFrom() == 1) {
            arts_->RemoveAt(i);
            delete art;
        } else {
            ++i;
        }
    }
    return true;
}
