// The sample readers a sound stream refills its ring from.
#pragma once

#include <cstdint>

#include "engine/core/aRoot.h"
#include "engine/sound/aWaveFile.h"

class aSoundReader : public aRoot {
public:
    ~aSoundReader() override = default;

    // 0 on success; format then points at the reader's wave format, valid
    // until Close.
    virtual int Open(const char* path, const aWaveFormatEx** format) = 0;
    virtual int Close() = 0;
    // Back to the first sample; 0 on success.
    virtual int Rewind() = 0;
    // Up to n bytes into dst; got receives the count. 0 on success.
    virtual int Read(std::uint32_t n, std::uint8_t* dst, std::uint32_t* got) = 0;
    // The size the stream's end test uses.
    virtual std::uint32_t Size() = 0;
};
