// Samples of a compressed sound file, through its decoder.
#pragma once

#include <memory>

#include "engine/compression/aSecCom.h"
#include "engine/sound/aSoundReader.h"

class aSoundReaderSecCom final : public aSoundReader {
public:
    // Type 1 is mono (".wac"), any other stereo (".was").
    explicit aSoundReaderSecCom(int type) : type_(type) {}
    ~aSoundReaderSecCom() override { Close(); }

    int Open(const char* path, const aWaveFormatEx** format) override;
    int Close() override;
    int Rewind() override;
    // After the last block nothing more; the last block is reported 88
    // bytes short (never below 0), as the game always heard it.
    int Read(std::uint32_t n, std::uint8_t* dst, std::uint32_t* got) override;
    // The decoder's total, the 44 header bytes included.
    std::uint32_t Size() override;

private:
    aWaveFormatEx format_;
    std::unique_ptr<aSecCom> decoder_;
    bool end_ = false;
    int type_;
};
