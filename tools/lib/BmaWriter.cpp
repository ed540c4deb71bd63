/*
 * Turns a picture into a small table of pixel triples and a list of indexes into it, then packs
 * both with the cache coder. One function does the flipping, grouping and coding, and hands the
 * two packed streams to the other, which lays them out behind a header. Failure of either coding
 * step gives no file at all.
 */
#include "tools/lib/BmaWriter.h"

#include <bit>
#include <map>
#include <tuple>

#include "engine/core/ByteReader.h"

// Puts 76 bytes ahead of the index stream: 22 of fields and 54 zeros. The index stream's length is
// the first field, while the table's length stands right before the table.
std::vector<std::uint8_t> BmaFile(std::int32_t width, std::int32_t height, std::uint16_t entries,
                                  std::uint16_t pixelsPerEntry, std::uint32_t lastTwo, std::uint16_t last,
                                  std::span<const std::uint8_t> indexStream, std::span<const std::uint8_t> tableStream) {
    ByteWriter w;
    w.U32(static_cast<std::uint32_t>(indexStream.size()));
    w.U16(entries);
    w.U16(pixelsPerEntry);
    w.I32(width);
    w.I32(height);
    w.U32(lastTwo);
    w.U16(last);
    w.Zeros(54);
    w.Bytes(indexStream);
    w.U32(static_cast<std::uint32_t>(tableStream.size()));
    w.Bytes(tableStream);
    return w.Take();
}

std::optional<std::vector<std::uint8_t>> WriteBma(std::span<const std::uint16_t> topDownPixels, std::int32_t width,
                                                  std::int32_t height, CacheCodeMode mode) {
    const std::int64_t count = std::int64_t{width} * height;
    // The product is taken in 64 bits so large sides can't overflow it. Three pixels are the least
    // that fill the header's last-pixel fields.
    if (width < 1 || height < 1 || count < 3 || static_cast<std::int64_t>(topDownPixels.size()) < count)
        return std::nullopt;
    // The run the reader fills: bottom row first.
    std::vector<std::uint16_t> run;
    run.reserve(static_cast<std::size_t>(count));
    for (std::int32_t y = height - 1; y >= 0; --y)
        run.insert(run.end(), topDownPixels.begin() + std::int64_t{y} * width,
                   topDownPixels.begin() + std::int64_t{y + 1} * width);
    // The reader takes (pixels x 2) / 3 bytes of indexes, one index a group.
    const std::int64_t groups = count * 2 / 3 / 2;
    std::map<std::tuple<std::uint16_t, std::uint16_t, std::uint16_t>, std::uint16_t> index;
    std::vector<std::uint16_t> table, indexes;
    for (std::int64_t g = 0; g < groups; ++g) {
        const auto key = std::make_tuple(run[3 * g], run[3 * g + 1], run[3 * g + 2]);
        auto it = index.find(key);
        if (it == index.end()) {
            // Indexes run from 0 to 65534 at most, which keeps the entry count within its 16-bit
            // field.
            if (index.size() == 65535) return std::nullopt;
            it = index.emplace(key, static_cast<std::uint16_t>(index.size())).first;
            table.insert(table.end(), {std::get<0>(key), std::get<1>(key), std::get<2>(key)});
        }
        indexes.push_back(it->second);
    }
    // A table needs at least one entry.
    if (table.empty()) table = {run[0], run[1], run[2]};
    const auto entries = static_cast<std::uint16_t>(table.size() / 3);
    // The width comes from the count, not from the highest index: 4 entries give 3 bits, though
    // index 3 would fit in 2.
    const int bits = std::bit_width(static_cast<unsigned>(entries));
    const auto seq = EncodeCacheCodes(indexes, bits, 6, 0, mode);
    const auto cor = EncodeCacheCodes(table, 16, 6, 0, mode);
    if (!seq || !cor) return std::nullopt;
    // With 5 pixels there is 5 x 2 / 3 / 2 = 1 group, covering pixels 0 to 2; pixels 3 and 4 are
    // then found only here, along with pixel 2.
    const std::uint32_t lastTwo = run[count - 3] | static_cast<std::uint32_t>(run[count - 2]) << 16;
    return BmaFile(width, height, entries, 3, lastTwo, run[count - 1], seq->bytes, cor->bytes);
}
