// Targa pictures (.tga): uncompressed true colour, 24 or 32 bits, the rows
// straight after the 18-byte header, bottom row first.
#pragma once

#include <cstdint>

#include "engine/image/aImageFile.h"

class aImageFileTGA : public aImageFile {
public:
    static constexpr std::int32_t kHeaderBytes = 18;
    // The picture that stands in for a missing system-space icon or cursor.
    static constexpr const char* kDummyPicture = "C:\\KESTRIN\\LSTICON\\dummy.tga";

    aImageFileTGA() = default;
    ~aImageFileTGA() override = default;

    bool LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                   std::uint8_t option) override;
    bool SaveImage(aImage* image) override { return ImageSaveStub(image); }

    bool ReadHeader();
    bool ReadInfo();
    bool ReadImage(aImage* image);

private:
    std::uint8_t header_[kHeaderBytes] = {};
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t bits_ = 0;
    std::int32_t rowLength_ = 0;
};
