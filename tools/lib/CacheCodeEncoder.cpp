#include "tools/lib/CacheCodeEncoder.h"

namespace {

// The decoder's cache, kept the way the format describes it (stamps and a
// scan for the smallest), independent of the decoder's own bookkeeping so a
// round trip checks one against the other.
struct Cache {
    std::uint16_t value[64] = {};
    std::uint32_t stamp[64] = {};
    int r = 0;  // replacement slot
    int q = 0;  // slot of the last output

    void Stamp(int slot, std::uint32_t p) {
        stamp[slot] = p;
        if (slot != r) return;
        r = 0;
        for (int i = 1; i < 64; ++i)
            if (stamp[i] < stamp[r]) r = i;
    }
    int Find(std::uint16_t v, int addressable) const {
        for (int i = 0; i < addressable; ++i)
            if (value[i] == v) return i;
        return -1;
    }
};

enum Kind { kLiteral, kHit, kRepeat };

}  // namespace

// Most significant bit first, as many bits a step as the last byte has room
// for: the generator writes millions of codes.
void BitWriter::Put(std::uint32_t value, int bits) {
    while (bits > 0) {
        const int used = static_cast<int>(bits_ & 7);
        if (used == 0) bytes_.push_back(0);
        const int room = 8 - used;
        const int take = bits < room ? bits : room;
        const std::uint32_t chunk = (value >> (bits - take)) & ((1u << take) - 1u);
        bytes_.back() |= static_cast<std::uint8_t>(chunk << (room - take));
        bits_ += take;
        bits -= take;
    }
}

std::optional<CacheCodeStream> EncodeCacheCodes(std::span<const std::uint16_t> values, int literalBits,
                                                int indexBits, int shift, CacheCodeMode mode) {
    if (literalBits < 1 || literalBits > 16 || indexBits < 1 || indexBits > 6 || shift < 0 || shift > 15)
        return std::nullopt;
    Cache cache;
    BitWriter w;
    CacheCodeStream s;
    std::uint16_t prev = 0;
    const int addressable = 1 << indexBits;
    std::size_t n = 0;
    for (std::uint16_t v : values) {
        const bool literalFits =
            (v & ((1u << shift) - 1u)) == 0 && (static_cast<std::uint32_t>(v) >> shift) < (1u << literalBits);
        // A repeat wins outright in the best mode, so the cache scan is
        // skipped for it: most of a picture's values repeat their left one.
        const bool repeatWins = mode == CacheCodeMode::Best && v == prev;
        const int slot = repeatWins ? -1 : cache.Find(v, addressable);
        bool can[3] = {literalFits, slot >= 0, v == prev};
        Kind order[3] = {kRepeat, kHit, kLiteral};
        if (mode == CacheCodeMode::LiteralsOnly) {
            can[kHit] = can[kRepeat] = false;
        } else if (mode == CacheCodeMode::EveryKind) {
            const Kind first = static_cast<Kind>(n % 3);
            order[0] = first;
            order[1] = first == kRepeat ? kHit : kRepeat;
            order[2] = first == kLiteral ? kHit : kLiteral;
        }
        int kind = -1;
        for (Kind k : order)
            if (can[k]) {
                kind = k;
                break;
            }
        if (kind < 0) return std::nullopt;
        if (kind == kLiteral) {
            w.Put(0, 1);
            w.Put(static_cast<std::uint32_t>(v) >> shift, literalBits);
            cache.value[cache.r] = v;
            cache.q = cache.r;
            ++s.literals;
        } else if (kind == kHit) {
            w.Put(2, 2);
            w.Put(static_cast<std::uint32_t>(slot), indexBits);
            cache.q = slot;
            cache.Stamp(slot, static_cast<std::uint32_t>(w.Bits()));
            ++s.hits;
        } else {
            w.Put(3, 2);
            cache.Stamp(cache.q, static_cast<std::uint32_t>(w.Bits()));
            ++s.repeats;
        }
        prev = v;
        ++n;
    }
    s.bits = w.Bits();
    s.bytes = w.Bytes();
    return s;
}

std::vector<std::uint16_t> ValuesOfBytes(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint16_t> v((bytes.size() + 1) / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        v[i / 2] = static_cast<std::uint16_t>(v[i / 2] | (bytes[i] << (8 * (i & 1))));
    return v;
}
