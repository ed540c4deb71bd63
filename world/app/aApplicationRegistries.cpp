// The script interface's forwarders to the registries and handlers the
// application owns: episodes, spaces, languages, the user, fonts, subtitle
// colours and sound volumes. Each logs when its member is missing.
#include <string>

#include "engine/core/aErrorLog.h"
#include "engine/core/aString.h"
#include "engine/sound/Noice.h"
#include "engine/sound/aDialogHandler.h"
#include "engine/video/aFontHandler.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/app/aLanguageHandler.h"
#include "world/app/aZoneHandler.h"

// The two log texts tell a handler that does not exist from one that refused the episode; the
// caller sees false for both.
bool aApplication::AddEpizode(std::int32_t id, const char* name, std::int32_t disc) {
    if (!ASV_zoneHandler) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::AddEpizode ->  zp == NULL -> ", id);
        return false;
    }
    if (!ASV_zoneHandler->AddEpizode(id, name, disc)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::AddEpizode ->  Can not AddEpizode -> ", id);
        return false;
    }
    return true;
}

// Needs the handler that InitZoneHandler makes. InitSystemSpace ignores the result, so for space
// 100 the log is the only sign of a refusal.
bool aApplication::AddSpace(std::int32_t id, const char* name, const char* dirName, std::uint8_t readSource,
                            std::int32_t loadFrom) {
    if (!ASV_zoneHandler) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::AddSpace ->  zp == NULL -> ", id);
        return false;
    }
    if (!ASV_zoneHandler->AddZone(id, name, dirName, readSource, loadFrom)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::AddSpace ->  Can not AddSpace -> ", id);
        return false;
    }
    return true;
}

// The result is one byte, so 255 stands both for a missing handler and for an unknown space; only
// the first is logged here.
std::uint8_t aApplication::SpaIsArt(std::int32_t space) {
    if (!ASV_zoneHandler) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::SpaIsArt ->  zp == NULL -> ", space);
        return 255;
    }
    // An unknown space (-1) reads as 255, as without the handler.
    return static_cast<std::uint8_t>(ASV_zoneHandler->IsZoneArt(space));
}

// Asks about the active space, with the same narrowing to a byte: -1 becomes 255.
std::uint8_t aApplication::SpaIsArt() {
    if (!ASV_zoneHandler) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::SpaIsArt(VOID) ->  zp == NULL");
        return 255;
    }
    return static_cast<std::uint8_t>(ASV_zoneHandler->IsZoneArt(ASV_zoneHandler->ActZone()));
}

// A refusal by the handler is returned without a log entry here, unlike in AddEpizode and
// AddSpace.
bool aApplication::AddLanguage(std::int32_t id, const char* name, const char* dirName, std::int32_t value) {
    if (!AGV_lanHan) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::AddLanguage ->  lh == NULL -> ", id);
        return false;
    }
    return AGV_lanHan->AddLanguage(id, name, dirName, value);
}

// Only a missing handler is logged here; ReadFlIni logs a refused name itself, so a second entry
// here would double it.
bool aApplication::SetActLanguage(const char* name) {
    if (!AGV_lanHan) {
        ErrorLog.ErrorString(kWorldErrorCode, "aApplication::SetActLanguage ->  lh == NULL -> ", name);
        return false;
    }
    return AGV_lanHan->SetActLanguage(name);
}

// Returns an empty name both without a handler and without an active language, and logs only the
// first, since running without a language is an allowed state.
std::string aApplication::GetLanNam() {
    if (!AGV_lanHan) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::GetLanNam ->  lh == NULL");
        return {};
    }
    // No language is active when fl.ini named none: an empty name, quietly.
    if (AGV_lanHan->ActLanguage() == 0) return {};
    return AGV_lanHan->GetLanguageName(AGV_lanHan->ActLanguage());
}

// CinPla appends this to its movie folder, so with no active language that path simply ends after
// "PLA\".
std::string aApplication::GetLanDirNam() {
    if (!AGV_lanHan) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::GetLanNam ->  lh == NULL");
        return {};
    }
    if (AGV_lanHan->ActLanguage() == 0) return {};
    return AGV_lanHan->GetLanguageDirName(AGV_lanHan->ActLanguage());
}

// Covers both a missing object, as before InitUserName has run, and a null text, from which a
// std::string must not be built. Nothing is logged in either case.
std::string aApplication::GetUseNam() { return userName_ && userName_->Text() ? userName_->Text() : ""; }

// The id is unsigned but logged as signed, so one above 2147483647 shows as negative in the log.
bool aApplication::FonAdd(std::uint32_t id, const char* face, std::int32_t height, std::int32_t weight,
                          std::int32_t underline, std::int32_t italic, std::int32_t strikeOut) {
    if (!AGV_fonHan) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::FonAdd -> AGV_fonHan == NULL");
        return false;
    }
    if (!AGV_fonHan->Add(id, face, height, weight, underline, italic, strikeOut)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::FonAdd -> Adding FAILED -> ", static_cast<std::int32_t>(id));
        return false;
    }
    return true;
}

// Works only once InitDialogue has made the handler. The three values go on unchecked, and the
// handler's own answer is returned.
bool aApplication::SubTitSetCol(std::int32_t r, std::int32_t g, std::int32_t b) {
    if (!AGV_diaHan) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::SubTitSetCol ->  AGV_diaHan == NULL");
        return false;
    }
    return AGV_diaHan->SetColor(r, g, b);
}

// Same conditions as SubTitSetCol, for the colour behind the text.
bool aApplication::SubTitSetBgrCol(std::int32_t r, std::int32_t g, std::int32_t b) {
    if (!AGV_diaHan) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::SubTitSetBgrCol ->  AGV_diaHan == NULL");
        return false;
    }
    return AGV_diaHan->SetBackColor(r, g, b);
}

// Goes straight to the sound functions and needs no handler of the application. True says only
// that the call was made, not that the volume was accepted.
bool aApplication::SouKinSetVol(std::uint32_t kind, std::int32_t volume) {
    NoiceKindSetVolume(kind, volume);
    return true;
}

// Returns true on the same terms as SouKinSetVol, so a caller cannot learn of a failure from it.
bool aApplication::SouOthKinSetVol(std::uint32_t kind, std::int32_t volume) {
    NoiceOtherKindsSetVolume(kind, volume);
    return true;
}
