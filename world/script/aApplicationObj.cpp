// The script interface's object operations: registering and removing
// objects, their presentations' slots, their drag cursors and where they can
// be clicked.
#include <new>
#include <string>

#include "engine/core/aErrorLog.h"
#include "engine/core/aPtrArray.h"
#include "world/app/WorldErrorCode.h"
#include "world/app/aApplication.h"
#include "world/app/aObjectHandler.h"
#include "world/model/aAccesibility.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/script/aDragControl.h"
#include "world/screens/aList.h"
#include "world/script/aScriptLookup.h"

namespace {
// Carries out script calls on objects by id. AddObj puts a new object into ASV_objLis and then
// updates objIds_; RemObj undoes both, after making close-ups, nodes, the drag and the bag let go.
// The other calls find the object through GetObj and leave the work to it, giving false or an
// empty name when there is none. Both forms of ObjSetAccOnOrOff end in SwitchAccesibilities, which
// takes from and to as inclusive, skips empty entries and switches on for a v of exactly 1, off
// for any other value.
void SwitchAccesibilities(aObject& object, std::uint8_t v, std::int32_t from, std::int32_t to) {
    for (std::int32_t i = from; i <= to; ++i) {
        aAccesibility* a = object.GetAccesibility(i);
        if (!a) continue;
        if (v == 1)
            a->SwitchOn();
        else
            a->SwitchOff();
    }
}

}  // namespace

// Nothing is returned, so a refusal shows only in the log: no object list, an id already taken, or
// a failed allocation. In each case the list and the id index stay as they were.
void aApplication::AddObj(std::int32_t id, const char* name, const char* icon, std::uint8_t flags) {
    if (!ASV_objLis) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::AddObj -> ASV_objLis == NULL ->", id);
        return;
    }
    // Ids must stay unique, because RemObj, the bag and the drag all refer to an object by its id
    // alone.
    if (GetObj(id)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::AddObj -> ID already exists ->", id);
        return;
    }
    // A std::string must not be built from a null pointer, so a missing name or icon becomes an
    // empty string first.
    std::string shownName = name ? name : "";
    std::string iconName = icon ? icon : "";
    // A non-empty entry in AGV_objIntLis wins over the script's argument, separately for name and
    // icon. If the list has a name for id 12 but an empty icon, the object gets the listed name
    // and the script's icon.
    if (AGV_objIntLis) {
        const std::string listed = AGV_objIntLis->GetName(id);
        if (!listed.empty()) shownName = listed;
        const std::string listedIcon = AGV_objIntLis->GetIconName(id);
        if (!listedIcon.empty()) iconName = listedIcon;
    }
    // The nothrow form gives null instead of throwing, which is what the test below relies on.
    auto* object = new (std::nothrow) aObject(static_cast<std::uint32_t>(id), shownName.c_str(), iconName.c_str(), flags);
    if (!object) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::AddObj -> po == NULL ->", id);
        return;
    }
    // The object goes into the list first, since the id index is then updated from that same list.
    ASV_objLis->Add(object);
    objIds_.Appended<aObject>(ASV_objLis.get(), id);
}

// Close-ups and nodes point at the object's accessibilities, images, texts
// and presentations, the drag may name it and the bag may hold it: all of
// them let go first, so no frame or hover reads the deleted object.
bool aApplication::RemObj(std::int32_t id) {
    aObject* object = GetObj(id);
    if (!object) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::RemObj -> ID does not exist ->", id);
        return false;
    }
    // The list pointer is part of the loop condition, so a missing list simply means no passes.
    // Empty entries are skipped.
    for (std::int32_t i = 0; ASV_puzLis && i < ASV_puzLis->count; ++i)
        if (aPuzzle* p = ASV_puzLis->Get<aPuzzle>(i)) p->ForgetObject(object);
    for (std::int32_t i = 0; ASV_rotLis && i < ASV_rotLis->count; ++i)
        if (aRotation* r = ASV_rotLis->Get<aRotation>(i)) r->ForgetObject(object);
    // The drag counts as using the object in two cases: it holds this very pointer, active or not,
    // or it is active and names the id. An inactive drag that merely still carries the old id is
    // left alone.
    const bool dragged = AGV_dragControl && (AGV_dragControl->object == object ||
                                             (AGV_dragControl->active && AGV_dragControl->objectId == id));
    if (dragged)
        AGV_dragControl->Reset();
    // The bag knows the object by id, not by pointer, so it needs its own clearing. This happens
    // while the object is still in the list and alive.
    BagForgetObj(id);
    // The entry leaves the list before the delete, so the list never holds a pointer to freed
    // memory.
    ASV_objLis->RemoveAt(ASV_objLis->IndexOfId<aObject>(id));
    delete object;
    // Removal rebuilds the id index from the whole remaining list, where AddObj only reports one
    // new entry. Keep lookups by id out of the gap between the delete and this line.
    objIds_.Rebuild<aObject>(ASV_objLis.get());
    return true;
}

// Clears three places in turn: the held object, the bag's entries and its actions. The actions are
// cleared even if the bag did not contain the id.
void aApplication::BagForgetObj(std::int32_t id) {
    if (!AGV_bag) return;
    if (AGV_bag->GetHeld() == id) BagRelHel();
    // The same id may be in the bag more than once, so removal repeats: with two entries it runs
    // twice and isIn then ends it. A rem that returns false also ends the loop, so a refused
    // removal cannot spin forever.
    while (AGV_bag->isIn(id) && AGV_bag->rem(id)) {
    }
    AGV_bag->remFromActions(id);
}

// An unknown id gives an empty string, the same answer as an object whose name is empty.
std::string aApplication::ObjGetNam(std::int32_t id) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjGetNam -> ID does not exist ->", id);
    return object ? object->GetName() : "";
}

bool aApplication::ObjAddPre(std::int32_t id) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjAddPre -> Object ID does not exist ->", id);
    return object && object->addPresentation();
}

bool aApplication::ObjSetPasDraCur(std::int32_t id, std::int32_t hotX, std::int32_t hotY, std::int32_t a,
                                   std::int32_t type, std::int32_t b, std::int32_t c, std::int32_t option) {
    aObject* object = FoundOrLog(GetObj(id), "ObjSetPasDraCur -> Object ID does not exist ->", id);
    // The script does not choose the final letter; it follows ART_CURSOR as it stands at this
    // call. ObjSetActDraCur picks it the same way.
    return object && object->SetPasDraCur(hotX, hotY, a, type, b, c, option, ART_CURSOR ? 'f' : 'e');
}

bool aApplication::ObjSetActDraCur(std::int32_t id, std::int32_t hotX, std::int32_t hotY, std::int32_t a,
                                   std::int32_t type, std::int32_t b, std::int32_t c, std::int32_t option) {
    aObject* object = FoundOrLog(GetObj(id), "ObjSetActDraCur -> Object ID does not exist ->", id);
    return object && object->SetActDraCur(hotX, hotY, a, type, b, c, option, ART_CURSOR ? 'f' : 'e');
}

bool aApplication::ObjAddPuzAcc(std::int32_t id, std::int32_t puzzle, std::int32_t x1, std::int32_t y1,
                                std::int32_t x2, std::int32_t y2, std::uint8_t active, std::int32_t cursor,
                                std::int32_t extra) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjAddPuzAcc -> Object ID does not exist ->", id);
    if (!object) return false;
    // The object is looked up first, so when both ids are wrong only the object's is reported.
    aPuzzle* p = FoundOrLog(GetPuz(puzzle), "aApplication::ObjAddPuzAcc -> Puzzle ID does not exist ->", puzzle);
    if (!p) return false;
    if (!object->addAccesibility(p, x1, y1, x2, y2, active, cursor, extra)) return false;
    // The corners are looked at only after the object has accepted the area, and the outcome does
    // not change the result: the area stays registered and the script gets true.
    WarnInverted("aApplication::ObjAddPuzAcc", x1, y1, x2, y2);
    return true;
}

bool aApplication::ObjAddRotAcc(std::int32_t id, std::int32_t rotation, std::int32_t x1, std::int32_t y1,
                                std::int32_t x2, std::int32_t y2, std::uint8_t active, std::int32_t cursor,
                                std::int32_t extra) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjAddRotAcc -> Object ID does not exist ->", id);
    if (!object) return false;
    aRotation* r =
        FoundOrLog(GetRot(rotation), "aApplication::ObjAddRotAcc -> Rotation ID does not exist ->", rotation);
    if (!r) return false;
    // Passing an aRotation here instead of an aPuzzle selects the node's overload of
    // addAccesibility; the rest runs as in ObjAddPuzAcc.
    if (!object->addAccesibility(r, x1, y1, x2, y2, active, cursor, extra)) return false;
    WarnInverted("aApplication::ObjAddRotAcc", x1, y1, x2, y2);
    return true;
}

bool aApplication::ObjSetPuzAccKey(std::int32_t id, std::int32_t index, std::int32_t key) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjSetPuzAccKey -> Object ID does not exist ->", id);
    return object && object->SetAccesibilityKey(index, key);
}

bool aApplication::ObjSetAccOnOrOff(std::int32_t id, std::uint8_t v) {
    aObject* object = FoundOrLog(GetObj(id), "ObjSetAccOnOrOff(INT id, CHAR v) -> Object ID does not exist ->", id);
    if (!object) return false;
    // An object without accessibilities gives 0 to -1, so the loop does not run and the call still
    // succeeds.
    SwitchAccesibilities(*object, v, 0, object->AccesibilityCount() - 1);
    return true;
}

bool aApplication::ObjSetAccOnOrOff(std::int32_t id, std::uint8_t v, std::int32_t fromAcc, std::int32_t toAcc) {
    aObject* object = FoundOrLog(GetObj(id), "aApplication::ObjSetAccOnOrOff -> Object ID does not exist ->", id);
    if (!object) return false;
    // The range checks name the object by their code.
    const std::int32_t count = object->AccesibilityCount();
    // All checks come before any switching, so a refused range changes nothing. With 4
    // accessibilities, 1 to 3 passes, 2 to 4 fails on toAcc and 4 to 4 fails on fromAcc; equal
    // ends such as 2 to 2 select a single one. An object with none refuses every range.
    if (toAcc < fromAcc) {
        ErrorLog.ErrorLong(id, "aApplication::ObjSetAccOnOrOff -> FromAcc is greater than toAcc -> ", fromAcc);
        return false;
    }
    if (fromAcc < 0 || fromAcc >= count) {
        ErrorLog.ErrorLong(id, "aApplication::ObjSetAccOnOrOff -> FromAcc is not in range -> ", fromAcc);
        return false;
    }
    if (toAcc < 0 || toAcc >= count) {
        ErrorLog.ErrorLong(id, "aApplication::ObjSetAccOnOrOff -> ToAcc is not in range -> ", toAcc);
        return false;
    }
    SwitchAccesibilities(*object, v, fromAcc, toAcc);
    return true;
}

// The inner result is not passed on, so true here does not tell the script that the object was
// found. ObjSetAccOff answers the same way.
bool aApplication::ObjSetAccOn(std::int32_t id) {
    ObjSetAccOnOrOff(id, 1);
    return true;
}

bool aApplication::ObjSetAccOff(std::int32_t id) {
    ObjSetAccOnOrOff(id, 0);
    return true;
}

// Both ends belong to the range. A range refused by ObjSetAccOnOrOff switches nothing, is logged
// there, and still gives true here, as in ObjSetAccRanOff.
bool aApplication::ObjSetAccRanOn(std::int32_t id, std::int32_t fromAcc, std::int32_t toAcc) {
    ObjSetAccOnOrOff(id, 1, fromAcc, toAcc);
    return true;
}

bool aApplication::ObjSetAccRanOff(std::int32_t id, std::int32_t fromAcc, std::int32_t toAcc) {
    ObjSetAccOnOrOff(id, 0, fromAcc, toAcc);
    return true;
}
