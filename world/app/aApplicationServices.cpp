// The application's services that need no screen: paths, the video offset,
// file numbering, spaces and episodes.
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/animation/aAnimationImage.h"
#include "engine/core/aErrorLog.h"
#include "engine/core/aString.h"
#include "engine/file/aArtHandler.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Platform.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/app/aZoneHandler.h"

namespace {

// A non-empty path gets a backslash unless it already ends in a separator.
std::unique_ptr<aString> MakeRoot(const char* path) {
    // A null path counts as empty, and an empty root stays empty, so a file name joined to it
    // stays relative instead of starting at a backslash. "C:\Game" becomes "C:\Game\", while "D:/"
    // is kept as it is.
    std::string root = path ? path : "";
    if (!root.empty() && root.back() != '\\' && root.back() != '/') root.push_back('\\');
    return std::make_unique<aString>(root.c_str());
}

// Covers both a path never set and a null Text(), since a std::string must not be built from a
// null pointer.
std::string TextOf(const std::unique_ptr<aString>& s) { return s && s->Text() ? s->Text() : ""; }

// Changes only A to Z and leaves other bytes alone, so the result does not depend on the locale.
std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

bool aApplication::SetCDPath(const char* path) {
    cdPath_ = MakeRoot(path);
    return true;
}

bool aApplication::SetInstallPath(const char* path) {
    installPath_ = MakeRoot(path);
    return true;
}

std::string aApplication::GetCDPath() { return TextOf(cdPath_); }
std::string aApplication::GetInstallPath() { return TextOf(installPath_); }

void aApplication::SetVideoOffset(std::int32_t x, std::int32_t y) {
    // While vbf is null the offset is dropped, not kept for a later call.
    if (vbf) vbf->SetOrigin(x, y);
}

const char* GetImageFileExtension(std::int32_t format) {
    const char* ext = ImageFormatExtension(format);
    return ext ? ext : "";
}

// Returns the lowest free number, not a name; 0 means failure, which is why the count starts at 1.
// Nothing is created here, so the same number comes back until the caller makes the file. With
// prefix "sav", ending ".dat" and a folder holding sav1.dat and SAV2.DAT, the result is 3.
std::int32_t aApplication::FindTempFileName(const char* dir, const char* prefix, const char* ext) {
    if (!dir || !prefix || !ext) {
        ErrorLog.Error(0, "aApplication::FindTempFileName -> dir && fx && ex == NULL");
        return 0;
    }
    auto stat = plat::Files().Stat(dir);
    if (!stat || !stat->directory) {
        ErrorLog.ErrorString(0, "aApplication::FindTempFileName -> Directory does not exist -> ", dir);
        return 0;
    }
    constexpr std::int32_t kLimit = 100001;
    // One listing of the folder rather than a look at the disc per number:
    // the save folder holds a file per saved game. Names compare as the
    // file layer matches them, in any letter case.
    // A prefix or ending with a folder in it is looked up file by file.
    const bool inFolder = std::string_view(prefix).find_first_of("\\/") == std::string_view::npos &&
                          std::string_view(ext).find_first_of("\\/") == std::string_view::npos;
    std::unordered_set<std::string> taken;
    if (inFolder)
        for (const std::string& name : plat::Files().List(dir)) taken.insert(LowerAscii(name));
    const std::string stem = std::string(dir) + "\\" + prefix;
    // Lowered once before the loop, to match the lowered names in the set; the digits between them
    // have no letter case.
    const std::string lowerPrefix = LowerAscii(prefix), lowerExt = LowerAscii(ext);
    // The limit itself is still tried, so the last candidate is 100001.
    for (std::int32_t n = 1; n <= kLimit; ++n) {
        const std::string number = std::to_string(n);
        // The set holds names without their folder, so its key leaves dir out, while Exists gets
        // the whole path in stem.
        const bool exists = inFolder ? taken.count(lowerPrefix + number + lowerExt) != 0
                                     : plat::Files().Exists(stem + number + ext);
        if (!exists) return n;
    }
    ErrorLog.ErrorLong(0, "aApplication::FindTempFileName -> Limit over -> ", kLimit);
    return 0;
}

// Changes only the zone handler's episode. SetEpizode does the work around it: it checks the disc,
// stops the sounds, calls this and then runs the start point through LoadSave.
bool aApplication::SetEpizodeSoft(std::int32_t epizode) {
    if (!ASV_zoneHandler) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::SetEpizodeSoft ->  zp == NULL ->", epizode);
        return false;
    }
    if (!ASV_zoneHandler->SetEpizode(epizode)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::SetEpizodeSoft -> Can not set epizode ->", epizode);
        return false;
    }
    return true;
}

std::int32_t aApplication::GetEpizode() {
    if (!ASV_zoneHandler) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::GetEpizode -> zp == NULL ");
        return 0;
    }
    return ASV_zoneHandler->ActEpizode();
}

// SetEpizode compares the result with the number read from data\cd.ini. The handler is tested
// before CHECKCD, so without a handler the answer is 0 even when discs are not checked.
std::int32_t aApplication::GameEpizodeOnCD(std::int32_t epizode) {
    if (!ASV_zoneHandler) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::GameEpizodeOnCD -> zp == NULL -> ", epizode);
        return 0;
    }
    // Without the disc check every episode is on the first disc.
    if (CHECKCD == 0) return 1;
    return ASV_zoneHandler->GetEpizodeCD(epizode);
}

bool aApplication::SetSpace(std::int32_t space) {
    // Space 100 skips the art step, so whatever art is open stays open. For other spaces the old
    // art is closed first, even when the new space has none to open.
    if (space != 100) {
        if (AGV_art) AGV_art->CloseCD();
        // 102 is the character code of 'f'. GetSpaArt answers 'e' (101) while readSource_ is 'e',
        // so nothing is opened then. It can give 102 only when ASV_zoneHandler exists, which is
        // what lets the Open call below use the handler without a test of its own.
        if (GetSpaArt(space) == 102) {
            if (!AGV_art) {
                ErrorLog.ErrorLong(0, "aApplication::SetSpace -> AGV_art == NULL ", space);
            } else if (!AGV_art->Open(space, ASV_zoneHandler->GetZoneLoadFrom(space))) {
                ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::SetSpace -> Can not open Art for -> ", space);
            }
        }
    }
    // Art that could not be opened is only logged; the space is still changed, and the result
    // tells of that change alone.
    return SetSpaceSoft(space);
}

bool aApplication::SetSpaceSoft(std::int32_t space) {
    if (!ASV_zoneHandler) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::SetSpaceSoft ->  zp == NULL -> ", space);
        return false;
    }
    if (!ASV_zoneHandler->SetZone(space)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::SetSpaceSoft ->  Can not set space -> ", space);
        return false;
    }
    return true;
}

std::int32_t aApplication::GetSpace() {
    if (!ASV_zoneHandler) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::GetSpace ->  zp == NULL ->");
        // No handler gives -1 here, where GetEpizode gives 0.
        return -1;
    }
    return ASV_zoneHandler->ActZone();
}

std::string aApplication::GetActSpaDirNam() {
    if (!ASV_zoneHandler) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::GetSpace ->  zp == NULL ->");
        return {};
    }
    return ASV_zoneHandler->GetZoneDirName(ASV_zoneHandler->ActZone());
}

// Unlike GetActSpaDirNam, this logs nothing when there is no handler; the caller just gets an
// empty name.
std::string aApplication::GetSpaDirNam(std::int32_t space) {
    if (!ASV_zoneHandler) return {};
    return ASV_zoneHandler->GetZoneDirName(space);
}

std::int32_t aApplication::GetSpaArt(std::int32_t space) {
    // A read source of 'e' overrides the zone's own setting, whatever the space and even without a
    // handler. InitBag leaves readSource_ at 'e', and InitContent sets it anew before each act's
    // definition.
    if (readSource_ == 'e') return 'e';
    if (!ASV_zoneHandler) return 0;
    return ASV_zoneHandler->IsZoneArt(space);
}
