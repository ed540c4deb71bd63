// For the libFuzzer programs: with KESTRIN_FUZZ_SEEDS naming a folder, the
// target's seeds are written there before fuzzing starts, so that ./fuzz
// begins from whole, valid inputs.
#include <cstdlib>

#include "tests/fuzz/FuzzSeeds.h"

// A target that keeps no seeds yet starts from its corpus alone.
__attribute__((weak)) std::vector<FuzzSeed> FuzzSeeds() { return {}; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("KESTRIN_FUZZ_SEEDS");
    if (dir && *dir) FuzzWriteSeeds(dir);
    return 0;
}
