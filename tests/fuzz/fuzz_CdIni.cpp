// Feeds arbitrary bytes to the reading of data\cd.ini, the number the disc in
// the drive names itself by, as the disc check and the disc request read it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "tests/fuzz/FuzzSeeds.h"
#include "world/app/TextScan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> text(data, size);
    std::size_t pos = 0;
    std::int32_t number = -1;
    const bool read = textscan::ReadDecimal(text, pos, number);
    // A failed read leaves both as they were; a read stays inside the bytes.
    if (!read && (pos != 0 || number != -1)) __builtin_trap();
    if (read && (pos == 0 || pos > size)) __builtin_trap();
    // The disc's number as the check compares it.
    volatile std::int8_t disc = static_cast<std::int8_t>(number & 0xFF);
    (void)disc;
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto text = [](const char* s) { return std::vector<std::uint8_t>(s, s + std::char_traits<char>::length(s)); };
    return {
        {"disc 1", text("1")},
        {"disc 2 with a line end", text("2\r\n")},
        {"blanks and a sign", text(" \t-3 rest")},
        {"too large", text("99999999999999999999")},
        {"no number", text("disc")},
    };
}
