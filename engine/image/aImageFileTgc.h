// Compressed Targa pictures (.tgc): a 32-bit Targa file image cut into
// chunks, each coded with the cache-coded bit code of aSecComLxi.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/image/aImageFile.h"

class aSecComLxi;

class aImageFileTgc : public aImageFile {
public:
    static constexpr std::int32_t kHeaderBytes = 18;

    aImageFileTgc();
    ~aImageFileTgc() override;

    bool LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                   std::uint8_t option) override;
    bool SaveImage(aImage* image) override { return ImageSaveStub(image); }

    // Reads the container and decodes every chunk into the output block.
    bool Init(const char* name, char readFrom, std::int32_t spaceId, std::int32_t loadFrom);
    bool ReadHeader();
    bool ReadInfo();
    bool ReadImage(aImage* image);
    void DeInit();

    // True when the last load gave a picture read only in part (a cut or
    // damaged file): the load still succeeds, as the game wants, and the
    // tools tell their user.
    bool Partial() const { return partial_; }

private:
    std::unique_ptr<aSecComLxi> container_;
    std::uint8_t header_[kHeaderBytes] = {};
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t bits_ = 0;
    // The decoded Targa image: outputSize_ bytes and 1024 zeroed spare ones.
    std::unique_ptr<std::uint8_t[]> output_;
    std::int64_t readPos_ = 0;
    std::uint32_t chunkCount_ = 0;
    std::int32_t outputSize_ = 0;
    bool partial_ = false;
};
