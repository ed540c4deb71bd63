// The mouse cursors the game draws itself: a cursor is a system pointer
// shape, a 32-bit Targa picture with alpha, or an animation, each with a hot
// spot taken off the drawing position.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/animation/aAnimationImage.h"
#include "engine/core/aRoot.h"
#include "engine/core/aString.h"
#include "platform/Window.h"

class aImage;

// Types.
enum : std::int32_t {
    kCursorSystem = 1,    // a system pointer shape by IDC_ name
    kCursorResource = 2,  // a cursor resource of the program by name
    kCursorImage = 3,
    kCursorAnimation = 4,
};

// The drawing calls carry a device context that no cursor uses.
using aDeviceContext = void*;

class aCursor : public aRoot {
public:
    aCursor() = default;
    ~aCursor() override = default;
    aCursor(const aCursor&) = delete;
    aCursor& operator=(const aCursor&) = delete;

    virtual bool Init(std::int32_t id, const char* name, std::int32_t type, std::uint8_t flag);
    virtual void DeInit();
    virtual void Draw(aDeviceContext dc, std::int32_t x, std::int32_t y);
    virtual void Set();
    virtual bool Alloc();
    virtual void DeAlloc();
    virtual void SetID(std::int32_t id);
    virtual std::int32_t GetID();
    virtual bool SetName(const char* name);
    // The name, "" when none.
    virtual const char* GetName();
    virtual void SetType(std::int32_t type);
    virtual std::int32_t GetType();
    virtual void SetOffset(std::int32_t x, std::int32_t y);
    virtual void SetFlag(std::uint8_t flag);
    virtual std::uint8_t GetFlag();

    std::int32_t HotX() const { return hotX_; }
    std::int32_t HotY() const { return hotY_; }

protected:
    std::int32_t id_ = 0;
    std::unique_ptr<aString> name_;
    std::int32_t type_ = 0;
    std::int32_t hotX_ = 0, hotY_ = 0;
    // The delete type; 1 also loads the picture at Init.
    std::uint8_t flag_ = 0;
};

// Types 1 and 2. The platform's picture of the shape stands for the system
// cursor handle: drawn centred on the point, the hot spot unused.
class aCursorSystem : public aCursor {
public:
    aCursorSystem();
    ~aCursorSystem() override;

    bool Init(std::int32_t id, const char* name, std::int32_t type, std::uint8_t flag) override;
    void DeInit() override;
    void Draw(aDeviceContext dc, std::int32_t x, std::int32_t y) override;
    void Set() override;
    bool Alloc() override;
    void DeAlloc() override;

    // The shape the name selects (IDC_ARROW for a name not in the table).
    plat::SystemCursor Shape() const { return shape_; }
    bool HasHandle() const { return picture_ != nullptr; }
    std::uint8_t IsLoaded() const { return loaded_; }

private:
    plat::SystemCursor shape_ = plat::SystemCursor::None;
    std::unique_ptr<aImage> picture_;  // null: no handle
    std::uint8_t loaded_ = 0;
};

// Type 3: a picture with alpha, read by its path with option 3 (alpha).
class aCursorImage : public aCursor {
public:
    aCursorImage();
    ~aCursorImage() override;

    using aCursor::Init;
    virtual bool Init(std::int32_t id, const char* path, std::int32_t type, std::uint8_t flag, char readFrom);
    void DeInit() override;
    void Draw(aDeviceContext dc, std::int32_t x, std::int32_t y) override;
    bool Alloc() override;
    void DeAlloc() override;

    aImage* Picture() const { return picture_.get(); }
    char ReadFrom() const { return readFrom_; }

private:
    std::unique_ptr<aImage> picture_;
    char readFrom_ = 'e';
};

// Type 4: an animation of Targa frames.
class aCursorAnimation : public aCursor {
public:
    aCursorAnimation() = default;
    ~aCursorAnimation() override = default;

    bool Init(std::int32_t id, const char* name, std::int32_t type, std::uint8_t flag) override;
    // a frames, b frames per second, c play flags, d the frames' LoadFrom kind
    // (3 CURSOR, 4 LSTICON), e the read source; started at once.
    bool Init(std::int32_t id, const char* name, std::int32_t type, std::uint8_t flag, std::int32_t a, float b,
              std::uint32_t c, std::int32_t d, char e);
    void DeInit() override;
    void Draw(aDeviceContext dc, std::int32_t x, std::int32_t y) override;
    bool Alloc() override;
    void DeAlloc() override;

    aAnimationImage& Animation() { return animation_; }

private:
    aAnimationImage animation_;
};
