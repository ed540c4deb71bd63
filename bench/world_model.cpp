// The world model's per-frame and per-call costs: one close-up frame's
// bookkeeping (stepping, ordering, skipping, with a video device that draws
// nothing and pictures already loaded), and the application's lookups by id
// over long lists.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/animation/aAnimationImage.h"
#include "engine/animation/aImageHandle.h"
#include "engine/core/aErrorLog.h"
#include "engine/video/aVideoDevice.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"

namespace {

// 150 still pictures in 10 presentations, 50 presentations of one animation
// each (their frames switched off, so only the stepping counts) and 20
// texts: 200 images in the close-up's list.
void BM_PuzzleUpdate(benchmark::State& state) {
    ErrorLog.SetCapture([](std::string_view) {});
    aPuzzle puzzle(40);
    aObject stills(1, "s", "s", aObject::kClick);
    aObject animated(2, "a", "a", aObject::kClick);
    for (int p = 0; p < 10; ++p) {
        stills.addPresentation();
        for (int i = 0; i < 15; ++i)
            stills.addObjectImageToPuz(p, &puzzle, "pic.tga", i, p, 1, 1, (i * 7) % 5, 0, 2);
        stills.ShowPresentation(p);
    }
    for (int i = 0; i < stills.PresentationCount(); ++i)
        for (int k = 0; k < stills.GetPresentation(i)->ImageCount(); ++k)
            stills.GetPresentation(i)->GetImage(k)->Create(24, 0, 4, 4);
    for (int p = 0; p < 50; ++p) {
        animated.addPresentation();
        animated.addAnimationToPuz(p, &puzzle, "walk", 1, 0, 0, 1, p % 5, 8, 12.0f, 16, 2);
        animated.GetPresentation(p)->GetPuzzleAnimation(0)->GetFrame(0)->SetActive(0);
        animated.ShowPresentation(p);
    }
    for (int t = 0; t < 20; ++t)
        stills.ObjPreAddTxtToPuz(0, &puzzle, "Gate", t, t, 1, 200, 200, 200, -1, -1, -1);
    aVideoDevice nothing;
    for (auto _ : state) benchmark::DoNotOptimize(puzzle.Update(&nothing));
    state.counters["images"] = puzzle.Images().count;
    ErrorLog.SetCapture(nullptr);
}
BENCHMARK(BM_PuzzleUpdate)->Unit(benchmark::kMicrosecond);

// 2,000 objects, close-ups and nodes; range(0) 0 looks up the last id,
// 1 an id that is missing.
struct Lists {
    Lists() {
        aApplicationTestAccess::InitWorldLists(app);
        for (std::int32_t id = 1; id <= kCount; ++id) {
            aApplicationTestAccess::ObjLis(app)->Add(new aObject(id, "o", "o", 0));
            aApplicationTestAccess::PuzLis(app)->Add(new aPuzzle(id));
            aApplicationTestAccess::RotLis(app)->Add(new aRotation(id, "n", 0, 2, 0, 1));
        }
    }
    static constexpr std::int32_t kCount = 2000;
    aApplication app;
};

std::int32_t Wanted(const benchmark::State& state) { return state.range(0) ? Lists::kCount + 1 : Lists::kCount; }

void BM_GetObj(benchmark::State& state) {
    Lists lists;
    const std::int32_t id = Wanted(state);
    for (auto _ : state) benchmark::DoNotOptimize(lists.app.GetObj(id));
}
BENCHMARK(BM_GetObj)->Arg(0)->Arg(1);

void BM_GetPuz(benchmark::State& state) {
    Lists lists;
    const std::int32_t id = Wanted(state);
    for (auto _ : state) benchmark::DoNotOptimize(lists.app.GetPuz(id));
}
BENCHMARK(BM_GetPuz)->Arg(0)->Arg(1);

void BM_GetRot(benchmark::State& state) {
    Lists lists;
    const std::int32_t id = Wanted(state);
    for (auto _ : state) benchmark::DoNotOptimize(lists.app.GetRot(id));
}
BENCHMARK(BM_GetRot)->Arg(0)->Arg(1);

}  // namespace
