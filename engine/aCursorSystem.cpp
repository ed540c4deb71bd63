// System cursors: the IDC_ shapes by name, drawn from the platform's picture
// of each shape.
#include <cstring>
#include <new>

#include "engine/AlphaBlit.h"
#include "engine/aCursor.h"
#include "engine/aImage.h"
#include "engine/aScreenFormat.h"
#include "engine/aVideoDevice.h"
#include "platform/Platform.h"
#include "platform/SystemCursorPicture.h"

namespace {

// Pairs the text a cursor is named by with the platform's shape.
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

// The comparison is exact and case-sensitive, and the name must not be null because strcmp reads
// it.
plat::SystemCursor ShapeOf(const char* name) {
    for (const NamedShape& s : kShapes)
        if (std::strcmp(name, s.name) == 0) return s.shape;
    // An unknown name is not an error: it gets the arrow.
    return plat::SystemCursor::Arrow;
}

// The shape's picture as the alpha blit of this display takes it: on a 16-bit
// screen the rows bottom first in the screen's pre-alpha form, on a 32-bit
// one top first, pre-multiplied, alpha in the top byte.
std::unique_ptr<aImage> PictureOf(plat::SystemCursor shape) {
    std::unique_ptr<aImage> image(new (std::nothrow) aImage());
    if (!image) return nullptr;
    const aScreenFormat format = CurrentScreenFormat();
    const bool screen16 = format.bits == 16;
    constexpr int n = plat::kCursorPictureSize;
    if (!image->Create(32, screen16 ? 2 : 1, n, n)) return nullptr;
    const plat::CursorPicture picture = plat::SystemCursorPicture(shape);
    for (int y = 0; y < n; ++y) {
        std::uint32_t row[n];
        for (int x = 0; x < n; ++x) {
            const std::uint32_t argb = picture[static_cast<std::size_t>(y * n + x)];
            const std::uint32_t a = argb >> 24;
            std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
            // The 32-bit blit needs colours already multiplied by alpha. Adding 127 rounds to the
            // nearest value: 150 at alpha 100 gives 15127 / 255 = 59, where plain truncation would
            // give 58.
            if (!screen16) {
                r = (r * a + 127) / 255;
                g = (g * a + 127) / 255;
                b = (b * a + 127) / 255;
            }
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
        // On 16-bit screens the row is still unmultiplied here, and its conversion has to come
        // before the copy into the image.
        if (screen16) ScreenPreAlpha(row, n, format);
        std::memcpy(image->Row(y), row, sizeof row);
    }
    return image;
}

}  // namespace

aCursorSystem::aCursorSystem() = default;
aCursorSystem::~aCursorSystem() = default;

// Flag 1 loads the picture at once and returns that result; with other flags loading waits for the
// first Draw or Set. The base Init comes first because Alloc works from the name and type.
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
    // A failed load leaves loaded_ at 0, so the next draw tries again.
    if (!loaded_ && !Alloc()) return;
    // A cursor with an empty name counts as loaded but has no picture, so nothing is drawn for it.
    if (!picture_) return;
    // The given point lies 16 pixels inside the picture's left and top edges: for (100, 80) the
    // picture goes to (84, 64).
    if (aVideoDevice* device = GetAppVideoDevice()) device->Update(picture_.get(), x - 16, y - 16, kUpdateAlpha);
}

void aCursorSystem::Set() {
    if (!loaded_ && !Alloc()) return;
    plat::GameWindow().SetSystemCursor(picture_ ? shape_ : plat::SystemCursor::None);
}

// Old picture and shape are dropped first, so a failed load cannot leave the previous cursor
// showing.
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

// Name and type stay, so the next Draw or Set can load the picture again through Alloc.
void aCursorSystem::DeAlloc() {
    picture_.reset();
    loaded_ = 0;
}
