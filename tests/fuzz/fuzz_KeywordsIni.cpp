// Feeds arbitrary text to the keywords.ini reader: every set a header of
// the text names, and the set the first byte names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "world/screens/KeywordsIni.h"

// Splits the input into lines and, for each one IsHeader accepts, has ReadSet go through the whole
// text again for that set, trapping on a keyword whose text is empty or over kMaxText. The two
// calls at the end check no result: they only have to return.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    const std::span<const std::uint8_t> text(data, size);
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    int headers = 0;
    while (start <= all.size() && headers < 64) {
        std::size_t end = all.find('\n', start);
        // A last line without a line end stops at the text's size, so start becomes size + 1 and
        // the loop ends: for "X 1 0", end is 5 and start 6.
        if (end == std::string_view::npos) end = all.size();
        std::int32_t set = 0;
        if (keywordsini::IsHeader(all.substr(start, end - start), set)) {
            ++headers;
            for (const aKeyword& k : keywordsini::ReadSet(text, set))
                if (k.text.size() < 1 || k.text.size() > aKeyword::kMaxText) __builtin_trap();
        }
        start = end + 1;
    }
    if (size > 0) keywordsini::ReadSet(text, data[0]);
    aKeyword k;
    keywordsini::ParseKeyword(all, k);
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto text = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    return {
        {"sets", text("X 10 0\n12 Hello1\n13 Weather\n\nX 13 0\n30 Sun\n31 Rain\n")},
        {"crlf", text("X 1 0\r\n\r\n  5 caf\xE9\r\n4294967297 wrap\r\n\r\n")},
        {"long", text("X5 0\n1 " + std::string(300, 'a') + "\n2 more\n")},
    };
}
