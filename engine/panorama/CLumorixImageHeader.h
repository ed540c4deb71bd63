// One panorama image, base or level state: its 52-byte header and a buffer
// holding its code map (and, for the base image, the file's codebook).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CLumorixFileBase;

class CLumorixImageHeader {
public:
    static constexpr std::size_t kHeaderBytes = 52;
    static constexpr std::size_t kCodebookEntries = 16200;
    static constexpr std::size_t kCodebookBytes = kCodebookEntries * 4 * 2;  // 129600
    static constexpr std::int64_t kMaxBytes = 10000000;
    static constexpr std::size_t kSpareBytes = 1024;

    CLumorixImageHeader() = default;
    CLumorixImageHeader(const CLumorixImageHeader&) = delete;
    CLumorixImageHeader& operator=(const CLumorixImageHeader&) = delete;

    // Reads the header, the code map and, with codebook, the codebook. A
    // short read or a header that fails its checks frees the image and
    // returns false after one log line. With codebook the image is a node's
    // base image and must be one whole 2048-wide picture; within, when
    // given, is the base image whose rectangle this one must lie inside.
    bool Read(CLumorixFileBase* stream, bool withCodebook, const CLumorixImageHeader* within = nullptr);
    // The 13 fields from 52 stored bytes, then normalised.
    void ParseHeader(std::span<const std::uint8_t, kHeaderBytes> bytes);
    // x1 and y1 of 0 stand for the width and height; stride and size follow.
    void Normalise();
    // A zeroed buffer for the code map (and the codebook before it), null
    // with a log line when the byte count is outside 0 .. 10,000,000.
    std::uint8_t* AllocBuffer(bool withCodebook);
    // The header of other, normalised, and a buffer for its code map.
    bool SetFromHeader(const CLumorixImageHeader& other);
    void Free();
    bool IsLoaded() const { return !buffer_.empty(); }
    // Memory for the next AllocBuffer to use instead of fresh memory, when
    // it is large enough (its contents do not matter).
    void Lend(std::vector<std::uint8_t>&& memory) { spare_ = std::move(memory); }
    // Frees the image and hands back its memory, for a later Lend.
    std::vector<std::uint8_t> TakeBack();

    // Rectangle copies between this image and the base code map; CopyIn
    // says whether it changed any code of the base.
    bool CopyIn(CLumorixImageHeader& base) const;
    void CopyOut(const CLumorixImageHeader& base);

    std::uint16_t* CodeMap() const { return reinterpret_cast<std::uint16_t*>(codeMap_); }
    std::uint8_t* Codebook() const { return hasCodebook_ ? const_cast<std::uint8_t*>(buffer_.data()) : nullptr; }
    std::int64_t CodeMapBytes() const { return size / 4; }
    bool HasCodebook() const { return hasCodebook_ != 0; }

    // The header fields, in their stored order. size and stride are
    // recomputed and kept in 64 bits: they come from file fields.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bytesPerPixel = 0;
    float angle1 = 0.0f;
    float angle2 = 0.0f;
    float angle3 = 0.0f;
    float angle4 = 0.0f;
    std::int32_t x0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y0 = 0;
    std::int32_t y1 = 0;
    std::int64_t size = 0;
    std::int64_t stride = 0;

private:
    bool CheckHeader(bool base, const CLumorixImageHeader* within) const;

    std::vector<std::uint8_t> buffer_;
    std::vector<std::uint8_t> spare_;
    std::uint8_t* codeMap_ = nullptr;
    std::uint8_t hasCodebook_ = 0;
};
