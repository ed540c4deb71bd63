// The script interface of the sounds: registration, which finds the sound's
// file, and control, which forwards to the mixer.
#include "world/app/aApplication.h"

#include <string>

#include "engine/core/aErrorLog.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "platform/Platform.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aPreFer.h"

namespace {
// The extensions in the order they are tried, with the file type each gives.
struct SoundFileKind {
    const char* extension;
    std::uint32_t type;
};
constexpr SoundFileKind kSoundFiles[] = {{".was", 2}, {".wac", 1}, {".wav", 0}};
}  // namespace

bool aApplication::SouAdd(std::uint32_t id, std::uint32_t kind, const char* name, std::uint8_t loadFrom,
                          std::int32_t mode, std::int32_t chunk) {
    const std::string given = name ? name : "";
    if (given.size() < 4) {
        ErrorLog.ErrorString(kWorldErrorCode, "aApplication::SouAdd -> Wrong name 2 -> ", given.c_str());
        return false;
    }
    // The definitions name every sound with a ".wav" ending, whatever file
    // is there.
    const std::string base = given.substr(0, given.size() - 4);
    std::string stem = (loadFrom == 1 ? GetCDPath() : GetInstallPath()) + "DATA\\" + GetActSpaDirNam() + "\\SOUND\\";
    if (kind == CNoice::kDialogue) stem += GetLanDirNam() + "\\";
    stem += base;

    const SoundFileKind* found = nullptr;
    std::string path;
    for (const SoundFileKind& k : kSoundFiles) {
        path = stem + k.extension;
        if (plat::Files().Exists(path)) {
            found = &k;
            break;
        }
    }
    if (!found) {
        ErrorLog.ErrorString(kWorldErrorCode, "aApplication::SouAdd(1) -> File does not exist -> ", path.c_str());
        return false;
    }
    const std::string file = base + found->extension;
    if (!NoiceAdd(id, kind, file.c_str(), loadFrom, found->type, mode != 1, chunk)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::SouAdd(1) -> Sound with that ID already exists -> ",
                           static_cast<std::int32_t>(id));
        return false;
    }
    return true;
}

bool aApplication::SouPla(std::uint32_t id, std::int32_t mode) {
    // The subtitle switch may have changed since the preferences were last
    // handed out; only the running values change, not aPre.ini.
    if (AGV_preferences && AGV_preferences->Get(3) != subtitlesWanted_) {
        AGV_preferences->Set(3, subtitlesWanted_);
        AGV_preferences->Apply();
    }
    // The wait for a held Escape is the mixer's.
    NoiceIdPlay(id, mode == 1 ? 0 : 1);
    return true;
}

bool aApplication::SouSto(std::uint32_t id, std::int32_t code) {
    NoiceIdStop(id, code);
    return true;
}

bool aApplication::SouSetVol(std::uint32_t id, std::int32_t volume) {
    NoiceIdSetVolume(id, volume);
    return true;
}

bool aApplication::SouKinSto(std::uint32_t kind, std::int32_t code) {
    NoiceKindStop(kind, code);
    return true;
}

bool aApplication::SouStoAll(std::int32_t code) {
    NoiceStopAll(code);
    return true;
}

bool aApplication::SouIsDev() { return NoiceIsDevice(); }

bool aApplication::SouKinIsPla(std::uint32_t kind) { return NoiceKindIsPlaying(kind); }
