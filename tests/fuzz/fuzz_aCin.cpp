// Feeds arbitrary still frames (20-byte header, then data) to the still
// decoder.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/cinema/aCin.h"
#include "engine/core/aErrorLog.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "tests/fuzz/SeedPictures.h"
#include "tools/lib/CnmWriter.h"

// Hands the whole input to DecodeStill with a fixed 64 KB output buffer; no result is checked, so
// the decoder only has to return without a memory error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (ErrorLog.SetCapture([](std::string_view) {}), true);
    (void)quiet;
    // Allocated once, so a run finds the pixels earlier runs left in it, not zeros.
    static std::vector<std::uint8_t> dst(64 * 1024);
    aCin cin;
    cin.DecodeStill(std::span(data, size), dst);
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<FuzzSeed> seeds;
    CnmOptions plain;
    plain.cache = false;
    plain.compounds = false;
    for (const auto& [name, options] : {std::pair{"coded", CnmOptions{}}, std::pair{"plain", plain}}) {
        std::vector<std::uint8_t> frame;
        // A picture the encoder refuses adds no seed.
        if (EncodeCnmFrame(SeedPixels555(12, 5), 12, 5, frame, options)) seeds.push_back({name, frame});
    }
    return seeds;
}
