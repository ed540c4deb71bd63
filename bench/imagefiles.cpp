// Loading 640 x 448 compressed pictures (.tgc and .bma) through aImage::Load,
// file reading included, as the game loads them.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"
#include "engine/cinema/aImageFileReaders.h"
#include "tools/lib/BmaWriter.h"
#include "tools/lib/DisplayProfile.h"
#include "tools/lib/TgaWriter.h"
#include "tools/lib/TgcWriter.h"

namespace {

constexpr int kWidth = 640, kHeight = 448;

// The caller has to delete the file; here Load does so after its timed loop.
std::string WriteTemp(const char* ending, const std::vector<std::uint8_t>& bytes) {
    const std::string path = "/tmp/kestrin-bench-" + std::to_string(getpid()) + ending;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

// A picture with areas of flat colour and gradients, as scenery has.
std::uint32_t Colour(int x, int y) {
    // Tiles of 80 x 64 form diagonal bands, and every fourth band is flat. The point (100, 70)
    // lies in tile column 1, row 1, so its region is 2.
    const int region = (x / 80 + y / 64) % 4;
    if (region == 0) return 0x20406080u;
    // The low byte changes with each pixel, the middle one every second row, and the high one is
    // constant within a region. At (100, 70) they are 114, 35 and 120, giving 0x782372.
    return static_cast<std::uint32_t>((x * 3 + y) & 0xFF) | static_cast<std::uint32_t>((y / 2) & 0xFF) << 8 |
           static_cast<std::uint32_t>(region * 60) << 16;
}

// Reader registration and the display depth are settled before the loop, so that only loading is
// timed. The file at path is used up by the call.
void Load(benchmark::State& state, const std::string& path, int displayBits) {
    ErrorLog.SetCapture([](std::string_view) {});
    RegisterImageFileReaders();
    SetDisplayProfile(displayBits);
    for (auto _ : state) {
        aImage img;
        if (!img.Load(path.c_str(), 'e', 0, 0, 0)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(img.Pixels());
    }
    // Each call of a benchmark function writes its file again before coming here, so a repeated
    // run still finds one.
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_LoadTgc(benchmark::State& state) {
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t c = Colour(x, y);
            // Bytes go out lowest first, followed by alpha. Alpha drops to 128 in every seventh
            // column, so even in flat areas no more than six neighbouring pixels in a row are
            // equal.
            rows.insert(rows.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                     static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(x % 7 ? 255 : 128)});
        }
    Load(state, WriteTemp(".tgc", WriteTgc(WriteTga(kWidth, kHeight, 32, rows))), static_cast<int>(state.range(0)));
}
BENCHMARK(BM_LoadTgc)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_LoadBma(benchmark::State& state) {
    std::vector<std::uint16_t> px;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t c = Colour(x, y);
            // Keeps the top five bits of each of the three low bytes and drops the fourth byte.
            // The flat colour 0x20406080 becomes 8, 12 and 16, packed as 0x2190.
            px.push_back(static_cast<std::uint16_t>((c >> 19 & 31) << 10 | (c >> 11 & 31) << 5 | (c >> 3 & 31)));
        }
    Load(state, WriteTemp(".bma", *WriteBma(px, kWidth, kHeight)), 16);
}
BENCHMARK(BM_LoadBma)->Unit(benchmark::kMillisecond);

}  // namespace
