// Picture cursors: a 32-bit Targa picture with alpha, from the system space's
// files or its archive on the hard disc.
#include "engine/animation/aCursor.h"

#include <new>

#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"
#include "engine/video/aVideoDevice.h"

// Holds an image object and fills it from the path stored as the cursor's name. Init creates the
// object empty and reads the pixels only for flag 1; otherwise the first Draw does. DeAlloc drops
// the pixels but keeps the object, so a later Draw reads them again, while DeInit drops the object
// and Draw then shows nothing.
aCursorImage::aCursorImage() = default;
aCursorImage::~aCursorImage() = default;

bool aCursorImage::Init(std::int32_t id, const char* path, std::int32_t type, std::uint8_t flag, char readFrom) {
    aCursor::Init(id, path, type, flag);
    readFrom_ = readFrom;
    picture_.reset(new (std::nothrow) aImage());
    if (!picture_) {
        ErrorLog.ErrorString(10000, "aCursorImage::Init -> hcu == NULL", GetName());
        return false;
    }
    return flag == 1 ? Alloc() : true;
}

void aCursorImage::DeInit() {
    aCursor::DeInit();
    picture_.reset();
}

bool aCursorImage::Alloc() {
    if (!picture_) return false;
    if (!picture_->Load(GetName(), readFrom_, 100, 2, 3)) {
        ErrorLog.ErrorString(10000, "aCursorImage::Alloc -> Can not Load Image", GetName());
        return false;
    }
    // A picture of another depth is unloaded again, or Draw would find it created and blit it with
    // alpha.
    if (picture_->Format() != 32) {
        DeAlloc();
        ErrorLog.ErrorString(10000, "aCursorImage::Alloc -> Must be 32 bit Tga", GetName());
        return false;
    }
    return true;
}

void aCursorImage::DeAlloc() {
    if (picture_) picture_->Destroy();
}

void aCursorImage::Draw(aDeviceContext, std::int32_t x, std::int32_t y) {
    if (!picture_ || !picture_->IsCreated()) {
        if (!Alloc()) return;
    }
    if (aVideoDevice* device = GetAppVideoDevice())
        device->Update(picture_.get(), x - hotX_, y - hotY_, kUpdateAlpha);
}
