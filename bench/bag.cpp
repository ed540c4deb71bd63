// The open bag bar's per-frame cost with 100 items, a third of them with
// animated icons: one frame's Update (controls, highlights, the visible
// icons stepped and placed, through a video device that draws nothing, so
// the blitters' own cost is left to their benchmarks) and the hover over an
// item slot, whose tooltip is drawn on the headless screen. Target: below
// 0.2 ms for the two together.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/animation/aAnimationImage.h"
#include "engine/core/aErrorLog.h"
#include "engine/video/aFontHandler.h"
#include "engine/video/aVideoDevice.h"
#include "tests/support/RealImageReaders.h"
#include "tests/support/aApplicationTestAccess.h"
#include "tools/lib/MinimalInstall.h"
#include "tools/lib/TgaWriter.h"
#include "world/app/aApplication.h"
#include "world/app/aZoneHandler.h"
#include "world/model/aObject.h"
#include "world/screens/aList.h"

namespace {

using Access = aApplicationTestAccess;

// Draws nothing; counts the pictures it is handed.
class CountingDevice final : public aVideoDevice {
public:
    void Update(aImage*, std::int32_t, std::int32_t, std::uint8_t) override { ++blits; }
    std::int64_t blits = 0;
};

constexpr std::int32_t kItems = 100;

void WriteIcon(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> rows(32 * 32 * 4, 0x80);
    bench_support::WriteFile(path, WriteTga(32, 32, 32, rows));
}

// An application with kItems objects in an open bag, on a headless screen
// with font 1, over a folder holding the bar's pictures of the minimal
// install and the icons: "thing" for the still ones, four frames of "spin"
// for every third.
struct Bar {
    Bar() : screen("kestrin-bench-bag-") {
        ErrorLog.SetCapture([](std::string_view) {});
        std::vector<minimal_install::File> install;
        std::string error;
        ok = minimal_install::Files(install, error);
        for (const minimal_install::File& f : install)
            if (f.path.rfind("LIST/", 0) == 0) bench_support::WriteFile(screen.root / f.path, f.bytes);
        WriteIcon(screen.root / "LSTICON" / "thing.tga");
        for (int f = 1; f <= 4; ++f)
            WriteIcon(screen.root / "LSTICON" / "spin" / ("spin.000" + std::to_string(f) + ".tga"));
        ok = ok && screen.ok;
        fontHandler.Add(1, "Orvek1", 12, 1, 2, 2, 2);
        aFontHandler::SetCurrent(&fontHandler);
        previousDevice = GetAppVideoDevice();

        Access::InitWorldLists(app);
        Access::ZoneHandler(app) = std::make_unique<aZoneHandler>();
        app.AddSpace(100, "System", "SY", 'e', 2);
        app.SetSpaceSoft(100);
        app.SetInstallPath((screen.root.string() + "/").c_str());
        SetAppVideoDevice(&nothing);
        bag.SetOrigin(0, 0);
        bag.SetSlotRect(20, 35, 40, 60);
        bag.SetSlotCount(10);
        bag.SetLeftStrip(0, 0, 30, 448);
        bag.SetRightStrip(610, 0, 30, 448);
        bag.SetScrollPeriod(500);
        ok = ok && bag.openImage("bagbgr.tga", "", "", "", "", "", "", "bag_h.tga", 'e');
        bag.InitControls();
        for (std::int32_t id = 1; id <= kItems; ++id) {
            app.AddObj(id, "A thing of the bag", "thing", 1);
            if (id % 3 == 0) {
                auto animation = std::make_unique<aAnimationImage>();
                animation->Init("spin", 1, 0, 0, 0, 3, 4, 12.0f, 1, 4, 0, 0, 4, 'e');
                app.GetObj(id)->SetBagAnimation(std::move(animation));
            }
            ok = ok && bag.add(id);
        }
        bag.Open();
        // The pictures are read on the first frames, as when the bar opens.
        for (int i = 0; i < 8; ++i) {
            screen.clock.Advance(100);
            bag.Update();
        }
        // Every frame: the background and ten icons.
        nothing.blits = 0;
        bag.Update();
        ok = ok && nothing.blits == 11;
    }
    ~Bar() {
        bag.remAll();
        SetAppVideoDevice(previousDevice);
        aFontHandler::SetCurrent(nullptr);
        ErrorLog.SetCapture(nullptr);
    }

    RealImageReaders readers;
    bench_support::HeadlessScreen screen;
    aFontHandler fontHandler;
    CountingDevice nothing;
    aVideoDevice* previousDevice = nullptr;
    aApplication app;
    aList bag;
    bool ok = false;
};

bool Ready(const Bar& bar, benchmark::State& state) {
    if (!bar.ok) state.SkipWithError("no bar");
    return bar.ok;
}

// One frame at 60 frames a second: the clock moves, the bar is updated.
void BM_BagUpdate(benchmark::State& state) {
    Bar bar;
    if (!Ready(bar, state)) return;
    for (auto _ : state) {
        bar.screen.clock.Advance(16);
        bar.bag.Update();
    }
}
BENCHMARK(BM_BagUpdate)->Unit(benchmark::kMicrosecond);

// The pointer over an item slot: the name measured and drawn twice.
void BM_BagHoverItem(benchmark::State& state) {
    Bar bar;
    if (!Ready(bar, state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(bar.bag.Hover(110, 50));
}
BENCHMARK(BM_BagHoverItem)->Unit(benchmark::kMicrosecond);

// A whole frame of the open bar: hover, then update.
void BM_BagFrame(benchmark::State& state) {
    Bar bar;
    if (!Ready(bar, state)) return;
    for (auto _ : state) {
        bar.screen.clock.Advance(16);
        benchmark::DoNotOptimize(bar.bag.Hover(110, 50));
        bar.bag.Update();
    }
}
BENCHMARK(BM_BagFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
