// The generator's cinema manifest holds every cinema the scripts of acts 1
// to 9 play: each name passed to a cinema step in the act's
// script files, and each cinema name a table of them holds, is listed under
// the act's space, where the player looks for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "tools/lib/SampleSpaces.h"

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The string literals inside each "Cinema(...)" of the text.
std::set<std::string> CinemaNames(const std::string& text) {
    std::set<std::string> names;
    for (std::size_t at = text.find("Cinema("); at != std::string::npos; at = text.find("Cinema(", at + 1)) {
        int depth = 0;
        std::size_t end = at + 6;
        for (; end < text.size(); ++end) {
            if (text[end] == '(') ++depth;
            if (text[end] == ')' && --depth == 0) break;
        }
        const std::string call = text.substr(at, end - at);
        for (std::size_t q = call.find('"'); q != std::string::npos; q = call.find('"', q + 1)) {
            const std::size_t close = call.find('"', q + 1);
            if (close == std::string::npos) break;
            names.insert(call.substr(q + 1, close - q - 1));
            q = close;
        }
    }
    return names;
}

// The string literals of the text that name a cinema of an act by the
// acts' pattern ("A03S07_AN090A", "A03S04S05_AN025", any case), wherever
// they stand.
std::set<std::string> TabledCinemaNames(const std::string& text) {
    static const std::regex cinema("a[0-9][0-9](s[0-9][0-9])+_an[0-9][0-9a-z]*", std::regex::icase);
    std::set<std::string> names;
    for (std::size_t q = text.find('"'); q != std::string::npos; q = text.find('"', q + 1)) {
        const std::size_t close = text.find('"', q + 1);
        if (close == std::string::npos) break;
        const std::string literal = text.substr(q + 1, close - q - 1);
        q = close;
        if (std::regex_match(literal, cinema)) names.insert(literal);
    }
    return names;
}

TEST(SampleManifest, HoldsEveryCinemaTheScriptsOfTheActsPlay) {
    const fs::path scripts = fs::path(KESTRIN_TEST_DIR) / ".." / "scripts";
    for (const int act : {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(act);
        std::set<std::string> listed;
        for (const SampleSpace& space : sample_spaces::kSpaces)
            if (space.space == act)
                for (const char* name : space.cinemas) listed.insert(Lower(name));
        const std::string prefix = "A0" + std::to_string(act);
        std::size_t played = 0;
        for (const auto& entry : fs::directory_iterator(scripts)) {
            const std::string file = entry.path().filename().string();
            if (file.rfind(prefix, 0) != 0 || entry.path().extension() != ".cpp") continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::set<std::string> names = CinemaNames(text);
            names.merge(TabledCinemaNames(text));
            for (const std::string& name : names) {
                ++played;
                EXPECT_TRUE(listed.count(Lower(name))) << name << " in " << file;
            }
        }
        EXPECT_GT(played, 0u);
    }
}

TEST(SampleManifest, FindsTheNamesOfEachCinemaStep) {
    EXPECT_EQ(CinemaNames("c.Run({sp::Cinema(r ? \"A\" : \"B\"), sp::CloseUp(1)}); sp::Cinema(\"C\")"),
              (std::set<std::string>{"A", "B", "C"}));
    EXPECT_EQ(CinemaNames("sp::SoundOnce(1), \"D\""), std::set<std::string>{});
    EXPECT_EQ(TabledCinemaNames("{0, \"A03S08_AN029\", 266}, \"a03s07_an085\", \"a03s08n03p03.bmp\", \"A03\", "
                                "\"A03S04S05_AN025\", \"A03S08_AN\""),
              (std::set<std::string>{"A03S08_AN029", "a03s07_an085", "A03S04S05_AN025"}));
}

}  // namespace
