// Arbitrary bytes as a .cnm picture.
#include "tests/fuzz/ImageFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzImageFile(data, size, ".cnm");
}
