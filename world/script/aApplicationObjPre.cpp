// The script interface's presentation operations: what a presentation
// shows on close-ups and nodes, showing and hiding it, and changing or
// asking about its images, animations and texts. The object and the
// presentation refuse bad indexes themselves, each with its one line.
#include "engine/core/aErrorLog.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/script/aScriptLookup.h"

namespace {
// Passes script calls about presentations on to the object that owns them. Calls that also name a
// close-up or a node look it up after the object and attach nothing unless both exist. Adding
// images or animations, and showing or hiding a single presentation, give true once the ids and
// any level are accepted, whatever the object then does with the presentation index; the other
// bool calls return the object's own answer. Getters give 0 for an unknown object. LevelInRange
// guards both node calls: with 3 levels it accepts 0 to 2.
bool LevelInRange(const aRotation& node, std::int32_t level) { return level >= 0 && level < node.GetLevelCount(); }
}  // namespace

// The return value covers the two lookups only. A bad presentation index is refused inside the
// object, and the script still receives true.
bool aApplication::ObjPreAddImgToPuz(std::int32_t id, std::int32_t pre, std::int32_t puzzle, const char* name,
                                     std::int32_t x, std::int32_t y, std::uint8_t shown, std::uint8_t drawMode,
                                     std::int32_t order) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPreAddImgToPuz -> Object ID does not exist ->", id);
    if (!object) return false;
    aPuzzle* p =
        FoundOrLog(GetPuz(puzzle), "aApplication::ObjPreAddImgToPuz -> Puzzle ID does not exist ->", puzzle);
    if (!p) return false;
    // The 0 is fixed here and cannot be set by the script. The image gets registrationRoot_ as it
    // stands at this call, so the root has to be right before the script adds the image.
    object->addObjectImageToPuz(pre, p, name, x, y, shown, drawMode, order, 0, registrationRoot_);
    return true;
}

bool aApplication::ObjPreAddAniToPuz(std::int32_t id, std::int32_t pre, std::int32_t puzzle, const char* name,
                                     std::int32_t format, std::int32_t x, std::int32_t y, std::uint8_t drawMode,
                                     std::int32_t order, std::int32_t frameCount, float framesPerSecond,
                                     std::uint32_t playFlags) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPreAddAniToPuz -> Object ID does not exist ->", id);
    if (!object) return false;
    aPuzzle* p =
        FoundOrLog(GetPuz(puzzle), "aApplication::ObjPreAddAniToPuz -> Puzzle ID does not exist ->", puzzle);
    if (!p) return false;
    // As with images, registrationRoot_ is read at the time of the call. Format, frame count and
    // speed go on unchecked by this layer.
    object->addAnimationToPuz(pre, p, name, format, x, y, drawMode, order, frameCount, framesPerSecond, playFlags,
                              registrationRoot_);
    return true;
}

// A negative level is refused like one at the count: the node has no such
// level to switch.
bool aApplication::ObjPreAddImgToRot(std::int32_t id, std::int32_t pre, std::int32_t rotation, std::int32_t level) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPreAddImgToRot -> Object ID does not exist ->", id);
    if (!object) return false;
    aRotation* node =
        FoundOrLog(GetRot(rotation), "aApplication::ObjPreAddImgToRot -> Puzzle ID does not exist ->", rotation);
    if (!node) return false;
    // The level is checked here because the object is handed only the node and a number. A refused
    // level returns before the presentation is touched.
    if (!LevelInRange(*node, level)) {
        // Four numbers are logged, so the line identifies the object, presentation, node and level
        // together.
        ErrorLog.Error4Int(kWorldErrorCode, "aApplication::ObjPreAddImgToRot -> Rotation Layer number is too big ->",
                           id, pre, rotation, level);
        return false;
    }
    object->addImageToRot(pre, node, level);
    return true;
}

// No name or position is taken, unlike ObjPreAddAniToPuz: the node and its level say where the
// animation belongs.
bool aApplication::ObjPreAddAniToRot(std::int32_t id, std::int32_t pre, std::int32_t rotation, std::int32_t level,
                                     std::int32_t frameCount, float framesPerSecond, std::uint32_t playFlags) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPreAddAniToRot -> Object ID does not exist ->", id);
    if (!object) return false;
    aRotation* node =
        FoundOrLog(GetRot(rotation), "aApplication::ObjPreAddAniToRot -> Puzzle ID does not exist ->", rotation);
    if (!node) return false;
    if (!LevelInRange(*node, level)) {
        // The object's id takes the place of the error code here, so the line still tells which
        // object asked for the bad level.
        ErrorLog.ErrorLong(id, "aApplication::ObjPreAddAniToRot -> Rotation Layer number is too big ->", level);
        return false;
    }
    object->addAnimationToRot(pre, node, level, frameCount, framesPerSecond, playFlags);
    return true;
}

// Unlike the image and animation calls, this one returns the object's answer, so false can also
// mean that the object refused the text.
bool aApplication::ObjPreAddTxtToPuz(std::int32_t id, std::int32_t pre, std::int32_t puzzle, const char* text,
                                     std::int32_t x, std::int32_t y, std::uint32_t font, std::int32_t r,
                                     std::int32_t g, std::int32_t b, std::int32_t bgR, std::int32_t bgG,
                                     std::int32_t bgB) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPreAddTxtToPuz -> Object ID is wrong ->", id);
    if (!object) return false;
    aPuzzle* p = FoundOrLog(GetPuz(puzzle), "aApplication::ObjPreAddTxtToPuz -> Puzzle ID is wrong ->", puzzle);
    if (!p) return false;
    return object->ObjPreAddTxtToPuz(pre, p, text, x, y, font, r, g, b, bgR, bgG, bgB);
}

// True means that the object exists, not that the presentation was shown; a wrong index is dealt
// with inside the object.
bool aApplication::ObjPreSho(std::int32_t id, std::int32_t pre) {
    aObject* object = FoundOrLog(GetObj(id), "ObjPreSho -> Object ID does not exist ->", id);
    if (!object) return false;
    object->ShowPresentation(pre);
    return true;
}

// The lookup is tested by hand rather than through FoundOrLog so that the log line can carry the
// presentation index beside the object id.
bool aApplication::ObjPreHid(std::int32_t id, std::int32_t pre) {
    aObject* object = GetObj(id);
    if (!object) {
        ErrorLog.Error2Int(kWorldErrorCode, "ObjPreHid -> Object ID does not exist ->", id, pre);
        return false;
    }
    object->HidePresentation(pre);
    return true;
}

// Takes the object's separate HideWithDeallocPuzzle path instead of HidePresentation. The result
// again depends only on finding the object.
bool aApplication::ObjPreHidDeaPuz(std::int32_t id, std::int32_t pre) {
    aObject* object = FoundOrLog(GetObj(id), "ObjPreHidDeaPuz -> Object ID does not exist ->", id);
    if (!object) return false;
    object->HideWithDeallocPuzzle(pre);
    return true;
}

// Without an index the call covers all presentations of the object, and the result is the object's
// own rather than a plain true. The message spells out the parameter list so that the log tells
// this form from the one with an index.
bool aApplication::ObjPreSho(std::int32_t id) {
    aObject* object = FoundOrLog(GetObj(id), "ObjPreSho(INT id) -> Object ID does not exist ->", id);
    return object && object->ShowAllPresentations();
}

bool aApplication::ObjPreHid(std::int32_t id) {
    aObject* object = FoundOrLog(GetObj(id), "ObjPreHid(INT id) -> Object ID does not exist ->", id);
    return object && object->HideAllPresentations();
}

// The all-presentations form of the deallocating hide; as with the other forms without an index,
// false may come from the object as well as from the lookup.
bool aApplication::ObjPreHidDeaPuz(std::int32_t id) {
    aObject* object = FoundOrLog(GetObj(id), "ObjPreHidDeaPuz(INT id) -> Object ID does not exist ->", id);
    return object && object->HideAllWithDeallocPuzzle();
}

// No image index is taken, although the two getters below need one: the object receives just the
// presentation and the new position.
bool aApplication::ObjPreSetImgCooOnPuz(std::int32_t id, std::int32_t pre, std::int32_t x, std::int32_t y) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPreSetImgCooOnPuz -> Object ID is wrong ->", id);
    return object && object->ObjPreSetImgCooOnPuz(pre, x, y);
}

// An unknown object gives 0, which may also be an ordinary coordinate, so the script cannot tell
// the two apart from the value. The same holds for the Y getter.
std::int32_t aApplication::ObjPreGetImgCooOnPuzX(std::int32_t id, std::int32_t pre, std::int32_t image) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPreGetImgCooOnPuzX -> Object ID is wrong ->", id);
    return object ? object->ObjPreGetImgCooOnPuzX(pre, image) : 0;
}

std::int32_t aApplication::ObjPreGetImgCooOnPuzY(std::int32_t id, std::int32_t pre, std::int32_t image) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPreGetImgCooOnPuzY -> Object ID is wrong ->", id);
    return object ? object->ObjPreGetImgCooOnPuzY(pre, image) : 0;
}

// The animation argument selects which animation of the presentation is meant, and newId is handed
// on as given; whether that id is usable is not checked here.
bool aApplication::ObjPreSetAniIdeOnPuz(std::int32_t id, std::int32_t pre, std::int32_t animation,
                                        std::uint32_t newId) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPreSetAniIdeOnPuz -> Object ID is wrong ->", id);
    return object && object->ObjPreSetAniIdeOnPuz(pre, animation, newId);
}

// Close-up and node animations are changed through separate calls, so the script must use the one
// that matches how the animation was added.
bool aApplication::ObjPreSetAniIdeOnRot(std::int32_t id, std::int32_t pre, std::int32_t animation,
                                        std::uint32_t newId) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPreSetAniIdeOnRot -> Object ID is wrong ->", id);
    return object && object->ObjPreSetAniIdeOnRot(pre, animation, newId);
}

// Only the presentation is named, not a single animation. The frame goes on without a range check
// in this layer.
bool aApplication::ObjPreAniSetActFra(std::int32_t id, std::int32_t pre, std::int32_t frame) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPreAniSetActFra -> Object ID is wrong ->", id);
    return object && object->ObjPreAniSetActFra(pre, frame);
}

// Like the image form, this names the presentation alone and moves nothing itself; the object's
// answer is the result.
bool aApplication::ObjPreSetAniCooOnPuz(std::int32_t id, std::int32_t pre, std::int32_t x, std::int32_t y) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPreSetAniCooOnPuz I -> Object ID is wrong ->", id);
    return object && object->ObjPreSetAniCooOnPuz(pre, x, y);
}

// Paired with ObjPreUnPauAni. No pause state is kept in this layer, so a repeated pause or an
// unpause without one is for the object to judge.
bool aApplication::ObjPrePauAni(std::int32_t id, std::int32_t pre) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPrePauAni -> Object ID is wrong ->", id);
    return object && object->ObjPrePauAni(pre);
}

bool aApplication::ObjPreUnPauAni(std::int32_t id, std::int32_t pre) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPreUnPauAni -> Object ID is wrong ->", id);
    return object && object->ObjPreUnPauAni(pre);
}

// The duration is handed on untouched and no timer is kept here, so its unit is whatever the
// object works with.
bool aApplication::ObjPrePauTimAni(std::int32_t id, std::int32_t pre, std::uint32_t duration) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPrePauTimAni -> Object ID is wrong ->", id);
    return object && object->ObjPrePauTimAni(pre, duration);
}

// The text argument is the index of a text already in the presentation, and value is its new
// content. New texts come from ObjPreAddTxtToPuz.
bool aApplication::ObjPreSetTxtToPuz(std::int32_t id, std::int32_t pre, std::int32_t text, const char* value) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPreSetTxtToPuz -> Object ID is wrong ->", id);
    return object && object->ObjPreSetTxtToPuz(pre, text, value);
}

// Changes the position only; the content stays with ObjPreSetTxtToPuz, so altering both takes two
// calls.
bool aApplication::ObjPreSetTxtCooToPuz(std::int32_t id, std::int32_t pre, std::int32_t text, std::int32_t x,
                                        std::int32_t y) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPreSetTxtCooToPuz -> Object ID is wrong ->", id);
    return object && object->ObjPreSetTxtCooToPuz(pre, text, x, y);
}

// A width of 0 is also the answer for an unknown object, so the script cannot take it as proof of
// an empty text.
std::int32_t aApplication::ObjPreGetTxtWid(std::int32_t id, std::int32_t pre, std::int32_t text) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjPreGetTxtWid -> Object ID is wrong ->", id);
    return object ? object->ObjPreGetTxtWid(pre, text) : 0;
}
