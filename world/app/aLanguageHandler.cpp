/*
 * Keeps the list of languages and the id of the active one. Languages are added under unique ids,
 * then one is made active by its name, and later lookups go by id. An unknown id or name is logged
 * and leaves the stored state as it was.
 */
#include "world/app/aLanguageHandler.h"

#include "platform/WinPath.h"

namespace {
std::string LanguageText(const char* s) { return s ? s : ""; }
}  // namespace

aLanguageHandler::~aLanguageHandler() {
    RemoveAllLanguages();
    actLanguage_ = 0;
}

bool aLanguageHandler::AddLanguage(std::int32_t id, const char* name, const char* dirName, std::int32_t flag) {
    // Null texts are stored as empty strings, so the lookups can copy them without a test.
    return AppendUnique(languages_,
                        std::make_unique<aLanguage>(aLanguage{id, LanguageText(name), LanguageText(dirName), flag}),
                        "aLanguageHandler::AddLanguage -> ID already exist -> ");
}

bool aLanguageHandler::RemoveAllLanguages() {
    // Only the list is emptied; the active id is a separate field that the destructor resets
    // itself.
    languages_.clear();
    return true;
}

std::string aLanguageHandler::GetLanguageName(std::int32_t id) {
    const aLanguage* l = FindOrLog(languages_, id, "aLanguageHandler::GetLanguageName -> ID does not exist -> ");
    return l ? l->name : std::string();
}

std::string aLanguageHandler::GetLanguageDirName(std::int32_t id) {
    const aLanguage* l = FindOrLog(languages_, id, "aLanguageHandler::GetLanguageDirName -> ID does not exist -> ");
    return l ? l->dirName : std::string();
}

bool aLanguageHandler::SetActLanguage(const char* name) {
    const std::string wanted = LanguageText(name);
    // The first match in list order wins. When none matches, the language that was active stays
    // active.
    for (const auto& l : languages_) {
        if (plat::EqualsIgnoreAsciiCase(l->name, wanted)) {
            actLanguage_ = l->id;
            return true;
        }
    }
    ErrorLog.ErrorString(10000, "aLanguageHandler::SetActLanguage -> Name does not exist -> ", wanted.c_str());
    return false;
}
