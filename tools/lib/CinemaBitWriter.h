// Writes bit fields least significant bit first, byte after byte: the order
// the cinema codec reads its index grids and codebooks in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CinemaBitWriter {
public:
    // The low n bits of value (n up to 32); its least significant bit first.
    void Put(std::uint32_t value, unsigned n) {
        for (unsigned i = 0; i < n; ++i) {
            if (bits_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1u) bytes_.back() |= static_cast<std::uint8_t>(1u << (bits_ % 8));
            ++bits_;
        }
    }
    void Bit(unsigned b) { Put(b & 1u, 1); }
    std::size_t BitCount() const { return bits_; }
    // The bytes so far; the last one padded with zero bits.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t bits_ = 0;
};
