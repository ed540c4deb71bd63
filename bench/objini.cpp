// Reading aObj.ini at start-up: 2,000 entries of seven language lines each,
// from the bytes (the parse) and from the file (read and parse).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/aErrorLog.h"
#include "platform/Platform.h"
#include "world/app/aObjectHandler.h"

namespace {

// Each entry is its id on a line of its own, then one line per language with the fields parted by
// "#": entry 1 gives "1", "ENG#Object number 1#icon_1" and so on to SWE, every line ending in CR
// LF.
std::string ObjIni(int entries) {
    std::string s;
    for (int id = 1; id <= entries; ++id) {
        s += std::to_string(id) + "\r\n";
        for (const char* l : {"ENG", "FRA", "GER", "ITA", "SPA", "HOL", "SWE"})
            s += std::string(l) + "#Object number " + std::to_string(id) + "#icon_" + std::to_string(id) + "\r\n";
    }
    return s;
}

void BM_ObjIniParse(benchmark::State& state) {
    const std::string text = ObjIni(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new handler each pass, so entries never pile up from one pass to the next; its set-up
        // and destruction are timed along with the parse.
        aObjectHandler h;
        h.Init();
        h.AddObjects({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, "ENG");
        benchmark::DoNotOptimize(h.Entries().size());
    }
    // Lets the library report bytes per second, from the length of the text parsed in each pass.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ObjIniParse)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ObjIniFile(benchmark::State& state) {
    const std::string text = ObjIni(static_cast<int>(state.range(0)));
    const std::string path = "/tmp/kestrin-bench-aObj.ini";
    // Written once ahead of the loop, so the timing covers reading and parsing but not writing.
    plat::Files().AtomicReplace(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    for (auto _ : state) {
        aObjectHandler h;
        h.Init();
        h.AddObjectsFromFile(path, "ENG");
        benchmark::DoNotOptimize(h.Entries().size());
    }
    plat::Files().Delete(path);
}
BENCHMARK(BM_ObjIniFile)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
