/*
 * Opens a cinema still through aCin and checks its header and record type. LoadImage runs the
 * whole sequence: Init, then the type byte, then ReadImage, and DeInit on success and failure
 * alike. The steps share one aCin, whose read position moves on with each of them, so their order
 * is fixed.
 */
#include "engine/aImageFileCin.h"

#include <new>

#include "engine/ByteReader.h"
#include "engine/aCin.h"
#include "engine/aErrorLog.h"
#include "engine/aImage.h"

aImageFileCin::aImageFileCin() = default;

aImageFileCin::~aImageFileCin() { DeInit(); }

bool aImageFileCin::Init(const char* name) {
    cin_.reset(new (std::nothrow) aCin());
    if (!cin_) {
        ErrorLog.Error(10000, "aImageFileCin::Init - pCi == NULL");
        return false;
    }
    if (!cin_->Init(name)) {
        ErrorLog.ErrorString(10000, "aImageFileCin::Init -> Init", name);
        return false;
    }
    if (!cin_->Read(header_, kHeaderBytes)) {
        ErrorLog.Error(10000, "aImageFileCin::Init -> ReadHeader");
        return false;
    }
    // The two sizes lie at odd offsets, 23 and 27, so they are put together from bytes and not
    // read through an integer pointer.
    width_ = static_cast<std::int32_t>(LoadLE32(header_ + 23));
    height_ = static_cast<std::int32_t>(LoadLE32(header_ + 27));
    return true;
}

bool aImageFileCin::ReadImage(aImage* image) {
    if (!image) {
        ErrorLog.Error(10000, "aImageFileCin::ReadImage -> pim == NULL");
        return false;
    }
    // The still's frame is not decoded by this reader yet: a file whose
    // header passes is refused here.
    ErrorLog.Error(10000, "aImageFileCin::ReadImage");
    return false;
}

// May be called repeatedly: the destructor runs it again after LoadImage already has, and then
// finds cin_ null.
void aImageFileCin::DeInit() {
    if (cin_) cin_->DeInit();
    cin_.reset();
}

bool aImageFileCin::LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                              std::uint8_t option) {
    (void)readFrom, (void)spaceId, (void)loadFrom, (void)option;
    const char* name = image ? image->GetName() : "";
    bool ok = false;
    if (!Init(name)) {
        ErrorLog.ErrorString(10000, "aImageFileCin::LoadImage -> Init ", name);
    } else {
        // The record type is the byte right after the 64-byte header that Init consumed.
        std::uint8_t type = 0;
        if (!cin_->Read(&type, 1))
            ErrorLog.ErrorString(10000, "aImageFileCin::LoadImage -> Can not read Cin isImage", name);
        else if (type != 'S')
            ErrorLog.ErrorString(10000, "aImageFileCin::LoadImage -> This is not compressed image file", name);
        else if (!ReadImage(image))
            ErrorLog.Error(10000, "aImageFileCin::LoadImage -> ReadImage");
        else
            ok = true;
    }
    // Needed after a failed Init as well, which can leave cin_ set.
    DeInit();
    return ok;
}
