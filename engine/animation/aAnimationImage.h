// An animation with pictures: one image handle per frame, read from files
// named by frame number when first needed, drawn at a position through the
// application's video device.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/animation/aAnimation.h"
#include "engine/core/aPtrArray.h"

class aFileIo;
class aImageHandle;

// The file ending of each picture format code (0 bmp, 1 tga, 2 cin, 3 cnm,
// 5 bma, 6 tgc); null for 4 (still images) and any other code.
const char* ImageFormatExtension(std::int32_t format);

class aAnimationImage : public aAnimation {
public:
    static constexpr std::int32_t kTailSize = 9;

    aAnimationImage();
    ~aAnimationImage();

    // loadFrom is the frames' LoadFrom kind: 1 the space's ANI directory on
    // the game disc, 2 the same under the install directory, 3 CURSOR, 4
    // LSTICON; readFrom 'e' reads loose files, 'f' art archive records.
    bool Init(const char* name, std::int32_t format, std::int32_t x, std::int32_t y, std::int32_t value,
              std::uint8_t drawMode, std::int32_t frameCount, float framesPerSecond, std::int32_t startFrame,
              std::uint32_t playFlags, std::uint8_t loadNow, std::uint32_t drawingOrder, std::uint8_t loadFrom,
              char readFrom);
    // Deletes the frames and returns the animation to its idle state.
    void DeInit();
    // Loads every frame not yet loaded, in order; false at the first failure.
    // These, DeAlloc and a stop let the frames that failed to show be tried
    // again.
    bool Alloc();
    bool AllocActiveFrame();
    void DeAlloc();
    void DisplayActiveFrame(std::int32_t x, std::int32_t y);
    void Display();
    // Steps by the clock, then draws; the owners call it once per drawn frame.
    void PlayFrame(std::int32_t x, std::int32_t y);
    void SetPosition(std::int32_t x, std::int32_t y);
    void SetFreeAfterShow() { freeAfterShow_ = 1; }
    // The animation's record, then x, y and free after show.
    bool LoadSave(aFileIo* fp, std::uint8_t mode, std::uint32_t now);

    // The file of frame index, as a frame with the handle's kind and read
    // source is read; empty (and logged) for a kind or format without one.
    std::string FramePath(const aImageHandle& frame, std::int32_t index) const;

    std::int32_t FrameHandles() const { return frames_ ? frames_->count : 0; }
    aImageHandle* GetFrame(std::int32_t index) const;
    aImageHandle* GetActiveImage() const { return activeImage_; }
    std::int32_t GetX() const { return x_; }
    std::int32_t GetY() const { return y_; }
    std::int32_t GetFormat() const { return format_; }
    std::uint8_t GetDrawMode() const { return drawMode_; }
    std::uint8_t GetLoadNow() const { return loadNow_; }
    std::uint8_t GetFreeAfterShow() const { return freeAfterShow_; }

private:
    void FreeFrames();
    // Reads one frame's pixels; the load-from handed to the reader is the
    // frame's kind, or for archive records the archive's root when asked.
    bool LoadFrame(aImageHandle& frame, std::int32_t index, bool archiveRoot, std::string& path);

    std::unique_ptr<aPtrArray> frames_;
    std::int32_t format_ = 0;
    std::int32_t x_ = 0, y_ = 0;
    std::int32_t value_ = 0;
    std::uint8_t drawMode_ = 0;
    std::uint8_t loadNow_ = 0;
    aImageHandle* activeImage_ = nullptr;
    std::uint8_t freeAfterShow_ = 0;
    // The frames whose files failed since the frames were last loaded or
    // freed, or the animation last stopped.
    std::set<std::int32_t> failedFrames_;
};
