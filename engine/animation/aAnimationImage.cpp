/*
 * Keeps one image handle per animation frame and draws the current one through the video device,
 * reading its pixels from a numbered file when they are missing. Init makes the handles and can
 * load them ahead; PlayFrame lets the base class choose the frame, then DisplayActiveFrame loads
 * and shows it. The active image is a borrowed pointer into the handle array, so both are dropped
 * together. Indexes of frames that failed to load are remembered, so that drawing does not retry
 * them each time.
 */
#include "engine/animation/aAnimationImage.h"

#include <cstdio>
#include <new>

#include "engine/core/ByteReader.h"
#include "engine/file/aAppPaths.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIo.h"
#include "engine/animation/aImageHandle.h"
#include "engine/video/aVideoDevice.h"

const char* ImageFormatExtension(std::int32_t format) {
    switch (format) {
        case 0: return "bmp";
        case 1: return "tga";
        case 2: return "cin";
        case 3: return "cnm";
        case 5: return "bma";
        case 6: return "tgc";
        default: return nullptr;
    }
}

namespace {

// The directory under the root that holds each kind's frames.
const char* KindDirectory(std::uint8_t kind) {
    switch (kind) {
        case 1:
        case 2: return "ANI";
        case 3: return "CURSOR";
        case 4: return "LSTICON";
        default: return nullptr;
    }
}

// "name.NNNN.ext": the frame number at least four digits wide.
std::string FrameFile(const char* name, std::int32_t k, const char* ext) {
    // Sixteen bytes hold any 32-bit number with its sign and terminator. Frame 7 becomes "0007",
    // while 12345 keeps its five digits.
    char number[16];
    std::snprintf(number, sizeof number, "%04d", static_cast<int>(k));
    return std::string(name) + "." + number + "." + ext;
}

}  // namespace

aAnimationImage::aAnimationImage() : frames_(new (std::nothrow) aPtrArray()) {
    // Without the array the object still answers calls: FrameHandles gives 0, GetFrame gives null
    // and Init returns false.
    if (!frames_) ErrorLog.Error(10000, "aAnimationImage::aAnimationImage() -> img == NULL");
}

aAnimationImage::~aAnimationImage() {
    FreeFrames();
    frames_.reset();
}

// The active pointer is cleared first because it points at one of the handles deleted here. The
// failed indexes go too, as they would otherwise block frames of the next set.
void aAnimationImage::FreeFrames() {
    activeImage_ = nullptr;
    failedFrames_.clear();
    if (frames_) frames_->DeleteAll<aImageHandle>();
}

void aAnimationImage::DeInit() {
    FreeFrames();
    Reset();
    format_ = 0;
    x_ = y_ = 0;
    value_ = 0;
    drawMode_ = 0;
    loadNow_ = 0;
    freeAfterShow_ = 0;
}

aImageHandle* aAnimationImage::GetFrame(std::int32_t index) const {
    return frames_ ? frames_->Get<aImageHandle>(index) : nullptr;
}

// The base class is set up first, so if it refuses, the existing frames and position stay as they
// were. If a later step fails, the handles already added stay in the array until the next Init,
// DeInit or destruction frees them.
bool aAnimationImage::Init(const char* name, std::int32_t format, std::int32_t x, std::int32_t y,
                           std::int32_t value, std::uint8_t drawMode, std::int32_t frameCount,
                           float framesPerSecond, std::int32_t startFrame, std::uint32_t playFlags,
                           std::uint8_t loadNow, std::uint32_t drawingOrder, std::uint8_t loadFrom, char readFrom) {
    if (!aAnimation::Init(frameCount, framesPerSecond, startFrame, playFlags, drawingOrder)) return false;
    SetName(name);
    format_ = format;
    x_ = x;
    y_ = y;
    value_ = value;
    drawMode_ = drawMode;
    loadNow_ = loadNow;
    // Init may be called again on a used object; without this the new handles would be appended
    // behind the old ones and frame indexes would find the old pictures.
    FreeFrames();
    if (!frames_) return false;
    aAppPaths* paths = GetAppPaths();
    const auto spaceId = static_cast<std::uint8_t>(paths ? paths->GetSpace() : 0);
    for (std::int32_t i = 0; i < frameCount; ++i) {
        auto* frame = new (std::nothrow)
            aImageHandle(GetName(), x, y, 1, drawMode, static_cast<std::int32_t>(drawingOrder), loadNow, spaceId,
                         loadFrom, static_cast<std::uint8_t>(format), static_cast<std::uint8_t>(readFrom));
        if (!frame) {
            ErrorLog.ErrorLong(10000, "aAnimationImage::Init -> io == NULL", i);
            return false;
        }
        frame->SetKind(aImageHandle::kFrame);
        frame->SetAnimation(this);
        frames_->Add(frame);
    }
    // Only the value 1 loads everything now. Otherwise pixels are read when a frame is first drawn
    // or when Alloc is called.
    if (loadNow == 1 && !Alloc()) {
        ErrorLog.ErrorString(10000, "aAnimationImage::Init -> Can not Alloc", GetName());
        return false;
    }
    activeImage_ = GetFrame(GetStartFrame());
    return true;
}

// Takes a 0-based index, while file numbers start at 1. For index 0, name "door", format 1 and
// kind 3, read source 'f' gives "\CURSOR\door\door.0001.tga"; 'e' gives the same path with the
// install path in place of the leading backslash. Kinds 1 and 2 read as 'e' also pass through DATA
// and the space's directory.
std::string aAnimationImage::FramePath(const aImageHandle& frame, std::int32_t index) const {
    const char* ext = ImageFormatExtension(format_);
    const char* dir = KindDirectory(frame.GetLoadFrom());
    const char readFrom = static_cast<char>(frame.GetReadFrom());
    if (!ext || !dir || (readFrom != 'e' && readFrom != 'f')) {
        ErrorLog.Error3Int(10000, "aAnimationImage::FramePath -> No path for", frame.GetLoadFrom(), readFrom,
                           format_);
        return {};
    }
    const char* name = frame.GetNameID() ? frame.GetNameID() : "";
    const std::int32_t k = index + 1;
    if (readFrom == 'f') return std::string("\\") + dir + "\\" + name + "\\" + FrameFile(name, k, ext);
    aAppPaths* paths = GetAppPaths();
    const std::uint8_t kind = frame.GetLoadFrom();
    if (kind == 1 || kind == 2) {
        const std::string root = !paths ? "" : kind == 1 ? paths->GetCDPath() : paths->GetInstallPath();
        const std::string space = paths ? paths->GetSpaDirNam(frame.GetSpaceId()) : "";
        return root + "DATA\\" + space + "\\" + dir + "\\" + name + "\\" + FrameFile(name, k, ext);
    }
    const std::string root = paths ? paths->GetInstallPath() : "";
    return root + dir + "\\" + name + "\\" + FrameFile(name, k, ext);
}

// The path is handed back even when loading fails, so that callers can log it. An empty path
// counts as failure before the handle is asked to load.
bool aAnimationImage::LoadFrame(aImageHandle& frame, std::int32_t index, bool archiveRoot, std::string& path) {
    path = FramePath(frame, index);
    if (path.empty()) return false;
    const char readFrom = static_cast<char>(frame.GetReadFrom());
    // Only the value passed to Load is changed; the path already uses the frame's own kind. With
    // archiveRoot set, an 'f' frame of kind 3 loads with 2, and one of kind 1 keeps 1.
    std::int32_t loadFrom = frame.GetLoadFrom();
    // Every kind but the space's disc animations lies in the system space's
    // archive on the hard disc.
    if (archiveRoot && readFrom == 'f') loadFrom = loadFrom == 1 ? 1 : 2;
    return frame.Load(path.c_str(), readFrom, frame.GetSpaceId(), loadFrom, drawMode_);
}

// Frames loaded before a failure stay loaded, and a repeated call skips them and resumes at the
// first one missing.
bool aAnimationImage::Alloc() {
    failedFrames_.clear();
    for (std::int32_t i = 0; i < FrameHandles(); ++i) {
        aImageHandle* frame = GetFrame(i);
        if (!frame || frame->IsCreated()) continue;
        std::string path;
        if (!LoadFrame(*frame, i, true, path)) {
            ErrorLog.ErrorString(10000, "aAnimation::Alloc -> Can not alloc", path.c_str());
            return false;
        }
    }
    return true;
}

bool aAnimationImage::AllocActiveFrame() {
    failedFrames_.clear();
    aImageHandle* frame = GetFrame(GetActiveFrame());
    if (!frame) return false;
    if (frame->IsCreated()) return true;
    std::string path;
    if (!LoadFrame(*frame, GetActiveFrame(), true, path)) {
        ErrorLog.ErrorString(10000, "aAnimation::Alloc -> Can not alloc", path.c_str());
        return false;
    }
    return true;
}

// Drops the pixels but keeps the handles, so a later draw or Alloc can load them again.
void aAnimationImage::DeAlloc() {
    failedFrames_.clear();
    for (std::int32_t i = 0; i < FrameHandles(); ++i) {
        aImageHandle* frame = GetFrame(i);
        if (frame && frame->IsCreated()) frame->Destroy();
    }
}

void aAnimationImage::DisplayActiveFrame(std::int32_t x, std::int32_t y) {
    // Play-once and free-after-show animations hold one frame's pixels at a
    // time: the one drawn last goes before anything is drawn, even when the
    // same frame is drawn again.
    if ((GetStopAtCycleEnd() || freeAfterShow_) && activeImage_ && activeImage_->IsCreated())
        activeImage_->Destroy();
    activeImage_ = GetFrame(GetActiveFrame());
    if (!activeImage_) {
        ErrorLog.Error(0, "aAnimationImage::DisplayActiveFrame activeImage == NULL");
        return;
    }
    if (!IsPlaying()) {
        // Played again, it tries the frames that failed before.
        failedFrames_.clear();
        return;
    }
    // A loop wait state of 1 does not count as held here; only 2 and above do.
    const bool held = GetPaused() || GetHoldStart() != 0 || GetLoopWaitState() > 1;
    if (held && !GetShowWhileHeld()) return;
    if (!activeImage_->IsCreated()) {
        // A frame that could not be read is not read again every time it
        // comes round (each try reads and logs again), until the frames are
        // loaded or freed, or the animation plays anew.
        const std::int32_t index = GetActiveFrame();
        if (failedFrames_.contains(index)) return;
        std::string path;
        if (!LoadFrame(*activeImage_, index, false, path)) {
            failedFrames_.insert(index);
            ErrorLog.ErrorString(10000, "aAnimation::PlayFrame -> Can not Load Image", path.c_str());
            return;
        }
    }
    if (aVideoDevice* device = GetAppVideoDevice()) device->Update(activeImage_, x, y, drawMode_);
}

void aAnimationImage::Display() { DisplayActiveFrame(x_, y_); }

// Stepping comes first because it may change the current frame, which the drawing then looks up.
void aAnimationImage::PlayFrame(std::int32_t x, std::int32_t y) {
    StepNow();
    DisplayActiveFrame(x, y);
}

// Each handle carries its own position, so a move has to reach them all as well as the animation.
void aAnimationImage::SetPosition(std::int32_t x, std::int32_t y) {
    x_ = x;
    y_ = y;
    for (std::int32_t i = 0; i < FrameHandles(); ++i) {
        if (aImageHandle* frame = GetFrame(i)) {
            frame->SetX(x);
            frame->SetY(y);
        }
    }
}

bool aAnimationImage::LoadSave(aFileIo* fp, std::uint8_t mode, std::uint32_t now) {
    if (!fp) {
        ErrorLog.Error(10000, "aAnimationImage::LoadSave -> fp == NULL");
        return false;
    }
    if (!aAnimation::LoadSave(fp, mode, now)) {
        ErrorLog.Error(10000, "aAnimationImage::LoadSave -> Animation");
        return false;
    }
    if (mode == 1) {
        std::uint8_t tail[kTailSize];
        if (!fp->Read(tail, kTailSize)) {
            ErrorLog.Error(10000, "aAnimationImage::LoadSave -> Reading error");
            return false;
        }
        // Reached only after the whole tail was read (4 + 4 + 1 = 9 bytes), so a short read leaves
        // position and flag alone, though the base part is already replaced. SetPosition passes
        // the loaded position on to the handles.
        ByteReader r(tail);
        std::int32_t x, y;
        r.I32(x);
        r.I32(y);
        r.U8(freeAfterShow_);
        SetPosition(x, y);
        return true;
    }
    // The order must match the reads above, since the tail has no field markers.
    ByteWriter w;
    w.I32(x_);
    w.I32(y_);
    w.U8(freeAfterShow_);
    if (!fp->Write(w.Data().data(), kTailSize)) {
        ErrorLog.Error(10000, "aAnimationImage::LoadSave -> Writing error");
        return false;
    }
    return true;
}
