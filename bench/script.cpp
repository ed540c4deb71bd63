// Costs of the scripts' hot lookups: a byte variable by id, through the
// store's index and by the plain scan of the table the index replaces; and
// the window's poll of the running script timers when none is due.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/headless/HeadlessWindow.h"
#include "world/script/aTimer.h"
#include "world/script/aVar.h"

namespace {

constexpr std::uint32_t kVariables = 5000;
constexpr std::size_t kLookups = 1000000;

// Ids as the game numbers them (act 3's from 30000 up), asked for in a
// random order.
std::vector<std::uint32_t> RandomIds() {
    std::mt19937 rng(1234);
    std::uniform_int_distribution<std::uint32_t> pick(0, kVariables - 1);
    std::vector<std::uint32_t> ids(kLookups);
    for (auto& id : ids) id = 30000 + pick(rng);
    return ids;
}

void Fill(aVar& v) {
    for (std::uint32_t i = 0; i < kVariables; ++i) v.VarDefByte(30000 + i, static_cast<std::uint8_t>(i));
}

void BM_VarGetByteIndexed(benchmark::State& state) {
    aVar v;
    Fill(v);
    const auto ids = RandomIds();
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (std::uint32_t id : ids) sum += v.VarGetByte(id);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLookups));
}
BENCHMARK(BM_VarGetByteIndexed)->Unit(benchmark::kMillisecond);

void BM_VarGetByteLinear(benchmark::State& state) {
    aVar v;
    Fill(v);
    const auto ids = RandomIds();
    const std::vector<aByte>& table = v.Bytes();
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (std::uint32_t id : ids) {
            for (const aByte& b : table) {
                if (b.id == id) {
                    sum += b.value;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLookups));
}
BENCHMARK(BM_VarGetByteLinear)->Unit(benchmark::kMillisecond);

void BM_PollTwentyTimersNoneDue(benchmark::State& state) {
    plat::HeadlessWindow window;
    aTimer timers(window);
    for (std::uint32_t id = 1; id <= 20; ++id) timers.StartTimer(id, 3600000);
    plat::WindowEvent e;
    for (auto _ : state) benchmark::DoNotOptimize(window.PeekEvent(e));
}
BENCHMARK(BM_PollTwentyTimersNoneDue);

}  // namespace
