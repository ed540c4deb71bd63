// The keyword box against a keywords.ini of 2,000 sets of eight keywords:
// opening the last set (the file read and searched from its start) and a
// press whose keyword has a follow-up set (read again from the start).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/aErrorLog.h"
#include "engine/file/aAppPaths.h"
#include "engine/video/aFontHandler.h"
#include "platform/Platform.h"
#include "world/model/aHotSpot.h"
#include "world/screens/aVisualObjectBox.h"

namespace {

constexpr int kSets = 2000, kPerSet = 8;
const std::string kDir = "/tmp/kestrin-bench-keywords/";

class BenchPaths final : public aAppPaths {
public:
    std::string GetCDPath() override { return kDir; }
    std::string GetInstallPath() override { return kDir; }
    std::string GetSpaDirNam(std::int32_t) override { return "SY"; }
    std::int32_t GetSpace() override { return 100; }
};

// Set s holds keywords s * 10 + 1 to s * 10 + 8; the first keyword of the
// last set is the id of set 1, so pressing it brings a follow-up set.
std::string Ini() {
    std::string s;
    for (int set = 1; set <= kSets; ++set) {
        s += "X " + std::to_string(set) + " 0\r\n";
        for (int k = 1; k <= kPerSet; ++k) {
            const int id = set == kSets && k == 1 ? 1 : set * 10 + k;
            s += std::to_string(id) + " Ask about the keyword number " + std::to_string(k) + (k % 3 ? "\r\n" : "1\r\n");
        }
        s += "\r\n";
    }
    return s;
}

struct Setup {
    Setup() {
        ErrorLog.SetCapture([](std::string_view) {});
        const std::string text = Ini();
        plat::Files().MakeDirs(kDir);
        plat::Files().AtomicReplace(kDir + aVisualObjectBox::kFileName,
                                    {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        SetAppPaths(&paths);
        fonts.Add(1, "Arial", 16, 400, 0, 0, 0);
        aFontHandler::SetCurrent(&fonts);
    }
    ~Setup() {
        SetAppPaths(nullptr);
        ErrorLog.SetCapture(nullptr);
    }
    BenchPaths paths;
    aFontHandler fonts;
};

void BM_BoxShowLastSet(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        state.PauseTiming();
        auto box = std::make_unique<aVisualObjectBox>();
        state.ResumeTiming();
        box->Show(kSets, 100, 50);
        benchmark::DoNotOptimize(box->Offered().size());
        state.PauseTiming();
        box.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoxShowLastSet)->Unit(benchmark::kMillisecond);

void BM_BoxPressWithFollowUp(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        state.PauseTiming();
        auto box = std::make_unique<aVisualObjectBox>();
        box->Show(kSets, 100, 50);
        const aHotSpot& line = *box->HotSpots().front();
        const std::int32_t x = line.GetLeft() + 1, y = line.GetTop() + 1;
        state.ResumeTiming();
        box->MouseLeftDownEvent(x, y);
        benchmark::DoNotOptimize(box->Offered().size());
        state.PauseTiming();
        if (box->FollowUp().size() != kPerSet) state.SkipWithError("no follow-up set");
        box.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoxPressWithFollowUp)->Unit(benchmark::kMillisecond);

}  // namespace
