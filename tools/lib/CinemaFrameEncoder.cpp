/*
 * Codes a grid of codebook indexes by predicting each one from indexes already coded, then wraps
 * the bits in a frame with its header fields. For each index the encoder lists the modes that can
 * express it, picks one and writes it. It then updates the history that later rows draw on. A
 * reader can follow only if it builds the same neighbour lists and history in the same order, so a
 * change to either changes the format.
 */
#include "tools/lib/CinemaFrameEncoder.h"

#include <algorithm>
#include <random>

#include "engine/core/ByteReader.h"
#include "tools/lib/CinemaBitWriter.h"

namespace {

unsigned BitLength(std::uint32_t v) {
    unsigned n = 0;
    while (v >> n) ++n;
    return n;
}

enum class Mode { Above, Neighbour, History, Delta, Literal };

// One way to code the current index, with its full cost in bits, prefix included.
struct Option {
    Mode mode;
    unsigned cost;
    std::uint32_t value;  // neighbour place, history slot, delta or literal
    unsigned width;       // bits of the neighbour place
};

}  // namespace

std::vector<std::uint8_t> EncodeCinemaGrid(std::span<const std::uint16_t> grid, std::uint32_t blocksPerRow,
                                           std::uint32_t rows, std::uint16_t entryCount,
                                           const CinemaGridOptions& options) {
    const std::size_t a = blocksPerRow;
    const std::size_t total = a * rows;
    const unsigned literalBits = BitLength(entryCount);
    const bool random = options.choice == CinemaGridOptions::Choice::Random;
    std::mt19937 rng(options.seed);
    // One ring of 16 recent values for each index that can stand above, so an index with another
    // below it must be under 4096. The rings start at zero, which lets a 0 be found in a ring not
    // yet written to.
    std::vector<std::uint16_t> history(4096 * 16, 0);
    std::vector<std::uint8_t> cursor(4096, 0);
    CinemaBitWriter bits;

    std::size_t p = 0;
    while (p < total) {
        const std::size_t end = std::min(p + 8, total);
        // Groups follow the linear position and may run over a row's end; the last may hold fewer
        // than 8. Since p >= a, each index in the group has one above it to compare with.
        bool canGroup = options.groups && p >= a;
        for (std::size_t k = p; canGroup && k < end; ++k) canGroup = grid[k] == grid[k - a];
        if (canGroup && (!random || rng() % 2 == 0)) {
            bits.Bit(1);
            // A copied group skips the history rings, just as single indexes equal to the one
            // above do.
            p = end;
            continue;
        }
        bits.Bit(0);
        for (; p < end; ++p) {
            const std::size_t r = p / a;
            const std::size_t c = p % a;
            const std::uint16_t v = grid[p];
            const std::uint16_t above = r ? grid[p - a] : 0;
            Option opts[5];
            int n = 0;
            if (r && v == above) opts[n++] = {Mode::Above, 1, 0, 0};

            std::uint16_t list[4];
            unsigned count = 0;
            // Keeps the list free of repeats and of the value above, which has its own 1-bit code.
            // What is left out shifts the later places, so the order of the four calls below is
            // part of the format.
            auto add = [&](std::uint16_t x) {
                if (r && x == above) return;
                for (unsigned i = 0; i < count; ++i)
                    if (list[i] == x) return;
                list[count++] = x;
            };
            if (c > 0) add(grid[p - 1]);
            if (r > 0 && c > 0) add(grid[p - a - 1]);
            if (r > 0 && c + 1 < a) add(grid[p - a + 1]);
            if (r > 1) add(grid[p - 2 * a]);
            // The place takes no more bits than the list needs: none for one candidate, 1 for two,
            // 2 for three or four.
            const unsigned placeBits = count <= 1 ? 0 : (count == 2 ? 1 : 2);
            for (unsigned i = 0; i < count; ++i)
                if (list[i] == v) opts[n++] = {Mode::Neighbour, 3 + placeBits, i, placeBits};

            if (r) {
                for (unsigned k = 0; k < 16; ++k)
                    if (history[above * 16u + k] == v) {
                        opts[n++] = {Mode::History, 7, k, 0};
                        break;
                    }
                const int d = static_cast<int>(v) - static_cast<int>(above);
                // Zero is left out because the distance is stored less 1: 1 to 16 become 0 to 15
                // in 4 bits.
                if (d != 0 && d >= -16 && d <= 16) opts[n++] = {Mode::Delta, 8, static_cast<std::uint32_t>(d), 0};
            }
            // The literal is added whatever else matched, so there is at least one option to pick.
            opts[n++] = {Mode::Literal, 3 + literalBits, v, 0};

            const Option* pick = &opts[0];
            if (random) {
                pick = &opts[rng() % static_cast<unsigned>(n)];
            } else {
                // On equal cost the option listed first stays. Literals can win over history: an
                // entry count of 7 gives 3 + 3 = 6 bits against 7.
                for (int i = 1; i < n; ++i)
                    if (opts[i].cost < pick->cost) pick = &opts[i];
            }
            // The cases that end in continue go straight to the next index, while those that end
            // in break reach the history update below. A value just taken from the ring is thus
            // not stored in it again.
            switch (pick->mode) {
                case Mode::Above:
                    bits.Bit(1);
                    continue;
                case Mode::History:
                    bits.Put(0b110, 3);  // 0, then b1 = 1, b2 = 1
                    bits.Put(pick->value, 4);
                    continue;
                case Mode::Neighbour:
                    bits.Put(0b010, 3);  // 0, then b1 = 1, b2 = 0
                    bits.Put(pick->value, pick->width);
                    break;
                case Mode::Delta: {
                    bits.Put(0b100, 3);  // 0, then b1 = 0, b2 = 1
                    // The delta went through an unsigned field and is turned back here; -5 is
                    // written as 4, then sign bit 1.
                    const int d = static_cast<int>(pick->value);
                    bits.Put(static_cast<std::uint32_t>((d < 0 ? -d : d) - 1), 4);
                    bits.Bit(d < 0 ? 1 : 0);
                    break;
                }
                case Mode::Literal:
                    bits.Put(0b000, 3);
                    bits.Put(v, literalBits);
                    break;
            }
            // The first row has nothing above to choose a ring by. In later rows the cursor wraps
            // after slot 15, so a 17th value replaces the oldest.
            if (r) {
                std::uint8_t& k = cursor[above];
                history[above * 16u + k] = v;
                k = static_cast<std::uint8_t>((k + 1) & 15);
            }
        }
    }
    return bits.Bytes();
}

std::vector<std::uint8_t> CinemaFrame::HeaderBytes() const {
    std::vector<std::uint8_t> h(47, 0);
    StoreLE32(h.data(), static_cast<std::uint32_t>(data.size()));
    StoreLE32(h.data() + 4, codebookOffset);
    StoreLE16(h.data() + 8, entryCount);
    StoreLE16(h.data() + 10, pixelsPerBlock);
    StoreLE32(h.data() + 12, width);
    StoreLE32(h.data() + 16, height);
    return h;
}

CinemaFrame BuildCinemaFrame(std::uint32_t width, std::uint32_t height, int pixelsPerBlock, bool interlaced,
                             std::span<const std::uint16_t> grid, const std::vector<CinemaEntry>* codebook,
                             std::uint16_t entryCount, const CinemaGridOptions& options) {
    CinemaFrame f;
    f.width = width;
    f.height = height;
    f.pixelsPerBlock = static_cast<std::uint16_t>(pixelsPerBlock);
    // A codebook that comes with the frame overrides the count passed in. This must precede the
    // grid coding, which takes its literal width from the count.
    if (codebook && !codebook->empty()) entryCount = static_cast<std::uint16_t>(codebook->size() - 1);
    f.entryCount = entryCount;
    const std::uint32_t a = width / static_cast<std::uint32_t>(pixelsPerBlock);
    // A height of 480 gives 241 rows when interlaced, and the grid must hold that many rows of
    // indexes.
    const std::uint32_t rows = interlaced ? height / 2 + 1 : height;
    f.data = EncodeCinemaGrid(grid, a, rows, entryCount, options);
    // Taken before the codebook is appended, so it points at the codebook's first byte.
    f.codebookOffset = static_cast<std::uint32_t>(f.data.size());
    if (codebook && !codebook->empty()) {
        const auto packed = PackCinemaCodebook(*codebook, pixelsPerBlock);
        f.data.insert(f.data.end(), packed.begin(), packed.end());
    }
    return f;
}
