// Feeds arbitrary bytes to the aPre.ini reader.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "world/app/aPreFer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    std::array<std::int32_t, 4> values{7, 7, 7, 7};
    // A failed read leaves the values as they were.
    if (!aPreFer::Parse({data, size}, values) && values != std::array<std::int32_t, 4>{7, 7, 7, 7}) __builtin_trap();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto text = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    return {{"good", text("80 100 1 1")}, {"negative", text("0 -5\r\n-1 0\r\n")}};
}
