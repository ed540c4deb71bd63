// The reader of .cnm cinema stills: a 64-byte header, the record type 'S'
// and one still frame, decoded by aCin into a 16-bit picture.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/image/aImageFile.h"

class aCin;

class aImageFileCin : public aImageFile {
public:
    static constexpr std::int32_t kHeaderSize = 64;

    aImageFileCin();
    ~aImageFileCin() override;

    bool LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                   std::uint8_t option) override;
    bool SaveImage(aImage* image) override { return ImageSaveStub(image); }

    // Opens the file with the still decoder and reads the header.
    bool Init(const char* name);
    bool ReadHeader();
    // Creates the image unless it exists, then decodes the frame into it.
    bool ReadImage(aImage* image);
    void DeInit();

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }

private:
    std::unique_ptr<aCin> cin_;
    std::uint8_t header_[kHeaderSize] = {};
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};
