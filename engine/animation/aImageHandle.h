// With the animations: their frames and the still pictures of presentations
// are image handles, loaded and drawn the same way.
// A picture placed on a screen: an aImage with its position, its on/off
// byte, its drawing order and the names and place from which its pixels are
// loaded on demand. Still images of presentations and backgrounds, and every
// frame of an animation, are image handles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/image/aImage.h"
#include "engine/core/aString.h"

class aAnimationImage;
class aFileIo;
// The game world's presentation that shows the handle; the engine only keeps
// the pointer.
class aObjectPresentation;

class aImageHandle : public aImage {
public:
    // Kinds.
    static constexpr std::uint32_t kStill = 1;
    static constexpr std::uint32_t kFrame = 2;
    static constexpr std::int32_t kRecordSize = 9;

    aImageHandle(const char* name, std::int32_t x, std::int32_t y, std::uint8_t active, std::uint8_t spaceId,
                 std::uint8_t loadFrom, std::uint8_t format, std::uint8_t readFrom);
    aImageHandle(const char* name, std::int32_t x, std::int32_t y, std::uint8_t active, std::uint8_t drawMode,
                 std::int32_t order, std::uint8_t flag, std::uint8_t spaceId, std::uint8_t loadFrom,
                 std::uint8_t format, std::uint8_t readFrom);
    ~aImageHandle() override;

    bool SetNameID(const char* name);
    const char* GetNameID() const;
    bool SetDirectory(const char* directory);
    const char* GetDirectory() const;
    // Only 0 and 1; any other value is logged and changes nothing.
    bool SetActive(std::uint8_t active);
    std::uint8_t GetActive() const { return active_; }
    // A null pointer is refused.
    bool SetObjectPre(aObjectPresentation* presentation);
    aObjectPresentation* GetObjectPre() const { return presentation_; }
    bool SetAnimation(aAnimationImage* animation);
    aAnimationImage* GetAnimation() const { return animation_; }
    void SetKind(std::uint32_t kind) { kind_ = kind; }
    std::uint32_t GetKind() const { return kind_; }

    void SetX(std::int32_t x) { x_ = x; }
    void SetY(std::int32_t y) { y_ = y; }
    std::int32_t GetX() const { return x_; }
    std::int32_t GetY() const { return y_; }
    std::int32_t GetInitX() const { return initX_; }
    std::int32_t GetInitY() const { return initY_; }
    // The option of aImage::Load and the blit mode of the video device.
    std::uint8_t GetLoadOption() const { return drawMode_; }
    std::int32_t GetOrder() const { return order_; }
    std::uint8_t GetFlag() const { return flag_; }
    std::uint8_t GetFormat() const { return format_; }
    std::uint8_t GetSpaceId() const { return spaceId_; }
    std::uint8_t GetLoadFrom() const { return loadFrom_; }
    std::uint8_t GetReadFrom() const { return readFrom_; }

    // Whether a still picture with this load-from and read source has a
    // path: load-from 1, 2 or 5, read source 'e' or 'f'.
    static bool HasPath(std::uint8_t loadFrom, std::uint8_t readFrom);
    // The file (read source 'e') or archive record ('f') of a still picture
    // and the load-from to hand to aImage::Load; empty for a combination
    // without a path.
    std::string ComposePath(std::uint8_t& loadFrom) const;
    // Reads the pixels of a still picture unless they are there; path
    // receives what was tried. True when the pixels are there.
    bool LoadPixels(std::string& path, std::uint8_t& loadFrom);

    // The 9-byte record: x, y, active. Reading goes through SetActive.
    bool LoadSave(aFileIo* fp, std::uint8_t mode);

private:
    std::unique_ptr<aString> directory_;
    std::unique_ptr<aString> nameId_;
    std::int32_t x_ = 0, y_ = 0;
    std::int32_t initX_ = 0, initY_ = 0;
    std::uint8_t active_ = 0;
    std::uint8_t drawMode_ = 1;
    std::int32_t order_ = 0;
    std::uint8_t flag_ = 0;
    std::uint32_t kind_ = kStill;
    std::uint8_t format_ = 0;
    aObjectPresentation* presentation_ = nullptr;
    aAnimationImage* animation_ = nullptr;
    std::uint8_t spaceId_ = 0;
    std::uint8_t loadFrom_ = 0;
    std::uint8_t readFrom_ = 0;
};
