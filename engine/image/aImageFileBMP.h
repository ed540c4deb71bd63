// Windows bitmaps: the reader of 8- and 24-bit pictures and the engine's only
// image writer (save-game screenshots, the inspection tool).
#pragma once

#include <cstdint>

#include "engine/image/aImageFile.h"

class aImageFileBMP : public aImageFile {
public:
    static constexpr std::uint16_t kType = 0x4D42;  // "BM"
    static constexpr std::int32_t kFileHeaderBytes = 14;
    static constexpr std::int32_t kInfoBytes = 40;

    aImageFileBMP() = default;
    ~aImageFileBMP() override = default;

    bool LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                   std::uint8_t option) override;
    bool SaveImage(aImage* image) override;

    bool ReadHeader();
    bool ReadInfo();
    bool ReadPallette(aImage* image);
    bool ReadImage(aImage* image);

    bool WriteHeader(std::uint32_t size, std::uint32_t dataOffset);
    bool WriteInfo(const aImage& image);
    bool WritePallette(const aImage& image);
    bool WriteImage(const aImage& image);

    // True when the last load gave a picture read only in part (a cut or
    // damaged file): the load still succeeds, as the game wants, and the
    // tools tell their user.
    bool Partial() const { return partial_; }

private:
    // The colours written for an 8-bit picture: its palette's, or a grey
    // ramp of 256 when it has none; none for deeper pictures.
    static std::int32_t ColoursToWrite(const aImage& image);

    std::uint8_t fileHeader_[kFileHeaderBytes] = {};
    std::uint8_t info_[kInfoBytes] = {};
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t bits_ = 0;
    std::int64_t rowLength_ = 0;
    bool partial_ = false;
};
