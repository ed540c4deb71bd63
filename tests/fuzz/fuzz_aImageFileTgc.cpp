// Arbitrary bytes as a .tgc picture.
#include "tests/fuzz/ImageFileFuzz.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tests/fuzz/SeedPictures.h"
#include "tools/lib/TgaWriter.h"
#include "tools/lib/TgcWriter.h"

// Passes the input to the shared picture harness with the .tgc extension. Seeds are built in two
// steps, a TGA first and then its compressed form, behind a profile byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzImageFile(data, size, ".tgc");
}

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<FuzzSeed> seeds;
    TgcOptions small;
    // The 4x2 picture alone has 4 * 2 * 4 = 32 bytes of pixels, so with its header it cannot fit
    // one chunk of this size.
    small.chunkBytes = 32;  // several chunks
    for (std::uint8_t profile : {0, 1}) {
        const std::string on = profile ? "-32" : "-16";
        const std::vector<std::uint8_t> tga24 = WriteTga(5, 3, 24, SeedRows(5, 3, 3));
        const std::vector<std::uint8_t> tga32 = WriteTga(4, 2, 32, SeedRows(4, 2, 4));
        seeds.push_back({"tgc24-5x3" + on, FuzzFramed({profile}, WriteTgc(tga24))});
        seeds.push_back({"tgc32-4x2-chunks" + on, FuzzFramed({profile}, WriteTgc(tga32, small))});
    }
    return seeds;
}
