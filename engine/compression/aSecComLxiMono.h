// The input of the mono compressed sound: the container with the running
// sample and the last delta that the 10-bit delta code carries from one
// block to the next.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/compression/aSecComLxi.h"

class aSecComLxiMono final : public aSecComLxi {
public:
    static constexpr int kBlockSamples = 256;
    static constexpr int kBlockBytes = 2 * kBlockSamples;

    // Opens the file for reading and starts from sample 0, delta 0.
    bool InitBuf(const char* path);

    // Decodes one block of 256 samples from the bits of in (bytes past n
    // read as zero) into out (512 bytes); the bytes written.
    //   the first 3 bits are skipped; then per sample
    //   1           s += d
    //   0 + 10 bits d = 64 x v, v the bits as sign and magnitude (top bit the
    //               sign, magnitude 512 - u), then s += d
    // with 16-bit wrap-around; s and d carry on to the next block.
    std::int32_t DecodeBlock(const std::uint8_t* in, std::size_t n, std::uint8_t* out);

    void ResetSample() {
        sample_ = 0;
        delta_ = 0;
    }
    std::int16_t Sample() const { return sample_; }
    std::int16_t Delta() const { return delta_; }

private:
    std::int16_t sample_ = 0;
    std::int16_t delta_ = 0;
};
