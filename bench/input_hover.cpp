// The hover of one frame (aApplication::MouseMoveEvent) over 10,000 random
// points: 5,000 objects, a close-up of 60 accessibilities and 10 exits
// behind an overlay of 40, and a hover handler that hides 60 presentations
// by id on every over event. Target: below 20 microseconds a frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/aErrorLog.h"
#include "tests/support/aApplicationTestAccess.h"
#include "world/app/aApplication.h"

namespace {

constexpr std::int32_t kObjects = 5000;
// Objects take ids 1000 to 5999: the first 60 go on the close-up and the next 40 on the overlay.
// The rest are on neither and only make the object list long.
constexpr std::int32_t kFirstObject = 1000;
constexpr std::int32_t kCloseUp = 500;
constexpr std::int32_t kOverlay = 1;
constexpr std::int32_t kCloseUpObjects = 60;
constexpr std::int32_t kOverlayObjects = 40;
constexpr std::int32_t kExits = 10;
constexpr std::int32_t kHidden = 60;
constexpr std::int32_t kPoints = 10000;

struct World {
    // The space is added and made current before anything is registered, and the objects exist
    // before rectangles are attached to them by id.
    World() {
        using Access = aApplicationTestAccess;
        ErrorLog.SetCapture([](std::string_view) {});
        bench_support::PrepareByHand(app);
        app.AddSpace(1, "Act 1", "A01", 'e', 1);
        app.SetSpaceSoft(1);

        app.AddPuz(kOverlay);
        app.AddPuz(kCloseUp);
        for (std::int32_t i = 0; i < kObjects; ++i) {
            const std::int32_t id = kFirstObject + i;
            app.AddObj(id, "o", "o", 1);
            app.ObjAddPre(id);
        }
        // The close-up: a grid of 10 x 6 rectangles of 50 x 40 with gaps.
        for (std::int32_t i = 0; i < kCloseUpObjects; ++i) {
            // Object 23 falls in column 3, row 2, so its rectangle runs from (196, 150) to (246,
            // 190).
            const std::int32_t x = 10 + (i % 10) * 62, y = 30 + (i / 10) * 60;
            app.ObjAddPuzAcc(kFirstObject + i, kCloseUp, x, y, x + 50, y + 40, 1, 60, 0);
        }
        // The exits lie in a row below the grid and lead back to the same close-up.
        for (std::int32_t i = 0; i < kExits; ++i)
            app.PuzAddMovToPuz(kCloseUp, kCloseUp, "", 64 * i, 400, 64 * i + 60, 460, 1, 53, 0);
        // The overlay: small buttons along the top band and the left edge.
        for (std::int32_t i = 0; i < kOverlayObjects; ++i) {
            // Twenty buttons run along the top, the last ending at x = 636, and twenty go down the
            // left edge from y = 16. Those on the left partly cover the grid's first column, so
            // some points hit both layers.
            const std::int32_t x = i < 20 ? i * 32 : 0, y = i < 20 ? 0 : 16 + (i - 20) * 20;
            app.ObjAddPuzAcc(kFirstObject + kCloseUpObjects + i, kOverlay, x, y, x + 28, y + 16, 1, 57, 0);
        }
        aHandlerTable table;
        auto hide = [](aApplication& a) {
            // The step of 83 spreads the ids over the whole list, from 1000 to 5897. Raising
            // kHidden or the step must keep (kHidden - 1) * 83 below kObjects, or ids without an
            // object are asked for.
            for (std::int32_t k = 0; k < kHidden; ++k) a.ObjPreHid(kFirstObject + k * 83, 0);
        };
        table.acts[0].objOver = [hide](aApplication& a, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                       std::int32_t, std::int32_t) { hide(a); };
        table.acts[0].bagOver = [hide](aApplication& a, std::int32_t, std::int32_t) { hide(a); };
        // An object's over event costs the same whether the act's handler or the system's receives
        // it.
        table.system.objOver = table.acts[0].objOver;
        Access::Handlers(app) = table;
        Access::ActPuz(app) = app.GetPuz(kCloseUp);
        Access::Mode(app) = 2;

        // A fixed seed gives the same points in every run. The generator wraps at 32 bits, and the
        // shift drops its low bits, which repeat with short periods. The first step yields
        // 435693323, so the first x is 167.
        std::uint32_t s = 2024;
        for (std::int32_t i = 0; i < kPoints; ++i) {
            s = s * 214013u + 2531011u;
            const auto x = static_cast<std::int32_t>((s >> 8) % 640);
            s = s * 214013u + 2531011u;
            const auto y = static_cast<std::int32_t>((s >> 8) % 480);
            points.push_back({x, y});
        }
    }
    ~World() {
        // This body runs before the members are destroyed, so app is torn down with no current
        // close-up set.
        aApplicationTestAccess::ActPuz(app) = nullptr;
        ErrorLog.SetCapture(nullptr);
    }

    struct Point {
        std::int32_t x, y;
    };
    aApplication app;
    std::vector<Point> points;
};

void BM_HoverFrame(benchmark::State& state) {
    World w;
    std::size_t i = 0;
    for (auto _ : state) {
        const World::Point& p = w.points[i];
        i = i + 1 == w.points.size() ? 0 : i + 1;
        w.app.MouseMoveEvent(p.x, p.y, p.x, p.y);
    }
    state.SetItemsProcessed(state.iterations());
}
// The fixed count makes a run one pass over the points, each visited once and in the same order,
// so that results can be compared.
BENCHMARK(BM_HoverFrame)->Unit(benchmark::kMicrosecond)->Iterations(kPoints);

}  // namespace
