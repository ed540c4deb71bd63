// With the sound readers: the compressed sound decoders hand out samples; the
// bit codes they read are the compression area's.
// The stereo compressed sound decoder: hands out the decoded samples of a
// ".was" file in pieces of any size, block by block.
#pragma once

#include <cstdint>

#include "engine/sound/aSecComSouStereo.h"

class aSecComSou final : public aSecComSouStereo {
public:
    ~aSecComSou() override { DeInit(); }

    bool Init(const char* path) override;
    aSecComResult Decompress(std::int32_t n) override;
    bool Rewind() override;

private:
    // Decodes the block in the file buffer into out (room for dec_ bytes);
    // false when its codes do not give exactly its decoded length.
    bool DecodeBlock(std::uint8_t* out);
    // The next block's lengths, from the trailer after the block.
    void NextLengths();
};
