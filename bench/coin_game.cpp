// The coin game's throws and flights on act 4's registered world: a
// thousand throws at points spread over the board, each flown tick by tick
// until it has come to rest, five throws a game; the time per timer tick.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/BenchSupport.h"
#include "content/GameWorldDefinitions.h"
#include "platform/headless/HeadlessWindow.h"
#include "scripts/A04CoinGame.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/screens/aList.h"
#include "world/script/aTimer.h"
#include "world/script/aVar.h"

namespace {

using Access = aApplicationTestAccess;

constexpr int kThrows = 1000;

aWorldDefinitions Act4Only() {
    aWorldDefinitions d;
    d.acts[3] = GameWorldDefinitions().acts[3];
    return d;
}

// Act 4 registered with the stores the game uses: variables, timers on a
// headless window, a bag.
struct CoinWorld {
    CoinWorld() : world(bench_support::MakeSoundInstall("kestrin_bench_coin"), Act4Only()) {
        Access::Var(world.app) = new aVar();
        Access::Timer(world.app) = new aTimer(window);
        Access::Bag(world.app) = new aList();
        world.app.InitContent();
        for (std::uint32_t id = 40001; id <= 40022; ++id) tables.push_back(world.app.VarGetWord(id));
        for (std::uint32_t id = 40503; id <= 40522; ++id) tables.push_back(world.app.VarGetWord(id));
    }
    // A new game: the coin tables as registered, nothing thrown.
    void NewGame() {
        std::size_t i = 0;
        for (std::uint32_t id = 40001; id <= 40022; ++id) world.app.VarSetWord(id, tables[i++]);
        for (std::uint32_t id = 40503; id <= 40522; ++id) world.app.VarSetWord(id, tables[i++]);
        for (const std::uint32_t id : {40033u, 40034u, 40036u}) world.app.VarSetByte(id, 0);
    }
    // One throw at (x, y) flown to its end; the ticks it took.
    int Throw(std::int32_t x, std::int32_t y) {
        aApplication& app = world.app;
        // The throw aims where the pointer last moved.
        app.MouseMoveEvent(x, y, x, y);
        Access::Bag(app)->SetHeld(900001 + app.VarGetByte(40033));
        A04CoinClick(app, 0);
        int ticks = 0;
        const aTimer& timers = *Access::Timer(app);
        for (;;) {
            std::int32_t id = 0;
            for (const std::int32_t t : {2, 3, 4})
                if (timers.IsStarted(static_cast<std::uint32_t>(t))) id = t;
            if (id == 0) return ticks;
            A04CoinTick(app, id);
            ++ticks;
        }
    }

    plat::HeadlessWindow window;
    bench_support::RegistrationWorld world;
    std::vector<std::int16_t> tables;
};

void BM_ThousandThrows(benchmark::State& state) {
    CoinWorld w;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        for (int i = 0; i < kThrows; ++i) {
            if (i % 5 == 0) w.NewGame();
            // Points spread over the board, some on coins, most beside them.
            const std::int32_t x = 141 + (i * 97) % 379;
            const std::int32_t y = 52 + (i * 61) % 383;
            ticks += w.Throw(x, y);
        }
    }
    state.counters["ticks/throw"] =
        static_cast<double>(ticks) / static_cast<double>(state.iterations() * static_cast<std::int64_t>(kThrows));
    state.counters["per tick"] = benchmark::Counter(static_cast<double>(ticks),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThousandThrows)->Unit(benchmark::kMillisecond);

}  // namespace
