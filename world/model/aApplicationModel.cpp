// The application's world model: its three lists, the lookups by id, the
// active screens, freezing the node, and what the nodes ask of the world.
#include "world/app/aApplication.h"

#include <new>

#include "engine/core/aErrorLog.h"
#include "engine/core/aPtrArray.h"
#include "engine/video/aVideoDevice.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "world/model/ModelServices.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"

// Stops at the first list that cannot be made and returns false. The lists made before it stay,
// and the two freeing methods cope with that because they test each list for null.
bool aApplication::InitWorldLists() {
    ASV_objLis.reset(new (std::nothrow) aPtrArray());
    if (!ASV_objLis) {
        ErrorLog.Error(10000, "aApplication::Init(HWINDOW hw) ASV_objLis == NULL");
        return false;
    }
    ASV_puzLis.reset(new (std::nothrow) aPtrArray());
    if (!ASV_puzLis) {
        ErrorLog.Error(10000, "aApplication::Init(HWINDOW hw) ASV_puzLis == NULL");
        return false;
    }
    ASV_rotLis.reset(new (std::nothrow) aPtrArray());
    if (!ASV_rotLis) {
        ErrorLog.Error(10000, "aApplication::Init(HWINDOW hw) ASV_rotLis == NULL");
        return false;
    }
    actPuz_ = nullptr;
    actRot_ = nullptr;
    return true;
}

// Nodes and close-ups go before the objects: they only point at what the
// objects own, and none of the destructors follows a back-pointer.
void aApplication::FreeRotations() {
    // The active node gives up its panorama while it still exists. Both node pointers are then
    // cleared before the deletion, so that GetActRot and UnfreezeRot cannot reach a deleted node.
    if (actRot_) actRot_->FreePanorama();
    actRot_ = nullptr;
    frozenRot_ = nullptr;
    if (ASV_rotLis) ASV_rotLis->DeleteAll<aRotation>();
    ASV_rotLis.reset();
    // The id map is emptied together with the list it is searched with, so that nothing from the
    // old world answers a later GetRot.
    rotIds_.Clear();
}

void aApplication::FreePuzzlesAndObjects() {
    // The same order as for the nodes: the active close-up is released first, then forgotten, then
    // deleted with its list.
    if (actPuz_) actPuz_->DeAlloc();
    actPuz_ = nullptr;
    if (ASV_puzLis) ASV_puzLis->DeleteAll<aPuzzle>();
    ASV_puzLis.reset();
    puzIds_.Clear();
    if (ASV_objLis) ASV_objLis->DeleteAll<aObject>();
    ASV_objLis.reset();
    objIds_.Clear();
}

// Through the id maps beside the lists: the first match, as a scan would
// find it, whatever the lists' length.
aObject* aApplication::GetObj(std::int32_t id) { return objIds_.Find<aObject>(ASV_objLis.get(), id); }

aPuzzle* aApplication::GetPuz(std::int32_t id) { return puzIds_.Find<aPuzzle>(ASV_puzLis.get(), id); }

aRotation* aApplication::GetRot(std::int32_t id) { return rotIds_.Find<aRotation>(ASV_rotLis.get(), id); }

aPuzzle* aApplication::GetActPuz() { return actPuz_; }
aRotation* aApplication::GetActRot() { return actRot_; }
bool aApplication::IsPuzAct() { return actPuz_ != nullptr; }
bool aApplication::IsRotAct() { return actRot_ != nullptr; }
std::int32_t aApplication::GetActPuzId() { return actPuz_ ? actPuz_->Id() : 0; }
std::int32_t aApplication::GetActRotId() { return actRot_ ? static_cast<std::int32_t>(actRot_->Id()) : 0; }

// Without an active node this stores null, and a later UnfreezeRot does nothing. A second call
// replaces the remembered node, so only the latest one gets unfrozen.
void aApplication::FreezeRot() {
    frozenRot_ = actRot_;
    if (frozenRot_) frozenRot_->SetFreeze(1);
}

// Goes to the remembered node, not the active one, which may have changed in between. The pointer
// is kept afterwards, so a repeated call reaches the same node again.
void aApplication::UnfreezeRot() {
    if (frozenRot_) frozenRot_->SetFreeze(0);
}

// Unlike UnfreezeRot, this releases the node and close-up that are active now and leaves the
// remembered node as it is.
void aApplication::ResumeGame() {
    timersPaused_ = 0;
    if (actRot_) actRot_->SetFreeze(0);
    if (actPuz_) actPuz_->SetHold(0);
}

std::uint8_t aApplication::GetArtBag() const { return ART_BAG; }
aPtrArray* aApplication::GetObjList() const { return ASV_objLis.get(); }
aPtrArray* aApplication::GetPuzList() const { return ASV_puzLis.get(); }
aPtrArray* aApplication::GetRotList() const { return ASV_rotLis.get(); }

// On success the list holds the node and FreeRotations deletes it; on false the node stays with
// the caller. Ids are not compared here: of two nodes with the same id, GetRot finds the first.
bool aApplication::AppendRot(aRotation* rotation) {
    if (!ASV_rotLis || !rotation) return false;
    // The world is set before the node enters the list, so a node appended here is not listed
    // without one.
    rotation->SetWorld(this);
    ASV_rotLis->Add(rotation);
    return true;
}

void aApplication::StepPresentations(aRotation& rotation, std::uint32_t now) {
    const aPtrArray& presentations = rotation.GetPresentations();
    for (std::int32_t i = 0; i < presentations.count; ++i)
        if (auto* p = presentations.Get<aObjectPresentation>(i)) p->StepAnimations(now);
}

void aApplication::SetSoundAngle(aRotation& rotation, float angle) { rotation.UpdateAmbientSounds(angle); }

// The overlay is the close-up with id 1; without it nothing is drawn. Alloc comes before Update on
// each draw, not just the first.
void aApplication::DrawOverlay() {
    aPuzzle* overlay = GetPuz(1);
    if (!overlay) return;
    overlay->Alloc();
    overlay->Update(GetAppVideoDevice());
}

std::uint8_t ModelSpaceId() {
    aAppPaths* paths = GetAppPaths();
    // Only the low byte is kept, so space ids have to lie within 0 to 255. Without paths the
    // answer is 0.
    return static_cast<std::uint8_t>(paths ? paths->GetSpace() : 0);
}

char ModelReadSource() {
    aApplication* app = GetApplication();
    return app ? app->GetReadSource() : 'e';
}

char ModelSpaceReadSource() {
    aApplication* app = GetApplication();
    // The space comes from the application here, while ModelSpaceId takes it from the engine's
    // paths.
    return app ? static_cast<char>(app->GetSpaArt(app->GetSpace())) : 'e';
}

std::uint8_t ModelArtBag() {
    aApplication* app = GetApplication();
    return app ? app->GetArtBag() : 0;
}

void ModelFreezeRot() {
    if (aApplication* app = GetApplication()) app->FreezeRot();
}

void ModelUnfreezeRot() {
    if (aApplication* app = GetApplication()) app->UnfreezeRot();
}

void ModelReleaseBag() {
    aApplication* app = GetApplication();
    aShellBag* bag = app ? app->GetBag() : nullptr;
    // A null application also ends here, since the bag is then null too; that is why app needs no
    // test of its own below.
    if (!bag) return;
    if (bag->IsOpen()) bag->Close();
    // The held item is released even when the bag was already closed.
    app->BagRelHel();
}
