// The start-up's run of the world definitions against the call trace: the
// registration state each definition runs with, their order, and the
// preference load that ends it.
#include <algorithm>
#include <array>
#include <filesystem>

#include "content/GameWorldDefinitions.h"
#include "content/aDefinitionRow.h"
#include "tests/content/ContentWorld.h"

namespace {

// Each space's definition as a one-row table that makes its space current.
aWorldDefinitions FirstRowsOnly() {
    static const std::array<aDefinitionRow, 11> rows = [] {
        std::array<aDefinitionRow, 11> r{};
        r[0] = {.op = Op::SetSpaceSoft, .id = 100};
        for (std::int32_t n = 1; n <= 10; ++n) r[static_cast<std::size_t>(n)] = {.op = Op::SetSpaceSoft, .id = n};
        return r;
    }();
    aWorldDefinitions d;
    d.system = [](aApplication& a) { a.RunDefinition(&rows[0], 1); };
    for (std::size_t n = 1; n <= 10; ++n) d.acts[n - 1] = [n](aApplication& a) { a.RunDefinition(&rows[n], 1); };
    return d;
}

// The lines of the registration state, the definitions and the preferences.
Lines Skeleton(const Lines& lines) {
    Lines out;
    for (const std::string& l : lines)
        if (l.starts_with("ReadSource") || l.starts_with("LoadFrom") || l.ends_with("InitContent()") ||
            l.starts_with("AGV_preferences"))
            out.push_back(l);
    return out;
}

class InitContentRun : public ContentWorld {};

}  // namespace

TEST_F(InitContentRun, EachDefinitionRunsWithItsReadSourceAndLoadFromInOrderThenThePreferences) {
    ASSERT_TRUE(Start());
    app->SetWorldDefinitions(FirstRowsOnly());
    app->SetTrace(&trace);
    app->InitContent();
    Lines expected = {"ReadSource('e')", "LoadFrom(2)", "SetSpaceSoft(100) -> 1"};
    for (int n = 1; n <= 10; ++n) {
        // Every act space has an art archive.
        expected.push_back("ReadSource('f')");
        expected.push_back("LoadFrom(1)");
        expected.push_back("SetSpaceSoft(" + std::to_string(n) + ") -> 1");
    }
    // Act 10 is current last, and has an archive.
    expected.push_back("ReadSource('f')");
    expected.push_back("AGV_preferences->Load() -> 1");
    EXPECT_EQ(trace.Lines(), expected);
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(app->GetMode(), 0);
}

TEST_F(InitContentRun, TheProgramsListRunsTheSystemSpaceThenActs1To10) {
    ASSERT_TRUE(Start());
    app->SetWorldDefinitions(GameWorldDefinitions());
    app->SetTrace(&trace);
    app->InitContent();
    Lines skeleton = Skeleton(trace.Lines());
    ASSERT_GE(skeleton.size(), 3u);
    // The read source at the end follows whichever space the acts left
    // current.
    ASSERT_TRUE(skeleton[skeleton.size() - 2].starts_with("ReadSource"));
    skeleton.erase(skeleton.end() - 2);
    Lines expected = {"ReadSource('e')", "LoadFrom(2)", "SysInitContent()"};
    for (int n = 1; n <= 10; ++n) {
        expected.push_back("ReadSource('f')");
        expected.push_back("LoadFrom(1)");
        expected.push_back((n < 10 ? "A0" : "A") + std::to_string(n) + "InitContent()");
    }
    expected.push_back("AGV_preferences->Load() -> 1");
    EXPECT_EQ(skeleton, expected);
}

TEST_F(InitContentRun, AMissingPreferenceFileIsLoggedAfterEveryDefinitionRan) {
    ASSERT_TRUE(Start());
    std::filesystem::remove(p.HostPath("DATA/SAVE/aPre.ini"));
    app->SetWorldDefinitions(FirstRowsOnly());
    app->SetTrace(&trace);
    app->InitContent();
    ASSERT_FALSE(trace.Lines().empty());
    EXPECT_EQ(trace.Lines().back(), "AGV_preferences->Load() -> 0");
    EXPECT_EQ(std::count(trace.Lines().begin(), trace.Lines().end(), "SetSpaceSoft(10) -> 1"), 1);
    ASSERT_FALSE(errors.Lines().empty());
    EXPECT_EQ(errors.Lines().back(), "Error 10000: aApplication::Init -> AGV_preferences->Load failed");
}
