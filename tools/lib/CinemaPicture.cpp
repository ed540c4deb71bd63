/*
 * Cuts each coded row into blocks of pixelsPerBlock pixels and writes for each block its index in
 * a table of the distinct blocks met so far. CinemaGridRowToPictureRow tells the encoder which
 * picture row a grid row reads.
 */
#include "tools/lib/CinemaPicture.h"

#include <unordered_map>

std::uint32_t CinemaGridRowToPictureRow(std::uint32_t gridRow, std::uint32_t height, bool interlaced) {
    if (!interlaced || gridRow == 0) return gridRow;
    const std::uint32_t rows = height / 2 + 1;
    // Doubling would run past an even height: with height 8 the 5 grid rows read 0, 2, 4, 6 and
    // then 7, not 8. Height 7 needs no such case, its 4 rows reading 0, 2, 4 and 6.
    if (height % 2 == 0 && gridRow == rows - 1) return height - 1;
    return 2 * gridRow;
}

bool CinemaPictureToCodebook(std::span<const std::uint32_t> pixels, std::uint32_t width, std::uint32_t height,
                             int pixelsPerBlock, bool interlaced, CinemaPictureCode& out,
                             std::span<const std::uint32_t> previous) {
    out = {};
    const std::uint32_t ppb = static_cast<std::uint32_t>(pixelsPerBlock);
    out.blocksPerRow = width / ppb;
    out.rows = interlaced ? height / 2 + 1 : height;
    out.codebook.push_back(CinemaEntry{});
    // Entries are numbered in the order they first appear; the table only
    // finds one seen before, so a hash serves, the generator's pictures
    // having thousands of blocks each.
    struct EntryHash {
        std::size_t operator()(const CinemaEntry& e) const {
            std::uint64_t h = 0x9E3779B97F4A7C15u;
            for (std::uint32_t v : e) h = (h ^ v) * 0x100000001B3u;
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };
    std::unordered_map<CinemaEntry, std::uint16_t, EntryHash> known;
    known.reserve(4096);
    out.grid.reserve(static_cast<std::size_t>(out.blocksPerRow) * out.rows);
    for (std::uint32_t g = 0; g < out.rows; ++g) {
        const std::uint32_t row = CinemaGridRowToPictureRow(g, height, interlaced);
        for (std::uint32_t c = 0; c < out.blocksPerRow; ++c) {
            const std::size_t at = static_cast<std::size_t>(row) * width + static_cast<std::size_t>(c) * ppb;
            CinemaEntry e{};
            bool same = !interlaced && !previous.empty();
            for (std::uint32_t k = 0; k < ppb; ++k) {
                std::uint32_t v = pixels[at + k];
                // The mask drops the bit that each channel's shift pushes into the channel below:
                // 0x00FF0180 becomes 0x007F0040.
                if (interlaced) v = (v >> 1) & 0x7F7F7F7Fu;
                e[k] = v;
                if (same) same = previous[at + k] == v;
            }
            // A kept block does not enter the codebook, so it does not count towards the limit.
            if (same) {
                out.grid.push_back(0);
                continue;
            }
            // Entry 0 is not in the map, so an all-zero block gets an index of its own and is not
            // mistaken for "keep".
            auto [it, added] = known.emplace(e, static_cast<std::uint16_t>(out.codebook.size()));
            if (added) {
                // At size 4096 index 4095 is already taken; out stays partly filled on this
                // return.
                if (out.codebook.size() > 4095) return false;
                out.codebook.push_back(e);
            }
            out.grid.push_back(it->second);
        }
    }
    return true;
}
