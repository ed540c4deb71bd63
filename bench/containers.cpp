// Costs of the list operations every registration and lookup goes through.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/aPtrArray.h"

namespace {

// The records live in a vector that keeps its size while pointers into it are in the array, since
// a reallocation would leave those pointers dangling.
struct Rec {
    std::int32_t id;
};

void BM_PtrArrayAppend(benchmark::State& state) {
    std::vector<Rec> recs(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        aPtrArray a;
        // The array starts afresh each iteration, so any growth is timed along with the additions.
        for (auto& r : recs) a.Add(&r);
        benchmark::DoNotOptimize(a.items);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PtrArrayAppend)->Arg(100)->Arg(10000);

void BM_PtrArrayFindById(benchmark::State& state) {
    std::vector<Rec> recs(static_cast<std::size_t>(state.range(0)));
    aPtrArray a;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        recs[i].id = static_cast<std::int32_t>(i);
        a.Add(&recs[i]);
    }
    // Ids equal positions, so this matches the last record added: 99 of 100, or 9999 of 10000.
    std::int32_t want = static_cast<std::int32_t>(recs.size() - 1);
    for (auto _ : state) benchmark::DoNotOptimize(a.FindById<Rec>(want));
}
BENCHMARK(BM_PtrArrayFindById)->Arg(100)->Arg(10000);

}  // namespace
