// The languages of the game and the active one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/app/IdList.h"

// One language: its name is also the three-letter code that lines of
// ames.ini and aObj.ini start with; its directory names the folder of its
// dialogue sounds and movies.
struct aLanguage {
    std::int32_t id = 0;
    std::string name;
    std::string dirName;
    std::int32_t flag = 0;
};

class aLanguageHandler {
public:
    aLanguageHandler() = default;
    ~aLanguageHandler();
    aLanguageHandler(const aLanguageHandler&) = delete;
    aLanguageHandler& operator=(const aLanguageHandler&) = delete;

    bool AddLanguage(std::int32_t id, const char* name, const char* dirName, std::int32_t flag);
    bool RemoveAllLanguages();
    // Empty for an unknown id, so paths built from it stay well formed.
    std::string GetLanguageName(std::int32_t id);
    std::string GetLanguageDirName(std::int32_t id);
    // By name, whatever its letter case.
    bool SetActLanguage(const char* name);

    // 0 while none is active.
    std::int32_t ActLanguage() const { return actLanguage_; }
    const IdList<aLanguage>& Languages() const { return languages_; }

private:
    IdList<aLanguage> languages_;
    std::int32_t actLanguage_ = 0;
};
