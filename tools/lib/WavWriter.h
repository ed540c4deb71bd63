// Writer of RIFF wave files for tests and tools: the canonical 44-byte form,
// and files with extra or odd-sized chunks, a non-PCM tag or sizes that lie.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct WavChunk {
    std::string id;  // four characters
    std::vector<std::uint8_t> data;
};

struct WavSpec {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 2;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::optional<std::uint16_t> blockAlign;      // else channels x bits / 8
    std::optional<std::uint32_t> avgBytesPerSec;  // else rate x block align
    // Written after the 16 fixed bytes of "fmt ", behind their 16-bit size,
    // when the tag is not PCM or writeExtraSize is set.
    std::vector<std::uint8_t> fmtExtra;
    bool writeExtraSize = false;
    // A "fmt " chunk shorter than 16 bytes: the fixed fields cut to this.
    std::optional<std::uint32_t> fmtSize;
    std::vector<WavChunk> beforeFmt, beforeData, afterData;
    std::optional<std::uint32_t> riffSize;  // else what the chunks need
    std::optional<std::uint32_t> dataSize;  // else the bytes given
    std::string form = "WAVE";
    std::string riff = "RIFF";
};

// Odd-sized chunks are followed by a pad byte, as RIFF wants.
std::vector<std::uint8_t> WriteWav(const WavSpec& spec, std::span<const std::uint8_t> data);

// The 44-byte header of a plain PCM file holding dataBytes of samples.
std::vector<std::uint8_t> CanonicalWaveHeader(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                                              std::uint32_t dataBytes);

// 16-bit samples as little-endian bytes.
std::vector<std::uint8_t> PcmBytes(std::span<const std::int16_t> samples);
