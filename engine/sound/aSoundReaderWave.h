// Samples of a RIFF wave file.
#pragma once

#include <memory>

#include "engine/sound/aSoundReader.h"

class aSoundReaderWave final : public aSoundReader {
public:
    ~aSoundReaderWave() override { Close(); }

    int Open(const char* path, const aWaveFormatEx** format) override;
    int Close() override;
    int Rewind() override;
    int Read(std::uint32_t n, std::uint8_t* dst, std::uint32_t* got) override;
    // The RIFF chunk's size field, a little more than the samples.
    std::uint32_t Size() override;

private:
    std::unique_ptr<aWaveFile> file_;
    std::unique_ptr<aWaveFormatEx> format_;
    RiffChunk data_;
    RiffChunk riff_;
    std::uint32_t dataSize_ = 0;  // as the chunk gave it, before reading
};
