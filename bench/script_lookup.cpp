// Lookups by id as the scripts make them: 10^6 lookups of spread ids among
// 5,000 objects registered through AddObj, through the id map beside the
// list and by the linear scan of the list it replaced.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/aErrorLog.h"
#include "engine/core/aPtrArray.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/model/aObject.h"

namespace {

constexpr std::int32_t kObjects = 5000;
constexpr std::int32_t kLookups = 1000000;

struct World {
    World() {
        ErrorLog.SetCapture([](std::string_view) {});
        aApplicationTestAccess::InitWorldLists(app);
        for (std::int32_t i = 0; i < kObjects; ++i) app.AddObj(1000 + i * 7, "o", "o", 1);
        // Ids spread over the whole list, a few of them missing.
        std::uint32_t s = 12345;
        for (std::int32_t i = 0; i < 4096; ++i) {
            s = s * 214013u + 2531011u;
            wanted.push_back(1000 + static_cast<std::int32_t>((s >> 8) % (kObjects * 7 + 70)));
        }
    }
    aApplication app;
    std::vector<std::int32_t> wanted;
};

void BM_LookupMap(benchmark::State& state) {
    World w;
    for (auto _ : state)
        for (std::int32_t i = 0; i < kLookups; ++i) benchmark::DoNotOptimize(w.app.GetObj(w.wanted[i & 4095]));
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_LookupMap)->Unit(benchmark::kMillisecond);

void BM_LookupLinear(benchmark::State& state) {
    World w;
    const aPtrArray* list = w.app.GetObjList();
    for (auto _ : state)
        for (std::int32_t i = 0; i < kLookups; ++i)
            benchmark::DoNotOptimize(list->FindById<aObject>(w.wanted[i & 4095]));
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_LookupLinear)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
