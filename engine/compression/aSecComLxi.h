// The reader of the compressed containers: it holds the compressed input (a
// loose file read whole, or one art-archive record), owns the code cache, and
// unpacks the packed panorama container into the layouts the panorama stream
// reads. The compressed pictures and the stereo sounds decode through it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/file/aFileIoArt.h"
#include "engine/file/aFileIoBuf.h"
#include "engine/core/aRoot.h"
#include "engine/compression/aSecComLxiCache.h"

class aSecComLxi : public aRoot {
public:
    // Sizes read from a container are refused above this.
    static constexpr std::int64_t kMaxBytes = 10000000;
    // The buffer length when Init is given 0.
    static constexpr std::int32_t kDefaultBufLen = 1200000;
    // Zeroed bytes after every decoded block.
    static constexpr std::int32_t kSpare = 1024;
    // Decoded node: header, code map, then this many bytes of codebook.
    static constexpr std::int32_t kHeaderBytes = 52;
    static constexpr std::int32_t kCodebookBytes = 129600;

    aSecComLxi();
    ~aSecComLxi() override;
    aSecComLxi(const aSecComLxi&) = delete;
    aSecComLxi& operator=(const aSecComLxi&) = delete;

    // kind 1: every channel decode reads a new record from the file; kind 2:
    // the channel records follow the node record in the one record read.
    bool Init(const char* path, std::uint8_t kind, std::int32_t bufLen);
    bool InitBuf(const char* path, std::uint8_t kind);
    bool AllocBuf(std::int32_t size);
    // The source is the record `name` of the art archive that the two
    // selectors (space id and load-from) pick; it is fetched by ReadRec.
    bool InitArt(const char* name, std::uint8_t selector1, std::uint8_t selector2);

    // Reads the next record into the current input: from the file, the rest
    // of the file from its position (a record longer than the buffer is read
    // whole, up to the size limit); returns the bytes read, -1 without a
    // buffer. From an art source: the record, replacing the one before; 1,
    // or -1 when the archive has no such record.
    std::int32_t ReadRec();
    // The current input and the bytes of it that were read.
    const std::uint8_t* GetInput() const;
    std::size_t GetInputSize() const;

    bool Read(void* dst, std::int32_t n);
    std::int32_t Seek(std::int32_t offset, std::int32_t method);
    // The input file (the sound decoders read their blocks through its
    // buffer), null when the source is not a file.
    aFileIoBuf* GetFile() { return inFil_.get(); }

    // The decoded node (header, code map, codebook, then kSpare zeroed
    // bytes), empty on failure; GetOutSize() is its size without the spare.
    // Written into `memory` when it is large enough, so that a caller that
    // keeps its buffers between loads touches no fresh pages.
    std::vector<std::uint8_t> DecompressNode(std::vector<std::uint8_t> memory = {});
    // The next decoded channel (count, a, b, then per entry its header and
    // code map, all of the first entry's size), empty on failure; `memory`
    // as for DecompressNode.
    std::vector<std::uint8_t> DecompressChannel(std::vector<std::uint8_t> memory = {});
    std::int32_t GetOutSize() const { return outSize_; }

    bool Close();

    // The bit decoders: codes from bit start while below bit end of their
    // input, into out as 16-bit values, never past capacity bytes; the
    // bytes written. Each resets the cache first. DecodeSound reads the
    // file buffer and shifts every literal left by 4; the others read the
    // current input.
    std::int32_t DecodeCodeMap(std::int64_t start, std::int64_t end, std::uint8_t* out, std::size_t capacity);
    std::int32_t DecodeCodebook(std::int64_t start, std::int64_t end, std::uint8_t* out, std::size_t capacity);
    std::int32_t DecodeImage(std::int64_t start, std::int64_t end, std::uint8_t* out, std::size_t capacity,
                             int literalBits, int indexBits);
    std::int32_t DecodeSound(std::int64_t start, std::int64_t end, std::uint8_t* out, std::size_t capacity,
                             int literalBits, int indexBits);
    // The last decode stopped with codes left (its output was full) or its
    // codes ran past the input.
    bool LastDecodeCut() const { return lastCut_; }

private:
    std::int32_t Decode(const std::uint8_t* in, std::size_t inBytes, std::int64_t start, std::int64_t end,
                        std::uint8_t* out, std::size_t capacity, int literalBits, int indexBits, int shift);
    // The file's name or the record's, for messages.
    const char* SourceName() const;

    std::unique_ptr<aFileIoBuf> inFil_;
    std::unique_ptr<aFileIoArt> artFil_;
    std::string artName_;
    std::uint8_t artSelector1_ = 0, artSelector2_ = 0;
    std::int32_t outSize_ = 0;
    aSecComLxiCache cache_;
    std::uint8_t kind_ = 1;
    std::size_t readPos_ = 0;  // offset into the current input
    std::size_t inputSize_ = 0;
    bool lastCut_ = false;
};
