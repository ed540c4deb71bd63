// Feeds arbitrary bytes to the mono compressed sound decoder as a ".wac"
// file, decoding in requests of a size taken from the input, with a rewind
// part way.
#include <cstddef>
#include <cstdint>

#include "engine/sound/aSecComSouMono.h"
#include "tests/fuzz/SecComSouFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzSecComSou<aSecComSouMono>(data, size, "aseccomsoumono");
}
