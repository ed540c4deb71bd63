/*
 * Keeps one object's accessibilities, presentations and cursor descriptors together and routes
 * calls to them by index. World code first adds a presentation, then fills it through the
 * forwarders, and later shows, hides or moves it through the same index. The forwarders share one
 * lookup that logs a bad index, so they carry no messages of their own. Accessibilities and
 * presentations are owned here, while puzzles and rotations receive plain pointers to the
 * accessibilities. Saving and loading walk the same members in the same order without storing
 * counts, so an object has to be built up identically before its state is loaded.
 */
#include "world/model/aObject.h"

#include <new>
#include <string>

#include "engine/animation/aAnimationImage.h"
#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIo.h"
#include "platform/Platform.h"
#include "world/model/ModelServices.h"
#include "world/model/aAccesibility.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"

namespace {

// Starts from the struct's own defaults, so type and option stay 3, and overrides just the hot
// point and the read source. ModelArtBag() is consulted at the moment of the call; a later change
// of its answer does not reach descriptors that already exist.
aCursorDescriptor DefaultDescriptor() {
    aCursorDescriptor d;
    d.hotX = 20;
    d.hotY = 20;
    d.readFrom = ModelArtBag() ? 'f' : 'e';
    return d;
}

// The order of these calls is the record layout: seven 32-bit values and one byte, 7 * 4 + 1 = 29,
// which has to agree with kRecordSize. Fields are written one by one because the struct in memory
// may carry padding after the last byte. A new field needs a change here, in ReadDescriptor and in
// kRecordSize together.
void WriteDescriptor(ByteWriter& w, const aCursorDescriptor& d) {
    w.I32(d.hotX);
    w.I32(d.hotY);
    w.I32(d.a);
    w.I32(d.type);
    w.I32(d.b);
    w.I32(d.c);
    w.I32(d.option);
    w.U8(d.readFrom);
}

// Mirror of WriteDescriptor, field for field. Swapping two lines in just one of the pair would
// still read 29 bytes without an error, but put values into the wrong fields.
void ReadDescriptor(ByteReader& r, aCursorDescriptor& d) {
    r.I32(d.hotX);
    r.I32(d.hotY);
    r.I32(d.a);
    r.I32(d.type);
    r.I32(d.b);
    r.I32(d.c);
    r.I32(d.option);
    r.U8(d.readFrom);
}

// A null text becomes an empty string, so a null result means that the allocation of the aString
// failed and not that the caller passed no text. The constructor relies on this difference for its
// two error lines.
std::unique_ptr<aString> Copy(const char* text) {
    return std::unique_ptr<aString>(new (std::nothrow) aString(text ? text : ""));
}

}  // namespace

// A failed copy of the name or icon is logged but does not stop construction; GetName and GetIcon
// then answer with an empty string.
aObject::aObject(std::uint32_t id, const char* name, const char* icon, std::uint8_t flags)
    : id_(id), name_(Copy(name)), icon_(Copy(icon)), flags_(flags) {
    if (!name_) ErrorLog.Error(10000, "aObject::aObject -> nam == NULL");
    if (!icon_) ErrorLog.Error(10000, "aObject::aObject -> ico == NULL");
    // One default is built and copied to all four. The two drag descriptors can be replaced later
    // by their setters, whereas the two hand descriptors change after this point only when
    // LoadSave reads them.
    passiveHand_ = activeHand_ = passiveDrag_ = activeDrag_ = DefaultDescriptor();
}

// The arrays hold plain pointers, so their elements must be deleted explicitly, each with its real
// type named. Defining the destructor here also matters: the header only forward-declares
// aAnimationImage, and unique_ptr needs the complete type to delete it.
aObject::~aObject() {
    name_.reset();
    icon_.reset();
    accesibilities_.DeleteAll<aAccesibility>();
    presentations_.DeleteAll<aObjectPresentation>();
    passiveHand_ = activeHand_ = passiveDrag_ = activeDrag_ = aCursorDescriptor{};
    bagAnimation_.reset();
}

// Covers both a missing aString and one without text, so callers can use the result without a null
// check. The pointer belongs to name_ and must not outlive the object.
const char* aObject::GetName() const { return name_ && name_->Text() ? name_->Text() : ""; }
const char* aObject::GetIcon() const { return icon_ && icon_->Text() ? icon_->Text() : ""; }

bool aObject::addAccesibility(aPuzzle* puzzle, std::int32_t left, std::int32_t top, std::int32_t right,
                              std::int32_t bottom, std::uint8_t active, std::int32_t cursorId, std::int32_t extra) {
    auto* a = new (std::nothrow) aAccesibility(this);
    if (!a) {
        ErrorLog.Error(10000, "aObject::addAccesibility(aPuzzle) -> ac == NULL");
        return false;
    }
    // The hot spot is filled in before the accessibility is handed to anyone, so the puzzle
    // receives one with its rectangle and cursor already set.
    a->SetHotSpot(left, top, right, bottom, active, cursorId, extra);
    accesibilities_.Add(a);
    // Without a puzzle the accessibility is still kept and counted by the object, and the call
    // still succeeds. The object stays the owner in either case.
    if (puzzle) puzzle->addAccesibility(a);
    return true;
}

// Same steps as the puzzle overload, and it adds to the same array. Indices therefore run across
// both kinds: they do not start again for rotations.
bool aObject::addAccesibility(aRotation* rotation, std::int32_t left, std::int32_t top, std::int32_t right,
                              std::int32_t bottom, std::uint8_t active, std::int32_t cursorId, std::int32_t extra) {
    auto* a = new (std::nothrow) aAccesibility(this);
    if (!a) {
        ErrorLog.Error(10000, "aObject::addAccesibility(aRotation) -> ac == NULL");
        return false;
    }
    a->SetHotSpot(left, top, right, bottom, active, cursorId, extra);
    accesibilities_.Add(a);
    if (rotation) rotation->addAccesibility(a);
    return true;
}

bool aObject::SetAccesibilityKey(std::int32_t index, std::int32_t key) {
    // A negative index is as wrong as one past the end.
    aAccesibility* a = accesibilities_.Get<aAccesibility>(index);
    aHotSpot* h = a ? a->GetHotSpot() : nullptr;
    // An index without an accessibility and an accessibility without a hot spot end in the same
    // log line, which gives the object's id, the index and the key.
    if (!h) {
        ErrorLog.Error3Int(10000, "aObject::SetAccesibilityKey -> Not exist -> ", static_cast<std::int32_t>(id_),
                           index, key);
        return false;
    }
    h->SetKey(key);
    return true;
}

// The new presentation has no images, animations or texts yet. It must exist before a forwarder is
// called with its index, otherwise that call is rejected by Presentation().
bool aObject::addPresentation() {
    auto* p = new (std::nothrow) aObjectPresentation(this);
    if (!p) {
        ErrorLog.Error(10000, "aObject::addPresentation po == NULL");
        return false;
    }
    presentations_.Add(p);
    return true;
}

// Shared entry of the forwarders. The forwarder argument only builds the log text:
// "ShowPresentation" gives "aObject::ShowPresentation -> Wrong Presentation ID -> ", followed by
// the object's id and the rejected index. Loops over existing presentations use GetPresentation
// instead, which does not log.
aObjectPresentation* aObject::Presentation(std::int32_t index, const char* forwarder) const {
    // A negative index is as wrong as one past the end.
    aObjectPresentation* p = presentations_.Get<aObjectPresentation>(index);
    if (!p) {
        const std::string line = std::string("aObject::") + forwarder + " -> Wrong Presentation ID -> ";
        ErrorLog.Error2Int(10000, line.c_str(), static_cast<std::int32_t>(id_), index);
    }
    return p;
}

// The result says whether the presentation was found. Whether the image itself could be added is
// reported by the presentation in the log and is not passed on here.
bool aObject::addObjectImageToPuz(std::int32_t index, aPuzzle* puzzle, const char* name, std::int32_t x,
                                  std::int32_t y, std::uint8_t active, std::uint8_t drawMode, std::int32_t order,
                                  std::uint8_t flag, std::uint8_t loadFrom) {
    aObjectPresentation* p = Presentation(index, "addObjectImageToPuz");
    if (!p) return false;
    p->addImageToPuzzle(puzzle, name, x, y, active, drawMode, order, flag, loadFrom);
    return true;
}

// As with addObjectImageToPuz, true means that the presentation exists; a failed Init of the
// animation shows up in the log only.
bool aObject::addAnimationToPuz(std::int32_t index, aPuzzle* puzzle, const char* name, std::int32_t format,
                                std::int32_t x, std::int32_t y, std::uint8_t drawMode, std::int32_t order,
                                std::int32_t frameCount, float framesPerSecond, std::uint32_t playFlags,
                                std::uint8_t loadFrom) {
    aObjectPresentation* p = Presentation(index, "addAnimationToPuz");
    if (!p) return false;
    p->addAnimationToPuzzle(puzzle, name, format, x, y, drawMode, order, frameCount, framesPerSecond, playFlags,
                            loadFrom);
    return true;
}

// Unlike the two puzzle adders, this one returns the presentation's own result.
bool aObject::addImageToRot(std::int32_t index, aRotation* rotation, std::int32_t layer) {
    aObjectPresentation* p = Presentation(index, "addImageToRot");
    return p && p->addImageToRotation(rotation, layer);
}

bool aObject::addAnimationToRot(std::int32_t index, aRotation* rotation, std::int32_t layer,
                                std::int32_t frameCount, float framesPerSecond, std::uint32_t playFlags) {
    aObjectPresentation* p = Presentation(index, "addAnimationToRot");
    if (!p) return false;
    p->addAnimationToRotation(rotation, layer, frameCount, framesPerSecond, playFlags);
    return true;
}

bool aObject::ObjPreSetImgCooOnPuz(std::int32_t index, std::int32_t x, std::int32_t y) {
    aObjectPresentation* p = Presentation(index, "ObjPreSetImgCooOnPuz");
    return p && p->SetImgCooOnPuz(x, y);
}

// A wrong presentation gives 0, while a wrong image number inside a valid presentation gives -1,
// so the two failures can be told apart in a trace.
std::int32_t aObject::ObjPreGetImgCooOnPuzX(std::int32_t index, std::int32_t image) {
    aObjectPresentation* p = Presentation(index, "ObjPreGetImgCooOnPuzX");
    return p ? p->GetImgCooOnPuzX(image) : 0;
}

std::int32_t aObject::ObjPreGetImgCooOnPuzY(std::int32_t index, std::int32_t image) {
    aObjectPresentation* p = Presentation(index, "ObjPreGetImgCooOnPuzY");
    return p ? p->GetImgCooOnPuzY(image) : 0;
}

bool aObject::ShowPresentation(std::int32_t index) {
    aObjectPresentation* p = Presentation(index, "ShowPresentation");
    return p && p->Show();
}

bool aObject::HidePresentation(std::int32_t index) {
    aObjectPresentation* p = Presentation(index, "HidePresentation");
    return p && p->Hide();
}

bool aObject::HideWithDeallocPuzzle(std::int32_t index) {
    aObjectPresentation* p = Presentation(index, "HideWithDeallocPuzzle");
    return p && p->HideWithDeallocPuzzle();
}

bool aObject::ObjPreAniSetActFra(std::int32_t index, std::int32_t frame) {
    aObjectPresentation* p = Presentation(index, "ObjPreAniSetActFra");
    return p && p->SetActFra(frame);
}

bool aObject::ObjPreSetAniCooOnPuz(std::int32_t index, std::int32_t x, std::int32_t y) {
    aObjectPresentation* p = Presentation(index, "ObjPreSetAniCooOnPuz I");
    return p && p->SetAniCooOnPuz(x, y);
}

bool aObject::ObjPrePauAni(std::int32_t index) {
    aObjectPresentation* p = Presentation(index, "ObjPrePauAni");
    return p && p->PauAni();
}

bool aObject::ObjPreUnPauAni(std::int32_t index) {
    aObjectPresentation* p = Presentation(index, "ObjPreUnPauAni");
    return p && p->UnPauAni();
}

bool aObject::ObjPrePauTimAni(std::int32_t index, std::uint32_t duration) {
    aObjectPresentation* p = Presentation(index, "ObjPrePauTimAni");
    return p && p->PauTimAni(duration);
}

bool aObject::ObjPreSetAniIdeOnPuz(std::int32_t index, std::int32_t animation, std::uint32_t id) {
    aObjectPresentation* p = Presentation(index, "ObjPreSetAniIdeOnPuz");
    return p && p->ObjPreSetAniIdeOnPuz(animation, id);
}

bool aObject::ObjPreSetAniIdeOnRot(std::int32_t index, std::int32_t animation, std::uint32_t id) {
    aObjectPresentation* p = Presentation(index, "ObjPreSetAniIdeOnRot");
    return p && p->ObjPreSetAniIdeOnRot(animation, id);
}

bool aObject::ObjPreAddTxtToPuz(std::int32_t index, aPuzzle* puzzle, const char* text, std::int32_t x,
                                std::int32_t y, std::uint32_t fontId, std::int32_t red, std::int32_t green,
                                std::int32_t blue, std::int32_t bgRed, std::int32_t bgGreen, std::int32_t bgBlue) {
    aObjectPresentation* p = Presentation(index, "ObjPreAddTxtToPuz");
    return p && p->ObjPreAddTxtToPuz(puzzle, text, x, y, fontId, red, green, blue, bgRed, bgGreen, bgBlue);
}

bool aObject::ObjPreSetTxtToPuz(std::int32_t index, std::int32_t text, const char* value) {
    aObjectPresentation* p = Presentation(index, "ObjPreSetTxtToPuz");
    return p && p->ObjPreSetTxtToPuz(text, value);
}

std::int32_t aObject::ObjPreGetTxtWid(std::int32_t index, std::int32_t text) {
    aObjectPresentation* p = Presentation(index, "ObjPreGetTxtWid");
    return p ? p->ObjPreGetTxtWid(text) : 0;
}

bool aObject::ObjPreSetTxtCooToPuz(std::int32_t index, std::int32_t text, std::int32_t x, std::int32_t y) {
    aObjectPresentation* p = Presentation(index, "ObjPreSetTxtCooToPuz");
    return p && p->ObjPreSetCooToPuz(text, x, y);
}

// Results of the single calls are ignored and the answer is true even for an object without
// presentations.
bool aObject::ShowAllPresentations() {
    for (std::int32_t i = 0; i < presentations_.count; ++i)
        if (aObjectPresentation* p = GetPresentation(i)) p->Show();
    return true;
}

bool aObject::HideAllPresentations() {
    for (std::int32_t i = 0; i < presentations_.count; ++i)
        if (aObjectPresentation* p = GetPresentation(i)) p->Hide();
    return true;
}

bool aObject::HideAllWithDeallocPuzzle() {
    for (std::int32_t i = 0; i < presentations_.count; ++i)
        if (aObjectPresentation* p = GetPresentation(i)) p->HideWithDeallocPuzzle();
    return true;
}

bool aObject::SetPasDraCur(std::int32_t hotX, std::int32_t hotY, std::int32_t a, std::int32_t type,
                           std::int32_t b, std::int32_t c, std::int32_t option, std::uint8_t readFrom) {
    // The braces fill the struct by position, so this list has to follow the declaration order of
    // aCursorDescriptor. All eight fields are replaced at once, and none of the values is checked.
    passiveDrag_ = {hotX, hotY, a, type, b, c, option, readFrom};
    return true;
}

bool aObject::SetActDraCur(std::int32_t hotX, std::int32_t hotY, std::int32_t a, std::int32_t type,
                           std::int32_t b, std::int32_t c, std::int32_t option, std::uint8_t readFrom) {
    activeDrag_ = {hotX, hotY, a, type, b, c, option, readFrom};
    return true;
}

// An animation set earlier is destroyed by the move, and passing null removes it. Its presence
// decides whether LoadSave handles one more record, so it must be the same when saving and when
// loading.
void aObject::SetBagAnimation(std::unique_ptr<aAnimationImage> animation) { bagAnimation_ = std::move(animation); }

// Mode 1 reads; every other value writes. The first failure ends the call, and parts handled
// before it keep what they have already loaded.
bool aObject::LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t passThrough) {
    if (!fp) {
        ErrorLog.Error(10000, "aObject::LoadSave -> fp == NULL");
        return false;
    }
    if (mode == 1) {
        std::uint8_t record[kDescriptorBytes];
        // All 116 bytes are fetched into a local buffer before any descriptor is touched, so a
        // short read cannot leave some of the four new and others old.
        if (!fp->Read(record, kDescriptorBytes)) {
            ErrorLog.Error(10000, "aObject::LoadSave -> Reading error");
            return false;
        }
        ByteReader r(record);
        // The order here must match the writing loop below. With 29 bytes each, the descriptors
        // start at offsets 0, 29, 58 and 87.
        for (aCursorDescriptor* d : {&passiveHand_, &activeHand_, &passiveDrag_, &activeDrag_}) ReadDescriptor(r, *d);
    } else {
        ByteWriter w;
        for (const aCursorDescriptor* d : {&passiveHand_, &activeHand_, &passiveDrag_, &activeDrag_})
            WriteDescriptor(w, *d);
        if (!fp->Write(w.Data().data(), kDescriptorBytes)) {
            ErrorLog.Error(10000, "aObject::LoadSave -> Writing error");
            return false;
        }
    }
    // Neither the number of accessibilities nor their ids go into the file. The loop trusts the
    // count in memory, and one element more or fewer than at saving time would shift everything
    // read afterwards.
    for (std::int32_t i = 0; i < accesibilities_.count; ++i) {
        aAccesibility* a = GetAccesibility(i);
        if (a && !a->LoadSave(fp, mode)) {
            ErrorLog.ErrorLong(10000, "aObject::LoadSave -> Accesibility -> ", i);
            return false;
        }
    }
    for (std::int32_t i = 0; i < presentations_.count; ++i) {
        aObjectPresentation* p = GetPresentation(i);
        if (p && !p->LoadSave(fp, mode, passThrough)) {
            ErrorLog.ErrorLong(10000, "aObject::LoadSave -> Object Presentation -> ", i);
            return false;
        }
    }
    if (bagAnimation_ && !bagAnimation_->LoadSave(fp, mode, plat::TickCount())) {
        ErrorLog.Error(10000, "aObject::LoadSave -> Bag Animation ");
        return false;
    }
    return true;
}
