/*
 * Runs one node: a panorama that the player turns, with level animations, exits, texts, ambient
 * sounds and an optional still picture. StepView is the step for a frame: it loads the panorama if
 * needed, advances animations and levels, then moves the camera by the pointer and keys.
 * RenderAndFlip draws the result into the display, and TurnTo runs its own loop of such frames for
 * a scripted turn. The stream belongs to the node, but the view that renders it is shared, so the
 * node sets its source before use and takes it out when its buffers are freed.
 */
#include "world/model/aRotation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/aImageHandle.h"
#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aAppPaths.h"
#include "engine/file/aFileIo.h"
#include "engine/shell/Shell.h"
#include "engine/image/aScreenFormat.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/aSoundItem.h"
#include "engine/video/aText.h"
#include "engine/video/aVideoDevice.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Platform.h"
#include "platform/VirtualKey.h"
#include "world/model/ForgetObject.h"
#include "world/model/aAmbientSounds.h"
#include "world/model/aMovability.h"
#include "world/model/aRotationWorld.h"

namespace {

// Angles the scripts give are 135 degrees more than the stored yaw.
constexpr float kScriptYaw = 135.0f;
// The picture area lies below the 16-row top band.
constexpr std::int32_t kBand = 16;

// One correction is enough for script angles from -225 up to, but not including, 495, which end
// between 0 and 360. For example 90 gives -45 and then 315, while 135 gives 0.
float StoredYaw(float scriptYaw) {
    float yaw = scriptYaw - kScriptYaw;
    if (yaw < 0.0f) yaw += 360.0f;
    return yaw;
}

// Truncation toward zero that saturates; NaN gives 0.
std::int64_t Trunc(double v) {
    // NaN is the one value that differs from itself. It has to be caught first, because both
    // comparisons below are false for it and it would reach the cast.
    if (!(v == v)) return 0;
    // Casting a double that does not fit is undefined, and 9.2e18 lies just under the 64-bit
    // limit. Half the limit is returned so that callers can still negate the result or subtract it
    // from 360 without overflow.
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

// "<root>DATA\<space>\NODE\<name>" for a node of the current space.
std::string NodePathOf(const char* name, std::uint8_t nodeSource) {
    aAppPaths* paths = GetAppPaths();
    // Source 1 reads from the CD path and any other value from the install path. If there are no
    // paths, root and space name are both empty.
    const std::string root = !paths ? "" : nodeSource == 1 ? paths->GetCDPath() : paths->GetInstallPath();
    const std::string space = paths ? paths->GetSpaDirNam(paths->GetSpace()) : "";
    return root + "DATA\\" + space + "\\NODE\\" + (name ? name : "");
}

}  // namespace

// The path is moved into the member first, so SetLevels must be given the member: the parameter no
// longer holds the text.
aRotation::aRotation(std::string nodePath, std::int32_t levelCount, std::uint32_t panoramaMode)
    : nodePath_(std::move(nodePath)), panoramaMode_(panoramaMode) {
    stream_.SetLevels(levelCount, nodePath_.c_str());
}

// A constructor that delegates cannot initialise members in its list, so the id and render state
// are set in the body, after the other constructor has run.
aRotation::aRotation(std::uint32_t id, const char* name, std::uint8_t renderState, std::uint8_t nodeSource,
                     std::int32_t levelCount, std::uint32_t panoramaMode)
    : aRotation(NodePathOf(name, nodeSource), levelCount, panoramaMode) {
    id_ = id;
    renderState_ = renderState;
}

// FreePanorama comes first because it compares the shared view with buffers the stream still
// holds. It also calls into the listed texts, which the node does not own, so they must be alive
// or already taken out by ForgetObject.
aRotation::~aRotation() {
    FreePanorama();
    movabilities_.DeleteAll<aMovability>();
    levelAnimations_.clear();
    ambientSounds_.DeleteAll<aSoundItem>();
    still_.reset();
    renderState_ = kLive;
}

void aRotation::LoadPanorama() {
    // A node that could not be read waits for the next activation: the
    // frame step asks for it every frame, and each try reads and logs again.
    if (stream_.IsLoaded() || panoramaFailed_) return;
    // The stream is set up for the pixel layout of the screen as it is at this moment. A depth of
    // 32 bits gives 4 bytes a pixel, any other depth 2.
    const aScreenFormat f = CurrentScreenFormat();
    CLumorixPixelFormat format;
    format.blueShift = f.blueShift;
    format.blueBits = f.blueWidth;
    format.greenShift = f.greenShift;
    format.greenBits = f.greenWidth;
    format.redShift = f.redShift;
    format.redBits = f.redWidth;
    format.pixelBytes = f.bits == 32 ? 4 : 2;
    stream_.KeepBuffersIn(&ThePanoramaView().buffers);
    stream_.InitFull(panoramaMode_, format, bufferLength_);
    // InitFull's outcome is asked through IsLoaded, and the mark stops further tries until
    // FreePanorama clears it.
    panoramaFailed_ = !stream_.IsLoaded();
    ThePanoramaView().StartEffects(camera_, plat::TickCount());
}

void aRotation::FreePanorama() {
    // Leaving the node: its next activation tries the files afresh, and its
    // texts report a missing font afresh.
    panoramaFailed_ = false;
    for (std::int32_t i = 0; i < texts_.count; ++i)
        if (aText* t = texts_.Get<aText>(i)) t->ForgetMissingFont();
    // The resets above come before this return, so they also happen for a node whose load failed
    // and which has nothing to free.
    if (!stream_.IsLoaded()) return;
    // The address is fetched while the buffers exist and serves as the mark of this node's source.
    // After the free it is compared, not followed: if another node has put its own source into the
    // shared view, that one is left alone.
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

// Turns the view in a loop of its own and comes back when the turn is done (1) or stopped with
// Escape (0). Yaw is a script angle; pitch and field of view are used as given.
std::int32_t aRotation::TurnTo(float yaw, float pitch, float fov) {
    const float endYaw = StoredYaw(yaw);
    // This copy may be moved outside 0 to 360 so that the blend runs the shorter way, while endYaw
    // keeps the value to land on. From 350 to 10 it becomes 370, and a difference of exactly 180
    // runs downward either way.
    float targetYaw = endYaw;
    const float startYaw = camera_.yaw, startPitch = camera_.pitch, startFov = camera_.fov;

    // The largest of the three changes sets the length, at 0.8 steps a degree. From yaw 350 to 10
    // the difference of 340 becomes 20, which gives 16 steps if pitch and field of view change
    // less. A change of 1 degree gives 0 steps, so the view jumps. This counts frames, not time.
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
        // Dividing by steps - 1 makes the last step reach 1, and the test for a single step avoids
        // 0 / 0. With 16 steps from 350 to 370, step 3 has f = 0.2 and yaw 354, and step 15
        // reaches 370, wrapped to 10.
        const float f = steps == 1 ? 0.0f : static_cast<float>(k) / static_cast<float>(steps - 1);
        camera_.yaw = startYaw * (1.0f - f) + targetYaw * f;
        if (camera_.yaw > 360.0f) camera_.yaw -= 360.0f;
        camera_.pitch = startPitch * (1.0f - f) + pitch * f;
        camera_.fov = startFov * (1.0f - f) + fov * f;
        // Falls from 1 to 0 over the turn. FrameStep adds the elapsed seconds to it, so once the
        // turn has ended it climbs from near 0 back to 1 within about a second.
        camera_.amplitude = 1.0f - f;
        FrameStep();
        SetUpCamera();
        RenderAndFlip();
        // Returning after the key is up keeps this same press from being seen by a key test that
        // follows. The view stays partway, as the final assignments below are skipped.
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

// Takes the pointer in screen coordinates and changes the caller's values. Unless the camera is
// frozen, a pointer near an edge turns the view; the position is then looked up in the panorama.
void aRotation::UpdateView(std::int32_t& x, std::int32_t& y) {
    if (!camera_.freeze) {
        // Scales a 640 by 480 screen to -0.5 to 0.5 around the centre. Up to 0.25 from the centre
        // nothing moves; beyond that the speed grows toward the edge. At x = 600, nx is 0.4375 and
        // the yaw grows by 0.1875 * 48 * 0.4375, about 3.94 degrees a call; at 640 it is 6. The y
        // value is scaled before the band is taken off.
        const float nx = static_cast<float>(x) * 0.0015625f - 0.5f;
        const float ny = static_cast<float>(y) * 0.0020833334f - 0.5f;
        if (std::fabs(nx) > 0.25f) camera_.yaw += (std::fabs(nx) - 0.25f) * 48.0f * nx;
        if (std::fabs(ny) > 0.25f) camera_.pitch += (std::fabs(ny) - 0.25f) * 48.0f * ny;
        if (KeyDown(plat::key::Up)) camera_.fov -= 1.0f;
        if (KeyDown(plat::key::Down)) camera_.fov += 1.0f;
    }
    // Screen row 16 is picture row 0. The band is taken off even when the camera is frozen or the
    // panorama is not loaded, so the caller's y has changed in those cases too.
    y -= kBand;
    if (!stream_.IsLoaded()) return;
    // The camera has just moved, so the view is set up again before the lookup; otherwise the
    // point would be found with the angles of the frame before.
    SetUpCamera();
    ThePanoramaView().Lookup(x, y);
}

void aRotation::FrameStep() {
    aPanoramaView& view = ThePanoramaView();
    const std::uint32_t now = plat::TickCount();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
    // is 32 ms, or 0.032 seconds.
    view.frameSeconds = static_cast<float>(static_cast<std::uint32_t>(now - view.frameTick)) * 0.001f;
    if (world_) world_->StepPresentations(*this, now);
    // A frame event may have left the node (a game-over close-up opened
    // from an animation's frame): its levels went with the panorama.
    if (stream_.IsLoaded()) StepLevels();
    // Sounds work with script angles, so the 135 degrees taken off by StoredYaw are added back.
    if (world_) world_->SetSoundAngle(*this, camera_.yaw + kScriptYaw);
    // Comes after StepLevels, so the merge sees the states and images set for this frame.
    stream_.MergeLevels();
    if (camera_.amplitude < 1.0f) camera_.amplitude += view.frameSeconds;
    if (camera_.amplitude > 1.0f) camera_.amplitude = 1.0f;
    // Stores the time taken at the start of the step, so the time spent in the step itself counts
    // toward the next frame.
    view.frameTick = now;
}

aAnimation* aRotation::AddLevelAnimation(std::unique_ptr<aAnimation> animation, std::int32_t level) {
    if (!animation) return nullptr;
    // The animation lives on the heap, so the pointer returned stays good when the vector grows
    // and moves its entries.
    levelAnimations_.push_back({std::move(animation), level});
    return levelAnimations_.back().animation.get();
}

void aRotation::StepLevels() {
    // Level numbers come from the scripts and saves, active frames from the
    // animations: the stream logs bad ones once a load and ignores them.
    const std::int32_t count = stream_.GetLevelCount();
    // A level with no animation in the list is not touched by the passes below and keeps the state
    // it was given.
    auto drives = [&](const LevelAnimation& a) { return a.level < count && stream_.GetLevelEnabled(a.level); };
    for (const LevelAnimation& a : levelAnimations_)
        if (drives(a)) stream_.SetLevelState(a.level, 0);
    // Switching on is a separate pass after all driven levels were switched off. In a single pass,
    // a stopped animation listed after a playing one on the same level would turn that level off
    // again. If two play on one level, the image of the later one stays.
    for (const LevelAnimation& a : levelAnimations_) {
        if (!drives(a) || !a.animation->IsPlaying()) continue;
        stream_.SetLevelState(a.level, 1);
        stream_.SetLevelImage(a.level, a.animation->GetActiveFrame());
    }
}

// The view is shared between nodes, so this node's source is set before the camera. Render sets
// just the source and draws with the camera left by the last call here.
void aRotation::SetUpCamera() {
    aPanoramaView& view = ThePanoramaView();
    view.SetImage(stream_);
    view.SetUpCamera(camera_);
}

void aRotation::Render(const plat::SurfaceLock& picture) {
    if (!stream_.IsLoaded() || !picture.pixels) return;
    // The size needed is fixed, so a smaller picture or a shorter row would be written past its
    // end; such a frame is skipped without a log line.
    if (picture.width < kPanoramaViewWidth || picture.height < kPanoramaViewHeight ||
        picture.pitch < kPanoramaViewWidth * stream_.PixelBytes())
        return;
    aPanoramaView& view = ThePanoramaView();
    view.SetImage(stream_);
    stream_.MergeLevels();
    // The stream counts its changes in the view's keeper (LoadPanorama).
    view.RenderRetained(picture.pixels, picture.pitch);
}

void aRotation::RenderAndFlip() {
    plat::Display* display = Shell.display;
    if (!display) return;
    if (display->IsLost()) display->Restore();
    {
        // The lock ends with this inner block, so the surface is free again before the overlay is
        // drawn and the display presents.
        plat::ScopedLock lock(*display);
        if (lock) {
            plat::SurfaceLock picture = lock.Surface();
            // Moves the start down by 16 rows and takes them off the height, so Render works in
            // the area below the top band. With 1280 bytes a row the start moves by 20480 bytes.
            picture.pixels += static_cast<std::ptrdiff_t>(kBand) * picture.pitch;
            picture.height -= kBand;
            Render(picture);
        }
    }
    if (world_) world_->DrawOverlay();
    if (display->Present() == plat::PresentResult::SurfaceLost) display->Restore();
}

aAnimation* aRotation::GetLevelAnimation(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= levelAnimations_.size()) return nullptr;
    return levelAnimations_[static_cast<std::size_t>(index)].animation.get();
}

std::int32_t aRotation::GetLevelAnimationLevel(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= levelAnimations_.size()) return -1;
    return levelAnimations_[static_cast<std::size_t>(index)].level;
}

aAnimation* aRotation::AddPreAni(aObjectPresentation* presentation, std::int32_t level, const char* name,
                                 std::int32_t frameCount, float framesPerSecond, std::uint32_t playFlags) {
    if (!presentation) {
        ErrorLog.Error(10000, "aRotation::AddPreAni -> op == NULL");
        return nullptr;
    }
    std::unique_ptr<aAnimation> animation(new (std::nothrow) aAnimation());
    if (!animation) {
        ErrorLog.Error(10000, "aRotation::AddPreAni -> ap == NULL ");
        return nullptr;
    }
    // Frames count from 1: a start frame of 0 would be refused, and with it
    // every level animation.
    if (!animation->Init(frameCount, framesPerSecond, 1, playFlags, 0)) {
        ErrorLog.Error(10000, "aRotation::AddPreAni -> Can not Init Animation");
        return nullptr;
    }
    animation->SetName(name ? name : "");
    bool listed = false;
    // The presentation is listed once however many animations it adds, and not until Init has
    // worked, so a failed call leaves nothing behind in the node.
    for (std::int32_t i = 0; i < presentations_.count && !listed; ++i) listed = presentations_.Get(i) == presentation;
    if (!listed) presentations_.Add(presentation);
    return AddLevelAnimation(std::move(animation), level);
}

// The node deletes its exits in the destructor, so this takes over ownership. A null pointer is
// ignored without a log line.
void aRotation::addMovability(aMovability* movability) {
    if (movability) movabilities_.Add(movability);
}

void aRotation::addAccesibility(aAccesibility* accesibility) {
    if (accesibility) accesibilities_.Add(accesibility);
}

// Takes the object's accessibilities, presentations and texts out of the lists. Level animations
// stay, because the node owns them.
void aRotation::ForgetObject(const aObject* object) {
    ForgetAccesibilities(accesibilities_, object);
    ForgetPresentations(presentations_, object);
    ForgetTexts(texts_, object);
}

bool aRotation::AddAmbientSound(std::uint32_t soundId, std::int32_t volume, std::int32_t pan, std::uint8_t enabled,
                                std::uint32_t continueMode, std::uint32_t leaveMode, std::int32_t fadeFrames) {
    static const aAmbientSoundLines lines = {"aRotation::AddAmbientSound -> sp == NULL",
                                             "aRotation::AddAmbientSound -> Init failed -> "};
    return AddAmbientSoundItem(ambientSounds_, id_, 1, lines, soundId, volume, pan, enabled, continueMode, leaveMode,
                               fadeFrames);
}

namespace {

// The view angle as the items take it: below 360 once past it.
float WrappedAngle(float angle) { return angle > 360.0f ? angle - 360.0f : angle; }

// Only sounds of kind 3 follow the view.
bool Panned(const aSoundItem& s) { return s.sound && s.sound->kind == 3; }

}  // namespace

// The start pan is set before anything is played, so a sound that starts now has the right
// direction. With on at 0 the pans are still set, but nothing is started or stopped. A yaw of 300
// gives 435 and is wrapped to 75.
void aRotation::SwitchAmbientSounds(std::uint8_t on) {
    const float angle = WrappedAngle(camera_.yaw + kScriptYaw);
    for (std::int32_t i = 0; i < ambientSounds_.count; ++i)
        if (aSoundItem* s = ambientSounds_.Get<aSoundItem>(i); s && Panned(*s)) s->SetStartPanByAngle(angle);
    if (on) PlayOrStopAmbientSounds(ambientSounds_);
}

// Takes a script angle, which may run past 360 once the 135 degrees are added to the yaw; it is
// wrapped once.
void aRotation::UpdateAmbientSounds(float angle) {
    angle = WrappedAngle(angle);
    for (std::int32_t i = 0; i < ambientSounds_.count; ++i)
        if (aSoundItem* s = ambientSounds_.Get<aSoundItem>(i); s && Panned(*s)) s->SetPanByAngle(angle);
}

void aRotation::SetStill(std::unique_ptr<aImageHandle> still) {
    still_ = std::move(still);
    // Drawn whole every frame of the still state and never written after its load.
    if (still_) still_->KeepScreenCopy(true);
}

void aRotation::Alloc() {
    // Asked for every frame the still shows; one that could not be read is
    // tried again once the still has been left.
    if (!still_ || still_->IsCreated() || !still_->GetActive() || stillFailed_) return;
    std::string path;
    std::uint8_t loadFrom = 0;
    if (still_->LoadPixels(path, loadFrom)) return;
    stillFailed_ = true;
    ErrorLog.ErrorString(10000, "aRotation::Alloc -> Can not load image -> ", path.c_str());
}

// Frees the pixels but keeps the still itself, and clears the failure mark so the next Alloc reads
// the file again.
void aRotation::DeAlloc() {
    stillFailed_ = false;
    if (still_ && still_->IsCreated()) still_->Destroy();
}

// Draws the still but does not load it, so nothing appears until Alloc has succeeded.
bool aRotation::Update(aVideoDevice* vd) {
    if (still_ && vd && still_->IsCreated()) vd->Update(still_.get(), still_->GetX(), still_->GetY(), 1);
    return true;
}

void aRotation::Update() { Update(GetAppVideoDevice()); }

// Loading comes first, so the step has levels to work on. The camera moves last, so the sound
// angle set in FrameStep is that of the yaw left by the previous frame.
void aRotation::StepView(std::int32_t& viewX, std::int32_t& viewY) {
    LoadPanorama();
    FrameStep();
    UpdateView(viewX, viewY);
}

void aRotation::DrawTexts() {
    for (std::int32_t i = 0; i < texts_.count; ++i)
        if (const aText* t = texts_.Get<aText>(i)) DrawTextOnScreen(t);
}

// Mode 1 reads and other values write, in the same order: still, exits, level animations, sounds,
// the node's own record, then one word for each level. The lists carry no count here, so loading
// needs the same elements as saving did.
bool aRotation::LoadSave(aFileIo* fp, std::uint8_t mode) {
    if (!fp) {
        ErrorLog.Error(10000, "aRotation::LoadSave -> fp == NULL");
        return false;
    }
    if (still_ && !still_->LoadSave(fp, mode)) {
        ErrorLog.Error(10000, "aRotation::LoadSave -> objImg");
        return false;
    }
    for (std::int32_t i = 0; i < movabilities_.count; ++i) {
        aMovability* m = movabilities_.Get<aMovability>(i);
        if (m && !m->LoadSave(fp, mode)) {
            ErrorLog.ErrorLong(10000, "aRotation::LoadSave -> mov -> ", i);
            return false;
        }
    }
    // One time is used for the whole list, so the animations are saved or restored against the
    // same moment.
    const std::uint32_t now = plat::TickCount();
    for (std::size_t i = 0; i < levelAnimations_.size(); ++i) {
        if (!levelAnimations_[i].animation->LoadSave(fp, mode, now)) {
            ErrorLog.ErrorLong(10000, "aRotation::LoadSave -> ani -> ", static_cast<std::int32_t>(i));
            return false;
        }
    }
    for (std::int32_t i = 0; i < ambientSounds_.count; ++i)
        if (aSoundItem* s = ambientSounds_.Get<aSoundItem>(i); s && !s->LoadSave(fp, mode)) return false;

    const std::int32_t levels = stream_.GetLevelCount();
    if (mode != 1) {
        ByteWriter w;
        w.U8(renderState_);
        // Floats are stored as their bit patterns, so they come back exactly. The reader below
        // takes the fields in this same order, which must be kept when either side changes.
        for (float f : {camera_.amplitude, camera_.phaseRange, camera_.rippleWeightRange, camera_.wobbleSpeed,
                        camera_.rippleSpeed})
            w.U32(std::bit_cast<std::uint32_t>(f));
        for (float f : camera_.random) w.U32(std::bit_cast<std::uint32_t>(f));
        w.U8(camera_.wobble);
        w.U8(camera_.ripple);
        w.U8(camera_.freeze);
        for (float f : {camera_.yaw, camera_.pitch, camera_.fov}) w.U32(std::bit_cast<std::uint32_t>(f));
        w.I32(levels);
        if (!fp->Write(w.Data().data(), kRecordSize)) {
            ErrorLog.Error(10000, "aRotation::LoadSave -> Writing error");
            return false;
        }
        for (std::int32_t level = 0; level < levels; ++level) {
            if (!fp->WriteU32(stream_.GetLevelState(level))) {
                ErrorLog.ErrorLong(10000, "aRotation::LoadSave -> Writing error Channel -> ", level);
                return false;
            }
        }
        return true;
    }

    // Everything is read before anything is set: a damaged or foreign save
    // must neither change the view halfway nor reach past the node's levels.
    std::uint8_t record[kRecordSize];
    if (!fp->Read(record, kRecordSize)) {
        ErrorLog.Error(10000, "aRotation::LoadSave -> Reading error");
        return false;
    }
    ByteReader r(record);
    std::uint8_t state;
    // Starts from a copy, so camera fields that the record does not hold keep their present
    // values.
    aPanoramaCamera c = camera_;
    std::uint32_t bits;
    r.U8(state);
    for (float* f : {&c.amplitude, &c.phaseRange, &c.rippleWeightRange, &c.wobbleSpeed, &c.rippleSpeed}) {
        r.U32(bits);
        *f = std::bit_cast<float>(bits);
    }
    for (float& f : c.random) {
        r.U32(bits);
        f = std::bit_cast<float>(bits);
    }
    r.U8(c.wobble);
    r.U8(c.ripple);
    r.U8(c.freeze);
    for (float* f : {&c.yaw, &c.pitch, &c.fov}) {
        r.U32(bits);
        *f = std::bit_cast<float>(bits);
    }
    std::int32_t count = 0;
    r.I32(count);
    // A save made with a different number of levels is refused before their states are read: 8
    // saved levels do not fit a node with 6. The vector below is sized by the node's own count.
    if (count != levels) {
        ErrorLog.Error(10000, "aRotation::LoadSave -> Reading error");
        return false;
    }
    std::vector<std::uint32_t> states(static_cast<std::size_t>(levels));
    for (std::int32_t level = 0; level < levels; ++level) {
        if (!fp->ReadU32(states[static_cast<std::size_t>(level)])) {
            ErrorLog.ErrorLong(10000, "aRotation::LoadSave -> Reading error Channel -> ", level);
            return false;
        }
    }
    // From here on no read can fail, so render state, camera and levels change together. The
    // still, exits, animations and sounds took their values earlier, as their records were read.
    renderState_ = state;
    camera_ = c;
    for (std::int32_t level = 0; level < levels; ++level) SetLevelState(level, states[static_cast<std::size_t>(level)]);
    return true;
}
