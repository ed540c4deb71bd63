// The stereo compressed sound (".was"): its header and block bookkeeping.
// Each block is a run of cache codes of 12-bit values that become the 16-bit
// samples, followed by the code length and decoded length of the next block.
#pragma once

#include <cstdint>

#include "engine/compression/aSecCom.h"

class aSecComSouStereo : public aSecCom {
public:
    // Block count, total, header, first block's code and decoded lengths.
    static constexpr std::int32_t kFileHeaderBytes = 60;
    static constexpr std::int32_t kFirstBlockAt = 52;
    // A block is followed by the next block's two lengths.
    static constexpr std::int32_t kTrailerBytes = 8;
    // The cache code widths of the samples.
    static constexpr int kLiteralBits = 12;
    static constexpr int kIndexBits = 6;

    // Reads the 60 leading bytes and makes the file buffer W + 1032 bytes
    // and the work buffer W + 1024, W being one second of stereo samples.
    aSecComResult DecompressHeader() override;

protected:
    // W: the bytes a block may decode to, less the buffers' spare 1024.
    std::int64_t WorkSize() const;

    std::uint32_t len_ = 0;    // code bytes of the current block
    std::uint32_t dec_ = 0;    // decoded bytes of the current block
    std::uint32_t count_ = 0;  // blocks in the file
};
