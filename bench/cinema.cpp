// Decoding costs of the cinema codec: a 640x448 movie frame with a mix of
// index modes and a full codebook, and a 640x448 still.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/cinema/aCin.h"
#include "engine/cinema/aCinemaCompression.h"
#include "tools/lib/CinemaFrameEncoder.h"
#include "tools/lib/CnmWriter.h"

namespace {

constexpr std::uint32_t kWidth = 640;
constexpr std::uint32_t kHeight = 448;

// A grid shaped like a picture: runs along rows, rows repeating the one
// above, small steps between neighbouring indices, some noise.
std::vector<std::uint16_t> PictureGrid(std::uint32_t a, std::uint32_t rows, std::mt19937& rng) {
    std::vector<std::uint16_t> g(static_cast<std::size_t>(a) * rows);
    for (std::size_t p = 0; p < g.size(); ++p) {
        const std::size_t c = p % a;
        const unsigned roll = rng() % 100;
        if (p >= a && roll < 45)
            g[p] = g[p - a];
        else if (c > 0 && roll < 65)
            g[p] = g[p - 1];
        else if (p >= a && roll < 80)
            g[p] = static_cast<std::uint16_t>(std::clamp<int>(g[p - a] + static_cast<int>(rng() % 9) - 4, 1, 4095));
        else
            g[p] = static_cast<std::uint16_t>(1 + rng() % 4095);
    }
    return g;
}

// Arg 0: the frame alone (the current codebook); 1: with a full codebook.
// The second arg picks the decoder: 0 the one the codec runs, 1 the plain
// scalar reference it is checked against.
void BM_CinemaFrame(benchmark::State& state) {
    const bool withCodebook = state.range(0) != 0;
    const bool reference = state.range(1) != 0;
    std::mt19937 rng(11);
    const std::uint32_t a = kWidth / 4;
    const auto grid = PictureGrid(a, kHeight, rng);
    std::vector<CinemaEntry> book(4096);
    for (auto& e : book)
        for (auto& px : e) px = rng();
    const CinemaFrame f = BuildCinemaFrame(kWidth, kHeight, 4, false, grid, withCodebook ? &book : nullptr, 4095);
    aCinemaCompression cc;
    cc.UseReference(reference);
    cc.AllocBuffer(static_cast<std::int64_t>(kWidth) * kHeight + 128);
    aCinemaFrameHeader h;
    h.dataSize = static_cast<std::uint32_t>(f.data.size());
    h.codebookOffset = f.codebookOffset;
    h.entryCount = f.entryCount;
    h.pixelsPerBlock = 4;
    h.width = kWidth;
    h.height = kHeight;
    std::vector<std::uint8_t> dst(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (auto _ : state) {
        if (!cc.DecodeFrame(h, f.data, dst, 32)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(dst.data());
    }
    state.counters["frame_bytes"] = static_cast<double>(f.data.size());
}
BENCHMARK(BM_CinemaFrame)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);

void BM_CnmStill(benchmark::State& state) {
    std::mt19937 rng(5);
    // 1500 distinct 4-pixel blocks laid out in runs, as a picture with large
    // flat and textured areas gives.
    std::vector<std::uint16_t> pic(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::uint32_t y = 0; y < kHeight; ++y)
        for (std::uint32_t b = 0; b < kWidth / 4; ++b) {
            const std::uint32_t block = (y % 3 == 0) ? rng() % 1500 : ((y / 3) * 7 + b / 5) % 1500;
            for (int k = 0; k < 4; ++k) pic[y * kWidth + b * 4 + k] = static_cast<std::uint16_t>(block * 4 + k);
        }
    std::vector<std::uint8_t> frame;
    if (!EncodeCnmFrame(pic, kWidth, kHeight, frame)) state.SkipWithError("encode failed");
    std::vector<std::uint8_t> dst(kWidth * kHeight * 2 + 4096);
    aCin cin;
    for (auto _ : state) {
        if (!cin.DecodeStill(frame, dst)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(dst.data());
    }
    state.counters["frame_bytes"] = static_cast<double>(frame.size());
}
BENCHMARK(BM_CnmStill)->Unit(benchmark::kMicrosecond);

}  // namespace
