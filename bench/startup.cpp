// Registration of a synthetic world of the game's size through the world
// definitions, as start-up runs it, and a world reset followed by the same
// registration, as every game jump does. Sounds are left out: their cost is
// the sound files', measured with the sounds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/aErrorLog.h"
#include "engine/core/aPtrArray.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/app/aPreFer.h"
#include "world/app/aZoneHandler.h"

namespace {

using Access = aApplicationTestAccess;

constexpr int kNodes = 200, kCloseUps = 500, kObjects = 1500, kImages = 3500;

// Act 1 holds the nodes, the close-ups and the objects; each object has a
// presentation, and the images are spread over them on the close-ups.
aWorldDefinitions Synthetic() {
    aWorldDefinitions d;
    d.acts[0] = [](aApplication& a) {
        for (int n = 0; n < kNodes; ++n) a.AddRot(1000 + n, "node", 0, 0);
        for (int c = 0; c < kCloseUps; ++c) a.AddPuz(5000 + c);
        for (int o = 0; o < kObjects; ++o) {
            a.AddObj(20000 + o, "o", "o", 1);
            a.ObjAddPre(20000 + o);
        }
        for (int i = 0; i < kImages; ++i)
            a.ObjPreAddImgToPuz(20000 + i % kObjects, 0, 5000 + i % kCloseUps, "pic.tga", i % 600, i % 400, 1, 1, 0);
    };
    return d;
}

struct World {
    World() {
        ErrorLog.SetCapture([](std::string_view) {});
        Access::InitWorldLists(app);
        Access::ZoneHandler(app) = std::make_unique<aZoneHandler>();
        Access::Preferences(app) = std::make_unique<aPreFer>();
        app.AddSpace(100, "System", "SY", 'e', 2);
        for (int n = 1; n <= 10; ++n) app.AddSpace(n, "A", "a", 102, 1);
        app.SetSpaceSoft(100);
        app.SetWorldDefinitions(Synthetic());
    }
    ~World() { ErrorLog.SetCapture(nullptr); }
    aApplication app;
};

void BM_InitContent(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        state.ResumeTiming();
        world->app.InitContent();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitContent)->Unit(benchmark::kMillisecond);

// Twenty cycles in one application: a cost that grew with each cycle would
// show as a slope between the first and the last.
void BM_ResetAndRegister(benchmark::State& state) {
    World world;
    world.app.InitContent();
    for (auto _ : state) {
        world.app.ClearWorld();
        world.app.InitContent();
    }
    state.counters["objects"] = world.app.GetObjList()->count;
}
BENCHMARK(BM_ResetAndRegister)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

}  // namespace
