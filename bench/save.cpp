// Writing a save game of a world of the game's size, loading it through
// both stages after the world reset and the registration that every load
// follows (the load alone is timed), and the whole resume jump, reset and
// registration included. The files lie in a temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/aErrorLog.h"
#include "engine/core/aPtrArray.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/app/aZoneHandler.h"
#include "world/script/aTimer.h"
#include "world/script/aVar.h"

namespace {

using Access = aApplicationTestAccess;

constexpr int kCloseUps = 500, kNodes = 200, kObjects = 1500, kSounds = 1000, kVariables = 1500;

// The install and disc folder, with DATA\SAVE and one small wave for every
// sound.
std::string Root() {
    static const std::string dir = [] {
        const std::string root = bench_support::MakeSoundInstall("kestrin_bench_save");
        std::filesystem::create_directories(root + "DATA/SAVE");
        return root;
    }();
    return dir;
}

// Act 1 of the size above; each object has a hot spot, a presentation and
// an image on a close-up; each node one level.
aWorldDefinitions Synthetic() {
    aWorldDefinitions d;
    d.acts[0] = [](aApplication& a) {
        a.SetSpaceSoft(1);
        for (int c = 0; c < kCloseUps; ++c) a.AddPuz(5000 + c);
        for (int n = 0; n < kNodes; ++n) a.AddRot(1000 + n, "node", 0, 1);
        for (int o = 0; o < kObjects; ++o) {
            const int id = 20000 + o, puz = 5000 + o % kCloseUps;
            a.AddObj(id, "o", "o", 1);
            a.ObjAddPuzAcc(id, puz, 0, 0, 10, 10, 1, 60, 0);
            a.ObjAddPre(id);
            a.ObjPreAddImgToPuz(id, 0, puz, "pic.tga", o % 600, o % 400, 1, 1, 0);
        }
        for (int s = 0; s < kSounds; ++s) a.SouAdd(40000 + s, 2, "s.wav", 1, 2, 9);
        for (int v = 0; v < kVariables; ++v) a.VarDefDwrd(60000 + v, v);
    };
    return d;
}

// An application with what the save reads and writes, registered as the
// start-up does.
std::unique_ptr<aApplication> Build() {
    ErrorLog.SetCapture([](std::string_view) {});
    auto app = std::make_unique<aApplication>();
    Access::InitWorldLists(*app);
    Access::ZoneHandler(*app) = std::make_unique<aZoneHandler>();
    Access::Var(*app) = new aVar();
    Access::Timer(*app) = new aTimer();
    Access::UserName(*app) = std::make_unique<aString>();
    app->SetInstallPath(Root().c_str());
    app->SetCDPath(Root().c_str());
    app->AddEpizode(2, "One", 1);
    app->AddSpace(1, "A", "a", 101, 1);
    app->SetWorldDefinitions(Synthetic());
    app->InitContent();
    app->SetEpizodeSoft(2);
    app->SetSpaceSoft(1);
    return app;
}

void BM_Save(benchmark::State& state) {
    auto app = Build();
    for (auto _ : state) benchmark::DoNotOptimize(app->LoadSave("Bench", 2));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Root() + "DATA/SAVE/Bench.ors"));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_LoadBothStages(benchmark::State& state) {
    auto app = Build();
    app->LoadSave("Bench", 2);
    double loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app->ClearWorld();
        app->InitContent();
        state.ResumeTiming();
        loaded += app->LoadSave("Bench", 1) ? 1 : 0;
    }
    state.counters["loaded"] = loaded / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadBothStages)->Unit(benchmark::kMillisecond);

// Game jump 52 as the resume button runs it: the world reset, the whole
// registration, the automatic save read through both stages and the steps
// that resume the game.
void BM_Jump52(benchmark::State& state) {
    auto app = Build();
    app->LoadSave("SaveGame", 2);
    for (auto _ : state) app->LoadGame(100, 52);
    state.counters["objects"] = app->GetObjList()->count;
}
BENCHMARK(BM_Jump52)->Unit(benchmark::kMillisecond);

}  // namespace
