/*
 * Loads a single still picture from a cinema file into an image. Opening the file reads its
 * header, which supplies the picture size; a type byte then has to identify a still before the
 * frame is decoded straight into the image's pixels. These steps share one read position and so
 * must run in that order. LoadImage performs the whole sequence and closes the file afterwards.
 */
#include "engine/cinema/aImageFileCin.h"

#include <new>
#include <span>

#include "engine/core/ByteReader.h"
#include "engine/cinema/aCin.h"
#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"

aImageFileCin::aImageFileCin() = default;

aImageFileCin::~aImageFileCin() { DeInit(); }

// Reads the header as part of opening, so width_ and height_ are known on success and the next
// read starts behind it. After a failure cin_ may still exist until DeInit releases it.
bool aImageFileCin::Init(const char* name) {
    DeInit();
    cin_.reset(new (std::nothrow) aCin());
    if (!cin_) {
        ErrorLog.Error(10000, "aImageFileCin::Init - pCi == NULL");
        return false;
    }
    if (!cin_->Init(name)) {
        ErrorLog.ErrorString(10000, "aImageFileCin::Init -> Init", name);
        return false;
    }
    if (!ReadHeader()) {
        ErrorLog.Error(10000, "aImageFileCin::Init -> ReadHeader");
        return false;
    }
    return true;
}

// The size fields lie at odd offsets, so they are assembled from bytes rather than read through a
// pointer to a 32-bit type.
bool aImageFileCin::ReadHeader() {
    if (!cin_ || !cin_->Read(header_, kHeaderSize)) return false;
    width_ = static_cast<std::int32_t>(LoadLE32(header_ + 23));
    height_ = static_cast<std::int32_t>(LoadLE32(header_ + 27));
    return true;
}

bool aImageFileCin::ReadImage(aImage* image) {
    if (!image) {
        ErrorLog.Error(10000, "aImageFileCin::ReadImage -> pim == NULL");
        return false;
    }
    // An image that already exists keeps its own size and buffer; the size from the header is used
    // only to create a new one.
    if (!image->IsCreated()) {
        if (!CreateImage(image, 17, width_, height_)) {
            ErrorLog.Error(10000, "aImageFileCin::ReadImage - Create");
            return false;
        }
    }
    // The still fills the buffer as one run of pixels; the decoder stops at
    // its end, spare bytes included.
    const std::span<std::uint8_t> dst(image->Pixels(), static_cast<std::size_t>(image->BufferBytes()));
    if (!cin_ || !cin_->SControl(dst)) {
        ErrorLog.Error(10000, "aImageFileCin::ReadImage");
        return false;
    }
    return true;
}

void aImageFileCin::DeInit() {
    if (cin_) {
        cin_->DeInit();
        cin_.reset();
    }
}

// Each step runs only if the one before it succeeded, and every outcome reaches the DeInit at the
// end. A null image gets as far as ReadImage, which refuses it.
bool aImageFileCin::LoadImage(aImage* image, char /*readFrom*/, std::int32_t /*spaceId*/, std::int32_t /*loadFrom*/,
                              std::uint8_t /*option*/) {
    const char* name = image ? image->GetName() : "";
    bool ok = false;
    std::uint8_t type = 0;
    if (!Init(name)) {
        ErrorLog.ErrorString(10000, "aImageFileCin::LoadImage -> Init ", name);
    } else if (!cin_->Read(&type, 1)) {
        ErrorLog.ErrorString(10000, "aImageFileCin::LoadImage -> Can not read Cin isImage", name);
    } else if (type != 'S') {
        ErrorLog.ErrorString(10000, "aImageFileCin::LoadImage -> This is not compressed image file", name);
    } else if (!ReadImage(image)) {
        ErrorLog.Error(10000, "aImageFileCin::LoadImage -> ReadImage");
    } else {
        ok = true;
    }
    DeInit();
    return ok;
}
