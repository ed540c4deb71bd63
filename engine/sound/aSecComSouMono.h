// The mono compressed sound decoder (".wac"): blocks of 256 samples in the
// 10-bit delta code, each followed by the code length of the next block,
// handed out in pieces of any size.
#pragma once

#include <cstdint>

#include "engine/compression/aSecCom.h"
#include "engine/compression/aSecComLxiMono.h"

class aSecComSouMono final : public aSecCom {
public:
    // Block count plus one, total, header, first block's code length.
    static constexpr std::int32_t kFileHeaderBytes = 54;
    static constexpr std::int32_t kFirstBlockAt = 52;
    static constexpr std::int32_t kTrailerBytes = 2;
    // The most code bytes a block may have: the work buffer's size.
    static constexpr std::int32_t kMaxCodeBytes = 1536;

    ~aSecComSouMono() override { DeInit(); }

    bool Init(const char* path) override;
    bool DeInit() override;
    aSecComResult DecompressHeader() override;
    aSecComResult Decompress(std::int32_t n) override;
    bool Rewind() override;

private:
    // Decodes the block in the file buffer into out (512 bytes).
    void DecodeBlock(std::uint8_t* out, const char* memError);

    aSecComLxiMono* mono_ = nullptr;  // scp_, as its own type
    std::uint16_t len_ = 0;           // code bytes of the current block
    std::uint32_t count_ = 0;         // blocks in the file: the stored value less one
};
