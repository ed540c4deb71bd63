// Block-coded pictures (.bma): 16-bit 5-5-5 pixels as indexes into a table
// of 3-pixel entries, both coded with the cache-coded bit code of aSecComLxi.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/image/aImageFile.h"

class aSecComLxi;

class aImageFileBma : public aImageFile {
public:
    static constexpr std::int32_t kHeaderBytes = 76;
    static constexpr std::int32_t kPixelsPerEntry = 3;

    aImageFileBma();
    ~aImageFileBma() override;

    bool LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                   std::uint8_t option) override;
    bool SaveImage(aImage* image) override { return ImageSaveStub(image); }

    bool Init(const char* name, char readFrom, std::int32_t spaceId, std::int32_t loadFrom);
    bool ReadHeader();
    bool ReadImage(aImage* image);

    // True when the last load gave a picture read only in part (a cut or
    // damaged file): the load still succeeds, as the game wants, and the
    // tools tell their user.
    bool Partial() const { return partial_; }

private:
    std::unique_ptr<aSecComLxi> container_;
    std::uint32_t indexBytes_ = 0;  // L1
    std::uint16_t entries_ = 0;     // C
    std::uint16_t pixelsPerEntry_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::uint32_t lastTwo_ = 0;
    std::uint16_t last_ = 0;
    std::string name_;
    bool partial_ = false;
};
