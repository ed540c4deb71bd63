// Feeds arbitrary bytes to the panorama node loader as a base image file and
// one level file, and whole as a packed container; then merges every level
// in and draws a frame with every rasteriser. The first two bytes give the
// base file's share of the input; a zero codebook is appended to the base
// file, so that short inputs can make whole nodes.
#include <cstddef>
#include <cstdint>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzFile.h"
#include "engine/panorama/CLumorixStream.h"
#include "engine/core/aErrorLog.h"
#include "engine/panorama/aPanoramaView.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tools/lib/PanoramaEncoder.h"

namespace {

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size, std::size_t zeros = 0) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        static const std::vector<std::uint8_t> nothing(CLumorixImageHeader::kCodebookBytes, 0);
        if (zeros) std::fwrite(nothing.data(), 1, zeros, f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string node = FuzzPath("node");
    static bool quiet = (ErrorLog.SetCapture([](std::string_view) {}), true);
    (void)quiet;
    if (size < 2) return 0;
    std::size_t baseBytes = static_cast<std::size_t>(data[0]) | (static_cast<std::size_t>(data[1]) << 8);
    data += 2;
    size -= 2;
    if (baseBytes > size) baseBytes = size;
    WriteFile(node + ".lxi", data, baseBytes, CLumorixImageHeader::kCodebookBytes);
    WriteFile(node + "_000.lxc", data + baseBytes, size - baseBytes);
    WriteFile(node + ".lxc", data, size);

    for (int run = 0; run < 3; ++run) {
        // Loose in both pixel widths, then packed.
        const int bytes = run == 1 ? 4 : 2;
        CLumorixStream stream;
        stream.SetLevels(2, node.c_str());
        CLumorixPixelFormat format;
        if (bytes == 4) format = {0, 8, 8, 8, 16, 8, 4};
        stream.InitFull(run == 2 ? 1 : 0, format, 0);
        if (!stream.IsLoaded()) continue;
        for (std::int32_t l = -1; l <= 2; ++l) {
            stream.SetLevelState(l, 1);
            stream.SetLevelImage(l, 1);
        }
        stream.MergeLevels();
        aPanoramaView view;
        view.SetImage(stream);
        aPanoramaCamera camera;
        camera.pitch = 90.0f;
        view.SetUpCamera(camera);
        std::vector<std::uint8_t> screen(static_cast<std::size_t>(kPanoramaViewWidth) * kPanoramaViewHeight * 4);
        view.Render(screen.data(), kPanoramaViewWidth * bytes);
        view.RenderReference(screen.data(), kPanoramaViewWidth * bytes);
        PanoramaDrawTiles(view.source, view.grid, screen.data(), kPanoramaViewWidth * bytes, nullptr, VectorPath::kScalar);
        std::int32_t x = 639, y = 0;
        view.Lookup(x, y);
        stream.SetLevelState(0, 0);
        stream.MergeLevels();
    }
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    // Loose: the base file without its codebook (the target appends one),
    // then the level file; packed: no base share, the whole container.
    const PanoramaNode node = MakePanoramaProbe(16, 1, 2);
    const std::vector<std::uint8_t> base = EncodePanoramaImage(node.base);
    const std::vector<std::uint8_t> level = EncodePanoramaLevel(node.levels[0]);
    std::vector<std::uint8_t> loose = {static_cast<std::uint8_t>(base.size()), static_cast<std::uint8_t>(base.size() >> 8)};
    loose.insert(loose.end(), base.begin(), base.end());
    loose.insert(loose.end(), level.begin(), level.end());
    std::vector<FuzzSeed> seeds = {{"loose", loose}};
    if (auto packed = EncodePanoramaPacked(node)) seeds.push_back({"packed", FuzzFramed({0, 0}, *packed)});
    return seeds;
}
