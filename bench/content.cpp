// Registration through the definition tables: the program's own definitions
// as they stand (the whole world, and act 3's, the largest, alone), act 3's
// objects (its largest block) alone on the system space and the act's
// places, and a synthetic table of the game's size (over 7,000 rows:
// nodes with exits, close-ups with backgrounds, objects with hot spots and
// presentations, sounds sharing one small wave file, variables), each run as
// start-up runs it and again after a world reset.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "content/A03Blocks.h"
#include "content/GameWorldDefinitions.h"
#include "content/aDefinitionRow.h"
#include "content/aDefinitionTables.h"
#include "engine/core/aPtrArray.h"
#include "engine/sound/Noice.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "tools/lib/WavWriter.h"
#include "world/app/aZoneHandler.h"

namespace {

using Access = aApplicationTestAccess;

// The disc: DATA\a\SOUND\s.wav, a tenth of a second.
std::string Disc() {
    static const std::string dir = bench_support::MakeSoundInstall("kestrin_bench_content");
    return dir;
}

// The disc of the program's own definitions: a short wave file under every
// name their sounds register, so that each registers as at start-up.
std::string GameDisc();

constexpr int kNodes = 200, kExitsPerNode = 2, kCloseUps = 500, kObjects = 1500, kImages = 3500, kSounds = 900;

const std::vector<aDefinitionRow>& SyntheticRows() {
    static const std::vector<aDefinitionRow> rows = [] {
        std::vector<aDefinitionRow> r;
        r.push_back({.op = Op::SetSpaceSoft, .id = 1});
        for (int c = 0; c < kCloseUps; ++c) {
            r.push_back({.op = Op::AddPuz, .id = 5000 + c});
            r.push_back({.op = Op::PuzAddBgrImg, .id = 5000 + c, .name = "a01s01n05p02.bmp", .y = 16});
        }
        for (int n = 0; n < kNodes; ++n) r.push_back({.op = Op::AddRot, .id = 1000 + n, .name = "node", .levels = 2});
        for (int n = 0; n < kNodes; ++n)
            for (int e = 0; e < kExitsPerNode; ++e) {
                r.push_back({.op = Op::RotAddMovToRot, .id = 1000 + n, .to = 1000 + (n + e + 1) % kNodes, .name = "",
                             .x = 300 * e, .y = -150, .x2 = 300 * e + 300, .y2 = 150, .cursor = 53});
                r.push_back({.op = Op::RotSetMovToRot, .id = 1000 + n, .index = e, .yaw = 90.0F, .pitch = 0.3F,
                             .fov = 87.0F, .turn = 1, .yaw2 = 90.0F, .pitch2 = 0.3F, .fov2 = 87.0F});
            }
        for (int o = 0; o < kObjects; ++o) {
            r.push_back({.op = Op::AddObj, .id = 20000 + o, .flags = 1});
            r.push_back({.op = Op::ObjAddPuzAcc, .id = 20000 + o, .to = 5000 + o % kCloseUps, .x = 10, .y = 10,
                         .x2 = 100, .y2 = 100, .cursor = 61});
            r.push_back({.op = Op::ObjAddPre, .id = 20000 + o});
        }
        for (int i = 0; i < kImages; ++i)
            r.push_back({.op = Op::ObjPreAddImgToPuz, .id = 20000 + i % kObjects, .to = 5000 + i % kCloseUps,
                         .index = 0, .name = "pic.bmp", .x = i % 600, .y = i % 400, .order = 1000});
        for (int s = 0; s < kSounds; ++s)
            r.push_back({.op = Op::SouAdd, .id = 40000 + s, .name = "s.wav", .mode = 2, .kind = 5,
                         .from = Setting::Dia, .chunk = Setting::Dia});
        r.push_back({.op = Op::GenVarDefByte, .id = 10000, .count = 200});
        return r;
    }();
    return rows;
}

struct World : bench_support::RegistrationWorld {
    explicit World(const aWorldDefinitions& definitions) : RegistrationWorld(Disc(), definitions) {}
    World(const std::string& disc, const aWorldDefinitions& definitions) : RegistrationWorld(disc, definitions) {}
};

std::string GameDisc() {
    static const std::string dir = [] {
        const std::string root = bench_support::MakeSoundInstall("kestrin_bench_content_game");
        std::string language;
        {
            World probe(root, {});
            language = probe.app.GetLanDirNam();
        }
        const std::vector<std::uint8_t> wav = WriteWav(WavSpec{}, std::vector<std::uint8_t>(2205 * 4, 0));
        // The system space's folder is "SY", every act's "a".
        const std::pair<const char*, aDefinitionTable> tables[] = {
            {"SY", SysDefinitionTable()}, {"a", A01DefinitionTable()}, {"a", A02DefinitionTable()},
            {"a", A03DefinitionTable()},  {"a", A04DefinitionTable()}, {"a", A05DefinitionTable()},
            {"a", A06DefinitionTable()},  {"a", A07DefinitionTable()}, {"a", A08DefinitionTable()},
            {"a", A09DefinitionTable()},  {"a", A10DefinitionTable()}};
        for (const auto& [folder, table] : tables)
            for (const aDefinitionRow& row : table) {
                const std::string name = row.name ? row.name : "";
                if (row.op != Op::SouAdd || name.size() < 4) continue;
                std::filesystem::path path = std::filesystem::path(root) / "DATA" / folder / "SOUND";
                if (row.kind == 5 && !language.empty()) path /= language;
                bench_support::WriteFile(path / (name.substr(0, name.size() - 4) + ".wav"), wav);
            }
        return root;
    }();
    return dir;
}

aWorldDefinitions ActThreeAlone() {
    aWorldDefinitions d;
    d.acts[2] = GameWorldDefinitions().acts[2];
    return d;
}

aWorldDefinitions Synthetic() {
    aWorldDefinitions d;
    d.acts[0] = [](aApplication& a) { a.RunDefinition(SyntheticRows().data(), SyntheticRows().size()); };
    return d;
}

void Register(benchmark::State& state, const aWorldDefinitions& definitions, const std::string& disc = Disc()) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(disc, definitions);
        state.ResumeTiming();
        world->app.InitContent();
        state.PauseTiming();
        state.counters["objects"] = world->app.GetObjList()->count;
        state.counters["nodes"] = world->app.GetRotList()->count;
        state.counters["closeups"] = world->app.GetPuzList()->count;
        state.counters["sounds"] = NoiceTable().count;
        world.reset();
        state.ResumeTiming();
    }
}

// Against the start-up target of 50 ms for the whole world.
void BM_GameDefinitions(benchmark::State& state) { Register(state, GameWorldDefinitions(), GameDisc()); }
BENCHMARK(BM_GameDefinitions)->Unit(benchmark::kMillisecond);

// Act 3's fifth block: 95 objects in 1,493 calls, on the system space's
// calendar close-ups and the act's own places, registered afresh each time.
void BM_Act3Objects(benchmark::State& state) {
    aWorldDefinitions system;
    system.system = GameWorldDefinitions().system;
    const aDefinitionTable places = A03PlaceRows(), objects = A03ObjectRows();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(system);
        world->app.InitContent();
        world->app.SetSpaceSoft(3);
        world->app.RunDefinition(places.data(), places.size());
        state.ResumeTiming();
        world->app.RunDefinition(objects.data(), objects.size());
        state.PauseTiming();
        state.counters["objects"] = world->app.GetObjList()->count;
        world.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(objects.size());
}
BENCHMARK(BM_Act3Objects)->Unit(benchmark::kMillisecond);

// Act 3 alone: the sounds of earlier acts it attaches are missing, so nine
// of its calls fail.
void BM_ActThreeDefinition(benchmark::State& state) { Register(state, ActThreeAlone(), GameDisc()); }
BENCHMARK(BM_ActThreeDefinition)->Unit(benchmark::kMillisecond);

void BM_SyntheticTable(benchmark::State& state) {
    state.counters["rows"] = static_cast<double>(SyntheticRows().size());
    Register(state, Synthetic());
}
BENCHMARK(BM_SyntheticTable)->Unit(benchmark::kMillisecond);

void BM_SyntheticTableAfterReset(benchmark::State& state) {
    World world(Synthetic());
    world.app.InitContent();
    for (auto _ : state) {
        world.app.ClearWorld();
        world.app.InitContent();
    }
}
BENCHMARK(BM_SyntheticTableAfterReset)->Unit(benchmark::kMillisecond);

}  // namespace
