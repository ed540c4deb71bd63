// A panorama node of the world: the node's stream and camera, loading and
// freeing the panorama, setting and turning the view, the frame step, the
// camera set-up, the screen-to-panorama lookup and the render of the
// picture area; and what the scripts attach to it: exits, the rectangles of
// objects, presentations that drive its levels, texts and ambient sounds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/panorama/CLumorixStream.h"
#include "engine/animation/aAnimation.h"
#include "engine/panorama/aPanoramaView.h"
#include "engine/core/aPtrArray.h"
#include "engine/shell/aShellClient.h"
#include "platform/Display.h"

class aAccesibility;
class aFileIo;
class aImageHandle;
class aMovability;
class aObject;
class aObjectPresentation;
class aRotationWorld;
class aText;
class aVideoDevice;

class aRotation final : public aShellNode {
public:
    // Render states.
    static constexpr std::uint8_t kLive = 0;
    static constexpr std::uint8_t kStill = 3;
    static constexpr std::int32_t kRecordSize = 72;

    // nodePath: the node's files without extension; panoramaMode 0 reads
    // loose files, any other value the packed container.
    aRotation(std::string nodePath, std::int32_t levelCount, std::uint32_t panoramaMode);
    // A node of the current space: its files are "DATA\<space>\NODE\<name>"
    // under the disc root (nodeSource 1) or the install root (any other).
    aRotation(std::uint32_t id, const char* name, std::uint8_t renderState, std::uint8_t nodeSource,
              std::int32_t levelCount, std::uint32_t panoramaMode);
    ~aRotation() override;
    aRotation(const aRotation&) = delete;
    aRotation& operator=(const aRotation&) = delete;

    // Who steps the presentations, places the sounds and draws the overlay;
    // null for none.
    void SetWorld(aRotationWorld* world) { world_ = world; }

    // Loads the panorama unless it is loaded, or failed since the node was
    // last freed (the failure is logged once per activation).
    void LoadPanorama();
    // Leaving the node: the next activation reads its files and reports its
    // texts' missing fonts afresh.
    void FreePanorama();
    bool IsLoaded() const { return stream_.IsLoaded(); }

    // Angles as the scripts give them: the yaw is 135 degrees more than the
    // stored one.
    void SetView(float yaw, float pitch, float fov);
    // 1 when the turn ran to its end, 0 when ESC stopped it.
    std::int32_t TurnTo(float yaw, float pitch, float fov);
    void SetFreeze(std::int32_t on);
    // The cursor in screen pixels in, panorama coordinates in tenths of a
    // degree out (unchanged but for y - 16 while nothing is loaded).
    void UpdateView(std::int32_t& x, std::int32_t& y);

    void SetLevelState(std::int32_t level, std::uint32_t on) { stream_.SetLevelState(level, on); }
    std::uint32_t GetLevelState(std::int32_t level) { return stream_.GetLevelState(level); }
    std::int32_t GetLevelCount() const { return stream_.GetLevelCount(); }

    // Takes a level animation: while it plays, the frame step switches
    // level `level` on and shows the state numbered by its active frame.
    aAnimation* AddLevelAnimation(std::unique_ptr<aAnimation> animation, std::int32_t level);
    // A level animation of a presentation, from frame 1 with the caller's
    // play flags; the presentation is listed once however many it adds.
    aAnimation* AddPreAni(aObjectPresentation* presentation, std::int32_t level, const char* name,
                          std::int32_t frameCount, float framesPerSecond, std::uint32_t playFlags);
    std::int32_t LevelAnimationCount() const { return static_cast<std::int32_t>(levelAnimations_.size()); }
    aAnimation* GetLevelAnimation(std::int32_t index) const;
    std::int32_t GetLevelAnimationLevel(std::int32_t index) const;

    // Set on what the world definitions registered at start-up: only such
    // elements have a record in a save file, so that what is added while the
    // game runs does not shift the records after it.
    bool IsRegistered() const { return registered_ != 0; }
    void SetRegistered(bool on) { registered_ = on ? 1 : 0; }

    std::uint32_t Id() const { return id_; }
    const std::string& NodePath() const { return nodePath_; }
    void addMovability(aMovability* movability);
    aPtrArray* GetMovability() { return &movabilities_; }
    void addAccesibility(aAccesibility* accesibility);
    aPtrArray* GetAccesibility() { return &accesibilities_; }
    // Lets go of the object's accessibilities, presentations and texts
    // listed here before the object is deleted; the level animations its
    // presentations added stay the node's.
    void ForgetObject(const aObject* object);
    const aPtrArray& GetPresentations() const { return presentations_; }
    aPtrArray* GetTextList() { return &texts_; }
    bool AddAmbientSound(std::uint32_t soundId, std::int32_t volume, std::int32_t pan, std::uint8_t enabled,
                         std::uint32_t continueMode, std::uint32_t leaveMode, std::int32_t fadeFrames);
    aPtrArray* GetAmbientSounds() { return &ambientSounds_; }
    // Plays the enabled ambient sounds not playing yet and stops the others;
    // first gives the panned ones their start pan for the view.
    void SwitchAmbientSounds(std::uint8_t on);
    // The view angle (the stored yaw plus 135) to the panned ambient sounds.
    void UpdateAmbientSounds(float angle);
    // Takes the still picture of the view.
    void SetStill(std::unique_ptr<aImageHandle> still);
    aImageHandle* GetStill() const { return still_.get(); }

    // The render state: 0 live panorama, 3 the still picture.
    void SetState(std::int32_t state) override { renderState_ = static_cast<std::uint8_t>(state); }
    std::int32_t GetState() override { return renderState_; }
    bool HasStill() override { return still_ != nullptr; }
    // Loads the still picture (when it is on and not loaded yet, nor failed
    // since it was last freed); frees it.
    void Alloc() override;
    void DeAlloc() override;
    // Draws the still picture.
    bool Update(aVideoDevice* vd);
    void Update() override;
    void StepView(std::int32_t& viewX, std::int32_t& viewY) override;
    void RenderPanorama(const plat::SurfaceLock& picture) override { Render(picture); }
    void DrawTexts() override;

    // The still picture's record, each exit's, each level animation's, each
    // ambient sound's, the 72 bytes of the view, then one state a level. A
    // record that cannot be read whole, or whose level count is not the
    // node's, changes nothing of the view or the levels.
    bool LoadSave(aFileIo* fp, std::uint8_t mode);

    // Once a frame, before the camera set-up.
    void FrameStep();
    void SetUpCamera();
    // Draws the picture area (640 x 448, the screen below the top band)
    // into a locked surface; nothing while the node is not loaded.
    void Render(const plat::SurfaceLock& picture);
    // Render, overlay and flip, as a turn draws its frames.
    void RenderAndFlip();

    aPanoramaCamera& Camera() { return camera_; }
    const aPanoramaCamera& Camera() const { return camera_; }
    CLumorixStream& Stream() { return stream_; }
    std::uint32_t PanoramaMode() const { return panoramaMode_; }
    void SetComBufLen(std::uint32_t length) { bufferLength_ = length; }

private:
    // Switches the levels the level animations drive and selects each
    // one's state by the animation's active frame.
    void StepLevels();

    struct LevelAnimation {
        std::unique_ptr<aAnimation> animation;
        std::int32_t level;
    };

    std::uint32_t id_ = 0;
    std::string nodePath_;
    std::uint32_t panoramaMode_ = 0;
    std::uint32_t bufferLength_ = 0;  // 0: the container reader's default
    CLumorixStream stream_;
    aPanoramaCamera camera_;
    std::vector<LevelAnimation> levelAnimations_;
    aRotationWorld* world_ = nullptr;
    aPtrArray movabilities_;    // owned
    aPtrArray accesibilities_;  // the objects'
    aPtrArray presentations_;   // the objects'
    aPtrArray texts_;           // the presentations'
    aPtrArray ambientSounds_;   // owned
    std::uint8_t renderState_ = kLive;
    std::unique_ptr<aImageHandle> still_;
    std::uint8_t registered_ = 0;
    bool panoramaFailed_ = false;
    bool stillFailed_ = false;
};
