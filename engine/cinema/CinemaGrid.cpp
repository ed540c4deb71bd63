#include "engine/cinema/CinemaGrid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "engine/cinema/CinemaBitStream.h"

namespace {

constexpr std::uint32_t kMaxIndex = 4095;
constexpr std::size_t kRings = 4096;
constexpr const char* kNoRowAbove = "aCinemaCompression::DecompressSeq -> No row above";

// Where the decoder stands: index p, grid row r, column c.
struct Walk {
    std::uint64_t p = 0;
    std::uint64_t r = 0;
    std::uint64_t c = 0;
};

// All ones when b is 1, none when it is 0.
inline std::uint32_t Mask(std::uint32_t b) { return 0u - b; }

// One group of 8 indices (fewer at the grid's end), every check made; the
// log text of a fault, with w.p at the index that failed.
const char* ReferenceGroup(const CinemaGrid& g, CinemaBitStream& bits, Walk& w) {
    const std::uint64_t a = g.blocksPerRow;
    std::uint16_t* seq = g.seq;
    std::uint16_t* hist = g.history;
    std::uint8_t* cur = g.cursor;
    std::uint64_t& p = w.p;
    std::uint64_t& r = w.r;
    std::uint64_t& c = w.c;
    bits.Top();
    const std::uint64_t groupEnd = std::min(p + 8, g.total);
    if (bits.Bit()) {
        if (r == 0) return kNoRowAbove;
        // A group runs on across a row end: the copy follows the grid.
        for (; p < groupEnd; ++p) seq[p] = seq[p - a];
        r = p / a;
        c = p % a;
        return nullptr;
    }
    for (; p < groupEnd; ++p) {
        bits.Top();
        const std::uint16_t above = r ? seq[p - a] : 0;
        // The first bit, then b1 and b2: one look at three bits.
        const std::uint32_t head = bits.Peek(3);
        std::uint32_t v;
        if (head & 1) {
            bits.Skip(1);
            if (r == 0) return kNoRowAbove;
            v = above;
        } else {
            bits.Skip(3);
            switch (head >> 1) {
                case 0:  // b1 = 0, b2 = 0: literal
                    v = bits.Bits(g.literalBits);
                    break;
                case 1: {  // b1 = 1, b2 = 0: neighbour
                    // Left, up-left, up-right, two-up, leaving out the value
                    // above and repeats. Below row 0 a missing neighbour
                    // stands in as the value above, which the list leaves
                    // out anyway.
                    std::uint16_t list[4];
                    unsigned n = 0;
                    if (r == 0) {
                        if (c > 0) list[n++] = seq[p - 1];
                    } else {
                        const std::uint16_t* up = seq + (p - a);
                        const std::uint16_t x0 = c > 0 ? seq[p - 1] : above;
                        const std::uint16_t x1 = c > 0 ? up[-1] : above;
                        const std::uint16_t x2 = c + 1 < a ? up[1] : above;
                        const std::uint16_t x3 = r > 1 ? up[-static_cast<std::ptrdiff_t>(a)] : above;
                        if (x0 != above) list[n++] = x0;
                        if (x1 != above && x1 != x0) list[n++] = x1;
                        if (x2 != above && x2 != x0 && x2 != x1) list[n++] = x2;
                        if (x3 != above && x3 != x0 && x3 != x1 && x3 != x2) list[n++] = x3;
                    }
                    static constexpr unsigned kPlaceBits[5] = {0, 0, 1, 2, 2};
                    const unsigned place = bits.Bits(kPlaceBits[n]);
                    if (place >= n) return "aCinemaCompression::DecompressSeq -> Neighbour place beyond the list";
                    v = list[place];
                    break;
                }
                case 2: {  // b1 = 0, b2 = 1: delta
                    if (r == 0) return kNoRowAbove;
                    const std::uint32_t m = bits.Bits(4) + 1;
                    v = (bits.Bit() ? above - m : above + m) & 0xFFFFu;
                    break;
                }
                default:  // b1 = 1, b2 = 1: history, which leaves the rings alone
                    if (r == 0) return kNoRowAbove;
                    v = hist[above * 16u + bits.Bits(4)];
                    seq[p] = static_cast<std::uint16_t>(v);
                    if (++c == a) {
                        c = 0;
                        ++r;
                    }
                    continue;
            }
            if (v > kMaxIndex) return "aCinemaCompression::DecompressSeq -> Index out of range";
            if (r) {
                std::uint8_t& k = cur[above];
                hist[above * 16u + k] = static_cast<std::uint16_t>(v);
                k = static_cast<std::uint8_t>((k + 1) & 15);
            }
        }
        seq[p] = static_cast<std::uint16_t>(v);
        if (++c == a) {
            c = 0;
            ++r;
        }
    }
    return nullptr;
}

// The neighbour index below the first row: the place bits pick from left,
// up-left, up-right and two-up, leaving out the value above and repeats.
// Off the grid's edges a neighbour is the value above, which the list
// leaves out. Selections by mask, as no branch on these values predicts.
struct Neighbour {
    std::uint32_t value;
    unsigned used;  // its place bits
    std::uint32_t bad;
};

inline Neighbour PickNeighbour(const std::uint16_t* seq, std::uint64_t p, std::uint64_t a, std::uint64_t c,
                               std::uint32_t left, std::uint32_t above, std::uint64_t rest) {
    const std::uint64_t q = p - a;
    const std::uint32_t x0 = c != 0 ? left : above;
    const std::uint32_t x1 = seq[c != 0 ? q - 1 : q];
    const std::uint32_t x2 = seq[c + 1 < a ? q + 1 : q];
    const std::uint32_t x3 = seq[p >= 2 * a ? p - 2 * a : q];
    const unsigned f0 = x0 != above;
    const unsigned f1 = (x1 != above) & (x1 != x0);
    const unsigned f2 = (x2 != above) & (x2 != x0) & (x2 != x1);
    const unsigned f3 = (x3 != above) & (x3 != x0) & (x3 != x1) & (x3 != x2);
    const unsigned n = f0 + f1 + f2 + f3;
    const unsigned placeBits = (n >= 2) + (n >= 3);
    const unsigned place = static_cast<unsigned>(rest) & ((1u << placeBits) - 1);
    const std::uint32_t s1 = Mask(f1 & (f0 == place));
    const std::uint32_t s2 = Mask(f2 & (f0 + f1 == place));
    const std::uint32_t s3 = Mask(f3 & (f0 + f1 + f2 == place));
    return {(x0 & ~(s1 | s2 | s3)) | (x1 & s1) | (x2 & s2) | (x3 & s3), placeBits, place >= n};
}

// What a delta index adds to the value above, by its five field bits: a
// magnitude m of 0 to 15 and a sign, giving -(m + 1) or m + 1.
constexpr std::array<std::uint32_t, 32> kDeltaSteps = [] {
    std::array<std::uint32_t, 32> t{};
    for (std::uint32_t d = 0; d < 32; ++d) t[d] = (d & 16) ? 0u - ((d & 15) + 1) : (d & 15) + 1;
    return t;
}();

// What the next 11 bits of a group say, worked out once per frame for its
// literal width: the run of same-as-above indices they open with (0 to 8),
// the mode of the index after it and the bits the run and that index take
// (a neighbour's place bits not counted).
struct Step {
    static constexpr unsigned kBits = 11;
    static std::uint16_t Make(unsigned bits, unsigned literalBits) {
        const unsigned run = std::min(static_cast<unsigned>(std::countr_one(bits)), 8u);
        if (run == 8) return 8;
        const unsigned mode = (bits >> (run + 1)) & 3;
        const unsigned field[4] = {literalBits, 0, 5, 4};
        return static_cast<std::uint16_t>(run | mode << 4 | (run + 3 + field[mode]) << 8);
    }
    static unsigned Run(std::uint32_t s) { return s & 15; }
    static unsigned Mode(std::uint32_t s) { return (s >> 4) & 3; }
    static unsigned Used(std::uint32_t s) { return s >> 8; }
};

// Groups whose indices all have a row above, in grids of 8 blocks a row or
// more, while the stream holds enough bytes for a whole group and the grid
// a group after it. One table look at the next bits gives a run of
// same-as-above indices, copied at once, and the bits of the index after
// it; of the other modes only the rarer neighbour and history indices
// branch, literal and delta are both worked out and one kept. A fault is
// only noted, with the indices kept inside their tables; false means the
// reference must decode the frame again to report it.
bool FastGroups(const CinemaGrid& g, CinemaBitStream& bits, Walk& w) {
    const std::uint64_t a = g.blocksPerRow;
    if (a < 8) return true;
    const std::uint64_t total = g.total;
    std::uint16_t* const seq = g.seq;
    std::uint16_t* const hist = g.history;
    std::uint8_t* const cur = g.cursor;
    const unsigned literalBits = g.literalBits;
    const std::uint64_t literalMask = (std::uint64_t{1} << literalBits) - 1;
    const std::uint8_t* const data = bits.data;
    const std::size_t size = bits.size;
    std::uint16_t steps[1u << Step::kBits];
    for (unsigned i = 0; i < (1u << Step::kBits); ++i) steps[i] = Step::Make(i, literalBits);

    std::uint64_t p = w.p;
    std::uint64_t c = w.c;
    std::uint64_t acc = bits.acc;
    unsigned count = bits.count;
    std::size_t pos = bits.pos;
    std::uint32_t bad = 0;
    auto refill = [&] {
        acc |= CinemaLoadLE64(data + pos) << count;
        pos += (63 - count) >> 3;
        count |= 56;
    };
    // Blocks of 8 indices are copied whole from the row above, the part
    // past a run landing where later indices are written before anything
    // reads them: hence a group's room after the group itself.
    auto copyAbove = [&] { std::memcpy(seq + p, seq + p - a, 8 * sizeof(std::uint16_t)); };
    // A group takes at most 1 + 8 x 19 bits, and a load reads 8 bytes from
    // at most 8 bytes before the next bit: 40 bytes cover every load.
    while (p + 16 <= total && pos + 40 <= size && !bad) {
        refill();
        const std::uint32_t copy = static_cast<std::uint32_t>(acc & 1);
        acc >>= 1;
        count -= 1;
        if (copy) {
            copyAbove();
            p += 8;
            c += 8;
            if (c >= a) c -= a;
            continue;
        }
        // Indices above kMaxIndex show in the group's OR.
        std::uint32_t all = 0;
        unsigned left = 8;
        // The index before, kept at hand: read back from the grid it would
        // wait for the store that just wrote it.
        std::uint32_t prev = seq[p - 1];
        for (;;) {
            // A run and one index take at most 8 + 19 bits.
            refill();
            const std::uint32_t step = steps[acc & ((1u << Step::kBits) - 1)];
            const unsigned run = Step::Run(step);
            copyAbove();
            if (run >= left) {
                acc >>= left;
                count -= left;
                p += left;
                c += left;
                if (c >= a) c -= a;
                break;
            }
            {
                // After a run the left index is a copy of the one above it
                // (with no run that read is in bounds and unused).
                const std::uint32_t ran = Mask(run != 0);
                prev = (seq[p + run - a - (run != 0)] & ran) | (prev & ~ran);
            }
            p += run;
            c += run;
            if (c >= a) c -= a;
            left -= run;

            const std::uint32_t above = seq[p - a];
            const unsigned mode = Step::Mode(step);
            const std::uint64_t rest = acc >> (run + 3);
            std::uint32_t v;
            unsigned used = Step::Used(step);
            if (mode == 3) {
                // History, which leaves the rings alone.
                v = hist[above * 16 + static_cast<std::uint32_t>(rest & 15)];
            } else {
                if (mode == 1) {
                    const Neighbour nb = PickNeighbour(seq, p, a, c, prev, above, rest);
                    v = nb.value;
                    used += nb.used;
                    bad |= nb.bad;
                } else {
                    const std::uint32_t literal = static_cast<std::uint32_t>(rest & literalMask);
                    const std::uint32_t delta = (above + kDeltaSteps[rest & 31]) & 0xFFFFu;
                    const std::uint32_t isDelta = Mask(mode >> 1);
                    v = (delta & isDelta) | (literal & ~isDelta);
                }
                const std::uint32_t k = cur[above];
                hist[above * 16 + k] = static_cast<std::uint16_t>(v);
                cur[above] = static_cast<std::uint8_t>((k + 1) & 15);
            }
            all |= v;
            prev = v;
            seq[p] = static_cast<std::uint16_t>(v);
            acc >>= used;
            count -= used;
            ++p;
            c = c + 1 == a ? 0 : c + 1;
            if (--left == 0) break;
        }
        bad |= all > kMaxIndex;
    }
    bits.acc = acc;
    bits.count = count;
    bits.pos = pos;
    w.p = p;
    w.c = c;
    w.r = p / a;
    return !bad;
}

}  // namespace

CinemaGridResult CinemaDecodeGridReference(const CinemaGrid& g, std::span<const std::uint8_t> stream) {
    CinemaBitStream bits(stream);
    Walk w;
    while (w.p < g.total)
        if (const char* fault = ReferenceGroup(g, bits, w)) return {fault, w.p};
    if (bits.Overrun()) return {"aCinemaCompression::DecompressSeq -> Bit stream overrun", w.p};
    return {};
}

CinemaGridResult CinemaDecodeGrid(const CinemaGrid& g, std::span<const std::uint8_t> stream) {
    CinemaBitStream bits(stream);
    Walk w;
    // The groups that reach into the first row, which has none above, and
    // those near the stream's end take the reference's way.
    while (w.p < g.total && w.p < g.blocksPerRow)
        if (const char* fault = ReferenceGroup(g, bits, w)) return {fault, w.p};
    if (w.p < g.total && !FastGroups(g, bits, w)) {
        std::fill(g.history, g.history + kRings * 16, std::uint16_t{0});
        std::fill(g.cursor, g.cursor + kRings, std::uint8_t{0});
        return CinemaDecodeGridReference(g, stream);
    }
    while (w.p < g.total)
        if (const char* fault = ReferenceGroup(g, bits, w)) return {fault, w.p};
    if (bits.Overrun()) return {"aCinemaCompression::DecompressSeq -> Bit stream overrun", w.p};
    return {};
}
