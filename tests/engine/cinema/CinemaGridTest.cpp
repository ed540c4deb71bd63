#include "engine/cinema/CinemaGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tools/lib/CinemaFrameEncoder.h"

namespace {

// Both decoders over the same stream, each with its own grid and rings
// (filled with leftovers, as a previous frame leaves them: the decoders
// must not depend on them beyond what the caller clears).
struct Both {
    Both(std::uint64_t a, std::uint64_t rows, unsigned literalBits) : a(a), rows(rows), literalBits(literalBits) {}

    void Run(const std::vector<std::uint8_t>& stream) {
        ref = Decode(stream, true);
        fast = Decode(stream, false);
    }

    struct Out {
        CinemaGridResult result;
        std::vector<std::uint16_t> seq, history;
        std::vector<std::uint8_t> cursor;
    };
    Out Decode(const std::vector<std::uint8_t>& stream, bool reference) const {
        Out o;
        // The grid's stale contents are the same for both.
        o.seq.assign(static_cast<std::size_t>(a * rows) + 8, 0xBEEF);
        o.history.assign(4096 * 16, 0);
        o.cursor.assign(4096, 0);
        const CinemaGrid g{o.seq.data(), a, a * rows, literalBits, o.history.data(), o.cursor.data()};
        o.result = reference ? CinemaDecodeGridReference(g, stream) : CinemaDecodeGrid(g, stream);
        return o;
    }

    // Whatever the frame, the two leave the same grid, rings and result.
    void ExpectSame(const std::string& what) const {
        EXPECT_EQ(fast.result.fault ? std::string(fast.result.fault) : "", ref.result.fault ? ref.result.fault : "")
            << what;
        EXPECT_EQ(fast.result.at, ref.result.at) << what;
        if (!ref.result.fault) {
            EXPECT_EQ(fast.seq, ref.seq) << what;
            EXPECT_EQ(fast.history, ref.history) << what;
            EXPECT_EQ(fast.cursor, ref.cursor) << what;
        }
    }

    std::uint64_t a, rows;
    unsigned literalBits;
    Out ref, fast;
};

unsigned BitLength(unsigned v) {
    unsigned n = 0;
    for (; v; v >>= 1) ++n;
    return n;
}

// A grid shaped like a picture (runs, rows repeating the one above, small
// steps, some noise) or one of few values, so that every mode occurs.
std::vector<std::uint16_t> Grid(std::uint64_t a, std::uint64_t rows, unsigned maxIndex, bool fewValues,
                                std::mt19937& rng) {
    std::vector<std::uint16_t> g(static_cast<std::size_t>(a * rows));
    const unsigned span = fewValues ? 1 + rng() % 7 : maxIndex + 1;
    for (std::size_t p = 0; p < g.size(); ++p) {
        const unsigned roll = rng() % 100;
        if (p >= a && roll < 40)
            g[p] = g[p - a];
        else if (p % a > 0 && roll < 60)
            g[p] = g[p - 1];
        else if (p >= a && roll < 75)
            g[p] = static_cast<std::uint16_t>(std::clamp<int>(g[p - a] + static_cast<int>(rng() % 9) - 4, 0,
                                                              static_cast<int>(maxIndex)));
        else
            g[p] = static_cast<std::uint16_t>(rng() % std::min(span, maxIndex + 1));
    }
    return g;
}

}  // namespace

// Encoder-made grids of every shape: narrow and wide rows, a group
// running across row ends, literal widths from 1 to 12 bits, modes picked
// as cheap as possible or at random.
TEST(CinemaGrid, FastDecoderMatchesReferenceOnEncodedGrids) {
    std::mt19937 rng(2024);
    int checked = 0;
    for (std::uint64_t a : {1u, 3u, 7u, 8u, 9u, 13u, 40u, 160u}) {
        for (int round = 0; round < 12; ++round) {
            const std::uint64_t rows = 1 + rng() % (a >= 40 ? 60 : 200);
            const unsigned maxIndex = round % 3 == 0 ? 4095 : 1 + rng() % 300;
            const auto grid = Grid(a, rows, maxIndex, round % 2 == 1, rng);
            CinemaGridOptions opt;
            opt.choice = round % 4 < 2 ? CinemaGridOptions::Choice::Cheapest : CinemaGridOptions::Choice::Random;
            opt.seed = static_cast<std::uint32_t>(round + 1);
            opt.groups = round % 5 != 4;
            const auto stream = EncodeCinemaGrid(grid, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(rows),
                                                 static_cast<std::uint16_t>(maxIndex), opt);
            Both both(a, rows, BitLength(maxIndex));
            both.Run(stream);
            const std::string what = "a " + std::to_string(a) + " round " + std::to_string(round);
            ASSERT_EQ(both.ref.result.fault, nullptr) << what;
            ASSERT_TRUE(std::equal(grid.begin(), grid.end(), both.ref.seq.begin())) << what;
            both.ExpectSame(what);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 96);
}

// Damaged streams: a good start, then random bytes, a cut, or a flipped
// bit, so that each fault (no row above, a neighbour place beyond the
// list, an index out of range, a stream overrun) meets the fast decoder
// somewhere inside a frame. It must report what the reference reports, at
// the same index.
TEST(CinemaGrid, FastDecoderMatchesReferenceOnDamagedStreams) {
    std::mt19937 rng(99);
    std::vector<std::string> faults;
    for (int round = 0; round < 400; ++round) {
        const std::uint64_t a = round % 3 == 0 ? 8 + rng() % 40 : 160;
        const std::uint64_t rows = 4 + rng() % 40;
        // A literal width wider than the codebook lets literals and deltas
        // leave the index range.
        const unsigned maxIndex = round % 2 ? 4095 : 200;
        const unsigned literalBits = round % 7 == 0 ? 13 + rng() % 4 : BitLength(maxIndex);
        const auto grid = Grid(a, rows, maxIndex, round % 4 == 1, rng);
        auto stream = EncodeCinemaGrid(grid, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(rows),
                                       static_cast<std::uint16_t>(maxIndex));
        const std::size_t at = stream.size() / 4 + rng() % (stream.size() / 2 + 1);
        switch (round % 4) {
            case 0:  // random bytes from there on
                for (std::size_t i = at; i < stream.size(); ++i) stream[i] = static_cast<std::uint8_t>(rng());
                break;
            case 1:  // cut there
                stream.resize(at);
                break;
            case 2:  // one bit flipped
                if (at < stream.size()) stream[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
                break;
            default:  // all random
                for (auto& b : stream) b = static_cast<std::uint8_t>(rng());
                break;
        }
        Both both(a, rows, literalBits);
        both.Run(stream);
        both.ExpectSame("round " + std::to_string(round));
        if (both.ref.result.fault) faults.push_back(both.ref.result.fault);
    }
    // Every kind of fault was met.
    for (const char* kind : {"No row above", "Neighbour place beyond the list", "Index out of range",
                             "Bit stream overrun"})
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                                [&](const std::string& f) { return f.find(kind) != std::string::npos; }))
            << kind;
}
