// One step of the full-screen fade: the per-byte subtraction over a 640x480
// true-colour picture, alone and with the picture shown on a headless
// screen of each depth (what FadOut does per frame of its clock).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/aErrorLog.h"
#include "engine/image/aImage.h"
#include "engine/shell/Shell.h"
#include "engine/video/aVideoDeviceRaw.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/VirtualClock.h"
#include "world/app/FadeSteps.h"

namespace {

constexpr std::size_t kBytes = 640 * 480 * 3;

// A picture of varied bytes and the steps of a 15-step fade to black.
struct Fade {
    Fade() : steps(kBytes) {
        picture.Create(24, 1, 640, 480);
        for (std::size_t i = 0; i < kBytes; ++i) picture.Pixels()[i] = static_cast<std::uint8_t>(i * 7 + i / 640);
        const std::uint8_t black[3] = {0, 0, 0};
        fadesteps::ComputeToColour({picture.Pixels(), kBytes}, black, 3, steps, 15);
    }
    aImage picture;
    std::vector<std::int16_t> steps;
};

void BM_FadeStepBytes(benchmark::State& state) {
    Fade fade;
    for (auto _ : state) {
        fadesteps::Apply({fade.picture.Pixels(), kBytes}, fade.steps);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBytes));
}
BENCHMARK(BM_FadeStepBytes)->Unit(benchmark::kMillisecond);

void BM_FadeStepShown(benchmark::State& state) {
    ErrorLog.SetCapture([](std::string_view) {});
    const auto bits = static_cast<std::int32_t>(state.range(0));
    plat::VirtualClock clock;
    plat::HeadlessDisplay display;
    display.SetRefreshRate(0);
    plat::Services s;
    s.clock = &clock;
    s.display = &display;
    const plat::Services previous = plat::Install(s);
    ResetShell();
    aVideoDeviceRaw device;
    if (!InitDirectDraw() || !InitDisplayMode(640, 480, bits) || !device.Init(nullptr, 640, 480, bits)) {
        state.SkipWithError("no screen");
    } else {
        Fade fade;
        for (auto _ : state) {
            fadesteps::Apply({fade.picture.Pixels(), kBytes}, fade.steps);
            device.DisplayAt(&fade.picture, 0, 0);
        }
    }
    device.DeInit();
    ResetShell();
    plat::Install(previous);
}
BENCHMARK(BM_FadeStepShown)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
