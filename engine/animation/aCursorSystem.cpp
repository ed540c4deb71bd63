// System cursors: the IDC_ shapes by name, drawn from the platform's picture
// of each shape.
#include "engine/animation/aCursor.h"

#include <cstring>
#include <new>

#include "engine/image/AlphaBlit.h"
#include "engine/image/aImage.h"
#include "engine/image/aScreenFormat.h"
#include "engine/video/aVideoDevice.h"
#include "engine/image/vadOvuzi.h"
#include "platform/Platform.h"
#include "platform/SystemCursorPicture.h"

namespace {

struct NamedShape {
    const char* name;
    plat::SystemCursor shape;
};

// In the order they are compared.
constexpr NamedShape kShapes[] = {
    {"IDC_ARROW", plat::SystemCursor::Arrow},       {"IDC_APPSTARTING", plat::SystemCursor::AppStarting},
    {"IDC_CROSS", plat::SystemCursor::Cross},       {"IDC_IBEAM", plat::SystemCursor::IBeam},
    {"IDC_ICON", plat::SystemCursor::Icon},         {"IDC_NO", plat::SystemCursor::No},
    {"IDC_SIZE", plat::SystemCursor::Size},         {"IDC_SIZEALL", plat::SystemCursor::SizeAll},
    {"IDC_SIZENESW", plat::SystemCursor::SizeNESW}, {"IDC_SIZENS", plat::SystemCursor::SizeNS},
    {"IDC_SIZENWSE", plat::SystemCursor::SizeNWSE}, {"IDC_SIZEWE", plat::SystemCursor::SizeWE},
    {"IDC_UPARROW", plat::SystemCursor::UpArrow},   {"IDC_WAIT", plat::SystemCursor::Wait},
};

plat::SystemCursor ShapeOf(const char* name) {
    for (const NamedShape& s : kShapes)
        if (std::strcmp(name, s.name) == 0) return s.shape;
    return plat::SystemCursor::Arrow;
}

// The shape's picture stored as the image readers store 32-bit pictures for
// this display: on the 16-bit screen the rows bottom first in the screen's
// pre-alpha form, on the 32-bit one top first and pre-multiplied.
std::unique_ptr<aImage> PictureOf(plat::SystemCursor shape) {
    std::unique_ptr<aImage> image(new (std::nothrow) aImage());
    if (!image) return nullptr;
    const aScreenFormat format = CurrentScreenFormat();
    const bool display32 = format.bits == 32;
    constexpr int n = plat::kCursorPictureSize;
    if (!image->Create(32, 2, n, n)) return nullptr;
    const plat::CursorPicture picture = plat::SystemCursorPicture(shape);
    for (int y = 0; y < n; ++y) {
        std::uint32_t row[n];
        std::memcpy(row, &picture[static_cast<std::size_t>(y * n)], sizeof row);
        if (!display32) ScreenPreAlpha(row, n, format);
        const int stored = display32 ? y : n - 1 - y;
        std::memcpy(image->Pixels() + static_cast<std::ptrdiff_t>(stored) * image->Stride(), row, sizeof row);
    }
    if (display32) vadOvuzi32PreAlpha(image->Pixels(), image->Stride(), n, n);
    return image;
}

}  // namespace

aCursorSystem::aCursorSystem() = default;
aCursorSystem::~aCursorSystem() = default;

bool aCursorSystem::Init(std::int32_t id, const char* name, std::int32_t type, std::uint8_t flag) {
    aCursor::Init(id, name, type, flag);
    return flag == 1 ? Alloc() : true;
}

void aCursorSystem::DeInit() {
    aCursor::DeInit();
    picture_.reset();
    shape_ = plat::SystemCursor::None;
    loaded_ = 0;
}

void aCursorSystem::Draw(aDeviceContext, std::int32_t x, std::int32_t y) {
    if (!loaded_ && !Alloc()) return;
    if (!picture_) return;
    if (aVideoDevice* device = GetAppVideoDevice()) device->Update(picture_.get(), x - 16, y - 16, kUpdateAlpha);
}

void aCursorSystem::Set() {
    if (!loaded_ && !Alloc()) return;
    plat::GameWindow().SetSystemCursor(picture_ ? shape_ : plat::SystemCursor::None);
}

bool aCursorSystem::Alloc() {
    const char* name = GetName();
    picture_.reset();
    shape_ = plat::SystemCursor::None;
    // The program carries no cursor resources of its own: type 2 finds none.
    if (type_ == kCursorSystem && name[0] != '\0') {
        shape_ = ShapeOf(name);
        picture_ = PictureOf(shape_);
    }
    if (!picture_ && name[0] != '\0') return false;
    loaded_ = 1;
    return true;
}

void aCursorSystem::DeAlloc() {
    picture_.reset();
    loaded_ = 0;
}
