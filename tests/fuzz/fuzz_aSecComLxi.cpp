// Feeds arbitrary bytes to the compressed container reader as a packed
// panorama (node record then channel records) and as a lone channel record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/compression/aSecComLxi.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tools/lib/PanoramaEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzPath("aseccomlxi");
    FuzzQuietLog();
    if (size < 1) return 0;
    FuzzWriteFile(path, data + 1, size - 1);
    const bool packed = data[0] & 1;
    // A small buffer length now and then, so the read-whole path runs too.
    const std::int32_t bufLen = (data[0] & 2) ? 64 : 0;
    aSecComLxi c;
    if (!c.Init(path.c_str(), packed ? 2 : 1, bufLen)) return 0;
    if (packed && c.DecompressNode().empty()) return 0;
    for (int i = 0; i < 4; ++i)
        if (c.DecompressChannel().empty()) break;
    c.Close();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<FuzzSeed> seeds;
    if (auto packed = EncodePanoramaPacked(MakePanoramaProbe(16, 1, 2))) {
        seeds.push_back({"packed-node", FuzzFramed({1}, *packed)});
        seeds.push_back({"packed-node-small-buffer", FuzzFramed({3}, *packed)});
    }
    return seeds;
}
