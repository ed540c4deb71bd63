#include "world/model/aRotation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/shell/Shell.h"
#include "engine/image/aScreenFormat.h"
#include "platform/Platform.h"
#include "platform/VirtualKey.h"
#include "world/model/aRotationWorld.h"

namespace {

// Angles the scripts give are 135 degrees more than the stored yaw.
constexpr float kScriptYaw = 135.0f;
// The picture area lies below the 16-row top band.
constexpr std::int32_t kBand = 16;

float StoredYaw(float scriptYaw) {
    float yaw = scriptYaw - kScriptYaw;
    if (yaw < 0.0f) yaw += 360.0f;
    return yaw;
}

// Truncation toward zero that saturates; NaN gives 0.
std::int64_t Trunc(double v) {
    if (!(v == v)) return 0;
    if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max() / 2;
    if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min() / 2;
    return static_cast<std::int64_t>(v);
}

// |trunc(a - b)|, on degrees that may be anything.
std::int64_t Degrees(float a, float b) {
    const std::int64_t d = Trunc(static_cast<double>(a) - static_cast<double>(b));
    return d < 0 ? -d : d;
}

bool KeyDown(int key) { return plat::GameWindow().IsKeyDown(key); }

}  // namespace

aRotation::aRotation(std::string nodePath, std::int32_t levelCount, std::uint32_t panoramaMode)
    : nodePath_(std::move(nodePath)), panoramaMode_(panoramaMode) {
    stream_.SetLevels(levelCount, nodePath_.c_str());
}

aRotation::~aRotation() { FreePanorama(); }

void aRotation::LoadPanorama() {
    if (stream_.IsLoaded()) return;
    const aScreenFormat f = CurrentScreenFormat();
    CLumorixPixelFormat format;
    format.blueShift = f.blueShift;
    format.blueBits = f.blueWidth;
    format.greenShift = f.greenShift;
    format.greenBits = f.greenWidth;
    format.redShift = f.redShift;
    format.redBits = f.redWidth;
    format.pixelBytes = f.bits == 32 ? 4 : 2;
    stream_.InitFull(panoramaMode_, format, bufferLength_);
    ThePanoramaView().StartEffects(camera_, plat::TickCount());
}

void aRotation::FreePanorama() {
    if (!stream_.IsLoaded()) return;
    const std::uint16_t* mine = stream_.Source().codeMap;
    stream_.FreeBuffers();
    // The view must not keep pointers into the freed buffers.
    aPanoramaView& view = ThePanoramaView();
    if (view.source.codeMap == mine) view.source = PanoramaSource{};
}

void aRotation::SetView(float yaw, float pitch, float fov) {
    camera_.yaw = StoredYaw(yaw);
    camera_.pitch = pitch;
    camera_.fov = fov;
}

void aRotation::SetFreeze(std::int32_t on) { camera_.freeze = on != 0 ? 1 : 0; }

std::int32_t aRotation::TurnTo(float yaw, float pitch, float fov) {
    const float endYaw = StoredYaw(yaw);
    float targetYaw = endYaw;
    const float startYaw = camera_.yaw, startPitch = camera_.pitch, startFov = camera_.fov;

    std::int64_t d = Degrees(targetYaw, startYaw);
    if (d > 180) d = 360 - d;
    const std::int64_t n = std::max({d, Degrees(pitch, startPitch), Degrees(fov, startFov)});
    const std::int64_t steps = Trunc(static_cast<double>(n) * 0.8);

    // The shorter way round.
    if (targetYaw - startYaw >= 180.0f)
        targetYaw -= 360.0f;
    else if (targetYaw - startYaw < -180.0f)
        targetYaw += 360.0f;

    // A turn of one step would show only its start (f stays 0), and one of
    // no steps nothing: either way the view ends on its targets.
    for (std::int64_t k = 0; k < steps; ++k) {
        const float f = steps == 1 ? 0.0f : static_cast<float>(k) / static_cast<float>(steps - 1);
        camera_.yaw = startYaw * (1.0f - f) + targetYaw * f;
        if (camera_.yaw > 360.0f) camera_.yaw -= 360.0f;
        camera_.pitch = startPitch * (1.0f - f) + pitch * f;
        camera_.fov = startFov * (1.0f - f) + fov * f;
        camera_.amplitude = 1.0f - f;
        FrameStep();
        SetUpCamera();
        RenderAndFlip();
        if (KeyDown(plat::key::Escape)) {
            // The values reached stay; each poll advances the clock.
            while (KeyDown(plat::key::Escape)) plat::SleepMs(1);
            return 0;
        }
    }
    // The shorter way may have left the yaw 360 degrees off its target.
    camera_.yaw = endYaw;
    camera_.pitch = pitch;
    camera_.fov = fov;
    return 1;
}

void aRotation::UpdateView(std::int32_t& x, std::int32_t& y) {
    if (!camera_.freeze) {
        const float nx = static_cast<float>(x) * 0.0015625f - 0.5f;
        const float ny = static_cast<float>(y) * 0.0020833334f - 0.5f;
        if (std::fabs(nx) > 0.25f) camera_.yaw += (std::fabs(nx) - 0.25f) * 48.0f * nx;
        if (std::fabs(ny) > 0.25f) camera_.pitch += (std::fabs(ny) - 0.25f) * 48.0f * ny;
        if (KeyDown(plat::key::Up)) camera_.fov -= 1.0f;
        if (KeyDown(plat::key::Down)) camera_.fov += 1.0f;
    }
    y -= kBand;
    if (!stream_.IsLoaded()) return;
    SetUpCamera();
    ThePanoramaView().Lookup(x, y);
}

void aRotation::FrameStep() {
    aPanoramaView& view = ThePanoramaView();
    const std::uint32_t now = plat::TickCount();
    view.frameSeconds = static_cast<float>(static_cast<std::uint32_t>(now - view.frameTick)) * 0.001f;
    if (world_) world_->StepPresentations(*this, now);
    StepLevels();
    if (world_) world_->SetSoundAngle(*this, camera_.yaw + kScriptYaw);
    stream_.MergeLevels();
    if (camera_.amplitude < 1.0f) camera_.amplitude += view.frameSeconds;
    if (camera_.amplitude > 1.0f) camera_.amplitude = 1.0f;
    view.frameTick = now;
}

aAnimation* aRotation::AddLevelAnimation(std::unique_ptr<aAnimation> animation, std::int32_t level) {
    if (!animation) return nullptr;
    levelAnimations_.push_back({std::move(animation), level});
    return levelAnimations_.back().animation.get();
}

void aRotation::StepLevels() {
    // Level numbers come from the scripts and saves, active frames from the
    // animations: the stream logs bad ones once a load and ignores them.
    const std::int32_t count = stream_.GetLevelCount();
    auto drives = [&](const LevelAnimation& a) { return a.level < count && stream_.GetLevelEnabled(a.level); };
    for (const LevelAnimation& a : levelAnimations_)
        if (drives(a)) stream_.SetLevelState(a.level, 0);
    for (const LevelAnimation& a : levelAnimations_) {
        if (!drives(a) || !a.animation->IsPlaying()) continue;
        stream_.SetLevelState(a.level, 1);
        stream_.SetLevelImage(a.level, a.animation->GetActiveFrame());
    }
}

void aRotation::SetUpCamera() {
    aPanoramaView& view = ThePanoramaView();
    view.SetImage(stream_);
    view.SetUpCamera(camera_);
}

void aRotation::Render(const plat::SurfaceLock& picture) {
    if (!stream_.IsLoaded() || !picture.pixels) return;
    if (picture.width < kPanoramaViewWidth || picture.height < kPanoramaViewHeight ||
        picture.pitch < kPanoramaViewWidth * stream_.PixelBytes())
        return;
    aPanoramaView& view = ThePanoramaView();
    view.SetImage(stream_);
    stream_.MergeLevels();
    view.Render(picture.pixels, picture.pitch);
}

void aRotation::RenderAndFlip() {
    plat::Display* display = Shell.display;
    if (!display) return;
    if (display->IsLost()) display->Restore();
    {
        plat::ScopedLock lock(*display);
        if (lock) {
            plat::SurfaceLock picture = lock.Surface();
            picture.pixels += static_cast<std::ptrdiff_t>(kBand) * picture.pitch;
            picture.height -= kBand;
            Render(picture);
        }
    }
    if (world_) world_->DrawOverlay();
    if (display->Present() == plat::PresentResult::SurfaceLost) display->Restore();
}
