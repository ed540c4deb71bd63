/*
 * Creates bottom-up images for the readers and passes their 32-bit rows to the pre-alpha step, one
 * by one through RowDone or all together in Finish, as display32_ decides.
 */
#include "engine/image/aImageFile.h"

#include "engine/image/AlphaBlit.h"
#include "engine/image/aImage.h"
#include "engine/image/aScreenFormat.h"
#include "engine/image/vadOvuzi.h"

bool aImageFile::ImageSaveStub(aImage* image) {
    (void)image;
    return true;
}

bool aImageFile::CreateImage(aImage* image, std::int32_t format, std::int32_t width, std::int32_t height) {
    if (!image) return false;
    image->SetOwns(0);
    const bool ok = image->Create(format, 2, width, height);
    image->SetOwns(1);
    return ok;
}

// k counts rows in memory order, whatever the orientation, and is not range-checked.
std::uint8_t* aImageFile::StoredRow(const aImage& image, std::int32_t k) {
    return image.Pixels() + static_cast<std::int64_t>(k) * image.Stride();
}

aImageFile::PreAlpha32::PreAlpha32(aImage& image) : PreAlpha32(image, CurrentScreenFormat().bits) {}

// With display32_ set, i runs backwards through memory: of 480 rows, i = 0 gives stored row 479.
std::uint8_t* aImageFile::PreAlpha32::Row(std::int32_t i) const {
    return StoredRow(image_, display32_ ? image_.Height() - 1 - i : i);
}

void aImageFile::PreAlpha32::RowDone(std::uint8_t* row) const {
    if (!display32_) ScreenPreAlpha(reinterpret_cast<std::uint32_t*>(row), image_.Width());
}

// Needs every row filled first, since it takes the whole buffer at once.
void aImageFile::PreAlpha32::Finish() const {
    if (display32_) vadOvuzi32PreAlpha(image_.Pixels(), image_.Stride(), image_.Width(), image_.Height());
}
