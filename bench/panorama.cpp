// Costs of drawing a panorama node: the rasteriser (the scalar reference
// and each vector path, over the same 1000-frame sweep of yaw, pitch and
// field of view), the camera set-up, and loading a whole node.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/panorama/CLumorixStream.h"
#include "engine/core/aErrorLog.h"
#include "engine/panorama/aPanoramaView.h"
#include "platform/Platform.h"
#include "tools/lib/PanoramaEncoder.h"

namespace {

constexpr int kFrames = 1000;

// The picture node loaded from loose files in a temporary folder, once.
struct Node {
    Node() {
        ErrorLog.SetCapture([](std::string_view) {});
        dir = (std::filesystem::temp_directory_path() / ("kestrin-bench-pano-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(dir);
        path = dir + "/node";
        const PanoramaNode node = MakePanoramaPicture(1024, 2, 3);
        WritePanoramaLoose(node, path);
        WritePanoramaPacked(node, path);
        for (int bytes : {2, 4}) {
            streams[bytes / 4].SetLevels(2, path.c_str());
            CLumorixPixelFormat format;
            if (bytes == 4) format = {0, 8, 8, 8, 16, 8, 4};
            streams[bytes / 4].InitFull(0, format, 0);
        }
    }
    ~Node() { std::filesystem::remove_all(dir); }
    std::string dir, path;
    CLumorixStream streams[2];
};

Node& TheNode() {
    static Node node;
    return node;
}

aPanoramaCamera SweepCamera(int frame) {
    aPanoramaCamera cam;
    cam.yaw = static_cast<float>(frame) * 0.72f;  // two turns
    cam.pitch = -30.0f + 60.0f * static_cast<float>(frame % 250) / 250.0f;
    cam.fov = 30.0f + 57.0f * static_cast<float>(frame % 400) / 400.0f;
    return cam;
}

// The tile loops: the plain scalar reference over code map and codebook,
// the walk over the decoded picture on each vector path (skipped where the
// processor lacks it), and the fast one as the dispatch picks it; each
// figure's label names the path that ran.
enum Path { kReference, kScalar, kAvx2, kDispatch };

template <Path Which>
void BM_PanoramaRaster(benchmark::State& state) {
    const VectorPath wanted = Which == kAvx2 ? VectorPath::kAvx2 : Which == kScalar ? VectorPath::kScalar
                                                                                    : BestVectorPath();
    if (Which != kReference && !VectorPathSupported(wanted)) {
        state.SkipWithError("the processor lacks this vector path");
        return;
    }
    const int bytes = static_cast<int>(state.range(0));
    CLumorixStream& stream = TheNode().streams[bytes / 4];
    aPanoramaView view;
    view.SetImage(stream);
    // Grids for the whole sweep first: only the tiles are measured.
    std::vector<PanoramaGrid> grids(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        aPanoramaCamera cam = SweepCamera(f);
        view.SetUpCamera(cam);
        PanoramaClampGridY(view.grid, view.lowestRow, view.highestRow);
        grids[static_cast<std::size_t>(f)] = view.grid;
    }
    const std::ptrdiff_t pitch = kPanoramaViewWidth * bytes;
    std::vector<std::uint8_t> screen(static_cast<std::size_t>(pitch) * kPanoramaViewHeight);
    const PanoramaSource src = stream.Source();
    double ns = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const PanoramaGrid& grid : grids) {
            if (Which == kReference)
                PanoramaDrawTilesReference(src, grid, screen.data(), pitch, nullptr);
            else
                PanoramaDrawTiles(src, grid, screen.data(), pitch, nullptr, wanted);
        }
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["ns_per_pixel"] = ns / (frames * kPanoramaViewWidth * kPanoramaViewHeight);
    state.counters["ms_per_frame"] = ns / frames * 1e-6;
    const std::string ran = VectorPathName(VectorPathFor(wanted, kPanoramaRasterWidestPath));
    state.SetLabel(Which == kReference  ? "scalar reference"
                   : Which == kDispatch ? "picture walk, " + ran + " (dispatch)"
                                        : "picture walk, " + ran);
}
BENCHMARK_TEMPLATE(BM_PanoramaRaster, kReference)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PanoramaRaster, kScalar)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PanoramaRaster, kAvx2)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PanoramaRaster, kDispatch)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// A node at rest, the camera still: each frame rasterised again (0), or the
// frame drawn last copied while its grid and pixels are unchanged (1), as
// the game draws it.
void BM_PanoramaAtRest(benchmark::State& state) {
    const bool retained = state.range(0) != 0;
    const int bytes = static_cast<int>(state.range(1));
    auto view = std::make_unique<aPanoramaView>();
    view->SetImage(TheNode().streams[bytes / 4]);
    aPanoramaCamera cam;
    view->SetUpCamera(cam);
    const std::ptrdiff_t pitch = kPanoramaViewWidth * bytes;
    std::vector<std::uint8_t> screen(static_cast<std::size_t>(pitch) * kPanoramaViewHeight);
    for (auto _ : state) {
        if (retained)
            view->RenderRetained(screen.data(), pitch);
        else
            view->Render(screen.data(), pitch);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(retained ? "copied while unchanged" : "rasterised every frame");
}
BENCHMARK(BM_PanoramaAtRest)->Args({0, 2})->Args({1, 2})->Args({0, 4})->Args({1, 4})->Unit(benchmark::kMillisecond);

void BM_PanoramaCameraSetUp(benchmark::State& state) {
    aPanoramaView view;
    view.SetImage(TheNode().streams[0]);
    int frame = 0;
    for (auto _ : state) {
        aPanoramaCamera cam = SweepCamera(frame++ % kFrames);
        cam.wobble = cam.ripple = static_cast<std::uint8_t>(state.range(0));
        view.SetUpCamera(cam);
        benchmark::DoNotOptimize(view.grid.x[5][5]);
    }
    state.SetLabel(state.range(0) ? "wobble and ripple" : "plain");
}
BENCHMARK(BM_PanoramaCameraSetUp)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

std::int64_t PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// A node switch as the game makes it: the node freed, then loaded, its
// buffers kept by the view between the two.
void BM_PanoramaLoadNode(benchmark::State& state) {
    Node& node = TheNode();
    CLumorixStream stream;
    stream.SetLevels(2, node.path.c_str());
    stream.KeepBuffersIn(&ThePanoramaView().buffers);
    const std::uint32_t mode = static_cast<std::uint32_t>(state.range(0));
    const std::int64_t faults = PageFaults();
    for (auto _ : state) {
        stream.InitFull(mode, CLumorixPixelFormat{}, 0);
        if (!stream.IsLoaded()) state.SkipWithError("not loaded");
        stream.FreeBuffers();
    }
    state.counters["page_faults_per_load"] =
        static_cast<double>(PageFaults() - faults) / static_cast<double>(state.iterations());
    state.SetLabel(mode ? "packed, 2048 x 1024, two levels" : "loose, 2048 x 1024, two levels");
}
BENCHMARK(BM_PanoramaLoadNode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
