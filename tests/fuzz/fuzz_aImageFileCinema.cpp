// Arbitrary bytes as a .ci2 picture.
#include "tests/fuzz/ImageFileFuzz.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tests/fuzz/SeedPictures.h"
#include "tools/lib/SampleMovie.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzImageFile(data, size, ".ci2");
}

std::vector<FuzzSeed> FuzzSeeds() {
    SampleMovieOptions movie;
    movie.width = 32;
    movie.height = 16;
    movie.frames = 2;
    movie.tracks = 0;
    std::vector<FuzzSeed> seeds;
    for (std::uint8_t profile : {0, 1})
        seeds.push_back({std::string("ci2-32x16") + (profile ? "-32" : "-16"), FuzzFramed({profile}, SampleMovieBytes(movie))});
    return seeds;
}
