// A close-up: a flat screen with a background, the images, animations and
// texts of presentations laid over it by drawing order, the rectangles of
// objects and exits, ambient sounds and visual objects.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/aImageHandle.h"
#include "engine/core/aPtrArray.h"
#include "engine/shell/aShellClient.h"

class aAccesibility;
class aFileIo;
class aMovability;
class aObject;
class aObjectPresentation;
class aText;
class aVideoDevice;
class aVisualObject;

class aPuzzle final : public aShellPuzzle {
public:
    // Modes.
    static constexpr std::uint32_t kFree = 1;
    static constexpr std::uint32_t kRestricted = 2;
    static constexpr std::int32_t kRecordSize = 9;

    explicit aPuzzle(std::int32_t id);
    ~aPuzzle() override;
    aPuzzle(const aPuzzle&) = delete;
    aPuzzle& operator=(const aPuzzle&) = delete;

    // The background's record, each exit's, each ambient sound's, each
    // visual object's, then mode, hold and mode object.
    bool LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t passThrough);
    bool SetBgrImg(const char* name, std::int32_t x, std::int32_t y, std::uint8_t active, std::uint8_t loadFrom);
    // Loads the background and the still images of shown presentations.
    bool Alloc() override;
    // Lets Alloc try the files and visual objects that failed before again
    // (and report them again), and the texts report a missing font again:
    // for a new activation of the close-up.
    void ForgetLoadFailures();
    bool DeAlloc();
    // Steps and draws the screen for one frame.
    bool Update(aVideoDevice* vd);
    void Update() override;

    void addAccesibility(aAccesibility* accesibility);
    aPtrArray* GetAccesibility() { return &accesibilities_; }
    void addMovability(aMovability* movability);
    aPtrArray* GetMovability() { return &movabilities_; }
    // By drawing order: after every image of lower or equal order.
    bool AddPreImg(aImageHandle* image);
    // Lists a presentation with animations here once.
    bool AddPreAni(aObjectPresentation* presentation);
    bool AddPreTxt(aText* text);
    bool AddAmbientSound(std::uint32_t soundId, std::int32_t volume, std::int32_t pan, std::uint8_t enabled,
                         std::uint32_t continueMode, std::uint32_t leaveMode, std::int32_t fadeFrames);
    aPtrArray* GetAmbientSounds() { return &ambientSounds_; }
    void SetMode(std::uint32_t mode, std::uint32_t modeObject);
    // Lets go of everything of the object listed here (accessibilities,
    // images, animated presentations, texts) before the object is deleted.
    void ForgetObject(const aObject* object);
    bool SwitchAmbientSounds(std::uint8_t on);

    bool HasVisualObject(std::uint32_t id) const;
    aVisualObject* GetVisualObject(std::uint32_t id) const;
    // Takes the object unless one of its id is listed (then false, and the
    // caller keeps it).
    bool AddVisualObject(aVisualObject* object);
    // Each asks every visual object in list order; the first non-zero
    // answer is returned.
    std::uint32_t VisualObjectsMouseLeftEvent(std::int32_t x, std::int32_t y);
    std::uint32_t VisualObjectsMouseMoveEvent(std::int32_t x, std::int32_t y);
    std::uint32_t VisualObjectsMouseLeftDownEvent(std::int32_t x, std::int32_t y);
    std::uint32_t VisualObjectsKeyEvent(std::int32_t key);

    // Set on what the world definitions registered at start-up: only such
    // elements have a record in a save file, so that what is added while the
    // game runs does not shift the records after it.
    bool IsRegistered() const { return registered_ != 0; }
    void SetRegistered(bool on) { registered_ = on ? 1 : 0; }

    std::int32_t Id() const { return id_; }
    aImageHandle* GetBackground() const { return background_.get(); }
    const aPtrArray& Images() const { return images_; }
    const aPtrArray& AnimatedPresentations() const { return animatedPresentations_; }
    const aPtrArray& Texts() const { return texts_; }
    const aPtrArray& VisualObjects() const { return visualObjects_; }
    std::uint32_t GetMode() const { return mode_; }
    std::uint32_t GetModeObject() const { return modeObject_; }
    std::uint8_t GetHold() const { return hold_; }
    void SetHold(std::uint8_t hold) { hold_ = hold; }

private:
    // Loads the background if needed; true when its pixels are there.
    bool LoadBackground(bool logFailure);
    // The first non-zero answer of the visual objects in list order.
    template <class Ask>
    std::uint32_t FirstAnswer(Ask ask);

    std::int32_t id_;
    std::unique_ptr<aImageHandle> background_;
    aPtrArray movabilities_;           // owned
    aPtrArray accesibilities_;         // the objects'
    aPtrArray images_;                 // the presentations'
    aPtrArray animatedPresentations_;  // the objects'
    aPtrArray texts_;                  // the presentations'
    aPtrArray ambientSounds_;          // owned
    aPtrArray visualObjects_;          // owned
    std::uint32_t mode_ = kFree;
    std::uint8_t hold_ = 0;
    std::uint32_t modeObject_ = 0;
    // Set when the background could not be read, and the still pictures and
    // visual objects that could not: the shell allocates the close-up every
    // frame, so a missing file is tried and reported once, until the
    // close-up is activated again.
    std::uint8_t backgroundFailed_ = 0;
    std::vector<const aImageHandle*> failedImages_;
    std::vector<const aVisualObject*> failedVisuals_;
    std::uint8_t registered_ = 0;
};
