// Registration of a synthetic world of the game's size through the world
// definitions, as start-up runs it, and a world reset followed by the same
// registration, as every game jump does. The sounds share one small wave file
// in a temporary folder, so their cost is the registration's and one look at
// the file each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/aPtrArray.h"
#include "engine/sound/Noice.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/app/aZoneHandler.h"

namespace {

using Access = aApplicationTestAccess;

constexpr int kNodes = 200, kCloseUps = 500, kObjects = 1500, kImages = 3500, kSounds = 1500;

// The disc: a folder holding DATA\a\SOUND\s.wav, a tenth of a second.
std::string Disc() {
    static const std::string dir = bench_support::MakeSoundInstall("kestrin_bench_startup");
    return dir;
}

// Act 1 holds the nodes, the close-ups and the objects; each object has a
// presentation, and the images are spread over them on the close-ups.
aWorldDefinitions Synthetic() {
    aWorldDefinitions d;
    d.acts[0] = [](aApplication& a) {
        a.SetSpaceSoft(1);
        for (int n = 0; n < kNodes; ++n) a.AddRot(1000 + n, "node", 0, 0);
        for (int c = 0; c < kCloseUps; ++c) a.AddPuz(5000 + c);
        for (int o = 0; o < kObjects; ++o) {
            a.AddObj(20000 + o, "o", "o", 1);
            a.ObjAddPre(20000 + o);
        }
        for (int i = 0; i < kImages; ++i)
            a.ObjPreAddImgToPuz(20000 + i % kObjects, 0, 5000 + i % kCloseUps, "pic.tga", i % 600, i % 400, 1, 1, 0);
        for (int s = 0; s < kSounds; ++s) a.SouAdd(40000 + s, 2, "s.wav", 1, 2, 9);
    };
    return d;
}

struct World : bench_support::RegistrationWorld {
    World() : RegistrationWorld(Disc(), Synthetic()) {}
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
    std::vector<double> cycles;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.app.ClearWorld();
        world.app.InitContent();
        cycles.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["objects"] = world.app.GetObjList()->count;
    state.counters["sounds"] = NoiceTable().count;
    if (cycles.empty()) return;
    // First and last cycle, and the mean of the first five against the last
    // five: equal within noise when nothing grows from cycle to cycle.
    const auto mean = [&](std::size_t from) {
        double sum = 0;
        for (std::size_t i = from; i < from + 5 && i < cycles.size(); ++i) sum += cycles[i];
        return sum / 5;
    };
    state.counters["first_ms"] = cycles.front();
    state.counters["last_ms"] = cycles.back();
    if (cycles.size() >= 10) {
        state.counters["first5_ms"] = mean(0);
        state.counters["last5_ms"] = mean(cycles.size() - 5);
    }
}
BENCHMARK(BM_ResetAndRegister)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

}  // namespace
