// Arbitrary bytes as a .tga picture.
#include "tests/fuzz/ImageFileFuzz.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tests/fuzz/SeedPictures.h"
#include "tools/lib/TgaWriter.h"

// Passes the input to the shared picture harness with the .tga extension. Seeds cover two depths
// under each profile byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzImageFile(data, size, ".tga");
}

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<FuzzSeed> seeds;
    for (std::uint8_t profile : {0, 1}) {
        const std::string on = profile ? "-32" : "-16";
        // The last SeedRows argument must follow the depth: 3 bytes a pixel for 24 bits, 4 for 32.
        seeds.push_back({"tga24-5x3" + on, FuzzFramed({profile}, WriteTga(5, 3, 24, SeedRows(5, 3, 3)))});
        seeds.push_back({"tga32-4x2" + on, FuzzFramed({profile}, WriteTga(4, 2, 32, SeedRows(4, 2, 4)))});
    }
    return seeds;
}
