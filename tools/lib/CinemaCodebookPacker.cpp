/*
 * Packs codebook entries after the first as byte differences from the entry before, handling each
 * of the four byte lanes of the pixels separately. A lane is measured first and written second, as
 * its 3-bit prefix must give the width shared by all its pixels.
 */
#include "tools/lib/CinemaCodebookPacker.h"

#include <algorithm>

#include "tools/lib/CinemaBitWriter.h"

namespace {

// Counts the bits a magnitude needs: 0 gives 0, 5 gives 3.
unsigned Width(unsigned magnitude) {
    unsigned n = 0;
    while (magnitude >> n) ++n;
    return n;
}

}  // namespace

std::vector<std::uint8_t> PackCinemaCodebook(std::span<const CinemaEntry> entries, int pixelsPerBlock) {
    std::vector<std::uint8_t> out;
    if (entries.empty()) return out;
    for (int px = 0; px < pixelsPerBlock; ++px)
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(entries[0][px] >> (8 * b)));
    CinemaBitWriter bits;
    for (std::size_t e = 1; e < entries.size(); ++e) {
        for (int lane = 0; lane < 4; ++lane) {
            int delta[4] = {};
            unsigned widest = 0;
            unsigned deltaBits = 3;
            for (int px = 0; px < pixelsPerBlock; ++px) {
                const auto cur = static_cast<std::uint8_t>(entries[e][px] >> (8 * lane));
                const auto prev = static_cast<std::uint8_t>(entries[e - 1][px] >> (8 * lane));
                // The byte wraps modulo 256: the shorter way round wins.
                int d = static_cast<std::uint8_t>(cur - prev);
                // From 4 to 250 the wrapped difference is 246, which becomes -10; from 250 to 4 it
                // is already 10.
                if (d > 128) d -= 256;
                delta[px] = d;
                const unsigned m = static_cast<unsigned>(d < 0 ? -d : d);
                widest = std::max(widest, Width(m));
            }
            // A sign bit is counted for nonzero deltas alone. Deltas 1, 0, 0, -1 cost 3 + 4 x 1 +
            // 2 = 9 bits, against 35 for a literal lane.
            for (int px = 0; px < pixelsPerBlock; ++px) deltaBits += widest + (delta[px] != 0);
            const unsigned literalBits = 3 + 8u * static_cast<unsigned>(pixelsPerBlock);
            // Prefix 7 marks a literal lane, so 6 is the widest delta that can be coded. A tie
            // goes to the literal.
            if (widest > 6 || deltaBits >= literalBits) {
                bits.Put(7, 3);
                for (int px = 0; px < pixelsPerBlock; ++px) bits.Put((entries[e][px] >> (8 * lane)) & 0xFF, 8);
                continue;
            }
            bits.Put(widest, 3);
            for (int px = 0; px < pixelsPerBlock; ++px) {
                const int d = delta[px];
                bits.Put(static_cast<std::uint32_t>(d < 0 ? -d : d), widest);
                if (d != 0) bits.Bit(d < 0 ? 1 : 0);
            }
        }
    }
    out.insert(out.end(), bits.Bytes().begin(), bits.Bytes().end());
    return out;
}
