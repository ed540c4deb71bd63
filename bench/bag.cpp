// The open bag bar's per-frame cost with 100 items, a third of them with
// animated icons: one frame's Update (controls, highlights, the visible
// icons stepped and placed, through a video device that draws nothing, so
// the blitters' own cost is left to their benchmarks) and the hover over an
// item slot, whose tooltip is drawn on the headless screen. Target: below
// 0.2 ms for the two together.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/aAnimationImage.h"
#include "engine/core/aErrorLog.h"
#include "engine/shell/Shell.h"
#include "engine/video/aFontHandler.h"
#include "engine/video/aVideoDevice.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/HeadlessFonts.h"
#include "platform/headless/VirtualClock.h"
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

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

void WriteIcon(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> rows(32 * 32 * 4, 0x80);
    WriteFile(path, WriteTga(32, 32, 32, rows));
}

// An application with kItems objects in an open bag, on a headless screen
// with font 1, over a folder holding the bar's pictures of the minimal
// install and the icons: "thing" for the still ones, four frames of "spin"
// for every third.
struct Bar {
    Bar()
        : root(std::filesystem::temp_directory_path() / ("kestrin-bench-bag-" + std::to_string(::getpid()))),
          files((std::filesystem::create_directories(root), root.string())) {
        ErrorLog.SetCapture([](std::string_view) {});
        std::vector<minimal_install::File> install;
        std::string error;
        ok = minimal_install::Files(install, error);
        for (const minimal_install::File& f : install)
            if (f.path.rfind("LIST/", 0) == 0) WriteFile(root / f.path, f.bytes);
        WriteIcon(root / "LSTICON" / "thing.tga");
        for (int f = 1; f <= 4; ++f) WriteIcon(root / "LSTICON" / "spin" / ("spin.000" + std::to_string(f) + ".tga"));
        display.SetRefreshRate(0);
        plat::Services s;
        s.clock = &clock;
        s.display = &display;
        s.fonts = &fonts;
        s.files = &files;
        previous = plat::Install(s);
        ResetShell();
        ok = ok && InitDirectDraw() && InitDisplayMode(640, 480, 32);
        fontHandler.Add(1, "Orvek1", 12, 1, 2, 2, 2);
        aFontHandler::SetCurrent(&fontHandler);
        previousDevice = GetAppVideoDevice();

        Access::InitWorldLists(app);
        Access::ZoneHandler(app) = std::make_unique<aZoneHandler>();
        app.AddSpace(100, "System", "SY", 'e', 2);
        app.SetSpaceSoft(100);
        app.SetInstallPath((root.string() + "/").c_str());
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
            clock.Advance(100);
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
        ResetShell();
        plat::Install(previous);
        ErrorLog.SetCapture(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    RealImageReaders readers;
    std::filesystem::path root;
    plat::HostFileSystem files;
    plat::VirtualClock clock;
    plat::HeadlessDisplay display;
    plat::HeadlessFontService fonts;
    plat::Services previous;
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
        bar.clock.Advance(16);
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
        bar.clock.Advance(16);
        benchmark::DoNotOptimize(bar.bag.Hover(110, 50));
        bar.bag.Update();
    }
}
BENCHMARK(BM_BagFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
