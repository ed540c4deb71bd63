// Feeds arbitrary bytes to the stereo compressed sound decoder as a ".was"
// file, decoding in requests of a size taken from the input, with a rewind
// part way.
#include <cstddef>
#include <cstdint>

#include "engine/sound/aSecComSou.h"
#include "tests/fuzz/SecComSouFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzSecComSou<aSecComSou>(data, size, "aseccomsou");
}
