// The application's start-up: Init and its steps, and fl.ini.
#include <filesystem>
#include <string>

#include "engine/animation/aCursorHandler.h"
#include "engine/core/aErrorLog.h"
#include "engine/core/aString.h"
#include "engine/file/aArtHandler.h"
#include "engine/shell/Shell.h"
#include "engine/sound/aDialogHandler.h"
#include "engine/sound/aSoundHandler.h"
#include "engine/video/aFontHandler.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Platform.h"
#include "platform/ReadWhole.h"
#include "world/app/FlIniReader.h"
#include "world/app/TextScan.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/app/aLanguageHandler.h"
#include "world/app/aObjectHandler.h"
#include "world/app/aPreFer.h"
#include "world/app/aZoneHandler.h"

namespace {

// The working directory of the game is the file layer's base folder: the
// install folder the program runs in, or a test's temporary folder. It is
// kept whole, however long, and absolute, as the game had it.
std::string WorkingDirectory() {
    // An empty result means that the file layer gave no host folder; ReadFlIni then passes that
    // empty path on as it is.
    const std::string base = plat::Files().HostPath(".").value_or(std::string());
    if (base.empty()) return base;
    std::error_code ec;
    // Normalising can leave a slash at the end, which the loop below strips: "/games/x/." becomes
    // "/games/x/" and then "/games/x". The size test keeps a bare "/" whole. On an error the base
    // goes back as the file layer gave it.
    std::string path = std::filesystem::absolute(base, ec).lexically_normal().string();
    if (ec) return base;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

// Runs the steps in order and stops at the first that fails, leaving what earlier steps built in
// place. The order matters: ReadFlIni selects a language that InitLanguages must have registered,
// InitObjectInfo needs the install path and language name from ReadFlIni, and InitSystemSpace
// needs the zone handler and the ART_ settings. The steps called without a test cannot stop the
// start.
bool aApplication::Init(plat::Window& window) {
    InitSeed();
    if (!InitZoneHandler()) return false;
    if (!InitLanguages()) return false;
    if (!ReadFlIni()) return false;
    if (!InitVideo(window)) return false;
    if (!InitObjectInfo()) return false;
    if (!InitSystemSpace()) return false;
    if (!InitArt()) return false;
    InitFonts();
    if (!InitDialogue()) return false;
    if (!InitCursors()) return false;
    if (!InitSounds()) return false;
    InitStateDefaults();
    if (!InitWorldLists()) return false;
    if (!InitBag()) return false;
    if (!InitTimers()) return false;
    if (!InitVariables()) return false;
    if (!InitDragControl()) return false;
    InitPreferences();
    InitUserName();
    ClearSaveLeftovers();
    InitSaveList();
    return true;
}

// The seed is a count of whole seconds, so two starts within the same second get the same one.
void aApplication::InitSeed() { plat::Srand(static_cast<std::uint32_t>(plat::CalendarSeconds())); }

bool aApplication::InitZoneHandler() {
    ASV_zoneHandler = std::make_unique<aZoneHandler>();
    return true;
}

// Ids follow the order of the table from 1, so ENG is 1, GER is 3 and SWE is 7; a new name put in
// the middle would shift those after it. Id 0 stays free because GetLanNam and GetLanDirNam read
// it as no active language. Each name serves as the directory name too.
bool aApplication::InitLanguages() {
    AGV_lanHan = std::make_unique<aLanguageHandler>();
    static const char* const kNames[] = {"ENG", "FRA", "GER", "ITA", "SPA", "HOL", "SWE"};
    std::int32_t id = 1;
    for (const char* name : kNames) AddLanguage(id++, name, name, 1);
    return true;
}

// Fails when the file is too large, cannot be read or names a language that cannot be set.
// Settings stored before a bad LANGUAGE: line stay stored, but the install path is not set then.
bool aApplication::ReadFlIni() {
    // Tested before the read, so that an oversized file is never pulled into memory.
    if (plat::TooLargeToReadWhole("fl.ini")) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::Init -> fl.ini too large");
        return false;
    }
    auto bytes = plat::Files().ReadAll("fl.ini");
    if (!bytes) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::Init(HWINDOW hw) Cannot find file fl.ini");
        return false;
    }
    // Ties a key, colon included, to the member it fills, so that a new number setting takes one
    // more row and no new branch.
    struct Number {
        const char* key;
        std::int32_t aApplication::*member;
    };
    const Number numbers[] = {
        {"CHECKCD:", &aApplication::CHECKCD},
        {"SOUNDCHUNCK_BGRMUS:", &aApplication::SOUNDCHUNCK_BGRMUS},
        {"LOADFROM_BGRMUS:", &aApplication::LOADFROM_BGRMUS},
        {"SOUNDCHUNCK_AMBMUS:", &aApplication::SOUNDCHUNCK_AMBMUS},
        {"LOADFROM_AMBMUS:", &aApplication::LOADFROM_AMBMUS},
        {"SOUNDCHUNCK_AMBEFE:", &aApplication::SOUNDCHUNCK_AMBEFE},
        {"LOADFROM_AMBEFE:", &aApplication::LOADFROM_AMBEFE},
        {"SOUNDCHUNCK_EFE:", &aApplication::SOUNDCHUNCK_EFE},
        {"LOADFROM_EFE:", &aApplication::LOADFROM_EFE},
        {"SOUNDCHUNCK_DIA:", &aApplication::SOUNDCHUNCK_DIA},
        {"LOADFROM_DIA:", &aApplication::LOADFROM_DIA},
    };
    // A table of its own because these members are one byte wide and a pointer to member must
    // match the exact type.
    struct Byte {
        const char* key;
        std::uint8_t aApplication::*member;
    };
    const Byte bytesKeys[] = {
        {"ART_BAG:", &aApplication::ART_BAG},
        {"ART_CURSOR:", &aApplication::ART_CURSOR},
        {"ART_SY:", &aApplication::ART_SY},
        {"CHECKLOADSAVE:", &aApplication::CHECKLOADSAVE},
    };

    FlIniReader in(*bytes);
    bool languageNamed = false;
    std::string key, value;
    // Lines are applied as they come, so of a repeated key the last one holds. A key that neither
    // a branch nor a table knows is passed over silently.
    while (in.Next(key, value)) {
        if (key == "CDPATH:") {
            // The word CDROM stands for the working directory, and the flag records that the path
            // came from there. Another value is taken as the path itself and clears the flag, so
            // the two change together.
            if (value == "CDROM") {
                value = WorkingDirectory();
                discIsWorkingDir_ = 1;
            } else {
                discIsWorkingDir_ = 0;
            }
            SetCDPath(value.c_str());
            continue;
        }
        if (key == "LANGUAGE:") {
            languageNamed = true;
            // A named language that cannot be set ends the start, whereas a file without a
            // LANGUAGE: line is only logged after the loop.
            if (!SetActLanguage(value.c_str())) {
                ErrorLog.ErrorString(kWorldErrorCode, "aApplication::Init -> Can not Set Language -> ", value.c_str());
                return false;
            }
            continue;
        }
        for (const Number& n : numbers)
            if (key == n.key) this->*n.member = textscan::ToInt(value);
        // The cast keeps the low 8 bits: 1 is stored as 1, but 256 is stored as 0 and reads as
        // switched off.
        for (const Byte& b : bytesKeys)
            if (key == b.key) this->*b.member = static_cast<std::uint8_t>(textscan::ToInt(value));
    }
    // The game goes on without an active language: no object information
    // and no dialogue language directory, but nothing else is lost.
    if (!languageNamed) ErrorLog.Error(kWorldErrorCode, "aApplication::Init -> No LANGUAGE: in fl.ini");
    // The install path comes from the working directory whatever fl.ini says, and InitObjectInfo
    // builds the path of aObj.ini from it.
    SetInstallPath(WorkingDirectory().c_str());
    return true;
}

// The device is handed out through SetAppVideoDevice only once its Init has succeeded; vbf keeps
// the ownership, so that pointer must not outlive it.
bool aApplication::InitVideo(plat::Window& window) {
    vbf = std::make_unique<aVideoDeviceRaw>();
    if (!vbf->Init(&window, 640, 480, static_cast<std::uint32_t>(Shell.displayBits))) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::Init(HWINDOW hw) Cannot init video buffer");
        return false;
    }
    SetAppVideoDevice(vbf.get());
    SetVideoOffset(0, 0);
    return true;
}

bool aApplication::InitObjectInfo() {
    AGV_objIntLis = std::make_unique<aObjectHandler>();
    if (!AGV_objIntLis->Init()) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::Init AGV_objIntLis -> Init failed");
        return false;
    }
    // Without an active language GetLanNam gives an empty name here.
    if (!AGV_objIntLis->AddObjectsFromFile(GetInstallPath() + "aObj.ini", GetLanNam())) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::Init AGV_objIntLis -> AddObjectsFromFile failed");
        return false;
    }
    return true;
}

bool aApplication::InitSystemSpace() {
    // One nonzero setting of the three is enough to mark the system space 'f'. With all three at
    // 0, readSource_ keeps the value it had.
    if (ART_BAG || ART_CURSOR || ART_SY) readSource_ = 'f';
    AddEpizode(1, "System", 0);
    AddSpace(100, "System", "SY", static_cast<std::uint8_t>(readSource_), 2);
    return true;
}

// Must follow InitSystemSpace, which registers space 100 and leaves its source in readSource_.
bool aApplication::InitArt() {
    AGV_art = std::make_unique<aArtHandler>(*this);
    SetAppArtHandler(AGV_art.get());
    if (!AGV_art->Init()) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::Init -> Can not Inir aArtHandler ");
        return false;
    }
    // The archive of space 100 is opened only when InitSystemSpace chose 'f'; otherwise there is
    // nothing to open and the step succeeds.
    if (readSource_ == 'f' && !AGV_art->Open(100, 2)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::Init -> Can not open Art for -> ", 100);
        return false;
    }
    // Back to 'e', so that the 'f' meant for the system space does not carry over to later readers
    // of this member.
    readSource_ = 'e';
    return true;
}

// Neither a missing font file nor a refused FonAdd stops the start: the first is logged here, the
// second by FonAdd. The handler must exist before FonAdd, which works through the member.
void aApplication::InitFonts() {
    AGV_fonHan = std::make_unique<aFontHandler>();
    aFontHandler::SetCurrent(AGV_fonHan.get());
    if (!AGV_fonHan->AddResource("Zandorel.FON"))
        ErrorLog.Error(kWorldErrorCode, "aApplication::Init -> Font is not Added -> Zandorel.fon");
    FonAdd(1, "Orvek1", 12, 1, 2, 2, 2);
}

bool aApplication::InitDialogue() {
    AGV_diaHan = std::make_unique<aDialogHandler>();
    if (!AGV_diaHan->Init(1, 200, 200, 30, 0, 0, 0, 461, 3)) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::Init -> Can not Init aDialogHandler");
        return false;
    }
    return true;
}

bool aApplication::InitCursors() {
    ASV_cur = std::make_unique<aCursorHandler>();
    return true;
}

bool aApplication::InitSounds() {
    ASV_sou = std::make_unique<aSoundHandler>();
    if (!ASV_sou->Init()) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::Init Cn not Init ASV_sou");
        return false;
    }
    return true;
}

// Gives readSource_ the same 'e' that InitArt left, so this step does not depend on that one.
void aApplication::InitStateDefaults() {
    jumpCode_ = 0;
    ResetInputFlags();
    registrationRoot_ = 1;
    packedPanorama_ = 1;
    readSource_ = 'e';
    menuEpizode_ = 0;
}

// A failed Load is only logged, and the preferences object stays in place for its users.
void aApplication::InitPreferences() {
    AGV_preferences = std::make_unique<aPreFer>();
    if (!AGV_preferences->Load()) ErrorLog.Error(kWorldErrorCode, "aApplication::Init -> AGV_preferences->Load failed");
}

// The name starts without a text; GetUseNam turns a null text into an empty string.
void aApplication::InitUserName() { userName_ = std::make_unique<aString>(); }
