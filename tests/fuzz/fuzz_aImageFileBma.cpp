// Arbitrary bytes as a .bma picture.
#include "tests/fuzz/ImageFileFuzz.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tests/fuzz/SeedPictures.h"
#include "tools/lib/BmaWriter.h"

// Passes the input to the shared picture harness with the .bma extension. The seeds are encoded
// pictures of two sizes, each behind a profile byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzImageFile(data, size, ".bma");
}

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<FuzzSeed> seeds;
    for (std::uint8_t profile : {0, 1}) {
        const std::string on = profile ? "-32" : "-16";
        // The writer's result is tested before use, so a picture it cannot encode drops only its
        // own seed.
        if (auto bma = WriteBma(SeedPixels555(5, 3), 5, 3)) seeds.push_back({"bma-5x3" + on, FuzzFramed({profile}, *bma)});
        if (auto bma = WriteBma(SeedPixels555(7, 4), 7, 4)) seeds.push_back({"bma-7x4" + on, FuzzFramed({profile}, *bma)});
    }
    return seeds;
}
