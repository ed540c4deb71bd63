// The reader of cinema files: .ci2 stills and movies, and every picture of
// an art archive. The 192-byte header, the sound channel records and the
// frame control table, then records decoded by aCinemaCompression.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/image/aImageFile.h"

class aCinemaCompression;

class aImageFileCinema : public aImageFile {
public:
    static constexpr std::int32_t kHeaderSize = 192;
    static constexpr std::int32_t kChannelSize = 16;
    static constexpr std::int32_t kMaxChannels = 3;
    static constexpr std::int32_t kMaxWidth = 4096;

    aImageFileCinema();
    ~aImageFileCinema() override;

    bool LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                   std::uint8_t option) override;
    bool SaveImage(aImage* image) override { return ImageSaveStub(image); }

    // Opens the codec on the file or record, reads the header, allocates
    // the codec's sequence buffer and sets its T-control flag from the
    // header. The movie player streams with stream 1.
    bool Init(const char* name, char readSource, std::int32_t spaceId, std::int32_t loadFrom, std::int32_t stream);
    bool ReadHeader();
    // Decodes the next frame (its type byte already read) into the image,
    // created at the header's size unless it exists. Option 3 converts the
    // rows for the screen; any other option keeps the decoded pixels.
    bool ReadImage(aImage* image, std::int32_t depth, std::uint8_t option);
    void DeInit();

    aCinemaCompression* Codec() const { return codec_.get(); }
    const std::uint8_t* Header() const { return header_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::int32_t Channels() const { return channels_; }
    // Sound channel record i (16 bytes), i below Channels().
    const std::uint8_t* Channel(std::int32_t i) const { return channelRecords_ + i * kChannelSize; }
    std::uint32_t ControlEntries() const { return controlEntries_; }

private:
    std::unique_ptr<aCinemaCompression> codec_;
    std::uint8_t header_[kHeaderSize] = {};
    std::uint8_t channelRecords_[kMaxChannels * kChannelSize] = {};
    std::vector<std::uint8_t> controlTable_;
    std::uint32_t controlEntries_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t channels_ = 0;
};
