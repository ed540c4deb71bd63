// The tests' shared placeholder trees, one per archive option. ctest runs
// these two first, beside the other programs' tests, and holds back every
// test that copies a tree until they have written it (tests/CMakeLists.txt):
// a test waiting for another to write the tree would hold a slot of the run
// with nothing to do.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/SampleTreeCache.h"
#include "tests/support/WholeTreeChecks.h"
#include "tools/lib/SampleOptions.h"

namespace {

class SampleTreeWritten : public ::testing::TestWithParam<int> {};

TEST_P(SampleTreeWritten, OncePerBuildAndOption) {
    // Only the whole-tree checks start on the archive option's tree.
    if (kWholeTreeChecksSkipped && GetParam() == 1) GTEST_SKIP() << kWholeTreeChecksSkippedWhy;
    SampleOptions options;
    options.artSy = static_cast<std::uint8_t>(GetParam());
    std::filesystem::path tree;
    std::string error;
    ASSERT_TRUE(SampleTreeCached(options, tree, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(tree / "fl.ini"));
    // Asked again, the same tree.
    std::filesystem::path again;
    ASSERT_TRUE(SampleTreeCached(options, again, error)) << error;
    EXPECT_EQ(again, tree);
}

INSTANTIATE_TEST_SUITE_P(ArtSy, SampleTreeWritten, ::testing::Values(0, 1));

}  // namespace
