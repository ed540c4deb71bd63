// Decoding cost of the compressed sounds: 60 seconds of stereo ".was" and of
// mono ".wac" at 22050 Hz, handed out in parts as the stream reader asks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/sound/aSecComSou.h"
#include "engine/sound/aSecComSouMono.h"
#include "tools/lib/SoundCodecWriter.h"

namespace {

constexpr std::uint32_t kRate = 22050;
constexpr int kSeconds = 60;

// Music-like: two tones and a slow swell, some silence.
std::vector<std::int16_t> Music(int channels) {
    std::vector<std::int16_t> v;
    const std::size_t n = static_cast<std::size_t>(kRate) * kSeconds;
    v.reserve(n * channels);
    for (std::size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) {
            const double t = static_cast<double>(i) / kRate;
            const double a = (i / 22050) % 7 == 3 ? 0.0
                                                  : 9000.0 * std::sin(2 * M_PI * (220 + 110 * c) * t) +
                                                        6000.0 * std::sin(2 * M_PI * 331 * t) * std::sin(t);
            v.push_back(static_cast<std::int16_t>(a));
        }
    return v;
}

std::string WriteTemp(const char* ext, const std::vector<std::uint8_t>& bytes) {
    std::string path = "/tmp/kestrin-bench-sound-" + std::to_string(getpid()) + ext;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

void Decode60s(benchmark::State& state, aSecCom& d, const std::string& path) {
    // A part of 9 seconds of 16-bit stereo, a quarter of the stream's ring.
    const std::int32_t part = static_cast<std::int32_t>(kRate) * 4 * 9 / 4;
    for (auto _ : state) {
        d.Init(path.c_str());
        for (;;) {
            aSecComResult r = d.Decompress(part);
            benchmark::DoNotOptimize(r.data.data());
            if (!r.ok || r.last) break;
        }
    }
    state.counters["xRealTime"] =
        benchmark::Counter(kSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    std::remove(path.c_str());
}

void BM_DecodeStereo60s(benchmark::State& state) {
    auto was = EncodeWas(Music(2), kRate, 16384);
    aSecComSou d;
    Decode60s(state, d, WriteTemp(".was", was->file));
}
BENCHMARK(BM_DecodeStereo60s)->Unit(benchmark::kMillisecond);

void BM_DecodeMono60s(benchmark::State& state) {
    aSecComSouMono d;
    Decode60s(state, d, WriteTemp(".wac", EncodeWac(Music(1), kRate).file));
}
BENCHMARK(BM_DecodeMono60s)->Unit(benchmark::kMillisecond);

}  // namespace
