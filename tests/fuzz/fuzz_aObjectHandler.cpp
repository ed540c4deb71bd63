// Feeds arbitrary bytes to the aObj.ini reader, in the first language.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/FuzzSeeds.h"
#include "world/app/aObjectHandler.h"

// Parses the input into a fresh handler, then walks the entries it kept and looks each one up by
// id. An entry whose name and icon name together exceed kMaxLine traps.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    aObjectHandler h;
    h.Init();
    h.AddObjects({data, size}, "ENG");
    for (const auto& e : h.Entries()) {
        if (e->name.size() + e->iconName.size() > aObjectHandler::kMaxLine) __builtin_trap();
        (void)h.GetName(e->id);
    }
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    auto text = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    std::string entry = "7\n";
    // Each pass adds a line such as ENG#Old lamp#lamp_i, giving one id line and seven language
    // lines.
    for (const char* l : {"ENG", "FRA", "GER", "ITA", "SPA", "HOL", "SWE"}) entry += std::string(l) + "#Old lamp#lamp_i\n";
    // The second seed adds CRLF endings, a surplus field and a line short of one.
    return {
        {"entry", text(entry)},
        {"two", text(entry + "8\r\nENG#a#b#c\r\nFRA#x\r\n")},
    };
}
