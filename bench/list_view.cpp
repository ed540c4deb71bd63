// The saved-game lists as the load and save screens use them: listing 1000
// saves from user.aba into a list view, drawing a screenful of them on the
// headless screen (names steady, and scrolling so every line is new), and
// numbering a new slot past 1000 existing ones.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/aErrorLog.h"
#include "engine/video/aFontHandler.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/app/aZoneHandler.h"
#include "world/model/aPuzzle.h"
#include "world/save/aFileList.h"
#include "world/screens/aVisualObjectList.h"

namespace {

using Access = aApplicationTestAccess;

constexpr int kSaves = 1000;
constexpr std::int32_t kScreen = 90001, kList = 4;

// An application with the world lists, the system space and the load
// screen's list view, on a headless screen with font 1, over a folder whose
// data\Save holds a user.aba of kSaves slot saves and their .ors files.
struct Screen {
    Screen() : screen("kestrin-bench-list-") {
        ErrorLog.SetCapture([](std::string_view) {});
        std::filesystem::create_directories(screen.root / "data" / "Save");
        ok = screen.ok;
        fontHandler.Add(1, "Orvek1", 12, 1, 2, 2, 2);
        aFontHandler::SetCurrent(&fontHandler);

        Access::InitWorldLists(app);
        Access::ZoneHandler(app) = std::make_unique<aZoneHandler>();
        app.AddSpace(100, "System", "SY", 'e', 2);
        app.SetSpaceSoft(100);
        app.SetInstallPath(screen.root.string().c_str());
        app.AddPuz(kScreen);
        ok = ok && app.VisAddLisToPuz(kList, kScreen, 65, "", "", "", "", "", "", "", "", "", "", "", "", "", 1, 0, 0,
                                      0, 0, 383, 89, 164, 16, 22, 0, 437, 45, 437, 45, 44, 40, 437, 409, 437, 409, 44,
                                      40, 105, 114, 0, 1, 170, 300, 14, 248, 250, 36, 255, 255, 255, -1, -1, -1, 1,
                                      'e');
        aFileList list;
        list.SetName("user.aba");
        for (int i = 1; i <= kSaves; ++i) {
            const std::string name = "Save number " + std::to_string(i) + "#12.03.2026";
            const std::string base = "1_OrSa" + std::to_string(i);
            list.Add(name.c_str(), name.c_str(), base.c_str());
            std::ofstream(screen.root / "data" / "Save" / (base + ".ors")) << "x";
        }
        ok = ok && list.Save();
        aPuzzle* p = app.GetPuz(kScreen);
        view = p ? dynamic_cast<aVisualObjectList*>(p->GetVisualObject(kList)) : nullptr;
        ok = ok && view;
    }
    ~Screen() {
        aFontHandler::SetCurrent(nullptr);
        ErrorLog.SetCapture(nullptr);
    }

    bench_support::HeadlessScreen screen;
    aFontHandler fontHandler;
    aApplication app;
    aVisualObjectList* view = nullptr;
    bool ok = false;
};

// Read user.aba, make an object per save and list it; emptied again
// untimed.
void BM_FilLisLoa1000(benchmark::State& state) {
    Screen s;
    if (!s.ok) {
        state.SkipWithError("no screen");
        return;
    }
    for (auto _ : state) {
        s.app.FilLisLoa("user.aba", kList, kScreen, "");
        state.PauseTiming();
        if (s.view->GetItemCount() != kSaves) state.SkipWithError("not all listed");
        s.app.VisLisRemAll(kList, kScreen, 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FilLisLoa1000)->Unit(benchmark::kMillisecond);

// A frame of the list: 14 items of two lines, the same names as the frame
// before.
void BM_ListDraw(benchmark::State& state) {
    Screen s;
    if (!s.ok || !s.app.FilLisLoa("user.aba", kList, kScreen, "")) {
        state.SkipWithError("no list");
        return;
    }
    s.view->on = 1;
    for (auto _ : state) s.view->Draw();
}
BENCHMARK(BM_ListDraw)->Unit(benchmark::kMicrosecond);

// Scrolling one item a frame: every slot's lines change and are measured.
void BM_ListDrawScrolling(benchmark::State& state) {
    Screen s;
    if (!s.ok || !s.app.FilLisLoa("user.aba", kList, kScreen, "")) {
        state.SkipWithError("no list");
        return;
    }
    s.view->on = 1;
    s.view->Draw();
    bool down = true;
    for (auto _ : state) {
        s.view->MouseLeftEvent(450, down ? 420 : 50);
        down = !down;
        s.view->Draw();
    }
}
BENCHMARK(BM_ListDrawScrolling)->Unit(benchmark::kMicrosecond);

// The number of a new slot with 1_OrSa1 to 1_OrSa1000 taken.
void BM_FindTempFileName1000(benchmark::State& state) {
    Screen s;
    if (!s.ok) {
        state.SkipWithError("no screen");
        return;
    }
    const std::string dir = s.app.GetInstallPath() + "data\\Save\\";
    for (auto _ : state)
        if (s.app.FindTempFileName(dir.c_str(), "1_OrSa", ".ors") != kSaves + 1) state.SkipWithError("wrong number");
}
BENCHMARK(BM_FindTempFileName1000)->Unit(benchmark::kMillisecond);

}  // namespace
