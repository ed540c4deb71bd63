// The still decoder of .cnm files: a nibble-aligned code stream over a
// codebook of 4-pixel 16-bit blocks, with a recent-code cache and a table of
// phrases built as the codes are expanded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class aFileIoBuf;

// The 20-byte header of a still frame (its last 8 bytes are not used).
struct aCinStillHeader {
    static constexpr std::size_t kSize = 20;

    std::uint32_t dataSize = 0;
    std::uint32_t phraseSize = 0;  // the phrase list: the data's last bytes
    std::uint16_t entries = 0;     // C: codebook entries
    std::uint16_t pixelsPerEntry = 0;

    static aCinStillHeader Parse(std::span<const std::uint8_t, kSize> bytes);
};

class aCin {
public:
    static constexpr std::int32_t kBufferSize = 1129024;
    static constexpr std::int32_t kReadSize = 32256;
    // A still decodes to fewer bytes than this.
    static constexpr std::int64_t kLimit = 0x8D000;
    static constexpr int kCodes = 2048;
    static constexpr int kFirstTCode = 1920;
    static constexpr int kCacheSize = 128;

    aCin();
    ~aCin();
    aCin(const aCin&) = delete;
    aCin& operator=(const aCin&) = delete;

    // Opens the .cnm file and its buffer.
    bool Init(const char* name);
    bool Read(void* dst, std::int32_t n);
    // Reads one still frame from the file and decodes it into dst, the whole
    // destination (the image's rows and its spare bytes).
    bool SControl(std::span<std::uint8_t> dst);
    void DeInit();

    // One still frame already in memory, its 20-byte header first: what
    // SControl does once it has read them. dst is the whole destination.
    bool DecodeStill(std::span<const std::uint8_t> frame, std::span<std::uint8_t> dst);

private:
    // Expands a code stream lying inside the current frame; the bytes
    // written, a count above dst's size when the output would not fit, or -1
    // for a malformed stream (logged).
    std::int64_t DecodeFrame(std::span<const std::uint8_t> stream, std::span<std::uint8_t> dst);
    struct Phrase {
        const std::uint8_t* bytes = nullptr;
        std::uint32_t length = 0;
    };

    bool DecodeData(const aCinStillHeader& header, std::span<const std::uint8_t> data, std::span<std::uint8_t> dst);
    bool FindRecord(std::uint32_t record, std::size_t& at);

    std::unique_ptr<aFileIoBuf> file_;
    std::array<Phrase, kCodes> table_{};
    // Code numbers; the ring's contents outlive a frame, its write position
    // does not.
    std::array<std::uint16_t, kCacheSize> cache_{};
    // The current frame: the data, and where its parts start within it.
    std::span<const std::uint8_t> frame_;
    std::size_t codebook_ = 0;
    std::size_t phrases_ = 0;
    std::uint32_t entries_ = 0;
    // Starts of the phrase-list records found so far in this frame.
    std::vector<std::uint32_t> records_;
};
