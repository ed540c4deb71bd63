/*
 * Keeps one flat close-up screen: it loads pictures when they are needed, steps the animations,
 * draws a frame and passes input on to visual objects. Background, exits, ambient sounds and
 * visual objects are owned here, while accessibilities, images, presentations and texts are plain
 * pointers to elements owned elsewhere, so ForgetObject has to run before their object is deleted.
 * Alloc and Update both load pictures and share the marks for those that failed, which stop
 * further tries until ForgetLoadFailures clears them, directly or through DeAlloc. Update draws
 * the background, then the images in their sorted list, then texts, then visual objects. LoadSave
 * walks the owned elements in a fixed order and ends with the close-up's own record.
 */
#include "world/model/aPuzzle.h"

#include <algorithm>
#include <new>
#include <string>

#include "engine/animation/aAnimationImage.h"
#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIo.h"
#include "engine/sound/aSoundItem.h"
#include "engine/video/aText.h"
#include "engine/video/aVideoDevice.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Platform.h"
#include "world/model/ModelServices.h"
#include "world/model/ForgetObject.h"
#include "world/model/aAmbientSounds.h"
#include "world/model/aAccesibility.h"
#include "world/model/aMovability.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aVisualObject.h"

aPuzzle::aPuzzle(std::int32_t id) : id_(id) {}

// Deletes the owned elements and leaves the pointers in the other lists alone; freeing those here
// as well would delete them a second time when their owners go.
aPuzzle::~aPuzzle() {
    background_.reset();
    movabilities_.DeleteAll<aMovability>();
    ambientSounds_.DeleteAll<aSoundItem>();
    visualObjects_.DeleteAll<aVisualObject>();
}

bool aPuzzle::SetBgrImg(const char* name, std::int32_t x, std::int32_t y, std::uint8_t active,
                        std::uint8_t loadFrom) {
    // The old background goes first, so a failure further down leaves the close-up with none
    // instead of with the previous picture. The mark is cleared too, because it belonged to the
    // old file.
    background_.reset();
    backgroundFailed_ = 0;
    const auto readFrom = static_cast<std::uint8_t>(ModelSpaceReadSource());
    // Such a background would have no file to load from, frame after frame.
    if (!aImageHandle::HasPath(loadFrom, readFrom)) {
        ErrorLog.Error2Int(10000, "aPuzzle::SetBgrImg -> Wrong LoadFrom or ReadFrom", loadFrom, readFrom);
        return false;
    }
    background_.reset(new (std::nothrow) aImageHandle(name, x, y, active, 1, 0, 0, ModelSpaceId(), loadFrom, 4,
                                                      readFrom));
    if (!background_) {
        ErrorLog.Error(10000, "aPuzzle::SetBgrImg -> bgrImg == NULL");
        return false;
    }
    // Drawn whole every frame and never written after its load.
    background_->KeepScreenCopy(true);
    return true;
}

// Needs a background to be set; both callers test that first. The failure mark is set whether or
// not a line is logged, so a failed try in Alloc also stops the one in Update, and the other way
// round.
bool aPuzzle::LoadBackground(bool logFailure) {
    std::string path;
    std::uint8_t loadFrom = 0;
    if (background_->LoadPixels(path, loadFrom)) return true;
    backgroundFailed_ = 1;
    if (logFailure) ErrorLog.ErrorString(10000, "aPuzzle::Alloc -> Can not load image -> ", path.c_str());
    return false;
}

void aPuzzle::ForgetLoadFailures() {
    backgroundFailed_ = 0;
    failedImages_.clear();
    failedVisuals_.clear();
    for (std::int32_t i = 0; i < texts_.count; ++i)
        if (aText* t = texts_.Get<aText>(i)) t->ForgetMissingFont();
    for (std::int32_t i = 0; i < visualObjects_.count; ++i)
        if (aVisualObject* v = visualObjects_.Get<aVisualObject>(i)) v->ForgetDrawFailures();
}

bool aPuzzle::Alloc() {
    if (background_ && background_->GetActive() && !background_->IsCreated() && !backgroundFailed_)
        LoadBackground(true);
    for (std::int32_t i = 0; i < images_.count; ++i) {
        aImageHandle* image = images_.Get<aImageHandle>(i);
        // Frames of animations are not loaded here; this pass is for still pictures that are
        // active and have no pixels yet.
        if (!image || image->IsCreated() || !image->GetActive() || image->GetKind() != aImageHandle::kStill)
            continue;
        // A picture of a hidden presentation is skipped without being marked as failed, so it is
        // loaded on a later call once the presentation is shown.
        aObjectPresentation* p = image->GetObjectPre();
        if (!p || !p->IsShown()) continue;
        if (std::find(failedImages_.begin(), failedImages_.end(), image) != failedImages_.end()) continue;
        std::string path;
        std::uint8_t loadFrom = 0;
        if (image->LoadPixels(path, loadFrom)) continue;
        failedImages_.push_back(image);
        const std::int32_t space = image->GetSpaceId();
        ErrorLog.ErrorString(space, "aPuzzle::Alloc -> Can not load image -> ", path.c_str());
        ErrorLog.Error2Int(space, "aPuzzle::Alloc -> Can not load image ReadFrom LoadFrom -> ", image->GetReadFrom(),
                           loadFrom);
    }
    // One that failed is switched off and left until the next activation,
    // as the pictures are: each try reads and logs again.
    for (std::int32_t i = 0; i < visualObjects_.count; ++i) {
        aVisualObject* v = visualObjects_.Get<aVisualObject>(i);
        if (!v || std::find(failedVisuals_.begin(), failedVisuals_.end(), v) != failedVisuals_.end()) continue;
        if (!v->Alloc()) {
            ErrorLog.ErrorLong(0, "aPuzzle::Alloc -> can not Alloc aVisualObject -> ", i);
            v->on = 0;
            failedVisuals_.push_back(v);
        }
    }
    // The result is true even when something failed: failures are logged and remembered here, not
    // passed on to the caller.
    return true;
}

// Frees pixels but keeps the elements listed, so a later Alloc can load them again. The failure
// marks are cleared as well, which gives files that failed a new try. A still picture drops its
// own pixels, while the frames of an animation are freed through the animation behind the image.
bool aPuzzle::DeAlloc() {
    ForgetLoadFailures();
    if (background_ && background_->IsCreated()) background_->Destroy();
    for (std::int32_t i = 0; i < images_.count; ++i) {
        aImageHandle* image = images_.Get<aImageHandle>(i);
        if (!image || !image->IsCreated()) continue;
        if (image->GetKind() == aImageHandle::kStill)
            image->Destroy();
        else if (aAnimationImage* a = image->GetAnimation())
            a->DeAlloc();
        else
            ErrorLog.ErrorString(10000, "aPuzzle::DeAlloc(VOID) -> Something wrong with ani in aImageHandle",
                                 image->GetNameID());
    }
    for (std::int32_t i = 0; i < visualObjects_.count; ++i)
        if (aVisualObject* v = visualObjects_.Get<aVisualObject>(i)) v->DeAlloc();
    return true;
}

void aPuzzle::Update() { Update(GetAppVideoDevice()); }

// With a null device the background and still pictures are still loaded and the animations still
// stepped; just the drawing of those pictures is left out. What is drawn later lies over what was
// drawn before, so the order of the blocks below is the order of the layers.
bool aPuzzle::Update(aVideoDevice* vd) {
    // A background that could not be read waits for the next Alloc: the
    // readers would log every frame otherwise.
    if (background_ && background_->GetActive() && !backgroundFailed_ && LoadBackground(false) && vd)
        vd->Update(background_.get(), background_->GetX(), background_->GetY(), 1);

    // One time is taken for the whole frame, so the presentations step by the same clock. A set
    // hold stops the stepping, but the images below are drawn all the same.
    const std::uint32_t now = plat::TickCount();
    if (!hold_) {
        for (std::int32_t i = 0; i < animatedPresentations_.count; ++i)
            if (auto* p = animatedPresentations_.Get<aObjectPresentation>(i)) p->StepAnimations(now);
    }

    for (std::int32_t i = 0; i < images_.count; ++i) {
        aImageHandle* image = images_.Get<aImageHandle>(i);
        if (!image) continue;
        aObjectPresentation* p = image->GetObjectPre();
        if (!p) continue;
        // The kind decides which way the image is handled: a still picture is drawn from its own
        // pixels, anything else must have an animation behind it or an error is logged.
        const bool still = image->GetKind() == aImageHandle::kStill;
        aAnimationImage* animation = image->GetAnimation();
        if (!p->IsShown()) {
            if (still) continue;
            // The counterpart of freeing after show for play-once
            // animations: their frames go once they have stopped.
            if (!animation)
                ErrorLog.ErrorString(10000, "aPuzzle::Update -> Something wrong with ANI in aImageHandle 1 -> ",
                                     image->GetNameID());
            else if (animation->GetStopAtCycleEnd() && !animation->IsPlaying())
                animation->DeAlloc();
            continue;
        }
        // Tested after the hidden case above, so the frames of a stopped play-once animation are
        // freed even if its image is inactive.
        if (!image->GetActive()) continue;
        if (still) {
            // A picture that could not be read waits for the close-up's next
            // activation, as in Alloc: its readers would log every frame.
            if (std::find(failedImages_.begin(), failedImages_.end(), image) != failedImages_.end()) continue;
            std::string path;
            std::uint8_t loadFrom = 0;
            // A failure here goes into the same list that Alloc searches, so neither of them tries
            // the picture again before the marks are cleared.
            if (!image->LoadPixels(path, loadFrom)) {
                failedImages_.push_back(image);
                continue;
            }
            if (vd) vd->Update(image, image->GetX(), image->GetY(), image->GetLoadOption());
        } else if (animation) {
            // The animation draws itself without the device passed in, so a null vd does not skip
            // it.
            animation->Display();
        } else {
            ErrorLog.ErrorString(10000,
                                 "aPuzzle::Update(aVideoDevice *vd) -> Something wrong with ani in aImageHandle -> ",
                                 image->GetNameID());
        }
    }

    for (std::int32_t i = 0; i < texts_.count; ++i)
        if (const aText* t = texts_.Get<aText>(i)) DrawTextOnScreen(t);
    for (std::int32_t i = 0; i < visualObjects_.count; ++i)
        if (aVisualObject* v = visualObjects_.Get<aVisualObject>(i)) v->Draw();
    return true;
}

void aPuzzle::addAccesibility(aAccesibility* accesibility) {
    if (!accesibility) {
        ErrorLog.Error(10000, "aPuzzle::addAccesibility -> pa == NULL");
        return;
    }
    accesibilities_.Add(accesibility);
}

// Takes over ownership: the destructor deletes what is listed here. There is no test for
// duplicates, so an exit must be added once.
void aPuzzle::addMovability(aMovability* movability) {
    if (!movability) {
        ErrorLog.Error(10000, "aPuzzle::addMovability -> pm == NULL");
        return;
    }
    movabilities_.Add(movability);
}

// Inserts before the first image of a higher order, which keeps the list sorted and equal orders
// in the sequence they were added. With orders 1, 5, 5, 9 a new 5 goes to index 3, before the 9,
// and is drawn over the other two. The order is read at this moment; changing it later does not
// move the image.
bool aPuzzle::AddPreImg(aImageHandle* image) {
    if (!image) {
        ErrorLog.Error(10000, "aPuzzle::AddPreImg -> ip == NULL");
        return false;
    }
    const std::int32_t order = image->GetOrder();
    for (std::int32_t i = 0; i < images_.count; ++i) {
        const aImageHandle* other = images_.Get<aImageHandle>(i);
        if (other && other->GetOrder() > order) {
            images_.InsertAt(image, i);
            return true;
        }
    }
    images_.Add(image);
    return true;
}

// A presentation may put several animations on one close-up, but StepAnimations steps them
// together. Listing it twice would step them twice a frame, so a repeat counts as success and adds
// nothing.
bool aPuzzle::AddPreAni(aObjectPresentation* presentation) {
    if (!presentation) {
        ErrorLog.Error(10000, "aPuzzle::AddPreAni -> prPo == NULL");
        return false;
    }
    for (std::int32_t i = 0; i < animatedPresentations_.count; ++i)
        if (animatedPresentations_.Get(i) == presentation) return true;
    animatedPresentations_.Add(presentation);
    return true;
}

bool aPuzzle::AddPreTxt(aText* text) {
    if (!text) {
        ErrorLog.Error(10000, "aPuzzle:AddPreTxt -> txtPre == NULL or tp == NULL");
        return false;
    }
    texts_.Add(text);
    return true;
}

// The shared helper gets 0 after the id here, where aRotation passes 1. The log lines are static,
// so they stay valid after the call.
bool aPuzzle::AddAmbientSound(std::uint32_t soundId, std::int32_t volume, std::int32_t pan, std::uint8_t enabled,
                              std::uint32_t continueMode, std::uint32_t leaveMode, std::int32_t fadeFrames) {
    static const aAmbientSoundLines lines = {"aPuzzle::AddAmbientSound -> sp == NULL",
                                             "aPuzzle::AddAmbientSound -> Init failed -> "};
    return AddAmbientSoundItem(ambientSounds_, static_cast<std::uint32_t>(id_), 0, lines, soundId, volume, pan,
                               enabled, continueMode, leaveMode, fadeFrames);
}

// Stores whatever mode is given, but calls into the model just for the two known ones. LoadSave
// sets the fields directly, so those calls are not made when a save is read.
void aPuzzle::SetMode(std::uint32_t mode, std::uint32_t modeObject) {
    mode_ = mode;
    modeObject_ = modeObject;
    if (mode == kFree) {
        ModelUnfreezeRot();
    } else if (mode == kRestricted) {
        ModelFreezeRot();
        ModelReleaseBag();
    }
}

// The helpers take the object's entries out of the lists that this close-up does not own. Visual
// objects stay listed and are asked to let go of the object themselves.
void aPuzzle::ForgetObject(const aObject* object) {
    ForgetAccesibilities(accesibilities_, object);
    ForgetImages(images_, object);
    ForgetPresentations(animatedPresentations_, object);
    ForgetTexts(texts_, object);
    for (std::int32_t i = 0; i < visualObjects_.count; ++i)
        if (aVisualObject* v = visualObjects_.Get<aVisualObject>(i)) v->ForgetObject(object);
}

// Switching off does nothing here: with on at 0 the sounds are left as they are.
bool aPuzzle::SwitchAmbientSounds(std::uint8_t on) {
    if (on) PlayOrStopAmbientSounds(ambientSounds_);
    return true;
}

bool aPuzzle::HasVisualObject(std::uint32_t id) const { return GetVisualObject(id) != nullptr; }

// The first match is enough, since AddVisualObject refuses a second object with an id already
// listed.
aVisualObject* aPuzzle::GetVisualObject(std::uint32_t id) const {
    for (std::int32_t i = 0; i < visualObjects_.count; ++i) {
        aVisualObject* v = visualObjects_.Get<aVisualObject>(i);
        if (v && v->id == id) return v;
    }
    return nullptr;
}

bool aPuzzle::AddVisualObject(aVisualObject* object) {
    if (!object || HasVisualObject(object->id)) return false;
    visualObjects_.Add(object);
    return true;
}

// Stops at the first non-zero answer, so later objects do not get the event. Answers of 0, 7 and 3
// would return 7 without asking the third. The same list order is used for drawing, so the object
// drawn lowest is asked first.
template <class Ask>
std::uint32_t aPuzzle::FirstAnswer(Ask ask) {
    for (std::int32_t i = 0; i < visualObjects_.count; ++i)
        if (aVisualObject* v = visualObjects_.Get<aVisualObject>(i))
            if (std::uint32_t r = ask(*v)) return r;
    return 0;
}

std::uint32_t aPuzzle::VisualObjectsMouseLeftEvent(std::int32_t x, std::int32_t y) {
    return FirstAnswer([&](aVisualObject& v) { return v.MouseLeftEvent(x, y); });
}

std::uint32_t aPuzzle::VisualObjectsMouseMoveEvent(std::int32_t x, std::int32_t y) {
    return FirstAnswer([&](aVisualObject& v) { return v.MouseMoveEvent(x, y); });
}

std::uint32_t aPuzzle::VisualObjectsMouseLeftDownEvent(std::int32_t x, std::int32_t y) {
    return FirstAnswer([&](aVisualObject& v) { return v.MouseLeftDownEvent(x, y); });
}

std::uint32_t aPuzzle::VisualObjectsKeyEvent(std::int32_t key) {
    return FirstAnswer([&](aVisualObject& v) { return v.KeyEvent(key); });
}

// Mode 1 reads and other values write. The elements are walked in the same order both ways and no
// count is stored here, so loading needs the same background, exits, sounds and visual objects as
// saving did; otherwise the records after the difference are read from the wrong place.
bool aPuzzle::LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t passThrough) {
    if (!fp) return false;
    if (background_ && !background_->LoadSave(fp, mode)) return false;
    for (std::int32_t i = 0; i < movabilities_.count; ++i)
        if (aMovability* m = movabilities_.Get<aMovability>(i); m && !m->LoadSave(fp, mode)) return false;
    for (std::int32_t i = 0; i < ambientSounds_.count; ++i)
        if (aSoundItem* s = ambientSounds_.Get<aSoundItem>(i); s && !s->LoadSave(fp, mode)) return false;
    for (std::int32_t i = 0; i < visualObjects_.count; ++i)
        if (aVisualObject* v = visualObjects_.Get<aVisualObject>(i); v && !v->LoadSave(fp, mode, passThrough))
            return false;
    if (mode == 1) {
        // The record is 9 bytes: 4 for the mode, 1 for hold and 4 for the mode object. A new field
        // would have to be added to the reader, the writer and kRecordSize together.
        std::uint8_t record[kRecordSize];
        if (!fp->Read(record, kRecordSize)) {
            ErrorLog.Error(10000, "aPuzzle::LoadSave -> Reading error");
            return false;
        }
        ByteReader r(record);
        r.U32(mode_);
        r.U8(hold_);
        r.U32(modeObject_);
        return true;
    }
    ByteWriter w;
    w.U32(mode_);
    w.U8(hold_);
    w.U32(modeObject_);
    if (!fp->Write(w.Data().data(), kRecordSize)) {
        ErrorLog.Error(10000, "aPuzzle::LoadSave -> Writing error");
        return false;
    }
    return true;
}
