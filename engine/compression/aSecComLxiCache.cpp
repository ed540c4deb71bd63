/*
 * Expands a bit stream into little-endian 16-bit values, using 64 slots of earlier values linked
 * in a list from oldest to newest stamp. Decode resets that list, then takes one code per pass.
 * Literals overwrite the head slot, while hits and repeats call Touch, which moves their slot to
 * the tail and so decides which slot the next literal replaces.
 */
#include "engine/compression/aSecComLxiCache.h"

#include "engine/core/ByteReader.h"

void aSecComLxiCache::Reset() {
    for (int i = 0; i < kSlots; ++i) {
        value_[i] = 0;
        stamp_[i] = 0;
        next_[i] = static_cast<std::uint8_t>(i + 1);
        // Slot 0 gets 255 here, and the tail's next is 64; neither end link is ever followed as an
        // index.
        prev_[i] = static_cast<std::uint8_t>(i - 1);
    }
    head_ = 0;
    tail_ = kSlots - 1;
}

void aSecComLxiCache::Touch(int slot, std::uint32_t stamp) {
    stamp_[slot] = stamp;
    // The tail is already newest, so only its stamp changes; going on would link the slot to
    // itself.
    if (slot == tail_) return;
    if (slot == head_)
        head_ = next_[slot];
    else
        next_[prev_[slot]] = next_[slot];
    prev_[next_[slot]] = prev_[slot];
    prev_[slot] = static_cast<std::uint8_t>(tail_);
    next_[tail_] = static_cast<std::uint8_t>(slot);
    tail_ = slot;
}

aSecComLxiCache::Result aSecComLxiCache::Decode(const std::uint8_t* input, std::size_t inputBytes,
                                                std::int64_t start, std::int64_t end, std::uint8_t* out,
                                                std::size_t outBytes, int literalBits, int indexBits, int shift) {
    Result r;
    if (literalBits < 1 || literalBits > 16 || indexBits < 1 || indexBits > 6 || shift < 0 || shift > 15) {
        r.refused = true;
        return r;
    }
    Reset();
    if (!input) inputBytes = 0;
    const std::int64_t bitsPresent = static_cast<std::int64_t>(inputBytes) * 8;
    if (end > bitsPresent) {
        end = bitsPresent;
        r.cut = true;
    }
    std::int64_t p = start < 0 ? 0 : start;
    const unsigned literalDrop = 32u - static_cast<unsigned>(literalBits);
    const unsigned indexDrop = 32u - static_cast<unsigned>(indexBits);
    std::uint8_t* o = out;
    std::uint8_t* const oEnd = out ? out + (outBytes & ~static_cast<std::size_t>(1)) : out;
    std::uint16_t prev = 0;  // a repeat before any output repeats 0
    // The slot behind the last output: a repeat after a literal touches the head, so that literal
    // is kept and the next one goes elsewhere.
    int q = 0;

    while (p < end) {
        if (o == oEnd) {
            r.cut = true;
            break;
        }
        // At p = 13 this loads from byte 1 and shifts by 5. At least 25 valid bits remain, enough
        // for the longest code, 17 bits.
        const std::uint32_t x =
            LoadBE32Padded(input, inputBytes, static_cast<std::size_t>(p >> 3)) << static_cast<unsigned>(p & 7);
        std::uint16_t v;
        if (!(x & 0x80000000u)) {
            v = static_cast<std::uint16_t>(((x << 1) >> literalDrop) << shift);
            value_[head_] = v;
            q = head_;
            p += literalBits + 1;
        } else if (!(x & 0x40000000u)) {
            const int i = static_cast<int>((x << 2) >> indexDrop);
            v = value_[i];
            p += indexBits + 2;
            q = i;
            Touch(i, static_cast<std::uint32_t>(p));
        } else {
            p += 2;
            v = prev;
            Touch(q, static_cast<std::uint32_t>(p));
        }
        StoreLE16(o, v);
        o += 2;
        prev = v;
    }
    r.bytes = static_cast<std::int32_t>(o - out);
    return r;
}
