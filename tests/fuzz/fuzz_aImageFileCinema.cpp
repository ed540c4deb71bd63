// Arbitrary bytes as a .ci2 picture.
#include "tests/fuzz/ImageFileFuzz.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tests/fuzz/SeedPictures.h"

// Passes the input to the shared picture harness with the .ci2 extension.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzImageFile(data, size, ".ci2");
}

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<FuzzSeed> seeds;
    // Both seeds carry the same movie; only the profile byte and the name's ending differ.
    for (std::uint8_t profile : {0, 1})
        seeds.push_back({std::string("ci2-32x16") + (profile ? "-32" : "-16"), FuzzFramed({profile}, SeedMovie(2, 0))});
    return seeds;
}
