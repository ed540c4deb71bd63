// Feeds arbitrary bytes to the fl.ini reader: a count and its pairs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "world/app/FlIniReader.h"

// Drains the reader with Next until it returns false, trapping when a key or value is longer than
// kMaxWord or more pairs come out than Count() gives.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    FlIniReader in({data, size});
    std::string key, value;
    std::int32_t pairs = 0;
    while (in.Next(key, value)) {
        if (key.size() > FlIniReader::kMaxWord || value.size() > FlIniReader::kMaxWord) __builtin_trap();
        ++pairs;
    }
    // Count() is consulted only once a pair was read, so any count passes when there were none.
    if (pairs > 0 && pairs > in.Count()) __builtin_trap();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto text = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    return {
        {"good", text("4\nCDPATH: CDROM\nLANGUAGE: ENG\nCHECKCD: 0\nART_SY: 0\n")},
        {"crlf", text("2\r\nCDPATH: D:\r\nLANGUAGE: FRA\r\n")},
        {"short", text("9\nSOUNDCHUNCK_DIA: -4096\n")},
    };
}
