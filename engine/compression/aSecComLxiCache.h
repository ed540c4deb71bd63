// The cache-coded bit decoder shared by the packed panoramas, the compressed
// pictures and the stereo sounds: one implementation behind the four decoder
// names of aSecComLxi.
#pragma once

#include <cstddef>
#include <cstdint>

// A stream of variable-length codes, most significant bit first, over a
// 64-entry cache of recently used 16-bit values:
//   0 + L bits     literal; it replaces the cache value of the replacement slot
//   1 0 + K bits   the value of cache slot i
//   1 1            the previous output value again
// A cache hit or repeat stamps its slot with the bit position after the code;
// when that slot is the replacement slot, the least recently stamped slot (the
// lowest one among equal stamps) becomes the replacement slot. A literal does
// not stamp, so consecutive literals overwrite the same slot.
class aSecComLxiCache {
public:
    static constexpr int kSlots = 64;

    struct Result {
        std::int32_t bytes = 0;  // output bytes written
        // Codes were left when the output was full, or the codes ran past the
        // input. A stream whose bit count is not a multiple of 8 decodes one
        // more value from its padding, so a full output with a cut is normal
        // when the output was sized exactly.
        bool cut = false;
        bool refused = false;  // a code width the cache cannot serve
    };

    // Decodes the codes from bit start while the position is below bit end
    // (both counted from the start of input) into out as little-endian 16-bit
    // values (each literal shifted left by shift), never reading past
    // inputBytes (missing bits read as zero) nor writing past outBytes.
    // Resets the cache first. Literal widths 1 to 16 and index widths 1 to 6
    // are served; others are refused, writing nothing.
    Result Decode(const std::uint8_t* input, std::size_t inputBytes, std::int64_t start, std::int64_t end,
                  std::uint8_t* out, std::size_t outBytes, int literalBits, int indexBits, int shift);

    void Reset();

    // The cache as the last decode left it (tests).
    std::uint16_t Value(int slot) const { return value_[slot]; }
    std::uint32_t Stamp(int slot) const { return stamp_[slot]; }
    int ReplacementSlot() const { return head_; }

private:
    // The slots in order of their stamps, oldest first: since every stamp is
    // the position after its code and positions only grow, the slot with the
    // smallest stamp is always the head of this list and the replacement slot
    // is kept there, with no scan of the 64 stamps.
    void Touch(int slot, std::uint32_t stamp);

    std::uint16_t value_[kSlots] = {};
    std::uint32_t stamp_[kSlots] = {};
    std::uint8_t next_[kSlots] = {};
    std::uint8_t prev_[kSlots] = {};
    int head_ = 0;
    int tail_ = kSlots - 1;
};
