// Arbitrary bytes as a .bmp picture.
#include "tests/fuzz/ImageFileFuzz.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tests/fuzz/SeedPictures.h"

// Passes the input to the shared picture harness with the .bmp extension. Each seed is a whole
// picture behind one profile byte, 0 or 1.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzImageFile(data, size, ".bmp");
}

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<FuzzSeed> seeds;
    for (std::uint8_t profile : {0, 1}) {
        const std::string on = profile ? "-32" : "-16";
        // Rows of a 24-bit BMP pad to 4 bytes: 5 pixels take 15 and grow to 16.
        seeds.push_back({"bmp24-5x3" + on, FuzzFramed({profile}, SeedBmp(5, 3))});
        seeds.push_back({"bmp24-3x2" + on, FuzzFramed({profile}, SeedBmp(3, 2))});  // padded rows
    }
    return seeds;
}
