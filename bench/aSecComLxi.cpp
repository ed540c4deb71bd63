// Speed of the cache-coded bit decoder behind the packed panoramas, the
// compressed pictures and the stereo sounds, in values per second.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/compression/aSecComLxiCache.h"
#include "tools/lib/CacheCodeEncoder.h"

namespace {

// Picture-like values: runs, a working set that mostly fits the cache, and
// now and then a fresh value.
std::vector<std::uint16_t> Values(std::size_t n) {
    std::mt19937 rng(1);
    std::vector<std::uint16_t> v;
    std::uint16_t x = 0;
    while (v.size() < n) {
        std::uint32_t r = rng() % 100;
        if (r < 30) {
        } else if (r < 85) {
            x = static_cast<std::uint16_t>(rng() % 48);
        } else {
            x = static_cast<std::uint16_t>(rng());
        }
        v.push_back(x);
    }
    return v;
}

void BM_CacheCodeDecode(benchmark::State& state) {
    const auto mode = static_cast<CacheCodeMode>(state.range(0));
    const auto values = Values(640 * 448);
    auto s = EncodeCacheCodes(values, 16, 6, 0, mode);
    std::vector<std::uint8_t> out(values.size() * 2 + 64);
    aSecComLxiCache cache;
    for (auto _ : state) {
        auto r = cache.Decode(s->bytes.data(), s->bytes.size(), 0, s->bits, out.data(), out.size(), 16, 6, 0);
        benchmark::DoNotOptimize(r.bytes);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
    state.SetLabel(mode == CacheCodeMode::Best ? "best codes" : "literals only");
}
BENCHMARK(BM_CacheCodeDecode)->Arg(static_cast<int>(CacheCodeMode::Best))
    ->Arg(static_cast<int>(CacheCodeMode::LiteralsOnly));

}  // namespace
