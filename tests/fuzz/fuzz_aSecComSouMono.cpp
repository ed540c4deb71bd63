// Feeds arbitrary bytes to the mono compressed sound decoder as a ".wac"
// file, decoding in requests of a size taken from the input, with a rewind
// part way.
#include <cstddef>
#include <cstdint>

#include "engine/sound/aSecComSouMono.h"
#include "tests/fuzz/SecComSouFuzz.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tools/lib/SoundCodecWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzSecComSou<aSecComSouMono>(data, size, "aseccomsoumono");
}

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<std::int16_t> mono(3000);
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<std::int16_t>((i * 64) % 8192 - 4096);
    return {
        {"wac", FuzzFramed({2, 0x00, 0x04}, EncodeWac(mono, 22050).file)},
        {"wac-short", FuzzFramed({0, 0x63, 0x00}, EncodeWac(std::span(mono).first(300), 11025).file)},
    };
}
