// Arbitrary bytes as a .cnm picture.
#include "tests/fuzz/ImageFileFuzz.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tests/fuzz/SeedPictures.h"
#include "tools/lib/CnmWriter.h"

// Passes the input to the shared picture harness with the .cnm extension. Seeds are single encoded
// frames wrapped as files, each behind a profile byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzImageFile(data, size, ".cnm");
}

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<FuzzSeed> seeds;
    for (std::uint8_t profile : {0, 1}) {
        const std::string on = profile ? "-32" : "-16";
        for (std::int32_t w : {4, 9}) {
            std::vector<std::uint8_t> frame;
            // A frame that fails to encode is skipped, so there may be fewer than the four seeds
            // two profiles and two widths give.
            if (!EncodeCnmFrame(SeedPixels555(w, 3), static_cast<std::uint32_t>(w), 3, frame)) continue;
            seeds.push_back({"cnm-" + std::to_string(w) + "x3" + on, FuzzFramed({profile}, CnmFile(w, 3, frame))});
        }
    }
    return seeds;
}
