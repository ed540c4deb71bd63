// A panorama node of the world, as far as its view goes: the node's stream
// and camera, loading and freeing the panorama, setting and turning the
// view, the frame step, the camera set-up, the screen-to-panorama lookup
// and the render of the picture area.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/panorama/CLumorixStream.h"
#include "engine/animation/aAnimation.h"
#include "engine/panorama/aPanoramaView.h"
#include "platform/Display.h"

class aRotationWorld;

class aRotation {
public:
    // nodePath: the node's files without extension; panoramaMode 0 reads
    // loose files, any other value the packed container.
    aRotation(std::string nodePath, std::int32_t levelCount, std::uint32_t panoramaMode);
    ~aRotation();
    aRotation(const aRotation&) = delete;
    aRotation& operator=(const aRotation&) = delete;

    // Who steps the presentations, places the sounds and draws the overlay;
    // null for none.
    void SetWorld(aRotationWorld* world) { world_ = world; }

    void LoadPanorama();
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

    std::string nodePath_;
    std::uint32_t panoramaMode_ = 0;
    std::uint32_t bufferLength_ = 0;  // 0: the container reader's default
    CLumorixStream stream_;
    aPanoramaCamera camera_;
    std::vector<LevelAnimation> levelAnimations_;
    aRotationWorld* world_ = nullptr;
};
