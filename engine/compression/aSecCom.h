// The compressed sound decoders: a file of blocks of coded 16-bit PCM behind
// a canonical 44-byte RIFF WAVE header, handed out as decoded bytes in
// pieces of any size. ".was" holds stereo (aSecComSou), ".wac" mono
// (aSecComSouMono).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/aRoot.h"
#include "engine/compression/aSecComLxi.h"
#include "engine/compression/aSecComRes.h"

// What a decode hands out: the bytes (the caller's), and whether they end the
// sound. A null result (ok false) is a failure.
struct aSecComResult {
    std::vector<std::uint8_t> data;
    bool ok = false;
    bool last = false;
};

class aSecCom : public aRoot {
public:
    static constexpr std::int32_t kHeaderBytes = 44;
    // The header is refused above this rate, so block sizes stay bounded.
    static constexpr std::uint32_t kMaxRate = 96000;

    aSecCom() = default;
    ~aSecCom() override = default;
    aSecCom(const aSecCom&) = delete;
    aSecCom& operator=(const aSecCom&) = delete;

    virtual bool Init(const char* path) = 0;
    // Frees the container, the work buffer and the leftover.
    virtual bool DeInit();
    // Reads the file's header and sizes the buffers; the 44-byte header, or
    // a null result.
    virtual aSecComResult DecompressHeader() = 0;
    // Up to n decoded bytes; an empty result marked last once all is out.
    virtual aSecComResult Decompress(std::int32_t n) = 0;
    // Back to the state right after the header, so a loop plays the same
    // sound again.
    virtual bool Rewind() = 0;
    // The decoded size, the 44 header bytes included.
    virtual std::int32_t GetTotalSize() const { return total_; }
    virtual std::uint32_t GetSampleRate() const;
    virtual std::uint16_t GetBitsPerSample() const;
    virtual std::uint16_t GetFormatTag() const;
    virtual const std::uint8_t* GetHeader() const { return header_; }

    // Blocks decoded since the header (tests).
    std::int32_t BlocksDecoded() const { return blocks_; }
    // A block could not be read or decoded, so the sound ended early (tools).
    bool Corrupt() const { return corrupt_; }

protected:
    // Ends an Init once the container is opened (opened false when that
    // failed): a fresh leftover and the header read. False after a DeInit,
    // with a log line naming who (the class) and the path.
    bool FinishInit(bool opened, const char* who, const char* path);
    // Reads the file's first n bytes into tmp and takes the total (at 4) and
    // the 44-byte header (at 8) from them; false, logging nullError without
    // a container or readError when the bytes are not there.
    bool ReadFileHeader(std::uint8_t* tmp, std::int32_t n, const char* nullError, const char* readError);
    // The 44-byte header as a result.
    aSecComResult HeaderResult() const;
    // Checks the header's rate, sample width and total; false with a log
    // line naming the class.
    bool HeaderUsable(const char* who) const;
    // Reads a block's n code bytes and the trailer after them (the next
    // block's lengths) into the container's file buffer. The last block may
    // lack its trailer, which then reads as zeros.
    bool ReadBlock(std::int64_t n, std::int32_t trailer, bool last);
    // Resets what a decode counts, as right after the header.
    void ResetCounts();
    // Starts handing out up to n bytes: a result sized to what is still to
    // come, a null one (logging nullError) without a container, or an empty
    // one marked last when nothing is left.
    aSecComResult StartPiece(std::int32_t n, const char* nullError) const;
    // Moves up to n bytes of the last block's leftover to out, counting them
    // as handed out; the bytes moved.
    std::size_t TakeLeftover(std::uint8_t* out, std::int64_t n);

    std::unique_ptr<aSecComLxi> scp_;
    std::vector<std::uint8_t> work_;
    std::int32_t blocks_ = 0;
    std::int32_t produced_ = kHeaderBytes;
    std::unique_ptr<aSecComRes> res_;
    std::uint8_t header_[kHeaderBytes] = {};
    std::int32_t total_ = 0;
    // A block was found corrupt: the sound ends there.
    bool corrupt_ = false;
};
