// The bit reader of the cinema codec's packed streams (index grids and
// codebooks): least significant bit first, byte after byte, loaded in
// little-endian 8-byte words.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

inline std::uint64_t CinemaLoadLE64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, 8);
    } else {
        for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    }
    return v;
}

// Bits past the end read as zero and are counted, so a decoder checks once
// whether it ran over. Bits taken so far: pos x 8 - count.
struct CinemaBitStream {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;
    std::uint64_t acc = 0;
    unsigned count = 0;

    explicit CinemaBitStream(std::span<const std::uint8_t> bytes) : data(bytes.data()), size(bytes.size()) {}

    // Afterwards at least 56 bits are held.
    void Refill() {
        if (count > 56) return;
        Load();
    }
    // Afterwards at least 32 bits are held: enough for one index code.
    void Top() {
        if (count < 32) Load();
    }
    void Load() {
        if (size >= 8 && pos <= size - 8) {
            LoadWord();
            return;
        }
        while (count <= 56) {
            std::uint64_t b = pos < size ? data[pos] : 0;
            acc |= b << count;
            ++pos;
            count += 8;
        }
    }
    // Afterwards at least 56 bits are held, with no test: the caller knows
    // that 8 bytes from pos lie inside the stream.
    void LoadWord() {
        acc |= CinemaLoadLE64(data + pos) << count;
        pos += (63 - count) >> 3;
        count |= 56;
    }
    std::uint32_t Peek(unsigned n) const { return static_cast<std::uint32_t>(acc & ((std::uint64_t{1} << n) - 1)); }
    void Skip(unsigned n) {
        acc >>= n;
        count -= n;
    }
    // n from 0 to 32.
    std::uint32_t Bits(unsigned n) {
        std::uint32_t v = static_cast<std::uint32_t>(acc & ((std::uint64_t{1} << n) - 1));
        acc >>= n;
        count -= n;
        return v;
    }
    std::uint32_t Bit() { return Bits(1); }
    bool Overrun() const { return pos * 8 - count > size * 8; }
};
