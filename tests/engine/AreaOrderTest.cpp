// The engine's areas are layered: an area includes only the areas before it,
// and nothing in the engine includes the game world. The few includes that
// must run against the order are listed here with their reason beside them in
// the source, so a new one shows up as a failure to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kAreas = {"core",  "file",     "compression", "image", "video",
                                         "panorama", "animation", "sound",    "cinema", "shell"};

// file (relative to engine/) -> included area
const std::set<std::pair<std::string, std::string>> kAllowed = {
    {"core/aString.cpp", "file"},         // a string's save record goes through aFileIo
    {"sound/Noice.cpp", "shell"},         // the end of a sound is reported through the shell
    {"image/aScreenFormat.cpp", "shell"}, // the display format is the shell's
    {"video/aVideoDeviceRaw.cpp", "shell"},  // the display drawn into is the shell's
};

int AreaIndex(const std::string& area) {
    auto it = std::find(kAreas.begin(), kAreas.end(), area);
    return it == kAreas.end() ? -1 : static_cast<int>(it - kAreas.begin());
}

TEST(EngineAreas, IncludeOnlyEarlierAreasAndNeverTheWorld) {
    const fs::path engine = fs::path(KESTRIN_TEST_DIR).parent_path() / "engine";
    ASSERT_TRUE(fs::is_directory(engine));
    const std::regex include(R"re(#include "(engine|world)/([A-Za-z]+)/)re");
    std::vector<std::string> wrong;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(engine)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string rel = fs::relative(entry.path(), engine).generic_string();
        const auto slash = rel.find('/');
        if (slash == std::string::npos) {
            wrong.push_back(rel + ": outside every area");
            continue;
        }
        const std::string area = rel.substr(0, slash);
        const int own = AreaIndex(area);
        if (own < 0) {
            wrong.push_back(rel + ": unknown area");
            continue;
        }
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            if (m[1] == "world") {
                wrong.push_back(rel + " includes the game world");
                continue;
            }
            const int other = AreaIndex(m[2]);
            if (other < 0) {
                wrong.push_back(rel + " includes unknown area " + m[2].str());
            } else if (other > own && !kAllowed.count({rel, m[2].str()})) {
                wrong.push_back(rel + " (" + area + ") includes later area " + m[2].str());
            }
        }
    }
    EXPECT_GT(files, 100);
    for (const auto& w : wrong) ADD_FAILURE() << w;
}

}  // namespace
