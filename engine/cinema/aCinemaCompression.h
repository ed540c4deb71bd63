// The movie codec: frames of .ci2 cinema files and of art-archive pictures,
// a grid of codebook indices coded bit by bit against its neighbours plus a
// delta-coded codebook of 32-bit pixel blocks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class aFileIoArt;
class aFileIoBuf;

// The movie frame header as stored (47 bytes; bytes 20 to 46 are not read).
struct aCinemaFrameHeader {
    static constexpr std::size_t kSize = 47;

    std::uint32_t dataSize = 0;        // bytes of frame data after the header
    std::uint32_t codebookOffset = 0;  // not below dataSize: no codebook in the frame
    std::uint16_t entryCount = 0;      // entries 1..entryCount are coded
    std::uint16_t pixelsPerBlock = 0;  // 4 (16-byte entries) or 2 (8-byte entries)
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    static aCinemaFrameHeader Parse(std::span<const std::uint8_t, kSize> bytes);
};

// The header of a T-control record: a packed codebook alone.
struct aCinemaTHeader {
    static constexpr std::size_t kSize = 8;

    std::uint32_t byteCount = 0;
    std::uint16_t entryCount = 0;
    std::uint16_t pixelsPerBlock = 0;

    static aCinemaTHeader Parse(std::span<const std::uint8_t, kSize> bytes);
};

class aCinemaCompression {
public:
    static constexpr int kEntries = 4096;
    static constexpr int kEntryBytes = 16;
    static constexpr int kMaxIndex = kEntries - 1;
    // Sizes read from files are refused above this.
    static constexpr std::int64_t kSizeLimit = 10000000;

    // The loose file's buffer: a frame's data is read into it whole.
    static constexpr std::int32_t kFileBuffer = 300000;
    static constexpr std::int32_t kReadSize = 32256;

    aCinemaCompression();
    ~aCinemaCompression();
    aCinemaCompression(const aCinemaCompression&) = delete;
    aCinemaCompression& operator=(const aCinemaCompression&) = delete;

    // readSource 'e': the loose file `name`, through the read-ahead thread
    // when stream is not 0; 'f': the record `name` of the art archive of
    // (spaceId, loadFrom). Any other source succeeds with no source, and
    // every later read fails.
    bool Init(const char* name, char readSource, std::int32_t spaceId, std::int32_t loadFrom, std::int32_t stream);
    bool Read(void* dst, std::int32_t n);
    // Moves the read position n bytes on; the new position, 0 on failure.
    std::int32_t Skip(std::int32_t n);
    // Reads a frame header and skips the frame's data.
    bool SkipFrame();
    // Reads one frame and decodes it into dst (32-bit pixels, rows packed);
    // depths other than 32 read the frame but draw nothing.
    bool SControl(std::span<std::uint8_t> dst, int depth);
    // Reads one T-control record and unpacks its codebook.
    bool TControl();
    void DeInit();

    // The sequence buffer holding one frame's grid of indices: n bytes.
    bool AllocBuffer(std::int64_t n);
    void SetTControl() { tControl_ = 1; }
    bool TControlFlag() const { return tControl_ != 0; }

    // Fills the codebook from a packed codebook of entries n bytes long (16
    // or 8): entry 0 as it stands, entries 1..count delta-coded.
    bool UnpackTable(std::span<const std::uint8_t> packed, int n, int count);
    // Decodes the current frame's index grid and draws it into dst (32-bit
    // pixels, frame width x 4 bytes a row, rows packed, top row first).
    bool DecompressSeq(std::span<std::uint8_t> dst);
    // Decodes with the plain scalar loops in place of the fast ones, which
    // must match them bit for bit, log lines included: for the tests and
    // benchmarks that compare the two.
    void UseReference(bool on) { reference_ = on; }

    // A frame whose header and data are in memory: what SControl does once
    // it holds them. The data must stay valid until the next frame.
    bool DecodeFrame(const aCinemaFrameHeader& header, std::span<const std::uint8_t> data,
                     std::span<std::uint8_t> dst, int depth);
    // A T-control record whose header and data are in memory.
    bool DecodeTControl(const aCinemaTHeader& header, std::span<const std::uint8_t> data);

    const aCinemaFrameHeader& FrameHeader() const { return frameHeader_; }
    // The current frame's data, wherever it lies.
    std::span<const std::uint8_t> FrameBytes() const { return frame_; }
    // Codebook entry i (16 bytes).
    const std::uint8_t* Entry(int i) const { return codebook_.data() + static_cast<std::size_t>(i) * kEntryBytes; }

private:
    // The frame's data as one piece: in the file buffer, the record or the
    // read-ahead ring. Empty on failure (logged).
    std::span<const std::uint8_t> FrameData(std::uint32_t size);
    std::span<const std::uint8_t> RecordFrameData(std::uint32_t size);
    bool HasSource() const { return file_ || art_; }
    bool CheckPixelsPerBlock(int pixelsPerBlock, const char* where);
    bool UnpackEntries(std::span<const std::uint8_t> packed, int n, int count);
    bool UnpackEntriesReference(std::span<const std::uint8_t> packed, int n, int count);
    template <int kPixels>
    void Draw(std::uint8_t* dst, std::uint32_t width, std::uint32_t height, std::uint32_t blocksPerRow,
              std::uint32_t gridRows) const;

    std::unique_ptr<aFileIoBuf> file_;
    std::unique_ptr<aFileIoArt> art_;
    std::array<std::uint8_t, kEntries * kEntryBytes> codebook_{};
    std::unique_ptr<std::uint16_t[]> seq_;
    std::int64_t seqBytes_ = 0;
    // One ring of 16 indices per index value, and its write cursor.
    std::vector<std::uint16_t> history_;
    std::vector<std::uint8_t> cursor_;
    std::uint8_t tControl_ = 0;
    bool reference_ = false;
    std::vector<std::uint8_t> tData_;
    // A streamed frame that cannot be taken in place from the ring.
    std::vector<std::uint8_t> streamCopy_;
    aCinemaFrameHeader frameHeader_;
    aCinemaTHeader tHeader_;
    // The current frame's data and where its index stream ends.
    std::span<const std::uint8_t> frame_;
    std::size_t streamEnd_ = 0;
};
