/*
 * Reads an uncompressed Targa picture from a loose file straight into the rows of an aImage.
 * LoadImage opens the file and runs ReadHeader, ReadInfo and ReadImage in that order; they share
 * the file position, so the rows are taken from wherever the header read ended. 24-bit rows are
 * stored as they come, 32-bit rows pass through PreAlpha32. A row that can't be read fails the
 * load.
 */
#include "engine/image/aImageFileTGA.h"

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"

bool aImageFileTGA::LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                              std::uint8_t option) {
    (void)option;
    if (!image) {
        ErrorLog.Error(10000, "aImageFileTGA::LoadImage -> pim == NULL");
        return false;
    }
    if (!Open(image->GetName(), GENERIC_READ)) {
        ErrorLog.ErrorString(10000, "aImageFileTGA::LoadImage - Open", image->GetName());
        // A missing icon or cursor of the system space on the hard disc is
        // replaced by the dummy picture; any other missing file goes on and
        // fails at its header.
        if (readFrom == 'e' && spaceId == 100 && loadFrom == 2) {
            // The image keeps the dummy's name from here on, also if opening the dummy fails.
            image->SetName(kDummyPicture);
            if (!Open(kDummyPicture, GENERIC_READ)) {
                ErrorLog.ErrorString(10000, "aImageFileTGA::LoadImage DUMMY - Open", image->GetName());
                return false;
            }
        }
    }
    const char* failed = nullptr;
    if (!ReadHeader())
        failed = "aImageFileTGA::LoadImage - ReadHeader";
    else if (!ReadInfo())
        failed = "aImageFileTGA::LoadImage - ReadInfo";
    else if (ImageSaveStub(image), !ReadImage(image))
        failed = "aImageFileTGA::LoadImage - ReadImage";
    // The steps meet here whether they worked or not, so the file is closed before the result is
    // reported.
    Close();
    if (failed) {
        ErrorLog.Error(10000, failed);
        return false;
    }
    return true;
}

// Only rewinds; the header bytes themselves are read by ReadInfo.
bool aImageFileTGA::ReadHeader() {
    Seek(0, 0);
    return true;
}

bool aImageFileTGA::ReadInfo() {
    if (!Read(header_, kHeaderBytes)) {
        ErrorLog.Error(10000, "aImageFileTGA::ReadInfo");
        return false;
    }
    // The identification field and the colour map are not skipped: the rows
    // must follow the header.
    width_ = static_cast<std::int16_t>(LoadLE16(header_ + 12));
    height_ = static_cast<std::int16_t>(LoadLE16(header_ + 14));
    bits_ = header_[16];
    if (header_[2] != 2) {
        ErrorLog.ErrorLong(10000, "aImageFileTGA::ReadInfo -> Wrong Type -> Should be 2 ", header_[2]);
        return false;
    }
    // Other depths above 16 pass here and are refused at the end of ReadImage.
    if (bits_ <= 16) {
        ErrorLog.Error(10000, "aImageFileTGA::ReadInfo -> Only 24 and 32 TGA images are supported");
        return false;
    }
    return true;
}

bool aImageFileTGA::ReadImage(aImage* image) {
    if (bits_ == 24) {
        if (!CreateImage(image, 24, width_, height_)) {
            ErrorLog.Error(10000, "aImageFileTGA::ReadImage -> Create");
            return false;
        }
        // Targa rows have no padding: a 24-bit row of 5 pixels is 15 bytes, where a bitmap file
        // would hold 16.
        rowLength_ = width_ * 3;
        for (std::int32_t i = 0; i < height_; ++i) {
            if (!Read(StoredRow(*image, i), rowLength_)) {
                ErrorLog.Error(10000, "aImageFileTGA::ReadImage -> 32 BIT");
                return false;
            }
        }
        return true;
    }
    if (bits_ == 32) {
        if (!CreateImage(image, 32, width_, height_)) {
            ErrorLog.Error(10000, "aImageFileTGA::ReadImage - Create");
            return false;
        }
        rowLength_ = width_ * 4;
        // Each row must be complete before RowDone, and all rows before Finish. A failed read
        // returns without Finish, leaving the image created but the load reported as failed.
        const PreAlpha32 alpha(*image);
        for (std::int32_t i = 0; i < height_; ++i) {
            std::uint8_t* row = alpha.Row(i);
            if (!Read(row, rowLength_)) {
                ErrorLog.Error(10000, "aImageFileTGA::ReadImage -> 32 BIT");
                return false;
            }
            alpha.RowDone(row);
        }
        alpha.Finish();
        return true;
    }
    ErrorLog.ErrorLong(10000, "aImageFileTGA::ReadImage - Switch Default -> ", bits_);
    return false;
}
