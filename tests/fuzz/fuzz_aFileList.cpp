// Feeds arbitrary bytes to the saved-game list's reader (what aFileList::Load
// runs over the file's bytes). A list that reads is written and read back to
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "world/save/aFileList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    aFileList list;
    const bool read = list.Parse({data, size}, "user.aba");
    // Each record takes at least 15 bytes after the count.
    if (list.Count() > 0 && static_cast<std::size_t>(list.Count()) * 15 + 4 > size) __builtin_trap();
    // Under 4 bytes nothing reads.
    if (read && size < 4) __builtin_trap();
    const std::vector<std::uint8_t> bytes = list.Bytes();
    aFileList again;
    if (!again.Parse(bytes, "user.aba") || again.Bytes() != bytes) __builtin_trap();
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto text = [](std::vector<std::uint8_t>& out, const std::string& s) {
        const auto n = static_cast<std::uint32_t>(s.size() + 1);
        out.insert(out.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                               static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)});
        out.insert(out.end(), s.begin(), s.end());
        out.push_back(0);
    };
    std::vector<std::uint8_t> two = {2, 0, 0, 0};
    for (const char* s : {"Morning", "Morning", "1_OrSa1", "(QuickSave)", "(QuickSave)", "QuickSave"}) text(two, s);
    return {{"empty-list", {0, 0, 0, 0}}, {"two-saves", two}};
}
