// Cinema files (.ci2) and every art-archive picture: a 192-byte header, the
// sound channel records, the frame control table, then records; a picture is
// one 'S' record, decoded by aCinemaCompression.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/aImageFile.h"

class aCinemaCompression;

class aImageFileCinema : public aImageFile {
public:
    static constexpr std::int32_t kHeaderBytes = 192;
    static constexpr std::int32_t kChannelBytes = 16;
    static constexpr std::int32_t kMaxChannels = 3;

    aImageFileCinema();
    ~aImageFileCinema() override;

    bool LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                   std::uint8_t option) override;
    bool SaveImage(aImage* image) override { return ImageSaveStub(image); }

    bool Init(const char* name, char readFrom, std::int32_t spaceId, std::int32_t loadFrom, std::int32_t stream);
    bool ReadHeader();
    bool ReadImage(aImage* image, std::int32_t depth, std::uint8_t option);
    void DeInit();

private:
    std::unique_ptr<aCinemaCompression> codec_;
    std::uint8_t header_[kHeaderBytes] = {};
    std::uint8_t channels_[kMaxChannels * kChannelBytes] = {};
    std::vector<std::uint8_t> controlTable_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};
