// Writes .ci2 cinema files: the 192-byte header, the sound channel records,
// the frame control table and the records (S and U frames, T codebooks,
// Z, A and B sound).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/lib/CinemaFrameEncoder.h"

struct Ci2SoundChannel {
    std::uint8_t channels = 1;  // stored as channels - 1
    std::uint8_t bits = 16;
    std::uint32_t rate = 22050;
};

struct Ci2Header {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool interlaced = false;       // the T-control flag byte
    std::uint32_t rate100 = 1500;  // frames per second x 100
    // 0: the number of S and U records written.
    std::uint32_t frameCount = 0;
    std::uint32_t controlEntries = 0;
};

class Ci2Writer {
public:
    explicit Ci2Writer(Ci2Header header, std::vector<Ci2SoundChannel> channels = {});

    // type 'S' (may be dropped when late) or 'U' (always decoded).
    void AddFrame(const CinemaFrame& frame, char type = 'S');
    // A T record: a packed codebook of entryCount + 1 entries.
    void AddTControl(std::uint16_t entryCount, std::uint16_t pixelsPerBlock, std::span<const std::uint8_t> packed);
    // type 'Z', 'A' or 'B': sound of track 1, 2 or 3.
    void AddSound(char type, std::span<const std::uint8_t> bytes);

    std::vector<std::uint8_t> Bytes() const;
    bool WriteFile(const std::string& hostPath) const;

private:
    Ci2Header header_;
    std::vector<Ci2SoundChannel> channels_;
    std::vector<std::uint8_t> records_;
    std::uint32_t frames_ = 0;
};
