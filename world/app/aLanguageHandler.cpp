#include "world/app/aLanguageHandler.h"

#include "engine/core/aErrorLog.h"
#include "platform/WinPath.h"

namespace {
constexpr std::int32_t kCode = 10000;

std::string Text(const char* s) { return s ? s : ""; }
}  // namespace

aLanguageHandler::~aLanguageHandler() {
    RemoveAllLanguages();
    actLanguage_ = 0;
}

bool aLanguageHandler::AddLanguage(std::int32_t id, const char* name, const char* dirName, std::int32_t flag) {
    if (FindFirstById(languages_, id)) {
        ErrorLog.ErrorLong(kCode, "aLanguageHandler::AddLanguage -> ID already exist -> ", id);
        return false;
    }
    auto language = std::make_unique<aLanguage>();
    language->id = id;
    language->name = Text(name);
    language->dirName = Text(dirName);
    language->flag = flag;
    languages_.push_back(std::move(language));
    return true;
}

bool aLanguageHandler::RemoveAllLanguages() {
    languages_.clear();
    return true;
}

std::string aLanguageHandler::GetLanguageName(std::int32_t id) {
    const aLanguage* l = FindFirstById(languages_, id);
    if (!l) {
        ErrorLog.ErrorLong(kCode, "aLanguageHandler::GetLanguageName -> ID does not exist -> ", id);
        return {};
    }
    return l->name;
}

std::string aLanguageHandler::GetLanguageDirName(std::int32_t id) {
    const aLanguage* l = FindFirstById(languages_, id);
    if (!l) {
        ErrorLog.ErrorLong(kCode, "aLanguageHandler::GetLanguageDirName -> ID does not exist -> ", id);
        return {};
    }
    return l->dirName;
}

bool aLanguageHandler::SetActLanguage(const char* name) {
    const std::string wanted = Text(name);
    for (const auto& l : languages_) {
        if (plat::EqualsIgnoreAsciiCase(l->name, wanted)) {
            actLanguage_ = l->id;
            return true;
        }
    }
    ErrorLog.ErrorString(kCode, "aLanguageHandler::SetActLanguage -> Name does not exist -> ", wanted.c_str());
    return false;
}
