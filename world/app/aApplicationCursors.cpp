// The application's cursors: adding still and animated ones, choosing one,
// and the hand and drag cursors built from an object's descriptors.
#include <string>

#include "engine/animation/aCursorHandler.h"
#include "engine/core/aErrorLog.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/model/aObject.h"

namespace {

constexpr std::int32_t kAnimated = 4;
constexpr std::int32_t kStill = 3;
// The flags the handler deletes them by: hand cursors go when the item is
// released, drag cursors when the drag ends.
constexpr std::uint8_t kHandFlag = 2;
constexpr std::uint8_t kDragFlag = 3;

}  // namespace

bool aApplication::CurAdd(std::int32_t id, const char* name, std::int32_t type, std::uint8_t flag,
                          std::int32_t loadKind, std::uint8_t readSource) {
    if (type == kAnimated) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::CurAdd -> This is NOT function for ADD ANIMATED CURSOR");
        return false;
    }
    if (!ASV_cur) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::CurAdd -> ASV_cur == NULL");
        return false;
    }
    return ASV_cur->Add(id, name, type, flag, 0, 0.0f, 0, loadKind, static_cast<char>(readSource));
}

bool aApplication::CurAdd(std::int32_t id, const char* name, std::int32_t type, std::uint8_t flag, std::int32_t a,
                          float b, std::uint32_t c, std::int32_t loadKind, std::uint8_t readSource) {
    if (type != kAnimated) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::CurAdd -> This is function for ADD ANIMATED CURSOR");
        return false;
    }
    if (!ASV_cur) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::CurAdd -> ASV_cur == NULL");
        return false;
    }
    return ASV_cur->Add(id, name, kAnimated, flag, a, b, c, loadKind, static_cast<char>(readSource));
}

bool aApplication::CurSet(std::int32_t id) { return ASV_cur && ASV_cur->Set(id); }

bool aApplication::CurSetOff(std::int32_t id, std::int32_t x, std::int32_t y) {
    return ASV_cur && ASV_cur->SetOffset(id, x, y);
}

namespace {

// One object cursor: a still picture of the file name, or an animation of
// the animation name; any other type adds nothing. The hot spot is set
// either way.
void AddObjectCursor(aApplication& app, std::int32_t id, const aCursorDescriptor& d, const std::string& fileName,
                     const std::string& animationName, std::uint8_t flag, std::int32_t hotX, std::int32_t hotY) {
    if (d.type == kStill)
        app.CurAdd(id, fileName.c_str(), kStill, flag, d.option, d.readFrom);
    else if (d.type == kAnimated)
        app.CurAdd(id, animationName.c_str(), kAnimated, flag, d.a, static_cast<float>(d.b),
                   static_cast<std::uint32_t>(d.c), d.option, d.readFrom);
    app.CurSetOff(id, hotX, hotY);
}

}  // namespace

// The hand cursors are the held item's own pictures, named after its icon as
// the bag's are; its display name is translated and would name no file.
void aApplication::SetHandCursors(std::int32_t objectId) {
    aObject* object = GetObj(objectId);
    if (!object) return;
    const std::string icon = object->GetIcon();
    const aCursorDescriptor& passive = object->PassiveHand();
    const aCursorDescriptor& active = object->ActiveHand();
    AddObjectCursor(*this, 1, passive, icon + "_p", icon, kHandFlag, passive.hotX, passive.hotY);
    AddObjectCursor(*this, 2, active, icon + "_a", icon, kHandFlag, active.hotX, active.hotY);
}

void aApplication::SetDragCursors(std::int32_t objectId) {
    aObject* object = GetObj(objectId);
    if (!object) return;
    const std::string name = object->GetName();
    const std::string stem = name.empty() ? "dummy" : name;
    const aCursorDescriptor& passive = object->PassiveDrag();
    const aCursorDescriptor& active = object->ActiveDrag();
    AddObjectCursor(*this, 3, passive, stem + "_dp", name, kDragFlag, passive.hotX, passive.hotY);
    AddObjectCursor(*this, 4, active, stem + "_da", name, kDragFlag, 24, 2);
}
