/*
 * Compresses a 16-bit picture by numbering its distinct 4-pixel blocks, giving frequent
 * neighbouring pairs a code of their own and writing the resulting codes as nibbles.
 * EncodeCnmFrame runs these passes in that order, since the pair codes start above the final block
 * count, and hands the parts to BuildCnmFrame for layout. CnmFile then wraps one finished frame as
 * a file.
 */
#include "tools/lib/CnmWriter.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "engine/core/ByteReader.h"

namespace {

constexpr unsigned kFirstTCode = 1920;
constexpr unsigned kCodes = 2048;

// Packs nibbles into bytes, the high half first. The first nibble of an item tells its length:
// codes below 2048 start with 0 to 7, references with 8 to 15.
class NibbleWriter {
public:
    void Put(unsigned nibble) {
        if (count_ % 2 == 0)
            bytes_.push_back(static_cast<std::uint8_t>((nibble & 15u) << 4));
        else
            bytes_.back() |= static_cast<std::uint8_t>(nibble & 15u);
        ++count_;
    }
    // A code takes three nibbles whatever the alignment.
    void Code(unsigned c) {
        // Code 0x123 goes out as 1, 2, 3.
        Put(c >> 8);
        Put((c >> 4) & 15u);
        Put(c & 15u);
    }
    // A cache reference takes two.
    void Reference(unsigned slot) {
        // Slot 37 (0x25) goes out as 10, 5; slot 127, the last, as 15, 15.
        Put(8 + (slot >> 4));
        Put(slot & 15u);
    }
    // One more code of three nibbles makes an odd count even; a reference of two would not.
    bool Odd() const { return count_ % 2 != 0; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t count_ = 0;
};

using Block = std::array<std::uint16_t, 4>;

}  // namespace

std::vector<std::uint8_t> BuildCnmFrame(std::span<const std::uint16_t> codebook, std::span<const std::uint8_t> stream,
                                        std::span<const std::uint8_t> phrases, std::uint16_t entries) {
    // The stored size leaves out the 20 header bytes; header bytes 12 to 19 stay zero.
    const std::size_t dataSize = codebook.size() * 2 + stream.size() + phrases.size();
    std::vector<std::uint8_t> out(20 + dataSize, 0);
    StoreLE32(out.data(), static_cast<std::uint32_t>(dataSize));
    StoreLE32(out.data() + 4, static_cast<std::uint32_t>(phrases.size()));
    StoreLE16(out.data() + 8, entries);
    StoreLE16(out.data() + 10, 4);
    std::uint8_t* p = out.data() + 20;
    for (std::uint16_t px : codebook) {
        StoreLE16(p, px);
        p += 2;
    }
    std::copy(stream.begin(), stream.end(), p);
    std::copy(phrases.begin(), phrases.end(), p + stream.size());
    return out;
}

bool EncodeCnmFrame(std::span<const std::uint16_t> pixels, std::uint32_t width, std::uint32_t height,
                    std::vector<std::uint8_t>& frame, const CnmOptions& options) {
    // Rounded up, so width 10 gives 3 blocks, the last with two pixels of padding.
    const std::uint32_t perRow = (width + 3) / 4;
    std::vector<std::uint16_t> codes;
    codes.reserve(static_cast<std::size_t>(perRow) * height);
    std::vector<Block> blocks;
    std::map<Block, std::uint16_t> known;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t b = 0; b < perRow; ++b) {
            Block block{};
            for (std::uint32_t k = 0; k < 4; ++k) {
                const std::uint32_t x = b * 4 + k;
                if (x < width) block[k] = pixels[static_cast<std::size_t>(y) * width + x];
            }
            auto [it, added] = known.emplace(block, static_cast<std::uint16_t>(blocks.size()));
            if (added) {
                // Block numbers start at 0, so 2048 blocks use 0 to 2047. The frame argument is
                // untouched on this return.
                if (blocks.size() >= kCodes) return false;
                blocks.push_back(block);
            }
            codes.push_back(it->second);
        }
    }
    const unsigned entries = static_cast<unsigned>(blocks.size());

    // Compound phrases: the most frequent pairs of neighbouring blocks, as
    // many as the codes between the codebook and the T-control codes allow.
    std::map<std::pair<std::uint16_t, std::uint16_t>, unsigned> compoundCode;
    std::vector<std::uint8_t> phrases;
    if (options.compounds && entries + 1 < kFirstTCode && codes.size() > 1) {
        std::map<std::pair<std::uint16_t, std::uint16_t>, unsigned> counts;
        // Pairs are counted overlapping and across row ends, as codes is one flat list. A run of
        // four equal blocks counts 3 although only 2 pairs can be emitted from it.
        for (std::size_t i = 0; i + 1 < codes.size(); ++i) ++counts[{codes[i], codes[i + 1]}];
        std::vector<std::pair<unsigned, std::pair<std::uint16_t, std::uint16_t>>> ranked;
        // A pair seen once would cost five bytes of phrase list to save at most three nibbles.
        for (const auto& [pair, n] : counts)
            if (n >= 2) ranked.push_back({n, pair});
        // The map yields pairs in ascending order and a stable sort keeps that among equal counts,
        // so the same picture gives the same frame.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
        // With 1900 entries there is room for 19 phrases, codes 1901 to 1919; the code equal to
        // entries is left out.
        const std::size_t room = kFirstTCode - entries - 1;
        if (ranked.size() > room) ranked.resize(room);
        for (const auto& [n, pair] : ranked) {
            // The right side is evaluated before the new key is inserted, so the first phrase gets
            // entries + 1. The codes must follow the order of the records in phrases.
            compoundCode[pair] = entries + 1 + static_cast<unsigned>(compoundCode.size());
            phrases.push_back(4);
            phrases.push_back(static_cast<std::uint8_t>(pair.first));
            phrases.push_back(static_cast<std::uint8_t>(pair.first >> 8));
            phrases.push_back(static_cast<std::uint8_t>(pair.second));
            phrases.push_back(static_cast<std::uint8_t>(pair.second >> 8));
        }
    }

    // The decoder's recent-code cache, mirrored: slots hold codes written in
    // this frame only (-1 for slots whose stale contents are unknown).
    int cache[128];
    std::fill(std::begin(cache), std::end(cache), -1);
    unsigned cachePos = 0;
    NibbleWriter out;
    // Only a code written in full takes a slot; a reference neither adds one nor moves cachePos.
    // After 128 full codes the position wraps and the oldest slot is overwritten.
    auto emit = [&](unsigned code) {
        if (options.cache) {
            for (unsigned k = 0; k < 128; ++k)
                if (cache[k] == static_cast<int>(code)) {
                    out.Reference(k);
                    return;
                }
        }
        out.Code(code);
        cache[cachePos] = static_cast<int>(code);
        cachePos = (cachePos + 1) % 128;
    };
    // Greedy from the left: a pair with a phrase is taken at once, even if the second block would
    // begin a more frequent pair.
    for (std::size_t i = 0; i < codes.size();) {
        if (i + 1 < codes.size()) {
            auto it = compoundCode.find({codes[i], codes[i + 1]});
            if (it != compoundCode.end()) {
                emit(it->second);
                i += 2;
                continue;
            }
        }
        emit(codes[i]);
        ++i;
    }
    // The decoder reads on while its position is inside the last byte, so a
    // stream ending on a half byte gets one more code: 1920, a T-control
    // phrase that is empty in a still and writes nothing.
    if (out.Odd()) out.Code(kFirstTCode);

    std::vector<std::uint16_t> codebook;
    for (const auto& b : blocks) codebook.insert(codebook.end(), b.begin(), b.end());
    frame = BuildCnmFrame(codebook, out.Bytes(), phrases, static_cast<std::uint16_t>(entries));
    return true;
}

// The record type lands at offset 64 and the frame at 65; header bytes other than the two sizes
// are zero.
std::vector<std::uint8_t> CnmFile(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> frame) {
    std::vector<std::uint8_t> out(64, 0);
    StoreLE32(out.data() + 23, static_cast<std::uint32_t>(width));
    StoreLE32(out.data() + 27, static_cast<std::uint32_t>(height));
    out.push_back('S');
    out.insert(out.end(), frame.begin(), frame.end());
    return out;
}
