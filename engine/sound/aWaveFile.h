// Reading RIFF wave files: the chunk walk and the data read the sound code
// does through its wave helpers, with the result codes it acts on.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Sound.h"

namespace plat {
class File;
}

// Result codes of the wave helpers.
constexpr int kWaveOk = 0;
constexpr int kWaveErrNoMemory = 0xE000;   // 57344
constexpr int kWaveErrCannotOpen = 0xE100;  // 57600
constexpr int kWaveErrNotWave = 0xE101;     // 57601: wrong chunk, short "fmt ", short extra bytes
constexpr int kWaveErrCannotRead = 0xE102;  // 57602
constexpr int kWaveErrCorrupt = 0xE103;     // 57603: the data ran out
// Codes of the chunk walk itself.
constexpr int kRiffErrCannotRead = 261;
constexpr int kRiffErrCannotSeek = 263;
constexpr int kRiffErrChunkNotFound = 265;

constexpr std::uint32_t FourCC(char a, char b, char c, char d) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(a)) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b)) << 8) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 16) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(d)) << 24);
}

// A chunk as the walk found it; the size of the data chunk counts down as
// it is read.
struct RiffChunk {
    std::uint32_t id = 0;
    std::uint32_t size = 0;
    std::uint32_t form = 0;        // RIFF and LIST chunks
    std::int64_t dataOffset = 0;  // of the bytes after the size (and form)
};

// A wave format with the extra bytes that follow it for formats not PCM.
struct aWaveFormatEx {
    plat::WaveFormat wf;
    std::vector<std::uint8_t> extra;
};

// An open wave file with its own read buffer.
class aWaveFile {
public:
    static constexpr std::size_t kBufferBytes = 8192;

    explicit aWaveFile(std::unique_ptr<plat::File> file);
    ~aWaveFile();

    // Up to n bytes at the position: the count, 0 at the end, -1 on error.
    std::int64_t Read(void* dst, std::size_t n);
    bool Seek(std::int64_t pos);
    std::int64_t Tell() const { return pos_; }
    std::int64_t Size() const { return size_; }

private:
    std::unique_ptr<plat::File> file_;
    std::vector<std::uint8_t> buffer_;
    std::int64_t bufferAt_ = 0;  // file offset of buffer_[0]
    std::size_t bufferLen_ = 0;
    std::int64_t pos_ = 0;
    std::int64_t size_ = 0;
};

// Opens a RIFF WAVE file: its format, and the RIFF chunk, the file standing
// after the "fmt " chunk. On failure nothing stays open.
int WaveOpen(const char* path, std::unique_ptr<aWaveFile>& file, std::unique_ptr<aWaveFormatEx>& format,
             RiffChunk& riff);
// Finds the "data" chunk from just after the RIFF form type.
int WaveStartDataRead(aWaveFile& file, RiffChunk& data, const RiffChunk& riff);
// Up to n bytes of the data chunk, no more than it has left; got receives
// the bytes delivered.
int WaveRead(aWaveFile& file, std::uint32_t n, std::uint8_t* dst, RiffChunk& data, std::uint32_t& got);
int WaveClose(std::unique_ptr<aWaveFile>& file);
// The whole data chunk of a file, with its format.
int WaveLoadFile(const char* path, std::uint32_t& size, std::vector<std::uint8_t>& data,
                 std::unique_ptr<aWaveFormatEx>& format);
