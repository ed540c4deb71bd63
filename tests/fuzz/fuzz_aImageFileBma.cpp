// Arbitrary bytes as a .bma picture.
#include "tests/fuzz/ImageFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzImageFile(data, size, ".bma");
}
