// Feeds arbitrary bytes to the stereo compressed sound decoder as a ".was"
// file, decoding in requests of a size taken from the input, with a rewind
// part way.
#include <cstddef>
#include <cstdint>

#include "engine/sound/aSecComSou.h"
#include "tests/fuzz/SecComSouFuzz.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tools/lib/SoundCodecWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzSecComSou<aSecComSou>(data, size, "aseccomsou");
}

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<std::int16_t> stereo(2 * 6000);
    for (std::size_t i = 0; i < stereo.size(); ++i) stereo[i] = static_cast<std::int16_t>((i * 97) % 20000 - 10000);
    std::vector<FuzzSeed> seeds;
    if (auto was = EncodeWas(stereo, 22050)) seeds.push_back({"was", FuzzFramed({2, 0x00, 0x10}, was->file)});
    if (auto was = EncodeWas(stereo, 11025, 1024)) seeds.push_back({"was-small-blocks", FuzzFramed({0, 0xFF, 0x03}, was->file)});
    return seeds;
}
