/*
 * Groups the pictures, animations and texts that appear and disappear together, on puzzles and on
 * the levels of rotations. The add methods create an element, tell it which presentation it
 * belongs to where that applies, store it and then register it with the puzzle or rotation. Show
 * and Hide flip one flag, start or stop the animations and switch the rotation levels. Puzzle
 * elements are owned here, but level animations belong to the rotation and are held as plain
 * pointers. Each kind has its own list, and an element's position in that list is the index later
 * calls use and the order in which it is saved.
 */
#include "world/model/aObjectPresentation.h"

#include <new>

#include "engine/animation/aAnimationImage.h"
#include "engine/animation/aImageHandle.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIo.h"
#include "platform/Platform.h"
#include "world/model/ModelServices.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"

// Keeps a plain pointer back to the object; the object owns the presentation, not the other way
// round.
aObjectPresentation::aObjectPresentation(aObject* object) : object_(object) {}

aObjectPresentation::~aObjectPresentation() {
    // The nodes own the level animations; the texts, animations and images
    // are this presentation's.
    rotationAnimations_.clear();
    layers_.clear();
    rotationTexts_.clear();
    puzzleTexts_.clear();
    puzzleAnimations_.clear();
    images_.clear();
    object_ = nullptr;
}

// The four getters return null for a bad index and log nothing, so they suit probing. The range
// check comes before the cast to size_t, since a negative number would turn into a huge unsigned
// one.
aImageHandle* aObjectPresentation::GetImage(std::int32_t index) const {
    return InRange(index, images_.size()) ? images_[static_cast<std::size_t>(index)].image.get() : nullptr;
}

aAnimationImage* aObjectPresentation::GetPuzzleAnimation(std::int32_t index) const {
    return InRange(index, puzzleAnimations_.size())
               ? puzzleAnimations_[static_cast<std::size_t>(index)].animation.get()
               : nullptr;
}

// The pointer returned is the rotation's property and must not be deleted by the caller.
aAnimation* aObjectPresentation::GetRotationAnimation(std::int32_t index) const {
    return InRange(index, rotationAnimations_.size())
               ? rotationAnimations_[static_cast<std::size_t>(index)].animation
               : nullptr;
}

aText* aObjectPresentation::GetText(std::int32_t index) const {
    return InRange(index, puzzleTexts_.size()) ? puzzleTexts_[static_cast<std::size_t>(index)].text.get() : nullptr;
}

bool aObjectPresentation::addImageToPuzzle(aPuzzle* puzzle, const char* name, std::int32_t x, std::int32_t y,
                                           std::uint8_t active, std::uint8_t drawMode, std::int32_t order,
                                           std::uint8_t flag, std::uint8_t loadFrom) {
    // Read once, so that the path check and the handle created below work with the same source.
    const auto readFrom = static_cast<std::uint8_t>(ModelReadSource());
    // Such a handle would have no file to load from, frame after frame.
    if (!aImageHandle::HasPath(loadFrom, readFrom)) {
        ErrorLog.Error2Int(10000, "aObjectPresentation::addImageToPuzzle -> Wrong LoadFrom or ReadFrom", loadFrom,
                           readFrom);
        return false;
    }
    std::unique_ptr<aImageHandle> handle(new (std::nothrow) aImageHandle(
        name, x, y, active, drawMode, order, flag, ModelSpaceId(), loadFrom, 4, readFrom));
    if (!handle) {
        ErrorLog.Error(10000, "aObjectPresentation::addImageToPuzzle ih == NULL");
        return false;
    }
    // The handle learns its presentation before the puzzle gets to see it.
    handle->SetObjectPre(this);
    // The plain pointer is taken first because the move empties the unique_ptr. It remains valid
    // after the list grows, as only the owning pointer is moved and the handle itself stays where
    // it is.
    aImageHandle* raw = handle.get();
    // The puzzle is remembered even when it is null; in that case the image belongs to the
    // presentation without being registered anywhere.
    images_.push_back({std::move(handle), puzzle});
    if (puzzle) puzzle->AddPreImg(raw);
    return true;
}

bool aObjectPresentation::addAnimationToPuzzle(aPuzzle* puzzle, const char* name, std::int32_t format,
                                               std::int32_t x, std::int32_t y, std::uint8_t drawMode,
                                               std::int32_t order, std::int32_t frameCount, float framesPerSecond,
                                               std::uint32_t playFlags, std::uint8_t loadFrom) {
    std::unique_ptr<aAnimationImage> animation(new (std::nothrow) aAnimationImage());
    if (!animation) {
        ErrorLog.Error(10000, "aObjectPresentation::addAnimationToPuzzle pa == NULL");
        return false;
    }
    // Init has to succeed before anything is stored or registered. On failure the unique_ptr frees
    // the animation, and no index is used up.
    if (!animation->Init(name, format, x, y, 0, drawMode, frameCount, framesPerSecond, 1, playFlags, 0,
                         static_cast<std::uint32_t>(order), loadFrom, ModelReadSource())) {
        ErrorLog.ErrorString(10000, "aObjectPresentation::addAnimationToPuzzle can not Init Animation",
                             name ? name : "");
        return false;
    }
    // Each frame is an image handle of its own and needs the link to this presentation, just as a
    // still image gets it in addImageToPuzzle.
    for (std::int32_t i = 0; i < animation->FrameHandles(); ++i)
        if (aImageHandle* frame = animation->GetFrame(i)) frame->SetObjectPre(this);
    if (!(playFlags & aAnimation::kStopAtCycleEnd)) {
        // A looping animation goes on from its frame when shown again and
        // keeps only the frame it shows.
        animation->SetRewindOnStart(0);
        animation->SetFreeAfterShow();
    }
    aAnimationImage* raw = animation.get();
    puzzleAnimations_.push_back({std::move(animation), puzzle});
    if (puzzle) {
        // The puzzle receives two registrations: the start frame as an image, and this
        // presentation as something that has animations. The start frame may be missing, in which
        // case only the second one happens. The presentation is passed once for every animation
        // added, so two animations on one puzzle pass the same pointer twice.
        if (aImageHandle* start = raw->GetFrame(raw->GetStartFrame())) puzzle->AddPreImg(start);
        puzzle->AddPreAni(this);
    }
    return true;
}

// Only notes the pair; the level's state is not touched until Show or Hide. A null rotation is
// accepted, and those two methods skip it.
bool aObjectPresentation::addImageToRotation(aRotation* rotation, std::int32_t layer) {
    layers_.push_back({layer, rotation});
    return true;
}

bool aObjectPresentation::addAnimationToRotation(aRotation* rotation, std::int32_t layer, std::int32_t frameCount,
                                                 float framesPerSecond, std::uint32_t playFlags) {
    // The rotation creates the animation and keeps it. A null rotation and a refusal by AddPreAni
    // take the same error path, so each stored entry has a usable animation pointer, which the
    // loops elsewhere use without a check.
    aAnimation* animation =
        rotation ? rotation->AddPreAni(this, layer, "", frameCount, framesPerSecond, playFlags) : nullptr;
    if (!animation) {
        ErrorLog.Error(10000, "aObjectPresentation::addAnimationToRotation ap == NULL");
        return false;
    }
    // Looping animations continue from their current frame here too, but the release of frames
    // after showing is requested only for puzzle animations.
    if (!(playFlags & aAnimation::kStopAtCycleEnd)) animation->SetRewindOnStart(0);
    rotationAnimations_.push_back({layer, rotation, animation});
    return true;
}

// Images and texts get no call of their own here; for them only the flag changes. Animations are
// started before their levels are switched on.
bool aObjectPresentation::Show() {
    shown_ = 1;
    // One tick value for all, so animations that belong together start at the same time instead of
    // drifting apart by the time the loops take.
    const std::uint32_t now = plat::TickCount();
    for (PuzzleAnimation& a : puzzleAnimations_) a.animation->Start(now);
    for (RotationAnimation& a : rotationAnimations_) a.animation->Start(now);
    for (RotationLayer& l : layers_)
        if (l.rotation) l.rotation->SetLevelState(l.layer, 1);
    for (RotationAnimation& a : rotationAnimations_)
        if (a.rotation) a.rotation->SetLevelState(a.layer, 1);
    return true;
}

// Reverses Show: level state 0 instead of 1, and Stop instead of Start. Nothing is freed, so a
// later Show can follow directly.
bool aObjectPresentation::Hide() {
    shown_ = 0;
    for (PuzzleAnimation& a : puzzleAnimations_) a.animation->Stop();
    for (RotationAnimation& a : rotationAnimations_) a.animation->Stop();
    for (RotationLayer& l : layers_)
        if (l.rotation) l.rotation->SetLevelState(l.layer, 0);
    for (RotationAnimation& a : rotationAnimations_)
        if (a.rotation) a.rotation->SetLevelState(a.layer, 0);
    return true;
}

bool aObjectPresentation::HideWithDeallocPuzzle() {
    // Comes first so that the animations are stopped before their pictures are released.
    Hide();
    // Frees the picture data but keeps the handles in the list, so indices and puzzle
    // registrations stay as they were. Handles that were not created have nothing to release. A
    // still image is destroyed directly; any other kind goes through the animation it refers to,
    // and one without an animation is logged while the loop carries on.
    for (PuzzleImage& i : images_) {
        aImageHandle& image = *i.image;
        if (!image.IsCreated()) continue;
        if (image.GetKind() == aImageHandle::kStill) {
            image.Destroy();
        } else if (aAnimationImage* animation = image.GetAnimation()) {
            animation->DeAlloc();
        } else {
            ErrorLog.ErrorString(10000,
                                 "aObjectPresentation::HideWithDeallocPuzzle() -> Something wrong with ani in "
                                 "aImageHandle",
                                 image.GetNameID());
        }
    }
    // Only puzzle animations are released. Those on rotation levels have been stopped by Hide and
    // keep their data, in line with the method's name.
    for (PuzzleAnimation& a : puzzleAnimations_) a.animation->DeAlloc();
    return true;
}

// There is no index: all images of the presentation go to the same point. With images at (10, 10)
// and (50, 10), a call with (30, 40) puts both at (30, 40), so separate offsets are lost.
bool aObjectPresentation::SetImgCooOnPuz(std::int32_t x, std::int32_t y) {
    for (PuzzleImage& i : images_) {
        i.image->SetX(x);
        i.image->SetY(y);
    }
    return true;
}

// Reading does take an index, unlike setting. A bad index gives -1 after a log line; an image
// could also have that coordinate, so -1 alone is no proof of an error.
std::int32_t aObjectPresentation::GetImgCooOnPuzX(std::int32_t index) {
    if (!InRange(index, images_.size())) {
        ErrorLog.ErrorLong(10000, "aObjectPresentation::GetImgCooOnPuzX -> Image number is to big -> ", index);
        return -1;
    }
    return images_[static_cast<std::size_t>(index)].image->GetX();
}

std::int32_t aObjectPresentation::GetImgCooOnPuzY(std::int32_t index) {
    if (!InRange(index, images_.size())) {
        ErrorLog.ErrorLong(10000, "aObjectPresentation::GetImgCooOnPuzY -> Image number is to big -> ", index);
        return -1;
    }
    return images_[static_cast<std::size_t>(index)].image->GetY();
}

// The same frame number goes to every animation, whatever its length; no range is checked at this
// level.
bool aObjectPresentation::SetActFra(std::int32_t frame) {
    for (PuzzleAnimation& a : puzzleAnimations_) a.animation->SetActiveFrame(frame);
    for (RotationAnimation& a : rotationAnimations_) a.animation->SetActiveFrame(frame);
    return true;
}

// Moves puzzle animations only, all to one point. Animations on a rotation have no position here,
// just a level.
bool aObjectPresentation::SetAniCooOnPuz(std::int32_t x, std::int32_t y) {
    for (PuzzleAnimation& a : puzzleAnimations_) a.animation->SetPosition(x, y);
    return true;
}

bool aObjectPresentation::PauAni() {
    for (PuzzleAnimation& a : puzzleAnimations_) a.animation->SetPaused(1);
    for (RotationAnimation& a : rotationAnimations_) a.animation->SetPaused(1);
    return true;
}

bool aObjectPresentation::UnPauAni() {
    for (PuzzleAnimation& a : puzzleAnimations_) a.animation->SetPaused(0);
    for (RotationAnimation& a : rotationAnimations_) a.animation->SetPaused(0);
    return true;
}

// A pause with a given length, counted for all animations from one shared tick. PauAni, in
// contrast, sets a plain paused state that UnPauAni clears.
bool aObjectPresentation::PauTimAni(std::uint32_t duration) {
    const std::uint32_t now = plat::TickCount();
    for (PuzzleAnimation& a : puzzleAnimations_) a.animation->Pause(now, duration);
    for (RotationAnimation& a : rotationAnimations_) a.animation->Pause(now, duration);
    return true;
}

// The index counts puzzle animations only. Index 0 here and index 0 in ObjPreSetAniIdeOnRot name
// different animations when the presentation has both kinds.
bool aObjectPresentation::ObjPreSetAniIdeOnPuz(std::int32_t index, std::uint32_t id) {
    if (!InRange(index, puzzleAnimations_.size())) {
        ErrorLog.ErrorLong(static_cast<std::int32_t>(id),
                           "aObjectPresentation::ObjPreSetAniIdeOnPuz -> Animation number is too big -> ", index);
        return false;
    }
    puzzleAnimations_[static_cast<std::size_t>(index)].animation->SetID(id);
    return true;
}

bool aObjectPresentation::ObjPreSetAniIdeOnRot(std::int32_t index, std::uint32_t id) {
    if (!InRange(index, rotationAnimations_.size())) {
        ErrorLog.ErrorLong(static_cast<std::int32_t>(id),
                           "aObjectPresentation::ObjPreSetAniIdeOnRot -> Animation number is too big -> ", index);
        return false;
    }
    rotationAnimations_[static_cast<std::size_t>(index)].animation->SetID(id);
    return true;
}

bool aObjectPresentation::ObjPreAddTxtToPuz(aPuzzle* puzzle, const char* text, std::int32_t x, std::int32_t y,
                                            std::uint32_t fontId, std::int32_t red, std::int32_t green,
                                            std::int32_t blue, std::int32_t bgRed, std::int32_t bgGreen,
                                            std::int32_t bgBlue) {
    std::unique_ptr<aText> t(new (std::nothrow) aText());
    if (!t) {
        ErrorLog.ErrorString(10000, "aObjectPresentation::ObjPreAddTxtToPuz tp == NULL -> ", text ? text : "");
        return false;
    }
    // A text whose Init fails is dropped before it gets an index or reaches the puzzle, so the
    // numbers of later texts depend on the successful calls alone.
    if (!t->Init(text, x, y, fontId, red, green, blue, bgRed, bgGreen, bgBlue)) {
        ErrorLog.ErrorString(10000, "aObjectPresentation::ObjPreAddTxtToPuz -> Init text FAILED -> ",
                             text ? text : "");
        return false;
    }
    t->SetObjectPre(this);
    aText* raw = t.get();
    puzzleTexts_.push_back({std::move(t), puzzle});
    if (puzzle) puzzle->AddPreTxt(raw);
    return true;
}

bool aObjectPresentation::ObjPreSetTxtToPuz(std::int32_t index, const char* text) {
    if (!InRange(index, puzzleTexts_.size())) {
        ErrorLog.ErrorLong(10000, "aObjectPresentation::ObjPreSetTxtToPuz -> Text ID is too big -> ", index);
        return false;
    }
    return puzzleTexts_[static_cast<std::size_t>(index)].text->SetText(text);
}

bool aObjectPresentation::ObjPreSetCooToPuz(std::int32_t index, std::int32_t x, std::int32_t y) {
    if (!InRange(index, puzzleTexts_.size())) {
        ErrorLog.ErrorLong(10000, "aObjectPresentation::ObjPreSetCooToPuz -> Text ID is too big -> ", index);
        return false;
    }
    return puzzleTexts_[static_cast<std::size_t>(index)].text->SetPosition(x, y);
}

// A bad index yields width 0, not the -1 of the coordinate getters, so a layout sum that includes
// it is not pulled below its real value.
std::int32_t aObjectPresentation::ObjPreGetTxtWid(std::int32_t index) {
    if (!InRange(index, puzzleTexts_.size())) {
        ErrorLog.ErrorLong(10000, "aObjectPresentation::ObjPreGetTxtWid -> Text ID is too big -> ", index);
        return 0;
    }
    return puzzleTexts_[static_cast<std::size_t>(index)].text->Width();
}

// The caller supplies the time, so several presentations can be advanced by the same tick. The
// shown flag is not tested here; starting and stopping is left to Show and Hide.
void aObjectPresentation::StepAnimations(std::uint32_t now) {
    for (PuzzleAnimation& a : puzzleAnimations_) a.animation->Step(now);
    for (RotationAnimation& a : rotationAnimations_) a.animation->Step(now);
}

// Goes through images, puzzle animations, puzzle texts, rotation texts and finally the shown byte.
// With two images, one animation and one text, the file holds image 0, image 1, animation 0, text
// 0 and then the byte. No counts are stored, so the lists must match those at saving time. Level
// animations and layers have no record here. The unnamed last parameter is not used.
bool aObjectPresentation::LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t) {
    if (!fp) {
        ErrorLog.Error(10000, "aObjectPresentation::LoadSave -> fp == NULL");
        return false;
    }
    for (std::size_t i = 0; i < images_.size(); ++i) {
        if (!images_[i].image->LoadSave(fp, mode)) {
            ErrorLog.ErrorLong(10000, "aObjectPresentation::LoadSave -> imgPuz -> ", static_cast<std::int32_t>(i));
            return false;
        }
    }
    // Taken once and given to all puzzle animations, which keeps their timing relative to one
    // another consistent.
    const std::uint32_t now = plat::TickCount();
    for (std::size_t i = 0; i < puzzleAnimations_.size(); ++i) {
        if (!puzzleAnimations_[i].animation->LoadSave(fp, mode, now)) {
            ErrorLog.ErrorLong(10000, "aObjectPresentation::LoadSave -> aniPuz -> ", static_cast<std::int32_t>(i));
            return false;
        }
    }
    for (std::size_t i = 0; i < puzzleTexts_.size(); ++i) {
        if (!puzzleTexts_[i].text->LoadSave(fp, mode)) {
            ErrorLog.ErrorLong(10000, "aObjectPresentation::LoadSave -> txtPuz -> ", static_cast<std::int32_t>(i));
            return false;
        }
    }
    for (std::size_t i = 0; i < rotationTexts_.size(); ++i) {
        if (!rotationTexts_[i].text->LoadSave(fp, mode)) {
            ErrorLog.ErrorLong(10000, "aObjectPresentation::LoadSave -> txtRot -> ", static_cast<std::int32_t>(i));
            return false;
        }
    }
    if (mode == 1) {
        // Read into a local first, so a failed read leaves the current flag alone.
        std::uint8_t shown = 0;
        if (!fp->Read(&shown, 1)) {
            ErrorLog.Error(10000, "aObjectPresentation::LoadSave -> Reading error");
            return false;
        }
        // Only the flag is restored. Neither Show nor Hide is called, so loading does not restart
        // animations or switch rotation levels from here.
        shown_ = shown;
        return true;
    }
    if (!fp->Write(&shown_, 1)) {
        ErrorLog.Error(10000, "aObjectPresentation::LoadSave -> Writing error");
        return false;
    }
    return true;
}
