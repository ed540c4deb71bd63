// Encoder for the cache-coded bit stream that aSecComLxiCache decodes: the
// packed panoramas, the compressed pictures and the stereo sounds use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

enum class CacheCodeMode {
    Best,          // repeat, else cache hit, else literal
    LiteralsOnly,  // every value a literal
    EveryKind,     // the preferred kind rotates literal, hit, repeat per value, so every kind appears
};

struct CacheCodeStream {
    std::vector<std::uint8_t> bytes;  // the codes, MSB first, the last byte padded with zero bits
    std::int64_t bits = 0;            // bits of code before the padding
    std::size_t literals = 0, hits = 0, repeats = 0;
};

// Encodes values as the decoder with these widths and shift will output
// them. Fails when a value can be neither repeated nor found in an
// addressable slot and does not fit a literal (value >> shift must fit the
// literal width, the low shift bits zero). Widths as the decoder serves them
// (literal 1 to 16, index 1 to 6).
// A stream whose bits are not a multiple of 8 decodes one extra value from its
// zero padding (a literal); readers size their outputs for that.
std::optional<CacheCodeStream> EncodeCacheCodes(std::span<const std::uint16_t> values, int literalBits,
                                                int indexBits, int shift = 0,
                                                CacheCodeMode mode = CacheCodeMode::Best);

// Little-endian 16-bit values of a byte string (an odd last byte is the low
// half of a last value), as the decoders write them.
std::vector<std::uint16_t> ValuesOfBytes(std::span<const std::uint8_t> bytes);

// Appends bits most significant first; hand-assembled fixtures use it too.
class BitWriter {
public:
    void Put(std::uint32_t value, int bits);
    std::int64_t Bits() const { return bits_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::int64_t bits_ = 0;
};
