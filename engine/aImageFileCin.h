// Cinema stills (.cnm): a 64-byte header and one 'S' record, decoded by aCin.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/aImageFile.h"

class aCin;

class aImageFileCin : public aImageFile {
public:
    static constexpr std::int32_t kHeaderBytes = 64;

    aImageFileCin();
    ~aImageFileCin() override;

    bool LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                   std::uint8_t option) override;
    bool SaveImage(aImage* image) override { return ImageSaveStub(image); }

    // On success the reader stands just past the header, where the record's type byte follows.
    bool Init(const char* name);
    bool ReadImage(aImage* image);
    void DeInit();

private:
    // Created by Init and dropped by DeInit.
    std::unique_ptr<aCin> cin_;
    std::uint8_t header_[kHeaderBytes] = {};
    // Taken from the header by Init; DeInit leaves both sizes as they are.
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};
