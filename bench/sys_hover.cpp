// One hover event of the system space (aApplication::SysObjOver): the full
// hover reset by id over a game-size object list (the system space's
// objects registered first, as start-up does, then 5,000 of the acts),
// then the highlight of the object under the pointer, taken in turn from a
// menu button, the boxes, the diary and objects no row names. Target: below
// 50 microseconds an event.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/aErrorLog.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kActObjects = 5000;
constexpr std::int32_t kFirstActObject = 100000;

struct World {
    World() {
        using Access = aApplicationTestAccess;
        ErrorLog.SetCapture([](std::string_view) {});
        bench_support::PrepareByHand(app);
        app.AddSpace(100, "System", "SY", 'e', 2);
        app.SetSpaceSoft(100);
        app.AddPuz(1);
        app.AddPuz(90000);

        // The objects the hover reset names, with their presentation counts.
        struct Def {
            std::int32_t id, presentations;
        };
        std::vector<Def> defs = {{1, 64}, {2, 3}, {3, 2}, {4, 3}, {5, 3}, {21, 3}, {97001, 64}, {90209, 2},
                                 {90314, 2}, {90401, 22}};
        for (std::int32_t id = 6; id <= 13; ++id) defs.push_back({id, 1});
        for (std::int32_t id : {99001, 99002, 99003, 99004, 99005, 99006, 99007, 99009, 99010, 99022, 99023, 99024,
                                99025, 99101, 99102, 90200, 90205, 90210, 90211, 90214, 90215, 90216, 90217, 90218,
                                90219})
            defs.push_back({id, 1});
        for (const Def& d : defs) {
            app.AddObj(d.id, "o", "o", 1);
            for (std::int32_t i = 0; i < d.presentations; ++i) app.ObjAddPre(d.id);
        }
        for (std::int32_t i = 0; i < kActObjects; ++i) {
            app.AddObj(kFirstActObject + i, "o", "o", 1);
            app.ObjAddPre(kFirstActObject + i);
        }
        Access::ActPuz(app) = app.GetPuz(90000);
        Access::Mode(app) = 2;
    }
    ~World() {
        aApplicationTestAccess::ActPuz(app) = nullptr;
        ErrorLog.SetCapture(nullptr);
    }
    aApplication app;
};

void BM_SysObjOver(benchmark::State& state) {
    World w;
    struct Over {
        std::int32_t object, area;
    };
    const Over overs[] = {{99003, 0}, {2, 1}, {4, 3}, {97001, 2}, {21, 1}, {7, 0}, {90219, 0}, {kFirstActObject, 0}};
    std::size_t i = 0;
    for (auto _ : state) {
        const Over& o = overs[i];
        i = i + 1 == std::size(overs) ? 0 : i + 1;
        w.app.SysObjOver(o.object, o.area, 90000, 1, 320, 240);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SysObjOver)->Unit(benchmark::kMicrosecond);

}  // namespace
