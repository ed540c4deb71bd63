// The script interface's close-up operations: registering a close-up, its
// background, its mode and its ambient music.
#include <new>

#include "engine/core/aErrorLog.h"
#include "engine/core/aPtrArray.h"
#include "engine/sound/Noice.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/model/aPuzzle.h"
#include "world/script/aScriptLookup.h"

// Registers close-ups by id and sets their background, mode and ambient music. AddPuz has to come
// first: the other calls find the close-up through GetPuz and return false when it is not there.
// AddPuz itself returns nothing, so a missing list, a taken id or a failed allocation shows only
// in the log.
void aApplication::AddPuz(std::int32_t id) {
    if (!ASV_puzLis) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::AddPuz -> ASV_puzLis == NULL ->", id);
        return;
    }
    if (GetPuz(id)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::AddPuz -> ID already exists ->", id);
        return;
    }
    auto* puzzle = new (std::nothrow) aPuzzle(id);
    if (!puzzle) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::AddPuz -> pp == NULL ->", id);
        return;
    }
    // List first, index second: the index is updated from the list that already contains the new
    // close-up.
    ASV_puzLis->Add(puzzle);
    puzIds_.Appended<aPuzzle>(ASV_puzLis.get(), id);
}

bool aApplication::PuzAddBgrImg(std::int32_t id, const char* name, std::int32_t x, std::int32_t y,
                                std::uint8_t shown) {
    aPuzzle* puzzle = FoundOrLog(GetPuz(id), "aApplication::PuzAddBgrImg -> Wrong Puzzle ID ->", id);
    if (!puzzle) return false;
    // The image is set up with registrationRoot_ as it stands now. On failure the name is logged,
    // with a null name replaced by an empty string.
    if (!puzzle->SetBgrImg(name, x, y, shown, registrationRoot_)) {
        ErrorLog.ErrorString(kWorldErrorCode, "aApplication::PuzAddBgrImg -> Can not Add Bgr Img ->", name ? name : "");
        return false;
    }
    return true;
}

// The close-up's own mode change freezes the node behind it and empties the
// hand (mode 2) or lets the node go again (mode 1).
bool aApplication::PuzSetMod(std::int32_t id, std::int32_t mode, std::int32_t modeObject) {
    aPuzzle* puzzle = FoundOrLog(GetPuz(id), "PuzSetMod -> Wrong ID for Puzzle; pp == NULL ->", id);
    if (!puzzle) return false;
    // A second restriction keeps the first, and its mode object.
    if (puzzle->GetMode() == aPuzzle::kRestricted && mode == static_cast<std::int32_t>(aPuzzle::kRestricted))
        return false;
    // The casts keep the bits, so a script's -1 reaches the close-up as 4294967295. Only a
    // repeated restriction is stopped above; leaving restricted mode passes through here.
    puzzle->SetMode(static_cast<std::uint32_t>(mode), static_cast<std::uint32_t>(modeObject));
    return true;
}

bool aApplication::PuzAddAmbSou(std::int32_t id, std::int32_t sound, std::int32_t volume, std::int32_t pan,
                                std::uint32_t continueMode, std::uint32_t leaveMode, std::int32_t fadeFrames) {
    aPuzzle* puzzle = FoundOrLog(GetPuz(id), "PuzAddAmbSou -> Wrong ID for Puzzle; pp == NULL ->", id);
    if (!puzzle) return false;
    // The sound is checked before the close-up is touched, so an unknown id or a sound of another
    // type leaves its ambient music as it was.
    if (!FindAmbientMusic(sound, "aApplication::PuzAddAmbSou -> Sound ID does not exist -> ",
                          "aApplication::PuzAddAmbSou -> Only ASOUNDTYPE_AMBIENTMUSIC is legal -> ", kWorldErrorCode))
        return false;
    // The 1 is fixed here and not open to the script; all other settings are the script's own.
    if (!puzzle->AddAmbientSound(static_cast<std::uint32_t>(sound), volume, pan, 1, continueMode, leaveMode,
                                 fadeFrames)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "PuzAddAmbSou -> Can not Add Ambient Sound  -> ", sound);
        return false;
    }
    return true;
}
