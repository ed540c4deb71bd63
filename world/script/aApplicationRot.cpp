// The script interface's node operations: registering a node, its buffer,
// its view angle, its freeze and its ambient music.
#include <new>

#include "engine/core/aErrorLog.h"
#include "engine/core/aPtrArray.h"
#include "engine/sound/Noice.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/model/aRotation.h"
#include "world/script/aScriptLookup.h"

// The node reads nothing now: its files are opened when it becomes active.
void aApplication::AddRot(std::int32_t id, const char* name, std::uint8_t renderState, std::int32_t levelCount) {
    // The list is needed again below, when the id index is updated, so a missing one stops the
    // call before a node is created.
    if (!ASV_rotLis) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::AddRot -> ASV_rotLis == NULL ->", id);
        return;
    }
    // A second node under the same id would make every later lookup by id ambiguous, so the first
    // one is kept.
    if (GetRot(id)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::AddRot -> ID already exists->", id);
        return;
    }
    // The node receives registrationRoot_ and packedPanorama_ as they stand at this call, so both
    // must be set before the script registers it. A null name becomes an empty string.
    auto* node = new (std::nothrow) aRotation(static_cast<std::uint32_t>(id), name ? name : "", renderState,
                                              registrationRoot_, levelCount,
                                              static_cast<std::uint32_t>(packedPanorama_));
    if (!node) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::AddRot -> pr == NULL ->", id);
        return;
    }
    // Nodes are added through AppendRot, not straight into the list as objects and close-ups are.
    // The id index follows, since it is updated from the list.
    AppendRot(node);
    rotIds_.Appended<aRotation>(ASV_rotLis.get(), id);
}

// The length is passed on without a check; false means only that the node was not found.
bool aApplication::SetComBufLen(std::int32_t id, std::uint32_t length) {
    aRotation* node = FoundOrLog(GetRot(id), "aApplication::SetComBufLen -> Wrong Rotation ID ->", id);
    if (!node) return false;
    node->SetComBufLen(length);
    return true;
}

// The node keeps its pitch and field of view; SetView turns the script's
// angle into the stored one.
bool aApplication::RotSetAlp(std::int32_t id, float alpha) {
    aRotation* node = GetRot(id);
    if (!node) {
        // Two numbers are logged, so the line gives the current zone along with the id.
        ErrorLog.Error2Int(kWorldErrorCode, "RotSetAlp -> Wrong Rotation ID -> Zone, ID: ", GetSpace(), id);
        return false;
    }
    // SetView takes all three values at once, so the present pitch and field of view are read back
    // and handed in again; otherwise turning the node would change them too.
    node->SetView(alpha, node->Camera().pitch, node->Camera().fov);
    return true;
}

bool aApplication::RotSetFreOn(std::int32_t id) {
    aRotation* node = FoundOrLog(GetRot(id), "aApplication::RotSetFreOn -> Wrong Rotation ID ->", id);
    if (!node) return false;
    // The script can only ask for the freeze here; it has no value to pass.
    node->SetFreeze(1);
    return true;
}

bool aApplication::RotAddAmbSou(std::int32_t id, std::int32_t sound, std::int32_t volume, std::int32_t pan,
                                std::uint32_t continueMode, std::uint32_t leaveMode, std::int32_t fadeFrames) {
    aRotation* node = FoundOrLog(GetRot(id), "aApplication::RotAddAmbSou -> Wrong Rotation ID ->", id);
    if (!node) return false;
    // The node's id is given as the error code, where PuzAddAmbSou gives kWorldErrorCode. A
    // refused sound leaves the node unchanged.
    if (!FindAmbientMusic(sound, "aApplication::RotAddAmbSou -> Sound ID does not exist -> ",
                          "aApplication::RotAddAmbSou -> Only ASOUNDTYPE_AMBIENTMUSIC is legal -> ", id))
        return false;
    // As for close-ups, the 1 is fixed and not a script setting. If the node refuses, the log
    // names the sound, not the node.
    if (!node->AddAmbientSound(static_cast<std::uint32_t>(sound), volume, pan, 1, continueMode, leaveMode,
                               fadeFrames)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "RotAddAmbSou -> Can not Add Ambient Sound  -> ", sound);
        return false;
    }
    return true;
}
